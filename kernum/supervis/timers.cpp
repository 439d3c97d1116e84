// Slots, fixed and registered named timers, and their printing.
#include "supervis/timers.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "process_clock.h"
#include "supervis/logical_units.h"
#include "supervis/support_services.h"
#include "supervis/utmess.h"

namespace {

constexpr Int kSlots = 201;

struct Slot {
    FixedText<5> status = FixedText<5>("INIT ");
    std::array<double, 3> start{};
    std::array<double, 3> sum{};
    Int count = 0;
};
std::array<Slot, kSlots> slots;

// Seven values and seven increment references of one named timer.
struct TimerValues {
    std::array<double, 7> values{};
    std::array<double, 7> increments{};
    K80 longName;
};

// The two fixed timers, usable without the store (slots 1 and 2).
std::array<TimerValues, 2> fixedTimers;
constexpr std::string_view kFixedNames[2] = {"CPU.MEMD.1", "CPU.MEMD.2"};

// Registered timers: repertory number i (1 to 99) uses slot 100 + i.
constexpr Int kMaxRegistered = 100;
std::vector<K24> registeredNames;
std::vector<TimerValues> registeredTimers;

Mestp1 gMestp1;

// Predefined timers: name | kind | long name.
constexpr Int kMaxPredefined = 30;
constexpr std::string_view kPredefined[] = {
    "CPU.RESO.1|P|1#Resolution des systemes lineaires",
    "CPU.RESO.2|S|1.1#Numerotation, connectivite de la matrice",
    "CPU.RESO.3|S|1.2#Factorisation symbolique",
    "CPU.RESO.4|S|1.3#Factorisation numerique (ou precond.)",
    "CPU.RESO.5|S|1.4#Resolution",
    "CPU.CALC.1|P|2#Calculs elementaires et assemblages",
    "CPU.CALC.2|S|2.1#Routine calcul",
    "CPU.CALC.3|S|2.1.1#Routines te00ij",
    "CPU.ASSE.1|S|2.2#Assemblages",
    "CPU.ASSE.2|S|2.2.1#Assemblage matrices",
    "CPU.ASSE.3|S|2.2.2#Assemblage seconds membres",
    "CPU.MEMD.1|P|3#Dechargement de la memoire sur disque",
    "CPU.MEMD.2|P|3#??? libre pour mesure interne jeveux",
    "CPU.CMPI.1|P|4#Communications MPI",
};

// The timer record of a name, with its slot; nullptr when unknown.
TimerValues* find_timer(std::string_view name, Int& slot) {
    for (int k = 0; k < 2; ++k) {
        if (feq(name, kFixedNames[k])) {
            slot = k + 1;
            return &fixedTimers[static_cast<std::size_t>(k)];
        }
    }
    const K24 key(name);
    for (std::size_t i = 0; i < registeredNames.size(); ++i) {
        if (registeredNames[i] == key) {
            slot = 100 + static_cast<Int>(i) + 1;
            return &registeredTimers[i];
        }
    }
    return nullptr;
}

// One printed line: "(a8, a50, 'CPU (USER+SYST/SYST/ELAPS):', 3(f10.2))".
void print_timer_line(Int ifm, const K8& label, const FixedText<50>& description, double a, double b, double c) {
    std::FILE* fp = ulfile(ifm);
    std::fprintf(fp, "%.8s%.50sCPU (USER+SYST/SYST/ELAPS):%10.2f%10.2f%10.2f\n", label.data(), description.data(), a,
                 b, c);
    std::fflush(fp);
}

}  // namespace

Mestp1& mestp1() { return gMestp1; }

void uttcp0(Int indi, std::string_view para, Int nbv, double* temps) {
    if (indi < 0 || indi >= kSlots) {
        utmess("F", "UTILITAI5_54", {.si = indi});
        return;
    }
    std::array<double, 7> v{};
    uttrst(v[0]);
    if (indi == 0) {
        if (nbv >= 1) temps[0] = v[0];
        return;
    }
    double t[3];
    uttcsm(t);
    Slot& s = slots[static_cast<std::size_t>(indi)];
    const std::string_view action = trim_right(para);
    if (action == "INIT") {
        s.status = std::string_view("INIT ");
        s.start = {};
        s.sum = {};
        s.count = 0;
    } else if (action == "DEBUT") {
        if (!(s.status == std::string_view("FIN  ") || s.status == std::string_view("INIT "))) {
            utmess("F", "UTILITAI5_56", {.valk = {"DEBUT", s.status.view()}});
            return;
        }
        s.status = std::string_view("DEBUT");
        for (int k = 0; k < 3; ++k) s.start[static_cast<std::size_t>(k)] = t[k];
    } else if (action == "FIN") {
        if (!(s.status == std::string_view("DEBUT"))) {
            utmess("F", "UTILITAI5_56", {.valk = {action, s.status.view()}});
            return;
        }
        s.status = std::string_view("FIN  ");
        s.count += 1;
        for (int k = 0; k < 3; ++k) s.sum[static_cast<std::size_t>(k)] += t[k] - s.start[static_cast<std::size_t>(k)];
        v[1] = static_cast<double>(s.count);
        v[2] = s.sum[0] + s.sum[1];
        v[3] = s.sum[2] / static_cast<double>(s.count);
        v[4] = s.sum[0];
        v[5] = s.sum[1];
        v[6] = s.sum[2];
    } else {
        utmess("F", "UTILITAI5_57", {.sk = action});
        return;
    }
    for (Int k = 0; k < std::min<Int>(nbv, 7); ++k) temps[k] = v[static_cast<std::size_t>(k)];
}

void uttcpu(std::string_view nommes, std::string_view action, std::string_view nomlon) {
    const bool init = feq(action, "INIT");
    Int slot = 0;
    TimerValues* timer = find_timer(nommes, slot);
    if (timer == nullptr) {
        if (!init) return;
        registeredNames.emplace_back(nommes);
        registeredTimers.emplace_back();
        const Int indi = static_cast<Int>(registeredNames.size());
        ASSERT_T(indi > 0, "indi .gt. 0");
        ASSERT_T(indi < kMaxRegistered, "indi .lt. 100");
        slot = 100 + indi;
        timer = &registeredTimers.back();
    }
    if (init) {
        timer->longName = nomlon;
        timer->values = {};
        timer->increments = {};
    }
    uttcp0(slot, action, 7, timer->values.data());
}

void uttcpr(std::string_view nommes, Int nbv, double* temps) {
    Int slot = 0;
    const TimerValues* timer = find_timer(nommes, slot);
    if (timer == nullptr) return;
    for (Int k = 0; k < std::min<Int>(nbv, 7); ++k) temps[k] = timer->values[static_cast<std::size_t>(k)];
}

void uttcpl(Int dim, Int& nbmesu, TextTable nomc, TextTable nomlon, TextTable prpal) {
    nbmesu = 0;
    if (gMestp1.detail_level == 0) return;
    nbmesu = static_cast<Int>(std::size(kPredefined));
    ASSERT_T(kMaxPredefined >= nbmesu, "nbmax .ge. nbmesu");
    ASSERT_T(dim >= nbmesu, "dim .ge. nbmesu");
    for (Int i = 1; i <= nbmesu; ++i) {
        const std::string_view row = kPredefined[i - 1];
        const std::size_t i1 = row.find('|');
        const std::size_t i2 = row.find('|', i1 + 1);
        ASSERT(i1 != std::string_view::npos && i2 == i1 + 2);
        const char kind = row[i1 + 1];
        ASSERT(kind == 'P' || kind == 'S');
        fassign(nomc(i), row.substr(0, i1));
        fassign(prpal(i), row.substr(i1 + 1, 1));
        fassign(nomlon(i), row.substr(i2 + 1));
    }
}

void uttcpg(std::string_view action, std::string_view typimp) {
    std::array<K24, kMaxPredefined> names;
    std::array<K80, kMaxPredefined> longNames;
    std::array<FixedText<1>, kMaxPredefined> kinds;
    Int nbmesu = 0;
    uttcpl(kMaxPredefined, nbmesu, TextTable::of(names.data(), names.size()),
           TextTable::of(longNames.data(), longNames.size()), TextTable::of(kinds.data(), kinds.size()));
    if (feq(action, "INIT")) {
        for (Int i = 0; i < nbmesu; ++i) uttcpu(names[static_cast<std::size_t>(i)], "INIT", longNames[static_cast<std::size_t>(i)]);
    } else if (feq(action, "IMPR")) {
        const bool incr = feq(typimp, "INCR");
        const Int level = gMestp1.detail_level;
        for (Int i = 0; i < nbmesu; ++i) {
            const bool principal = kinds[static_cast<std::size_t>(i)][0] == 'P';
            const bool print = (level == 1 && principal && !incr) || (level == 2 && !incr) || level == 3;
            if (print) uttcpi(names[static_cast<std::size_t>(i)], 6, typimp);
        }
    }
}

void uttcpi(std::string_view nommes, Int ifm, std::string_view typimp) {
    const bool incr = feq(typimp, "INCR");
    ASSERT(incr || feq(typimp, "CUMU"));
    Int slot = 0;
    TimerValues* timer = find_timer(nommes, slot);
    bool printed = false;
    double user = 0.0, syst = 0.0, elaps = 0.0;
    K8 label;
    FixedText<50> description;
    if (timer != nullptr && std::lround(timer->values[1]) != 0) {
        const auto& v = timer->values;
        user = v[4];
        syst = v[5];
        elaps = v[6];
        if (incr) {
            user -= timer->increments[4];
            syst -= timer->increments[5];
            elaps -= timer->increments[6];
            timer->increments = v;
        }
        const std::string_view longName = timer->longName.sub(1, 50);
        const std::size_t hash = longName.find('#');
        const Int i1 = hash == std::string_view::npos ? 0 : static_cast<Int>(hash) + 1;
        ASSERT_T(i1 > 1 && i1 <= 8, "i1 .gt. 1 .and. i1 .le. 8");
        label = K8(std::string("#") + std::string(longName.substr(0, hash)));
        description = FixedText<50>(longName.substr(hash + 1));
        print_timer_line(ifm, label, description, user + syst, syst, elaps);
        printed = true;
    }

    // Mean and deviation over the processes: collective, so every process
    // takes part, including those that printed nothing.
    if (gMestp1.average != 1) return;
    Int rank = 0, nbproc = 1;
    vbmpi_info({.rank = &rank, .size = &nbproc});
    if (nbproc < 2) return;
    const std::size_t n = static_cast<std::size_t>(nbproc);
    std::vector<double> sums(n, 0.0), systs(n, 0.0), elapses(n, 0.0);
    sums[static_cast<std::size_t>(rank)] = user + syst;
    systs[static_cast<std::size_t>(rank)] = syst;
    elapses[static_cast<std::size_t>(rank)] = elaps;
    for (auto* vec : {&sums, &systs, &elapses}) vbmpi_comm_vect("MPI_MAX", "R", {.nbval = nbproc, .vr = vec->data()});
    double mean[3], dev[3];
    stati1(nbproc, sums.data(), mean[0], dev[0]);
    stati1(nbproc, systs.data(), mean[1], dev[1]);
    stati1(nbproc, elapses.data(), mean[2], dev[2]);
    if (!printed) return;
    print_timer_line(ifm, label, "    (MOYENNE    DIFF. PROCS)", mean[0], mean[1], mean[2]);
    print_timer_line(ifm, label, "    (ECART-TYPE DIFF. PROCS)", dev[0], dev[1], dev[2]);
}

void stati1(Int nval, const double* val, double& moyenne, double& ecart) {
    ASSERT_T(nval >= 1, "nval .ge. 1");
    double sum = 0.0;
    for (Int i = 0; i < nval; ++i) sum += val[i];
    moyenne = sum / static_cast<double>(nval);
    double sq = 0.0;
    for (Int i = 0; i < nval; ++i) sq += (val[i] - moyenne) * (val[i] - moyenne);
    ecart = std::sqrt(sq / static_cast<double>(nval));
}
