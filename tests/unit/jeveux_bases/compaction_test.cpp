// Compaction of the global base at the end of a run: the used records move
// down over the released ones, the copy keeps only the used records, and a
// new process reads every object back identical from the smaller files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

namespace {

constexpr Int kRecBytes = 8192;

double value(Int i, Int k) { return double(i) * 10000.0 + double(k) + 0.5; }

struct Obj {
    std::string name;
    Int n;
    bool dies;
};

// Objects of the base in the order they are written: large ones (records of
// their own) and small ones (shared records) mixed, some destroyed later.
std::vector<Obj> objects() {
    std::vector<Obj> v = {{"COMP.DEAD.1", 3000, true}, {"COMP.KEEP.1", 2500, false}};
    for (Int i = 1; i <= 60; ++i) v.push_back({"COMP.SMALL." + std::to_string(i), 20, i % 2 == 1});
    v.push_back({"COMP.DEAD.2", 4000, true});
    v.push_back({"COMP.KEEP.2", 1500, false});
    for (Int i = 61; i <= 70; ++i) v.push_back({"COMP.SMALL." + std::to_string(i), 20, true});
    v.push_back({"COMP.KEEP.3", 900, false});
    return v;
}

const char* const kColl = "COMP.COLL";
constexpr Int kMembers[] = {2000, 5, 7};
// A collection of small members written together with its address table.
const char* const kColl2 = "COMP.COLL2";

// Record of member m of the dispersed collection coll, and the record of the
// collection's table of member addresses.
std::pair<Int, Int> member_and_table_records(const char* coll, Int m) {
    Int kind = 0;
    jv::jjvern(FixedText<32>(coll), 0, kind);
    const Int ic = jv::jvs().reg.coclass;
    Int descpos = 0;
    jv::jjallc(ic, jv::jvs().reg.coid, 'L', descpos);
    const Int ixiadd = jv::desc_word(descpos, 3);
    return {jv::obj_ints(ic, ixiadd)[2 * m - 2], jv::cl(ic).IADD1(ixiadd)};
}

void write_collection2() {
    jecrec(kColl2, "G V R", "NU", "DISPERSE", "VARIABLE", 2);
    for (Int m = 1; m <= 2; ++m) {
        jecroc(jexnum(kColl2, m).view());
        jeecra(jexnum(kColl2, m).view(), "LONMAX", 3);
        Int a = 0;
        jeveuo(jexnum(kColl2, m).view(), "E", a);
        for (Int k = 1; k <= 3; ++k) zr(a + k - 1) = value(200 + m, k);
    }
}

Int collection2_mismatches() {
    Int bad = 0;
    for (Int m = 1; m <= 2; ++m) {
        Int a = 0;
        jeveuo(jexnum(kColl2, m).view(), "L", a);
        for (Int k = 1; k <= 3; ++k) bad += zr(a + k - 1) != value(200 + m, k);
    }
    return bad;
}

void write_base() {
    Int i = 0;
    for (const Obj& o : objects()) {
        ++i;
        Int a = 0;
        wkvect(o.name, "G V R", o.n, a);
        for (Int k = 1; k <= o.n; ++k) zr(a + k - 1) = value(i, k);
    }
    jecrec(kColl, "G V R", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int m = 1; m <= 3; ++m) {
        jecroc(jexnum(kColl, m).view());
        jeecra(jexnum(kColl, m).view(), "LONMAX", kMembers[m - 1]);
        Int a = 0;
        jeveuo(jexnum(kColl, m).view(), "E", a);
        for (Int k = 1; k <= kMembers[m - 1]; ++k) zr(a + k - 1) = value(100 + m, k);
    }
}

// Values that differ from what write_base wrote (objects destroyed: absent).
Int mismatches() {
    Int bad = 0, i = 0;
    for (const Obj& o : objects()) {
        ++i;
        Int iret = 0;
        jeexin(o.name, iret);
        if (o.dies) {
            bad += iret != 0;
            continue;
        }
        if (iret == 0) {
            ++bad;
            continue;
        }
        Int a = 0;
        jeveuo(o.name, "L", a);
        for (Int k = 1; k <= o.n; ++k) bad += zr(a + k - 1) != value(i, k);
    }
    for (Int m = 1; m <= 3; ++m) {
        Int a = 0, n = 0;
        jeveuo(jexnum(kColl, m).view(), "L", a);
        jelira(jexnum(kColl, m).view(), "LONMAX", n);
        if (n != kMembers[m - 1]) return -1;
        for (Int k = 1; k <= n; ++k) bad += zr(a + k - 1) != value(100 + m, k);
    }
    return bad;
}

Int nblused(char letter) { return jv::cl(jv::class_slot(letter)).nblused; }

Int file_size(const std::string& path) { return static_cast<Int>(jvbase::file_bytes(path).size()); }

TEST(BaseCompaction, CompactedBaseIsSmallerAndComesBackInANewProcess) {
    const std::string dir = jvbase::fresh_dir("compact");
    jvbase::start_store(dir, 1, 400, 64 * 1024 * 1024, 300);
    Int dbg = 0;
    jedbg2(dbg, 1);  // each release writes at once, in order
    jemarq();
    write_base();
    jedema();
    jemarq();
    write_collection2();
    jedema();
    jedbg2(dbg, dbg);
    jesvos("G");  // the collections' tables join their members' record
    jemarq();
    const auto [mrec, trec] = member_and_table_records(kColl2, 2);
    EXPECT_EQ(mrec, trec);
    jedema();
    for (const Obj& o : objects())
        if (o.dies) jedetr(o.name);
    const Int before = nblused('G');
    std::vector<std::pair<Int, Int>> places;  // records of the kept objects, before and after
    for (const Obj& o : objects())
        if (!o.dies) places.push_back({jvbase::disk_address(o.name).first, 0});

    // The end of a run that asks for the compaction.
    jetass("G");
    const Int after = nblused('G');
    EXPECT_LT(after, before);
    // The objects keep the order of their records and only move down.
    {
        std::size_t k = 0;
        for (const Obj& o : objects())
            if (!o.dies) places[k++].second = jvbase::disk_address(o.name).first;
        for (k = 0; k < places.size(); ++k) {
            EXPECT_LE(places[k].second, places[k].first);
            EXPECT_LE(places[k].second, after);
            if (k > 0 && places[k - 1].first < places[k].first) {
                EXPECT_LE(places[k - 1].second, places[k].second);
            }
        }
    }
    // Every used record lies below nblused, every record above is free.
    const jv::JvClass& c = jv::cl(jv::class_slot('G'));
    for (Int r = after + 1; r <= before; ++r) {
        EXPECT_EQ(const_cast<jv::JvClass&>(c).USADI(3 * r - 2), -1) << r;
        EXPECT_EQ(const_cast<jv::JvClass&>(c).USADI(3 * r - 1), -1) << r;
    }
    jemarq();
    EXPECT_EQ(mismatches(), 0);  // the moved objects are read from their new places
    EXPECT_EQ(collection2_mismatches(), 0);
    const auto [mrec2, trec2] = member_and_table_records(kColl2, 2);
    EXPECT_EQ(mrec2, trec2);
    EXPECT_LT(trec2, trec);
    jedema();
    jxveri();
    jelibf("SAUVE", "G", 0);
    jelibf("DETRUIT", "V", 0);
    const std::string saved = jvbase::file_bytes(dir + "/glob.1");
    const Int size_before = static_cast<Int>(saved.size());
    // nblused of the saved base: word 5 of $$CARA, the first entry of record 1.
    Int used = 0;
    std::memcpy(&used, saved.data() + 8 + 3 * 8 + 4 * 8, 8);
    Int nfiles = 0;
    jxcopy("G", "GLOBALE", "V", "VOLATILE", nfiles);
    EXPECT_EQ(nfiles, 1);
    const Int size_after = file_size(dir + "/glob.1");
    EXPECT_LT(size_after, size_before);
    // The new file holds the used records of the old one, unchanged.
    EXPECT_EQ(jvbase::file_bytes(dir + "/glob.1"), saved.substr(0, static_cast<std::size_t>(8 + used * kRecBytes)));
    EXPECT_FALSE(jvbase::file_exists(dir + "/vola.1"));
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.2"));

    EXPECT_EQ(jvbase::run_child("BaseCompaction.ReadBackAfterCompaction", "VB_COMPACT",
                                dir + "|" + std::to_string(size_after)),
              0);
}

TEST(BaseCompaction, ReadBackAfterCompaction) {
    const char* env = std::getenv("VB_COMPACT");
    if (env == nullptr) GTEST_SKIP() << "second phase of CompactedBaseIsSmallerAndComesBackInANewProcess";
    const std::string arg(env);
    const std::string dir = arg.substr(0, arg.find('|'));
    const Int size = std::stoll(arg.substr(arg.find('|') + 1));
    jvbase::set_option("repglob", "'" + dir + "'");
    jvbase::set_option("repvola", "'" + dir + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("POURSUITE", "LIBERE", "GLOBALE", "G", 300, 400, 1);
    // The file holds exactly the used records.
    EXPECT_EQ(size, 8 + nblused('G') * kRecBytes);
    jemarq();
    EXPECT_EQ(mismatches(), 0);
    EXPECT_EQ(collection2_mismatches(), 0);
    jedema();
    jelibf("", "G", 0);
}

TEST(BaseCompaction, BaseWithoutReleasedRecordsIsLeftAsItIs) {
    const std::string dir = jvbase::fresh_dir("compact_none");
    jvbase::start_store(dir, 1, 400, 64 * 1024 * 1024, 300);
    jemarq();
    write_base();
    jedema();
    jesvos("G");
    const Int before = nblused('G');
    jetass("G");
    EXPECT_EQ(nblused('G'), before);
    jemarq();
    for (const Obj& o : objects())
        if (o.dies) jedetr(o.name);
    EXPECT_EQ(mismatches(), 0);
    jedema();
    jvbase::close_store();
}

}  // namespace
