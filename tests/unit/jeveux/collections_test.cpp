// Collections: numbered and named, contiguous and dispersed, constant and
// variable length; members by address and view, attribute vectors, errors.
#include "store_fixture.h"

using namespace jv;

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvtest::ensure_store();
        jemarq();
    }
    void TearDown() override {
        jedetc(" ", "&&C", 1);
        jedema();
    }
};

TEST_F(CollectionTest, ContiguousConstantNumbered) {
    jecrec("&&C.CC", "V V I", "NU", "CONTIG", "CONSTANT", 4);
    jeecra("&&C.CC", "LONMAX", 10);
    Int n = 0;
    jelira("&&C.CC", "LONT", n);
    EXPECT_EQ(n, 40);
    jelira("&&C.CC", "NMAXOC", n);
    EXPECT_EQ(n, 4);
    Int whole = 0;
    jeveuo("&&C.CC", "E", whole);
    for (Int k = 1; k <= 40; ++k) zi(whole + k - 1) = k;
    for (Int m = 1; m <= 3; ++m) jecroc(jexnum("&&C.CC", m));
    Int a3 = 0;
    jeveuo(jexnum("&&C.CC", 3), "L", a3);
    EXPECT_EQ(a3, whole + 20);
    JvSpan<Int> v;
    jeveuo(jexnum("&&C.CC", 2), "L", v);
    EXPECT_EQ(v.size(), 10);
    EXPECT_EQ(v(1), 11);
    jelira(jexnum("&&C.CC", 2), "LONMAX", n);
    EXPECT_EQ(n, 10);
    jgetlmx("&&C.CC", n);
    EXPECT_EQ(n, 10);
    K8 t;
    jelira("&&C.CC", "ACCES", t);
    EXPECT_EQ(t.trimmed(), "NU");
    jelira("&&C.CC", "STOCKAGE", t);
    EXPECT_EQ(t.trimmed(), "CONTIG");
    jelira("&&C.CC", "NUTIOC", n);
    EXPECT_EQ(n, 3);
    Int iret = 0;
    jeexin(jexnum("&&C.CC", 3), iret);
    EXPECT_EQ(iret, 3);
    jeexin(jexnum("&&C.CC", 4), iret);  // never created
    EXPECT_EQ(iret, 0);
    EXPECT_FATAL(jecroc(jexnum("&&C.CC", 2)), "JEVEUX1_45");
    EXPECT_FATAL(jecroc(jexnum("&&C.CC", 5)), "JEVEUX_38");
    EXPECT_FATAL(jexatr("&&C.CC", "LONCUM"), "JEVEUX1_63");
    EXPECT_FATAL(jexatr("&&C.CC", "LONGUEUR"), "JEVEUX1_28");
}

TEST_F(CollectionTest, ContiguousVariableCumulatedLengths) {
    jecrec("&&C.CV", "V V R", "NU", "CONTIG", "VARIABLE", 3);
    jeecra("&&C.CV", "LONT", 10);
    jecroc(jexnum("&&C.CV", 1));
    EXPECT_FATAL(jeecra(jexnum("&&C.CV", 2), "LONMAX", 6), "JEVEUX1_05");
    jeecra(jexnum("&&C.CV", 1), "LONMAX", 4);
    jecroc(jexnum("&&C.CV", 2));
    jeecra(jexnum("&&C.CV", 2), "LONMAX", 6);
    Int a = 0;
    jeveuo(jexatr("&&C.CV", "LONCUM"), "L", a);
    EXPECT_EQ(zi(a), 1);
    EXPECT_EQ(zi(a + 1), 5);
    EXPECT_EQ(zi(a + 2), 11);
    jecroc(jexnum("&&C.CV", 3));
    EXPECT_FATAL(jeecra(jexnum("&&C.CV", 3), "LONMAX", 1), "JEVEUX1_07");
    EXPECT_FATAL(jeecra(jexnum("&&C.CV", 1), "LONMAX", 2), "JEVEUX1_06");
    Int whole = 0, m2 = 0;
    jeveuo("&&C.CV", "E", whole);
    jeveuo(jexnum("&&C.CV", 2), "E", m2);
    EXPECT_EQ(m2, whole + 4);
    Int n = 0;
    jelira(jexnum("&&C.CV", 2), "LONMAX", n);
    EXPECT_EQ(n, 6);
    EXPECT_FATAL(jelira("&&C.CV", "LONMAX", n), "JEVEUX1_04");
    jgetlmx("&&C.CV", n);
    EXPECT_EQ(n, -1);
    EXPECT_FATAL(jeveuo(jexnum("&&C.CV", 3), "L", a), "JEVEUX1_22");
    K16 ml;
    jelira("&&C.CV", "MODELONG", ml);
    EXPECT_EQ(ml.trimmed(), "VARIABLE");
}

TEST_F(CollectionTest, NutiocDerivesMemberLengths) {
    jecrec("&&C.NU", "V V I", "NU", "CONTIG", "VARIABLE", 5);
    jeecra("&&C.NU", "LONT", 11);
    Int a = 0;
    jeveuo(jexatr("&&C.NU", "LONCUM"), "E", a);
    const Int cum[6] = {1, 4, 4, 9, 10, 12};
    for (int k = 0; k < 6; ++k) zi(a + k) = cum[k];
    jeecra("&&C.NU", "NUTIOC", 5);
    jeveuo(jexatr("&&C.NU", "LONMAX"), "L", a);
    const Int lens[5] = {3, 0, 5, 1, 2};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(zi(a + k), lens[k]);
    EXPECT_FATAL(jeecra("&&C.NU", "NUTIOC", 6), "DVP_1.*ival .le. nbv");
}

TEST_F(CollectionTest, DispersedNamedMembers) {
    jecrec("&&C.DN", "V V R", "NO", "DISPERSE", "VARIABLE", 3);
    Int a = 0;
    jucroc("&&C.DN", "FIRST_MEMBER_NAME", 0, 4, a);  // stored on 8 characters
    zr(a + 3) = 4.5;
    jecroc(jexnom("&&C.DN", "B"));
    jeecra(jexnom("&&C.DN", "B"), "LONMAX", 2);
    JvSpan<double> v;
    jeveuo(jexnom("&&C.DN", "B"), "E", v);
    EXPECT_EQ(v.size(), 2);
    v(2) = 7.0;
    Int num = 0;
    jenonu(jexnom("&&C.DN", "FIRST_ME"), num);
    EXPECT_EQ(num, 1);
    K24 name;
    jenuno(jexnum("&&C.DN", 1), name);
    EXPECT_EQ(name.trimmed(), "FIRST_ME");
    Int n = 0;
    jelira("&&C.DN", "NUTIOC", n);
    EXPECT_EQ(n, 2);
    jelira(jexnum("&&C.DN", 1), "LONO", n);
    EXPECT_EQ(n, 4);
    K8 t;
    jelira("&&C.DN", "ACCES", t);
    EXPECT_EQ(t.trimmed(), "NO");
    jelira("&&C.DN", "STOCKAGE", t);
    EXPECT_EQ(t.trimmed(), "DISPERSE");
    EXPECT_FATAL(jeveuo("&&C.DN", "L", a), "JEVEUX1_21");
    EXPECT_FATAL(jeveuo(jexnom("&&C.DN", "ABSENT"), "L", a), "JEVEUX_30");
    EXPECT_FATAL(jeecra(jexnom("&&C.DN", "B"), "LONMAX", 3), "JEVEUX1_06");
    EXPECT_FATAL(jecroc(jexnum("&&C.DN", 3)), "JEVEUX1_44");
    // Destroying one member keeps the others.
    jedetr(jexnom("&&C.DN", "FIRST_ME"));
    jenonu(jexnom("&&C.DN", "FIRST_ME"), num);
    EXPECT_EQ(num, 0);
    jeveuo(jexnom("&&C.DN", "B"), "L", v);
    EXPECT_EQ(v(2), 7.0);
    Int iret = 0;
    jeexin(jexnum("&&C.DN", 1), iret);
    EXPECT_EQ(iret, 0);
    // The removed name keeps its place, marked with '?'.
    jenuno(jexnum("&&C.DN", 1), name);
    EXPECT_EQ(name[0], '?');
    EXPECT_EQ(name.sub(2, 8), "IRST_ME");
}

TEST_F(CollectionTest, DispersedNumberedConstantWithOutsideRepertory) {
    jecreo("&&C.NAMES", "V N K24");
    jeecra("&&C.NAMES", "NOMMAX", 5);
    jecrec("&&C.DC", "V V K16", "NO &&C.NAMES", "DISPERSE", "CONSTANT", 5);
    jeecra("&&C.DC", "LONMAX", 3);
    Int a = 0;
    jecroc(jexnom("&&C.DC", "A_NAME_OF_TWENTY_FOUR_CH"));
    jeveuo(jexnom("&&C.DC", "A_NAME_OF_TWENTY_FOUR_CH"), "E", a);
    EXPECT_EQ(zk16(a + 2).view(), std::string(16, ' '));
    zk16(a) = K16("MEMBER ONE");
    K32 acc;
    jelira("&&C.DC", "ACCES", acc);
    EXPECT_EQ(acc.trimmed(), "NO &&C.NAMES");
    Int num = 0;
    jenonu(jexnom("&&C.NAMES", "A_NAME_OF_TWENTY_FOUR_CH"), num);
    EXPECT_EQ(num, 1);
    // The borrowed repertory survives the destruction of the collection.
    jedetr("&&C.DC");
    Int iret = 0;
    jeexin("&&C.DC", iret);
    EXPECT_EQ(iret, 0);
    jeexin("&&C.NAMES", iret);
    EXPECT_GT(iret, 0);
    Int result = 1;
    FixedText<32> deso("&&C.DC");
    fassign(deso.sub_out(25, 32), "$$DESO");
    jjcren(deso, 0, result);
    EXPECT_EQ(result, 0);
}

TEST_F(CollectionTest, CreationErrors) {
    EXPECT_FATAL(jecrec("&&C.E1", "V V I", "NU", "CONTIG", "CONSTANT", 0), "JEVEUX_67");
    EXPECT_FATAL(jecrec("&&C.E2", "V V I", "NU", "CONTIGU", "CONSTANT", 2), "JEVEUX_70");
    EXPECT_FATAL(jecrec("&&C.E3", "V V K32", "NU", "CONTIG", "VARIABLE", 2), "JEVEUX_72");
    EXPECT_FATAL(jecrec("&&C.E4", "V E I", "NU", "DISPERSE", "VARIABLE", 2), "JEVEUX_71");
    EXPECT_FATAL(jecrec("&&C.E5", "V V I", "NU", "CONTIG", "VARIABLE        ", 2), "JEVEUX_02");
    EXPECT_FATAL(jecrec("&&C.E6", "V V I", "NOXY", "CONTIG", "CONSTANT", 2), "JEVEUX_82");
    EXPECT_FATAL(jecrec("&&C.E7", "V V I", "XX", "CONTIG", "CONSTANT", 2), "JEVEUX_81");
    // Member attributes refused when the data object is declared.
    struct Bad { const char* key; const char* message; };
    const Bad bad[] = {{"V N R", "JEVEUX1_38"}, {"V V K", "JEVEUX1_39"},  {"V V K600", "JEVEUX1_40"},
                       {"V N K12", "JEVEUX1_41"}, {"V N K32", "JEVEUX1_42"}, {"V V X", "JEVEUX1_43"}};
    for (const Bad& b : bad)
        EXPECT_FATAL(jecrec("&&C.BAD", b.key, "NU", "DISPERSE", "CONSTANT", 2), b.message);
    jecrec("&&C.TWICE", "V V I", "NU", "CONTIG", "CONSTANT", 2);
    EXPECT_FATAL(jecrec("&&C.TWICE", "V V I", "NU", "CONTIG", "CONSTANT", 2), "JEVEUX_10");
    jecreo("&&C.SIMPLE", "V V I");
    EXPECT_FATAL(jecrec("&&C.SIMPLE", "V V I", "NU", "CONTIG", "CONSTANT", 2), "JEVEUX_69");
    jecrec("&&C.V10", "V V I", "NU", "CONTIG", "VARIABLE", 10);
    auto lono_length = [](std::string_view coll) {
        FixedText<32> nm(coll);
        fassign(nm.sub_out(25, 32), "$$LONO");
        Int result = 0;
        jjcren(nm, 0, result);
        EXPECT_EQ(result, 1);
        return cl(jvs().reg.osclass).LONG(jvs().reg.osid);
    };
    EXPECT_EQ(lono_length("&&C.V10"), 11);
    Int n = 0;
    jgetlmx(jexatr("&&C.V10", "LONCUM"), n);
    EXPECT_EQ(n, 11);
    jecrec("&&C.D10", "V V I", "NU", "DISPERSE", "VARIABLE", 10);
    EXPECT_EQ(lono_length("&&C.D10"), 10);
    EXPECT_FATAL(jexatr("&&C.D10", "LONCUM"), "JEVEUX1_30");
}

TEST_F(CollectionTest, PointerFormsForTheObjectLayer) {
    jecrec("&&C.PTR", "V V R", "NU", "DISPERSE", "VARIABLE", 2);
    void* p = nullptr;
    jucroc_wrap("&&C.PTR", " ", 2, 3, p);
    static_cast<double*>(p)[2] = 4.0;
    void* q = nullptr;
    jeveuoc(jexnum("&&C.PTR", 2), "L", q);
    EXPECT_EQ(p, q);
    Int n = 0;
    jelira(jexnum("&&C.PTR", 2), "LONUTI", n);
    EXPECT_EQ(n, 3);
    jeecra_wrap(jexnum("&&C.PTR", 2), "LONUTI", 2);
    jelira(jexnum("&&C.PTR", 2), "LONUTI", n);
    EXPECT_EQ(n, 2);
    jeecra_string_wrap("&&C.PTR", "DOCU", "COLL");
    K8 d;
    jelira("&&C.PTR", "DOCU", d);
    EXPECT_EQ(d.trimmed(), "COLL");
    jgetptc(1, q, JvArray::I);
    EXPECT_EQ(*static_cast<Int*>(q), INT64_MAX);  // zi(1): the undefined integer
}
