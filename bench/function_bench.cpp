// Benchmark of function evaluation: 10^6 evaluations of a tabulated function
// of 1000 points through fointe (cache hits), for a slowly moving abscissa
// (time steps), for scattered abscissae, for a caller list with extra
// variables, for a two-variable function, and the one-sweep list evaluator.
//
// Usage: bench_function_bench [directory]
#include <Python.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "utilitai/functions.h"

extern "C" void initVimboModules();

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void row(const char* what, Int count, double secs) {
    std::printf("  %-52s %10lld %9.3f s %8.1f ns/eval\n", what, static_cast<long long>(count), secs,
                secs * 1e9 / double(count));
}

void start_python(const std::string& dir) {
    initVimboModules();
    Py_Initialize();
    const std::string setup = std::string("import sys\n") + "sys.path[:0] = ['" VB_SOURCE_DIR "/python', '" +
                              VB_LIBRARY_DIR + "']\n" +
                              "import code_vimbo.testing as _t\n"
                              "_t.register_for_tests()\n"
                              "_t.OPTIONS.set_option('repglob', '" + dir + "')\n"
                              "_t.OPTIONS.set_option('repvola', '" + dir + "')\n";
    if (PyRun_SimpleString(setup.c_str()) != 0) std::exit(2);
}

void make_function(std::string_view name, Int n) {
    JvSpan<K24> p;
    wkvect(fobj(name, ".PROL"), "G V K24", 6, p);
    fassign(p(1), "FONCTION");
    fassign(p(2), "LIN LIN");
    fassign(p(3), "INST");
    fassign(p(4), "TOUTRESU");
    fassign(p(5), "CC");
    fassign(p(6), name);
    JvSpan<double> v;
    wkvect(fobj(name, ".VALE"), "G V R", 2 * n, v);
    for (Int i = 1; i <= n; ++i) {
        v(i) = double(i - 1);
        v(n + i) = double((i * 7919) % 1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "vimbo_function_bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    start_python(dir);
    jedebu(4, 256 * 1024 * 1024 / 8, 0);
    jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 2000, 2000, 100);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 2000, 2000, 100);
    std::printf("function evaluation benchmark (function of 1000 points)\n");

    const Int npts = 1000;
    const Int neval = 1000000;
    make_function("BENCH_F", npts);
    K16 names[3] = {K16("INST"), K16("X"), K16("Y")};
    double sum = 0.0;
    Int ier = 0;

    foint0();
    auto t0 = Clock::now();
    for (Int k = 0; k < neval; ++k) {
        const double x = double(npts - 1) * double(k) / double(neval);
        double r = 0.0;
        fointe("F", "BENCH_F", 1, TextTable::of(names, 1), {&x, 1}, r, ier);
        sum += r;
    }
    row("fointe, time steps (abscissa moving slowly)", neval, seconds_since(t0));

    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> dist(-10.0, double(npts + 10));
    std::vector<double> xs(neval);
    for (double& x : xs) x = dist(gen);
    t0 = Clock::now();
    for (Int k = 0; k < neval; ++k) {
        double r = 0.0;
        fointe("F", "BENCH_F", 1, TextTable::of(names, 1), {&xs[k], 1}, r, ier);
        sum += r;
    }
    row("fointe, scattered abscissae (with prolongations)", neval, seconds_since(t0));

    t0 = Clock::now();
    for (Int k = 0; k < neval; ++k) {
        const double vals[3] = {xs[k], 1.0, 2.0};
        double r = 0.0;
        fointe("F", "BENCH_F", 3, TextTable::of(names, 3), {vals, 3}, r, ier);
        sum += r;
    }
    row("fointe, three caller variables (map rebuilt)", neval, seconds_since(t0));

    // The one-sweep list evaluator on the same points, sorted.
    {
        std::vector<double> asked(xs);
        std::sort(asked.begin(), asked.end());
        std::vector<double> res(neval);
        JvSpan<K24> prol;
        JvSpan<double> vale;
        jeveuo(fobj("BENCH_F", ".PROL"), "L", prol);
        jeveuo(fobj("BENCH_F", ".VALE"), "L", vale);
        t0 = Clock::now();
        fointr("BENCH_F", TextTable::of(prol.data(), 6), npts, {vale.data(), npts}, {vale.data() + npts, npts}, neval,
               {asked.data(), neval}, {res.data(), neval}, ier);
        row("fointr, one sweep over sorted abscissae", neval, seconds_since(t0));
        sum += res[neval / 2];
    }
    std::printf("  (checksum %.6g)\n", sum);
    return 0;
}
