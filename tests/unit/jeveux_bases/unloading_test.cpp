// With a memory limit smaller than the data, released objects are unloaded
// to the base and come back intact at the next access.
#include <gtest/gtest.h>

#include <string>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "utilitai/memory_figures.h"

namespace {

std::string obj_name(Int i) { return "&&UNLOAD.OBJ." + std::to_string(100 + i); }
constexpr Int kLen = 64 * 1024;  // 512 kB each
constexpr Int kCount = 16;       // 8 MB in all

Int in_memory(Int ic, std::string_view name) {
    Int kind = 0;
    jv::jjvern(FixedText<32>(name).view(), 0, kind);
    return jv::cl(ic).IADM1(jv::jvs().reg.osid);
}

}  // namespace

TEST(Unloading, ReleasedObjectsComeBackIntact) {
    const std::string dir = jvbase::fresh_dir("unload");
    // Room for every object: the record tables do not grow during a pass.
    jvbase::start_store(dir, 1, 2000);
    Int iret = 0;
    utptme("MEM_TOTA", 3.0, iret);
    utptme("LIMIT_JV", 3.0, iret);  // 3 MB: well below the 8 MB of objects
    jv::DynMemory& m = jv::jvs().mem;
    const Int passes = m.nunload;
    for (Int i = 1; i <= kCount; ++i) {
        jemarq();
        Int a = 0;
        wkvect(obj_name(i), "V V R", kLen, a);
        for (Int k = 1; k <= kLen; ++k) zr(a + k - 1) = double(i) + double(k) * 1e-6;
        jedema();  // released, modified: stays in memory until room is needed
        EXPECT_LE(m.curdyn, m.limitdyn);
    }
    EXPECT_GT(m.nunload, passes);
    EXPECT_GT(m.unloadwritten, 0.0);
    const Int iv = jv::class_slot('V');
    EXPECT_EQ(in_memory(iv, obj_name(1)), 0);  // the first ones were unloaded
    const Int read_before = jv::cl(iv).nrecread;
    for (Int i = 1; i <= kCount; ++i) {
        jemarq();
        Int a = 0;
        jeveuo(obj_name(i), "L", a);
        Int bad = 0;
        for (Int k = 1; k <= kLen; ++k)
            if (zr(a + k - 1) != double(i) + double(k) * 1e-6) ++bad;
        EXPECT_EQ(bad, 0) << obj_name(i);
        jedema();
    }
    EXPECT_GE(jv::cl(iv).nrecread - read_before, 64);  // read back from the base
    jvbase::close_store();
}

TEST(Unloading, PassModes) {
    const std::string dir = jvbase::fresh_dir("passes");
    jvbase::start_store(dir, 1, 100);
    const Int iv = jv::class_slot('V');
    jemarq();
    Int a = 0, b = 0, c = 0;
    wkvect("&&PASS.MODIFIED", "V V I", 5000, a);
    wkvect("&&PASS.PINNED", "V V I", 5000, b);
    zi(a) = 11;
    jedema();
    jemarq();
    jeveuo("&&PASS.PINNED", "E", b);  // in use with modified values
    zi(b) = 22;
    Int freed = 0;
    // Modes 2 and 3 never write: a modified released segment stays.
    jv::jjldyn(2, -2, freed);
    EXPECT_EQ(freed, 0);
    EXPECT_NE(in_memory(iv, "&&PASS.MODIFIED"), 0);
    const Int written = jv::cl(iv).nrecwritten;
    // Mode 0 writes it once and gives it back; a second pass finds nothing.
    jv::jjldyn(0, -2, freed);
    EXPECT_EQ(freed, 5000 + 8);
    EXPECT_EQ(in_memory(iv, "&&PASS.MODIFIED"), 0);
    EXPECT_GT(jv::cl(iv).nrecwritten, written);
    const Int written2 = jv::cl(iv).nrecwritten;
    jv::jjldyn(0, -2, freed);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(jv::cl(iv).nrecwritten, written2);
    // The segment in use survives.
    EXPECT_NE(in_memory(iv, "&&PASS.PINNED"), 0);
    jedema();
    // Read back, unchanged: a mode-2 pass gives it back without writing.
    jemarq();
    jeveuo("&&PASS.MODIFIED", "L", c);
    EXPECT_EQ(zi(c), 11);
    jedema();
    jv::jjldyn(2, -2, freed);
    EXPECT_EQ(in_memory(iv, "&&PASS.MODIFIED"), 0);
    EXPECT_EQ(jv::cl(iv).nrecwritten, written2);
    // A single process visits in the table's own order: never shuffled.
    for (Int j = 1; j <= jv::cl(iv).nobjused; ++j) EXPECT_EQ(jv::cl(iv).INDI(j), j);
    // With bound 1 the pass stops after the first segment.
    jv::jjldyn(0, 1, freed);
    EXPECT_EQ(freed, 5000 + 8);
    jvbase::close_store();
}
