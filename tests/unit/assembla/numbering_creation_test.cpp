// Creation of equation numberings: NUME_EQUA on a mesh (ordinary or
// distributed), node descriptions without mesh, NUME_EQUA_GENE, and the
// numbering of a nodal field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "assembla/numbering_creation.h"
#include "calculel/coded_components.h"
#include "jeveux/jeveux.h"
#include "utilitai/concept_names.h"

namespace {

constexpr Int kNodes = 5;

std::string obj(std::string_view nume, std::string_view suffix) {
    return std::string(K19(nume).view()) + std::string(suffix);
}

Int attr(std::string_view name, std::string_view at) {
    Int v = -1;
    jelira(name, at, v);
    return v;
}

std::string text_attr(std::string_view name, std::string_view at) {
    K24 t;
    jelira(name, at, t);
    return t.str();
}

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

std::string class_of(std::string_view name) {
    K8 c;
    jeveba(name, c);
    return c.str();
}

std::vector<Int> ints(std::string_view name) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    return {v.begin(), v.end()};
}

std::vector<std::string> texts24(std::string_view name) {
    JvSpan<K24> v;
    jeveuo(name, "L", v);
    std::vector<std::string> out;
    for (const K24& t : v) out.push_back(t.str());
    return out;
}

std::string entry(std::string_view repertory, Int k) {
    K24 n;
    jenuno(jexnum(repertory, k), n);
    return n.str();
}

// Two quantities of 1 and 2 coded integers, and two meshes of kNodes nodes:
// "MA" an ordinary mesh, "MAP" a distributed one (its concept type marker).
class Numbering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool made = false;
        if (made) return;
        made = true;
        jecreo("&CATA.GD.NOMGD", "G N K8");
        jeecra("&CATA.GD.NOMGD", "NOMMAX", 2);
        jecroc(jexnom("&CATA.GD.NOMGD", "DEPL_R"));
        jecroc(jexnom("&CATA.GD.NOMGD", "VARI_R"));
        jecrec("&CATA.GD.DESCRIGD", "G V I", "NU", "CONTIG", "CONSTANT", 2);
        jeecra("&CATA.GD.DESCRIGD", "LONMAX", 7);
        for (Int gd = 1; gd <= 2; ++gd) {
            jecroc(jexnum("&CATA.GD.DESCRIGD", gd));
            JvSpan<Int> d;
            jeveuo(jexnum("&CATA.GD.DESCRIGD", gd), "E", d);
            d(1) = 1;
            d(3) = gd;  // nec
        }
        for (std::string_view mesh : {"MA", "MAP"}) {
            JvSpan<Int> dime;
            wkvect(std::string(K8(mesh).view()) + ".DIME", "G V I", 6, dime);
            dime(1) = kNodes;
            dime(6) = 3;
            settco(mesh, mesh == "MAP" ? "MAILLAGE_P" : "MAILLAGE_SDVIMBO");
        }
    }
};

TEST_F(Numbering, NumeEquaOnMeshNodes) {
    struct Case {
        std::string_view name, base, gran;
        Int nec, neq;
        bool constant;
    };
    for (const Case& c : {Case{"NU_G", "G", "DEPL_R", 1, 6, false}, Case{"NU_V", "V", "VARI_R", 2, 4, true}}) {
        SCOPED_TRACE(std::string(c.name));
        nume_equa_crsd(c.name, c.base, c.neq, "MA", c.gran, {.constant_flag = c.constant});
        for (std::string_view s : {".NEQU", ".REFN", ".DELG", ".NUEQ", ".DEEQ", ".LILI", ".PRNO"})
            EXPECT_EQ(class_of(obj(c.name, s)), c.base) << s;
        EXPECT_EQ(ints(obj(c.name, ".NEQU")), (std::vector<Int>{c.neq, c.neq}));
        EXPECT_EQ(texts24(obj(c.name, ".REFN")), (std::vector<std::string>{"MA", std::string(c.gran), "", "", ""}));
        EXPECT_EQ(ints(obj(c.name, ".DELG")), std::vector<Int>(c.neq, 0));
        EXPECT_EQ(attr(obj(c.name, ".DELG"), "LONUTI"), c.neq);
        std::vector<Int> identity;
        for (Int i = 1; i <= c.neq; ++i) identity.push_back(i);
        EXPECT_EQ(ints(obj(c.name, ".NUEQ")), identity);
        EXPECT_EQ(attr(obj(c.name, ".NUEQ"), "LONUTI"), c.neq);
        EXPECT_EQ(ints(obj(c.name, ".DEEQ")), std::vector<Int>(2 * c.neq, 0));
        EXPECT_EQ(attr(obj(c.name, ".DEEQ"), "LONUTI"), 2 * c.neq);

        const std::string lili = obj(c.name, ".LILI"), prno = obj(c.name, ".PRNO");
        EXPECT_EQ(text_attr(lili, "TYPELONG"), "K24");
        EXPECT_EQ(attr(lili, "NOMMAX"), 1);
        EXPECT_EQ(entry(lili, 1), "&MAILLA");
        EXPECT_EQ(text_attr(prno, "ACCES"), "NU");
        EXPECT_EQ(text_attr(prno, "STOCKAGE"), "CONTIG");
        EXPECT_EQ(text_attr(prno, "MODELONG"), c.constant ? "CONSTANT" : "VARIABLE");
        EXPECT_EQ(attr(prno, "NMAXOC"), 1);
        // One record of nec + 2 integers per mesh node, left zero.
        EXPECT_EQ(ints(jexnum(prno, 1)), std::vector<Int>((c.nec + 2) * kNodes, 0));
        EXPECT_EQ(attr(jexnum(prno, 1), "LONUTI"), (c.nec + 2) * kNodes);
    }
}

TEST_F(Numbering, NoEquationOnlyOnDistributedMesh) {
    // On an ordinary mesh: the assertion, after the previous numbering of the
    // name is destroyed and before anything is created.
    nume_equa_crsd("NU0", "G", 3, "MA", "DEPL_R");
    EXPECT_KERNEL_ASSERT(nume_equa_crsd("NU0", "G", 0, "MA", "DEPL_R"), "nb_equa > 0");
    for (std::string_view s : {".NEQU", ".REFN", ".DELG", ".NUEQ", ".DEEQ", ".LILI", ".PRNO"})
        EXPECT_FALSE(exists(obj("NU0", s))) << s;
    EXPECT_KERNEL_ASSERT(profchno_crsd("NU0", "G", 0, {.meshz = "MA", .gran_namez = "DEPL_R"}), "nb_equa > 0");

    // A process of a distributed mesh may own no equation.
    nume_equa_crsd("NUP", "G", 0, "MAP", "DEPL_R");
    EXPECT_EQ(ints(obj("NUP", ".NEQU")), (std::vector<Int>{0, 0}));
    for (std::string_view s : {".NUEQ", ".DEEQ", ".DELG"}) {
        EXPECT_EQ(attr(obj("NUP", s), "LONMAX"), 1) << s;
        EXPECT_EQ(attr(obj("NUP", s), "LONUTI"), 0) << s;
    }
    EXPECT_EQ(entry(obj("NUP", ".LILI"), 1), "&MAILLA");
    EXPECT_EQ(attr(jexnum(obj("NUP", ".PRNO"), 1), "LONMAX"), 3 * kNodes);
}

TEST_F(Numbering, NodeDescriptionWithoutMesh) {
    profchno_crsd("PRC", "V", 5, {.nb_ligrz = 3, .prno_lengthz = 12});
    EXPECT_EQ(ints(obj("PRC", ".NUEQ")), (std::vector<Int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(attr(obj("PRC", ".DEEQ"), "LONMAX"), 10);
    EXPECT_EQ(attr(obj("PRC", ".LILI"), "NOMMAX"), 3);
    EXPECT_EQ(attr(obj("PRC", ".LILI"), "NOMUTI"), 1);
    EXPECT_EQ(attr(obj("PRC", ".PRNO"), "NMAXOC"), 3);
    EXPECT_EQ(attr(jexnum(obj("PRC", ".PRNO"), 1), "LONMAX"), 12);
    EXPECT_EQ(attr(jexnum(obj("PRC", ".PRNO"), 1), "LONUTI"), 12);
    EXPECT_FALSE(exists(obj("PRC", ".NEQU")));

    // An explicit nec wins over the quantity's.
    profchno_crsd("PRC", "V", 5, {.meshz = "MA", .necz = 3, .gran_namez = "DEPL_R"});
    EXPECT_EQ(attr(obj("PRC", ".LILI"), "NOMMAX"), 1);
    EXPECT_EQ(attr(jexnum(obj("PRC", ".PRNO"), 1), "LONMAX"), 5 * kNodes);

    EXPECT_KERNEL_ASSERT(profchno_crsd("PRC", "V", 5, {.meshz = "MA"}),
                         "present(gran_namez) .or. present(prno_lengthz)");
    EXPECT_KERNEL_ASSERT(profchno_crsd("PRC", "V", 5, {.meshz = "MA", .gran_namez = "DEPL_R", .prno_lengthz = 12}),
                         ".not. present(prno_lengthz)");
}

TEST_F(Numbering, GeneralisedNumbering) {
    struct Case {
        Int nb_sstr, nb_link;
        std::vector<std::string> lili;
    };
    for (const Case& c : {Case{0, 3, {"LIAISONS"}}, Case{2, 0, {"&SOUSSTR"}}, Case{2, 3, {"&SOUSSTR", "LIAISONS"}}}) {
        SCOPED_TRACE(testing::Message() << c.nb_sstr << " substructures, " << c.nb_link << " links");
        nume_equa_gene_crsd("NUG", "G", 3, c.nb_sstr, c.nb_link, {.modelgenez = "MODGEN", .gran_namez = "DEPL_R"});
        const std::string lili = obj("NUG", ".LILI"), prno = obj("NUG", ".PRNO"), orig = obj("NUG", ".ORIG");
        EXPECT_EQ(text_attr(lili, "TYPELONG"), "K8");
        const Int nb_ligr = Int(c.lili.size());
        EXPECT_EQ(attr(lili, "NOMMAX"), nb_ligr);
        std::vector<std::string> names;
        for (Int k = 1; k <= attr(lili, "NOMUTI"); ++k) names.push_back(entry(lili, k));
        EXPECT_EQ(names, c.lili);
        EXPECT_EQ(text_attr(prno, "STOCKAGE"), "DISPERSE");
        EXPECT_EQ(attr(prno, "NMAXOC"), nb_ligr);
        EXPECT_EQ(attr(orig, "NMAXOC"), 2);
        for (Int k = 1; k <= nb_ligr; ++k) {
            const Int count = c.lili[k - 1] == "LIAISONS" ? c.nb_link : c.nb_sstr;
            EXPECT_EQ(attr(jexnum(prno, k), "LONMAX"), 2 * count) << k;
            EXPECT_EQ(attr(jexnum(orig, k), "LONMAX"), count) << k;
        }
        if (nb_ligr == 1) {
            EXPECT_FALSE(exists(jexnum(orig, 2)));
        }

        EXPECT_EQ(ints(obj("NUG", ".NUEQ")), (std::vector<Int>{1, 2, 3}));
        EXPECT_EQ(ints(obj("NUG", ".DEEQ")), (std::vector<Int>{1, 1, 2, 1, 3, 1}));
        EXPECT_EQ(ints(obj("NUG", ".NEQU")), (std::vector<Int>{3}));
        EXPECT_EQ(ints(obj("NUG", ".DESC")), (std::vector<Int>{2}));
        EXPECT_EQ(ints(obj("NUG", ".DELG")), (std::vector<Int>{0, 0, 0}));
        EXPECT_EQ(texts24(obj("NUG", ".REFN")), (std::vector<std::string>{"MODGEN", "DEPL_R", "", ""}));
    }
    // Absent names leave .REFN blank; a smaller numbering replaces the old one.
    nume_equa_gene_crsd("NUG", "V", 1, 1, 0);
    EXPECT_EQ(texts24(obj("NUG", ".REFN")), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(ints(obj("NUG", ".DEEQ")), (std::vector<Int>{1, 1}));
    EXPECT_EQ(class_of(obj("NUG", ".ORIG")), "V");
}

TEST_F(Numbering, NodalFieldNumbering) {
    crprno("PRN", "G", "MA", "VARI_R", 7);
    EXPECT_EQ(entry(obj("PRN", ".LILI"), 1), "&MAILLA");
    EXPECT_EQ(ints(obj("PRN", ".NEQU")), (std::vector<Int>{7, 7}));
    EXPECT_EQ(texts24(obj("PRN", ".REFN"))[1], "VARI_R");
    EXPECT_EQ(attr(jexnum(obj("PRN", ".PRNO"), 1), "LONMAX"), 4 * kNodes);

    // Rebuilt over the existing name: every object of the old numbering goes,
    // including those only a numbering on a distributed mesh has.
    JvSpan<Int> nulg;
    wkvect(obj("PRN", ".NULG"), "G V I", 7, nulg);
    crprno("PRN", "V", "MA", "DEPL_R", 2);
    EXPECT_FALSE(exists(obj("PRN", ".NULG")));
    EXPECT_EQ(class_of(obj("PRN", ".NUEQ")), "V");
    EXPECT_EQ(ints(obj("PRN", ".NUEQ")), (std::vector<Int>{1, 2}));
    EXPECT_EQ(ints(obj("PRN", ".NEQU")), (std::vector<Int>{2, 2}));
    EXPECT_EQ(ints(obj("PRN", ".DELG")), (std::vector<Int>{0, 0}));
    EXPECT_EQ(attr(jexnum(obj("PRN", ".PRNO"), 1), "LONMAX"), 3 * kNodes);
}

}  // namespace
