// A global base saved by one process is reopened by a new process (the
// restart of a run): every object comes back identical; small objects share
// records, large ones span records of their own; the volatile base is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

namespace {

constexpr Int kRecBytes = 8192;  // records of one kilo-word

double rval(Int i, Int k) { return double(i) * 1000.0 + double(k) + 0.25; }
Int ival(Int i, Int k) { return i * 1000003 - k * 7; }

// Objects written by the first process: name, key, length.
struct ObjectCase {
    const char* name;
    const char* key;
    Int n;
};
constexpr ObjectCase kObjects[] = {
    {"RESTART.HUGE.I", "G V I", 140 * 1024},  // 140 records: the tables grow
    {"RESTART.SMALL.I", "G V I", 10},       {"RESTART.SMALL.R", "G V R", 7},
    {"RESTART.SMALL.C", "G V C", 3},        {"RESTART.SMALL.S", "G V S", 9},
    {"RESTART.SMALL.L", "G V L", 4},        {"RESTART.SMALL.K8", "G V K8", 6},
    {"RESTART.SMALL.K24", "G V K24", 5},    {"RESTART.SMALL.K80", "G V K80", 3},
    {"RESTART.EDGE.SMALL", "G V R", 1017},  // 8136 bytes: still small
    {"RESTART.EDGE.LARGE", "G V K8", 1018},  // 8144 bytes: large
    {"RESTART.LARGE.R", "G V R", 2560},      // 2.5 records
};

void fill(Int i, const ObjectCase& s) {
    const std::string_view type = std::string_view(s.key).substr(4);
    Int a = 0;
    wkvect(s.name, s.key, s.n, a);
    for (Int k = 1; k <= s.n; ++k) {
        if (type == "I") zi(a + k - 1) = ival(i, k);
        else if (type == "R") zr(a + k - 1) = rval(i, k);
        else if (type == "C") zc(a + k - 1) = Complex(rval(i, k), -rval(i, k));
        else if (type == "S") zi4(a + k - 1) = static_cast<Int4>(ival(i, k));
        else if (type == "L") zl(a + k - 1) = (k % 3) == 0;
        else if (type == "K8") zk8(a + k - 1) = K8("K" + std::to_string(i * 100 + k));
        else if (type == "K24") zk24(a + k - 1) = K24("TEXT " + std::to_string(ival(i, k)));
        else if (type == "K80") zk80(a + k - 1) = K80(std::string(70, char('A' + k)) + std::to_string(k));
    }
}

// Number of values that differ from what fill wrote.
Int mismatches(Int i, const ObjectCase& s) {
    const std::string_view type = std::string_view(s.key).substr(4);
    Int a = 0, n = 0, bad = 0;
    jeveuo(s.name, "L", a);
    jelira(s.name, "LONMAX", n);
    if (n != s.n) return -1;
    for (Int k = 1; k <= s.n; ++k) {
        bool ok = true;
        if (type == "I") ok = zi(a + k - 1) == ival(i, k);
        else if (type == "R") ok = zr(a + k - 1) == rval(i, k);
        else if (type == "C") ok = zc(a + k - 1) == Complex(rval(i, k), -rval(i, k));
        else if (type == "S") ok = zi4(a + k - 1) == static_cast<Int4>(ival(i, k));
        else if (type == "L") ok = zl(a + k - 1) == ((k % 3) == 0);
        else if (type == "K8") ok = zk8(a + k - 1) == K8("K" + std::to_string(i * 100 + k));
        else if (type == "K24") ok = zk24(a + k - 1) == K24("TEXT " + std::to_string(ival(i, k)));
        else if (type == "K80") ok = zk80(a + k - 1) == K80(std::string(70, char('A' + k)) + std::to_string(k));
        if (!ok) ++bad;
    }
    return bad;
}

// A dispersed collection of variable length: member k holds lengths[k - 1] integers.
constexpr Int kMemberLengths[] = {100, 3000, 7};
const char* const kColl = "RESTART.COLL";

void fill_collection() {
    jecrec(kColl, "G V I", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int k = 1; k <= 3; ++k) {
        jecroc(jexnum(kColl, k).view());
        jeecra(jexnum(kColl, k).view(), "LONMAX", kMemberLengths[k - 1]);
        Int a = 0;
        jeveuo(jexnum(kColl, k).view(), "E", a);
        for (Int j = 1; j <= kMemberLengths[k - 1]; ++j) zi(a + j - 1) = ival(50 + k, j);
    }
}

Int collection_mismatches() {
    Int bad = 0;
    for (Int k = 1; k <= 3; ++k) {
        Int a = 0, n = 0;
        jeveuo(jexnum(kColl, k).view(), "L", a);
        jelira(jexnum(kColl, k).view(), "LONMAX", n);
        if (n != kMemberLengths[k - 1]) return -1;
        for (Int j = 1; j <= n; ++j)
            if (zi(a + j - 1) != ival(50 + k, j)) ++bad;
    }
    return bad;
}

Int read_int(const std::string& bytes, std::size_t off) {
    Int v = 0;
    std::memcpy(&v, bytes.data() + off, 8);
    return v;
}

// Reopens the global base of dir and, when given, reads one object.
void reopen_global(const std::string& dir, std::string_view read = {}) {
    jvbase::set_option("repglob", "'" + dir + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 1000, 200, 1);
    Int b = 0;
    if (!read.empty()) jeveuo(read, "L", b);
}

}  // namespace

TEST(BaseRestart, SavedBaseComesBackInANewProcess) {
    const std::string dir = jvbase::fresh_dir("restart");
    // 999 objects: the tables of 1 and 4 characters are raised to whole words.
    jvbase::start_store(dir, 1, 200, 64 * 1024 * 1024, 999);
    jemarq();
    Int i = 0;
    for (const ObjectCase& s : kObjects) fill(++i, s);
    fill_collection();
    // A volatile object large enough to need the volatile file.
    Int a = 0;
    wkvect("&&RESTART.WORK", "V V R", 3000, a);
    // Released in debug mode: each object is written at once, in order.
    Int dbg = 0;
    jedbg2(dbg, 1);
    jedema();
    jedbg2(dbg, dbg);
    const Int nblmax_g = jv::cl(jv::class_slot('G')).nblmax;
    EXPECT_GT(nblmax_g, 200);  // more than half used: the record tables doubled
    jvbase::close_store();

    EXPECT_FALSE(jvbase::file_exists(dir + "/vola.1"));
    const std::string glob = jvbase::file_bytes(dir + "/glob.1");
    ASSERT_GT(glob.size(), 8u + kRecBytes);
    EXPECT_EQ(read_int(glob, 0), kRecBytes);            // record length
    EXPECT_EQ((glob.size() - 8) % kRecBytes, 0u);      // whole records
    EXPECT_EQ(read_int(glob, 8), 0);                   // $$CARA first: (0, 1, 13)
    EXPECT_EQ(read_int(glob, 16), 1);
    EXPECT_EQ(read_int(glob, 24), 13);
    EXPECT_EQ(read_int(glob, 32), 999);                // nobjmax
    EXPECT_EQ(read_int(glob, 32 + 5 * 8), 1);          // reclen

    // The new process reopens with a larger record limit: the base grows.
    EXPECT_EQ(jvbase::run_child("BaseRestart.ReadBackInNewProcess", "VB_RESTART_DIR", dir), 0);
    // ... and, reopened again, is still whole.
    EXPECT_EQ(jvbase::run_child("BaseRestart.ReadBackInNewProcess", "VB_RESTART_DIR", dir), 0);
}

TEST(BaseRestart, ReadBackInNewProcess) {
    const char* dir = std::getenv("VB_RESTART_DIR");
    if (dir == nullptr) GTEST_SKIP() << "second phase of SavedBaseComesBackInANewProcess";
    jvbase::set_option("repglob", std::string("'") + dir + "'");
    jvbase::set_option("repvola", std::string("'") + dir + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 1000, 5000, 1);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 1000, 200, 1);
    const Int ic = jv::class_slot('G');
    EXPECT_EQ(jv::cl(ic).nblmax, 5000);
    jemarq();
    Int i = 0;
    for (const ObjectCase& s : kObjects) EXPECT_EQ(mismatches(++i, s), 0) << s.name;
    EXPECT_EQ(collection_mismatches(), 0);
    // Small objects share the records they were packed in; large ones start
    // a record of their own.
    const auto si = jvbase::disk_address("RESTART.SMALL.I");
    const auto sr = jvbase::disk_address("RESTART.SMALL.R");
    EXPECT_EQ(si.first, sr.first);
    EXPECT_NE(si.second, sr.second);
    EXPECT_GT(si.second, 0);
    EXPECT_GT(jvbase::disk_address("RESTART.EDGE.SMALL").second, 0);
    EXPECT_EQ(jvbase::disk_address("RESTART.EDGE.LARGE").second, 0);
    const auto lr = jvbase::disk_address("RESTART.LARGE.R");
    EXPECT_EQ(lr.second, 0);
    for (Int r = lr.first; r < lr.first + 3; ++r) EXPECT_GT(jv::cl(ic).USADI(3 * r - 1), 20) << r;
    // Its third record holds the last 8192 bytes of its values: 1537 .. 2560.
    const std::string glob = jvbase::file_bytes(std::string(dir) + "/glob.1");
    const std::size_t third = 8 + static_cast<std::size_t>(lr.first + 1) * kRecBytes;
    ASSERT_GE(glob.size(), third + kRecBytes);
    double first = 0, last = 0;
    std::memcpy(&first, glob.data() + third, 8);
    std::memcpy(&last, glob.data() + third + kRecBytes - 8, 8);
    const Int index = [] { Int k = 0; for (const ObjectCase& s : kObjects) { ++k; if (std::string_view(s.name) == "RESTART.LARGE.R") return k; } return Int(0); }();
    EXPECT_EQ(first, rval(index, 1537));
    EXPECT_EQ(last, rval(index, 2560));
    jedema();
    Int iret = 0;
    jeexin("&&RESTART.WORK", iret);
    EXPECT_EQ(iret, 0);
    jvbase::close_store();
}

TEST(BaseRestart, VolatileBaseDisappearsAtTheEnd) {
    const std::string dir = jvbase::fresh_dir("volatile");
    jvbase::start_store(dir);
    jemarq();
    Int a = 0;
    wkvect("&&VOLATILE.BIG", "V V R", 4 * 1024, a);
    jedema();
    Int freed = 0;
    jv::jjldyn(0, -2, freed);  // unloads it into the volatile base
    EXPECT_GT(freed, 4 * 1024);
    EXPECT_TRUE(jvbase::file_exists(dir + "/vola.1"));
    jelibf("", "V", 0);
    EXPECT_FALSE(jvbase::file_exists(dir + "/vola.1"));
    // The global base is written to its working copy until its save.
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1.work"));
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1"));
    jelibf("", "G", 0);
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1"));
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.work"));
}

TEST(BaseFiles, MissingBaseIsFatal) {
    const std::string dir = jvbase::fresh_dir("missing");
    EXPECT_FATAL(reopen_global(dir), "JEVEUX_12.*GLOBALE");
}

TEST(BaseFiles, DamagedBaseIsFatal) {
    // A file that is not a base.
    const std::string dir = jvbase::fresh_dir("garbage");
    {
        std::FILE* f = std::fopen((dir + "/glob.1").c_str(), "wb");
        const std::string junk(100, 'x');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    EXPECT_FATAL(reopen_global(dir), "JEVEUX_13.*GLOBALE");

    // A saved base cut short after its first record.
    const std::string dir2 = jvbase::fresh_dir("truncated");
    jvbase::start_store(dir2);
    jemarq();
    Int a = 0;
    wkvect("TRUNC.BIG", "G V R", 5000, a);
    jedema();
    jvbase::close_store();
    ASSERT_EQ(::truncate((dir2 + "/glob.1").c_str(), 8 + kRecBytes), 0);
    EXPECT_FATAL(reopen_global(dir2, "TRUNC.BIG"), "JEVEUX_41");

    // A small object whose entry in its shared record was overwritten.
    const std::string dir3 = jvbase::fresh_dir("damaged");
    jvbase::start_store(dir3);
    Int dbg = 0;
    jedbg2(dbg, 1);
    jemarq();
    wkvect("DAMAGED.SMALL", "G V R", 10, a);
    zr(a) = 1.5;
    jedema();
    jedbg2(dbg, dbg);
    const auto addr = jvbase::disk_address("DAMAGED.SMALL");
    jvbase::close_store();
    {
        std::FILE* f = std::fopen((dir3 + "/glob.1").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const Int junk[3] = {77, 77, 77};  // the entry's header: numbers and length
        std::fseek(f, static_cast<long>(8 + (addr.first - 1) * kRecBytes + addr.second - 24), SEEK_SET);
        std::fwrite(junk, sizeof junk, 1, f);
        std::fclose(f);
    }
    EXPECT_FATAL(reopen_global(dir3, "DAMAGED.SMALL"), "JEVEUX_41");
}

// A repertory that grew during the run is saved and read back grown.
TEST(BaseRestart, GrownRepertorySurvivesTheRestart) {
    const std::string dir = jvbase::fresh_dir("grown");
    jvbase::start_store(dir, 1, 200, 64 * 1024 * 1024, 30);
    jemarq();
    for (Int i = 1; i <= 60; ++i) {
        Int a = 0;
        wkvect("GROWN." + std::to_string(i), "G V I", i, a);
        for (Int k = 1; k <= i; ++k) zi(a + k - 1) = ival(i, k);
    }
    jedema();
    EXPECT_GE(jv::cl(jv::class_slot('G')).nobjmax, 80);
    jvbase::close_store();
    EXPECT_EQ(jvbase::run_child("BaseRestart.GrownRepertoryReadBack", "VB_GROWN_DIR", dir), 0);
}

TEST(BaseRestart, GrownRepertoryReadBack) {
    const char* dir = std::getenv("VB_GROWN_DIR");
    if (dir == nullptr) GTEST_SKIP() << "second phase of GrownRepertorySurvivesTheRestart";
    reopen_global(dir);
    EXPECT_GE(jv::cl(jv::class_slot('G')).nobjmax, 80);
    jemarq();
    for (Int i = 1; i <= 60; ++i) {
        const std::string name = "GROWN." + std::to_string(i);
        Int a = 0, n = 0, bad = 0;
        jeveuo(name, "L", a);
        jelira(name, "LONMAX", n);
        EXPECT_EQ(n, i) << name;
        for (Int k = 1; k <= std::min(n, i); ++k)
            if (zi(a + k - 1) != ival(i, k)) ++bad;
        EXPECT_EQ(bad, 0) << name;
    }
    jedema();
    jelibf("", "G", 0);
}

// A base changed after its restart (values rewritten in place, an object
// destroyed, another created) is saved and read back with the changes.
TEST(BaseRestart, ChangesAfterARestartAreKept) {
    const std::string dir = jvbase::fresh_dir("changed");
    jvbase::start_store(dir);
    jemarq();
    Int a = 0;
    for (const char* name : {"CHANGED.SMALL", "CHANGED.GONE"}) {
        wkvect(name, "G V R", 20, a);
        for (Int k = 1; k <= 20; ++k) zr(a + k - 1) = rval(1, k);
    }
    wkvect("CHANGED.LARGE", "G V R", 3000, a);
    for (Int k = 1; k <= 3000; ++k) zr(a + k - 1) = rval(2, k);
    jedema();
    jvbase::close_store();
    EXPECT_EQ(jvbase::run_child("BaseRestart.ChangedBaseSecondProcess", "VB_CHANGED", dir + "|modify"), 0);
    EXPECT_EQ(jvbase::run_child("BaseRestart.ChangedBaseSecondProcess", "VB_CHANGED", dir + "|verify"), 0);
}

TEST(BaseRestart, ChangedBaseSecondProcess) {
    const char* env = std::getenv("VB_CHANGED");
    if (env == nullptr) GTEST_SKIP() << "second phase of ChangesAfterARestartAreKept";
    const std::string arg(env);
    const std::string dir = arg.substr(0, arg.find('|'));
    const bool modify = arg.substr(arg.find('|') + 1) == "modify";
    reopen_global(dir);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 100, 100, 1);
    jemarq();
    Int a = 0, iret = 0;
    if (modify) {
        jeveuo("CHANGED.SMALL", "E", a);
        zr(a + 19) = -1.0;
        jeveuo("CHANGED.LARGE", "E", a);
        zr(a) = -2.0;
        zr(a + 2999) = -3.0;
        jedetr("CHANGED.GONE");
        wkvect("CHANGED.NEW", "G V I", 5, a);
        zi(a + 4) = 12345;
    } else {
        jeveuo("CHANGED.SMALL", "L", a);
        EXPECT_EQ(zr(a), rval(1, 1));
        EXPECT_EQ(zr(a + 19), -1.0);
        jeveuo("CHANGED.LARGE", "L", a);
        EXPECT_EQ(zr(a), -2.0);
        EXPECT_EQ(zr(a + 1), rval(2, 2));
        EXPECT_EQ(zr(a + 2999), -3.0);
        jeexin("CHANGED.GONE", iret);
        EXPECT_EQ(iret, 0);
        jeveuo("CHANGED.NEW", "L", a);
        EXPECT_EQ(zi(a + 4), 12345);
    }
    jedema();
    jvbase::close_store();
}

namespace {

std::string restart_member(int i) { return "N" + std::to_string(i); }

Int restart_number(std::string_view rep, const std::string& name) {
    Int n = 0;
    jenonu(jexnom(rep, name), n);
    return n;
}

}  // namespace

// Large repertories of names (searched through their in-memory index) give
// the same numbers after the base is saved and reopened in a new process.
TEST(BaseRestart, RepertoriesOfNamesSurviveTheRestart) {
    const std::string dir = jvbase::fresh_dir("names");
    jvbase::start_store(dir);
    jemarq();
    jecreo("RESTART.NAMES", "G N K16");
    jeecra("RESTART.NAMES", "NOMMAX", 600);
    jecrec("RESTART.NCOLL", "G V I", "NO", "DISPERSE", "VARIABLE", 600);
    for (int i = 1; i <= 500; ++i) {
        jecroc(jexnom("RESTART.NAMES", restart_member(i)));
        jecroc(jexnom("RESTART.NCOLL", restart_member(i)));
    }
    for (int i = 9; i <= 500; i += 9) jedetr(jexnom("RESTART.NCOLL", restart_member(i)));
    jedema();
    jvbase::close_store();
    EXPECT_EQ(jvbase::run_child("BaseRestart.RepertoriesOfNamesReadBack", "VB_NAMES_DIR", dir), 0);
}

TEST(BaseRestart, RepertoriesOfNamesReadBack) {
    const char* dir = std::getenv("VB_NAMES_DIR");
    if (dir == nullptr) GTEST_SKIP() << "second phase of RepertoriesOfNamesSurviveTheRestart";
    reopen_global(dir);
    jemarq();
    for (int i = 1; i <= 510; ++i) {
        ASSERT_EQ(restart_number("RESTART.NAMES", restart_member(i)), i <= 500 ? i : 0) << i;
        ASSERT_EQ(restart_number("RESTART.NCOLL", restart_member(i)), i <= 500 && i % 9 != 0 ? i : 0) << i;
    }
    // New names after the restart: found at the number they were given,
    // the old ones unchanged.
    for (int i = 501; i <= 560; ++i) {
        jecroc(jexnom("RESTART.NCOLL", restart_member(i)));
        const Int n = restart_number("RESTART.NCOLL", restart_member(i));
        ASSERT_GT(n, 0);
        K16 back;
        jenuno(jexnum("RESTART.NCOLL", n), back);
        EXPECT_EQ(back.trimmed(), restart_member(i));
    }
    for (int i = 1; i <= 500; i += 10) EXPECT_EQ(restart_number("RESTART.NCOLL", restart_member(i)), i % 9 ? i : 0);
    jedema();
    jvbase::close_store();
}
