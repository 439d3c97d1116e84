// Benchmark of the object store: creation, access and destruction of many
// small objects and a few large ones, per-access cost against a plain array,
// save and reload of a global base of a few hundred megabytes, and reading
// back objects unloaded under a memory limit.
//
// Usage: bench_store_bench [directory] [megabytes of the saved base]
//        bench_store_bench names [count of names] [probe]
//            (names only, 10^6 by default; "probe": the in-memory indexes of
//            the repertories switched off, every search by probe sequence)
//
// The names part creates and searches names that differ only in digits
// ("N1" ... "N1000000") in a repertory of names and in the names of a
// collection, and the same in a std::unordered_map<std::string, int>, side
// by side with their ratio.
#include <Python.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "embedded_python.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "utilitai/memory_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string name_of(const char* stem, Int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%07lld", stem, static_cast<long long>(i));
    return buf;
}

void row(const char* what, Int count, double secs, const char* unit = "op") {
    std::printf("  %-46s %10lld %10.3f s %10.1f ns/%s\n", what, static_cast<long long>(count), secs,
                secs * 1e9 / double(count), unit);
}

void set_option(const std::string& name, const std::string& value) {
    PyRun_SimpleString(("import code_vimbo.testing as _t\n_t.OPTIONS.set_option('" + name + "', " + value + ")\n").c_str());
}

void compare(const char* what, Int count, double store_s, double map_s) {
    std::printf("  %-38s %9.1f ns/name %9.1f ns/name   ratio %5.2f\n", what, store_s * 1e9 / double(count),
                map_s * 1e9 / double(count), store_s / map_s);
}

// Creation and search of n names in a repertory of names and in the names
// of a collection, against a std::unordered_map of the same names.
int names_bench(Int n) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (Int i = 1; i <= n; ++i) keys.push_back("N" + std::to_string(i));
    std::printf("names (%lld names N1 ... N%lld)          store            unordered_map\n", static_cast<long long>(n),
                static_cast<long long>(n));

    auto t0 = Clock::now();
    std::unordered_map<std::string, int> map;
    map.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) map.emplace(keys[i], static_cast<int>(i + 1));
    const double map_create = seconds_since(t0);
    t0 = Clock::now();
    long long msum = 0;
    for (Int i = 0; i < n; ++i) msum += map.find(keys[i])->second;
    const double map_search = seconds_since(t0);

    Int bad = 0;
    for (const bool collection : {false, true}) {
        const std::string rep = collection ? "BENCH.NAMES.COLL" : "BENCH.NAMES.REPE";
        jemarq();
        if (collection) {
            jecrec(rep, "V V I", "NO", "DISPERSE", "VARIABLE", n);
        } else {
            jecreo(rep, "V N K24");
            jeecra(rep, "NOMMAX", n);
        }
        t0 = Clock::now();
        for (Int i = 0; i < n; ++i) jecroc(jexnom(rep, keys[i]));
        const double create = seconds_since(t0);
        t0 = Clock::now();
        long long sum = 0;
        for (Int i = 0; i < n; ++i) {
            Int num = 0;
            jenonu(jexnom(rep, keys[i]), num);
            sum += num;
        }
        const double search = seconds_since(t0);
        if (sum != msum) ++bad;
        compare(collection ? "creation (jecroc, collection names)" : "creation (jecroc, repertory)", n, create,
                map_create);
        compare(collection ? "search (jenonu, collection names)" : "search (jenonu, repertory)", n, search,
                map_search);
        jedema();
        jedetr(rep);
    }
    // The directory of object names of a class: n objects (no values).
    {
        std::vector<std::string> objs;
        objs.reserve(static_cast<std::size_t>(n));
        for (Int i = 1; i <= n; ++i) objs.push_back("OBJ" + std::to_string(i));
        t0 = Clock::now();
        for (Int i = 0; i < n; ++i) jecreo(objs[i], "V V I");
        const double create = seconds_since(t0);
        t0 = Clock::now();
        Int found = 0;
        for (Int i = 0; i < n; ++i) {
            Int iret = 0;
            jeexin(objs[i], iret);
            if (iret > 0) ++found;
        }
        const double search = seconds_since(t0);
        if (found != n) ++bad;
        compare("creation (jecreo, class directory)", n, create, map_create);
        compare("search (jeexin, class directory)", n, search, map_search);
        t0 = Clock::now();
        for (Int i = 0; i < n; ++i) jedetr(objs[i]);
        std::printf("  %-38s %9.1f ns/name\n", "destruction (jedetr)", seconds_since(t0) * 1e9 / double(n));
    }
    if (bad != 0) std::printf("  wrong numbers answered\n");
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1 && std::string(argv[1]) == "names") {
        const Int n = argc > 2 ? std::atoll(argv[2]) : 1000000;
        if (argc > 3 && std::string(argv[3]) == "probe") jv::name_index_use(false);
        const std::string dir = (std::filesystem::temp_directory_path() / "vimbo_names_bench").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!start_embedded_python()) return 2;
        set_option("repglob", "'" + dir + "'");
        set_option("repvola", "'" + dir + "'");
        jedebu(4, Int(4) * 1024 * 1024 * 1024 / 8, 0);
        Int iret = 0;
        utptme("LIMIT_JV", 4096.0, iret);
        utptme("MEM_TOTA", 8192.0, iret);
        jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 2000, 2000, 100);
        jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 2000, 2000, 100);
        const int rc = names_bench(n);
        jelibf("DETRUIT", "V", 0);
        jelibf("DETRUIT", "G", 0);
        std::filesystem::remove_all(dir);
        return rc;
    }
    const std::string dir = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "vimbo_store_bench").string();
    const Int base_mb = argc > 2 ? std::atoll(argv[2]) : 400;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!start_embedded_python()) return 2;
    set_option("repglob", "'" + dir + "'");
    set_option("repvola", "'" + dir + "'");

    const Int memwords = Int(4) * 1024 * 1024 * 1024 / 8;  // 4 GB
    jedebu(4, memwords, 0);
    Int iret = 0;
    utptme("LIMIT_JV", 4096.0, iret);
    utptme("MEM_TOTA", 8192.0, iret);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 20000, 20000, 100);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 300000, 20000, 100);
    std::printf("store benchmark (records of 100 kilo-words, base directory %s)\n", dir.c_str());

    // ---------------------------------------------------------------- small objects
    const Int nsmall = 200000;
    std::vector<std::string> names;
    names.reserve(nsmall);
    for (Int i = 1; i <= nsmall; ++i) names.push_back(name_of("&&BENCH.S", i));
    jemarq();
    auto t0 = Clock::now();
    for (Int i = 1; i <= nsmall; ++i) {
        Int a = 0;
        wkvect(names[i - 1], "V V R", 10, a);
        zr(a) = double(i);
    }
    row("create small objects (wkvect, 10 reals)", nsmall, seconds_since(t0));
    jedema();

    jemarq();
    t0 = Clock::now();
    double sum = 0;
    for (Int i = 1; i <= nsmall; ++i) {
        Int a = 0;
        jeveuo(names[i - 1], "L", a);
        sum += zr(a);
    }
    row("access small objects (jeveuo L, first in mark)", nsmall, seconds_since(t0));
    t0 = Clock::now();
    for (Int i = 1; i <= nsmall; ++i) {
        Int a = 0;
        jeveuo(names[i - 1], "L", a);
        sum += zr(a);
    }
    row("access small objects again (already in use)", nsmall, seconds_since(t0));
    jedema();

    // Per-access cost against a plain array: one object read through jeveuo
    // at every access, through its address once, and a plain array.
    {
        const Int n = 1000;
        Int a = 0;
        jemarq();
        wkvect("&&BENCH.ARRAY", "V V R", n, a);
        for (Int k = 1; k <= n; ++k) zr(a + k - 1) = double(k);
        std::vector<double> plain(n);
        for (Int k = 1; k <= n; ++k) plain[k - 1] = double(k);
        const Int reps = 2000;
        t0 = Clock::now();
        for (Int r = 0; r < reps; ++r)
            for (Int k = 1; k <= n; ++k) {
                Int b = 0;
                jeveuo("&&BENCH.ARRAY", "L", b);
                sum += zr(b + k - 1);
            }
        row("value read with jeveuo at each access", reps * n, seconds_since(t0), "value");
        t0 = Clock::now();
        for (Int r = 0; r < reps; ++r) {
            Int b = 0;
            jeveuo("&&BENCH.ARRAY", "L", b);
            for (Int k = 1; k <= n; ++k) sum += zr(b + k - 1);
        }
        row("value read through zr(address)", reps * n, seconds_since(t0), "value");
        t0 = Clock::now();
        for (Int r = 0; r < reps; ++r)
            for (Int k = 0; k < n; ++k) sum += plain[k];
        row("value read from a plain array", reps * n, seconds_since(t0), "value");
        jedema();
        jedetr("&&BENCH.ARRAY");
    }

    t0 = Clock::now();
    for (Int i = 1; i <= nsmall; ++i) jedetr(names[i - 1]);
    row("destroy small objects (jedetr)", nsmall, seconds_since(t0));

    // ---------------------------------------------------------------- large objects
    const Int nlarge = 8;
    const Int large_len = 4 * 1024 * 1024;  // 32 MB each
    jemarq();
    t0 = Clock::now();
    for (Int i = 1; i <= nlarge; ++i) {
        Int a = 0;
        wkvect(name_of("&&BENCH.L", i), "V V R", large_len, a);
        for (Int k = 0; k < large_len; ++k) zr(a + k) = double(k);
    }
    row("create and fill large objects (32 MB)", nlarge, seconds_since(t0));
    jedema();
    jemarq();
    t0 = Clock::now();
    for (Int i = 1; i <= nlarge; ++i) {
        Int a = 0;
        jeveuo(name_of("&&BENCH.L", i), "L", a);
        for (Int k = 0; k < large_len; k += 512) sum += zr(a + k);
    }
    row("access large objects (jeveuo L + strided read)", nlarge, seconds_since(t0));
    jedema();
    t0 = Clock::now();
    for (Int i = 1; i <= nlarge; ++i) jedetr(name_of("&&BENCH.L", i));
    row("destroy large objects", nlarge, seconds_since(t0));

    // ---------------------------------------------------------------- save and reload
    const Int nbase = base_mb;  // objects of 1 MB, plus small ones
    const Int mb_len = 1024 * 1024 / 8;
    jemarq();
    for (Int i = 1; i <= nbase; ++i) {
        Int a = 0;
        wkvect(name_of("BENCH.G", i), "G V R", mb_len, a);
        for (Int k = 0; k < mb_len; ++k) zr(a + k) = double(i) + double(k);
        wkvect(name_of("BENCH.g", i), "G V I", 16, a);
        zi(a) = i;
    }
    jedema();
    t0 = Clock::now();
    jelibf("SAUVE", "G", 0);
    const double tsave = seconds_since(t0);
    const auto bytes = std::filesystem::file_size(dir + "/glob.1");
    std::printf("  %-46s %10lld MB %8.3f s %10.1f MB/s\n", "save the global base (jelibf SAUVE)",
                static_cast<long long>(bytes >> 20), tsave, double(bytes >> 20) / tsave);
    t0 = Clock::now();
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 20000, 20000, 100);
    jemarq();
    Int bad = 0;
    for (Int i = 1; i <= nbase; ++i) {
        Int a = 0;
        jeveuo(name_of("BENCH.G", i), "L", a);
        if (zr(a + mb_len - 1) != double(i) + double(mb_len - 1)) ++bad;
        jeveuo(name_of("BENCH.g", i), "L", a);
        if (zi(a) != i) ++bad;
    }
    jedema();
    const double tload = seconds_since(t0);
    std::printf("  %-46s %10lld MB %8.3f s %10.1f MB/s  (%lld wrong)\n", "reopen and read every object back",
                static_cast<long long>(bytes >> 20), tload, double(bytes >> 20) / tload, static_cast<long long>(bad));

    // ---------------------------------------------------------------- unloading
    // A limit of 256 MB under 400 MB of released objects: they are written to
    // the volatile base and read back.
    utptme("LIMIT_JV", 256.0, iret);
    utptme("MEM_TOTA", 256.0, iret);
    jelibf("SAUVE", "G", 0);
    const Int nunl = 400;
    t0 = Clock::now();
    for (Int i = 1; i <= nunl; ++i) {
        jemarq();
        Int a = 0;
        wkvect(name_of("&&BENCH.U", i), "V V R", mb_len, a);
        for (Int k = 0; k < mb_len; ++k) zr(a + k) = double(i);
        jedema();
    }
    const double tunl = seconds_since(t0);
    t0 = Clock::now();
    for (Int i = 1; i <= nunl; ++i) {
        jemarq();
        Int a = 0;
        jeveuo(name_of("&&BENCH.U", i), "L", a);
        if (zr(a + mb_len - 1) != double(i)) ++bad;
        jedema();
    }
    const double trel = seconds_since(t0);
    const jv::DynMemory& m = jv::jvs().mem;
    std::printf("  %-46s %10lld MB %8.3f s  (%lld passes, %.0f MB written)\n",
                "create 1 MB objects under a 256 MB limit", static_cast<long long>(nunl), tunl,
                static_cast<long long>(m.nunload), m.unloadwritten / 1048576.0);
    std::printf("  %-46s %10lld MB %8.3f s  (%lld wrong)\n", "read them all back", static_cast<long long>(nunl),
                trel, static_cast<long long>(bad));
    jelibf("DETRUIT", "V", 0);
    std::printf("  (checksum %.1f)\n", sum);
    std::filesystem::remove_all(dir);
    return bad == 0 ? 0 : 1;
}
