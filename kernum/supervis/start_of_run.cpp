// Start of a run: bring up the kernel's services and the store with a
// temporary volatile base (ibmain), the message units (ibimpr); then, for the
// first command, the debugging and measurement keywords (ibdbgs), the time
// limit (ibtcpu), the run's bases (ibbase), the element catalogue (ibcata,
// ibcael); and two printing entries called from Python (affich, impers).
#include <array>
#include <cstdio>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "machine_constants.h"
#include "message_bridge.h"
#include "run_options.h"
#include "signals.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/logical_units.h"
#include "supervis/run_heading.h"
#include "supervis/runtime_services.h"
#include "supervis/start_of_run.h"
#include "supervis/supervisor.h"
#include "supervis/timers.h"
#include "supervis/utmess.h"
#include "utilitai/lexical_scanner.h"
#include "utilitai/memory_figures.h"

namespace {

// The two bases of a run and their sizes by class "PETIT", "MOYEN", "GROS".
struct BaseTable {
    std::string_view name;
    std::string_view letter;
    std::array<Int, 3> records;
    Int reclen;
    std::array<Int, 3> repertory;
};
constexpr std::array<BaseTable, 2> kBases{{
    {"GLOBALE", "G", {0, 0, 0}, 100, {2000, 4000, 6000}},
    {"VOLATILE", "V", {0, 0, 0}, 100, {2000, 2000, 2000}},
}};
constexpr std::array<std::string_view, 3> kClasses{"PETIT", "MOYEN", "GROS"};

// Bases named by an occurrence of "BASE" (kept for the process).
std::array<bool, 2> gBaseNamed{false, false};
// The run's global and volatile bases are open (from ibbase to the end).
bool gRunBasesOpen = false;
// The first command runs; a new study's first command opened its bases.
bool gFirstCommandRunning = false;
bool gNewStudyOpening = false;

// Catalogue names that ibcata handles, with their default unit.
constexpr std::array<std::string_view, 2> kCatalogues{"CATAELEM", "ELEMBASE"};
constexpr Int kCatalogueUnit = 4;
constexpr Int kMaxCatalogues = 10;

// Writes a text as one line on a unit's stream.
void write_line(Int unit, std::string_view text) {
    std::FILE* f = unit == 0 ? stderr : ulfile(unit);
    std::fflush(stdout);
    std::fprintf(f, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(f);
}

// Number of an occurrence's factor keyword when present (0 otherwise).
Int count_of(std::string_view fact) {
    Int n = 0;
    getfac(fact, n);
    return n;
}

}  // namespace

// Defines the units "MESSAGE" (6), "RESULTAT" (8) and "ERREUR" (9), once per process.
void ibimpr() {
    static Int calls = 0;
    if (calls++ > 0) return;
    uldefi(6, " ", "MESSAGE", "A", "N", "N");
    uldefi(8, " ", "RESULTAT", "A", "N", "O");
    uldefi(9, " ", "ERREUR", "A", "N", "N");
}

void ibmain() {
    logging_module::initialize();
    lxinit();
    inisig();
    ststat(0);
    ibimpr();

    Int dbgjeveux = 0, iret = 0;
    gtopti("dbgjeveux", dbgjeveux, iret);
    double memory = 0.0;
    gtoptr("memory", memory, iret);

    const double bytes = memory * 1048576.0;
    if (bytes > static_cast<double>(ismaem()))
        utmess("F", "JEVEUX_1", {.valr = {bytes, static_cast<double>(ismaem())}});
    const Int words = static_cast<Int>(bytes) / loisem();

    jedebu(4, words, dbgjeveux);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 250, 100, 1);
    superv_before();
    entete();
    if (dbgjeveux == 1) utmess("I", "SUPERVIS_12");
}

void ibdbgs() {
    jemarq();
    jevtbl_set("TAILLE_BLOC", 800.0);

    Int dbgjeveux = 0, iret = 0;
    gtopti("dbgjeveux", dbgjeveux, iret);
    Int previous = 0;
    jedbg2(previous, dbgjeveux != 0 ? 1 : 0);

    Int n = 0;
    if (count_of("DEBUG") > 0) {
        FixedText<3> envima;
        getvtx("DEBUG", "ENVIMA", {.iocc = 1, .scal = envima, .nbret = &n});
        if (n == 1 && feq(envima, "TES")) impvem(iunifi("RESULTAT"));
    }

    if (count_of("MESURE_TEMPS") > 0) {
        Int level = mestp1().detail_level;
        getvis("MESURE_TEMPS", "NIVE_DETAIL", {.iocc = 1, .scal = &level, .nbret = &n});
        mestp1().detail_level = level;
        FixedText<3> moyenne{"NON"};
        getvtx("MESURE_TEMPS", "MOYENNE", {.iocc = 1, .scal = moyenne, .nbret = &n});
        mestp1().average = feq(moyenne, "OUI") ? 1 : 0;
    }

    if (count_of("MEMOIRE") > 0) {
        double bloc = 0.0;
        getvr8("MEMOIRE", "TAILLE_BLOC", {.iocc = 1, .scal = &bloc, .nbret = &n});
        if (n == 1) jevtbl_set("TAILLE_BLOC", bloc);
        Int group = 0;
        getvis("MEMOIRE", "TAILLE_GROUP_ELEM", {.iocc = 1, .scal = &group, .nbret = &n});
        if (n == 1) jevtbl_set("TAILLE_GROUP_ELEM", static_cast<double>(group));
    }
    jedema();
}

void ibtcpu(Int& iret) {
    iret = 0;
    double tpmax = 0.0;
    Int ier = 0;
    gtoptr("tpmax", tpmax, ier);
    ASSERT_T(ier == 0, "iret .eq. 0");

    Int nvale = 0, npct = 0, vale = 0;
    double pct = 0.0;
    if (count_of("RESERVE_CPU") > 0) {
        getvis("RESERVE_CPU", "VALE", {.iocc = 1, .scal = &vale, .nbret = &nvale});
        getvr8("RESERVE_CPU", "POURCENTAGE", {.iocc = 1, .scal = &pct, .nbret = &npct});
    }

    double usable = 0.0;
    if (nvale > 0) {
        if (static_cast<double>(vale) > tpmax) {
            utmess("F", "SUPERVIS_31");
            iret = 1;
        }
        usable = tpmax - static_cast<double>(vale);
    } else if (npct > 0) {
        usable = (1.0 - pct) * tpmax;
    } else if (jdcget("TestMode") != 0) {
        usable = tpmax - 10.0;
    } else {
        usable = tpmax * 0.9;
    }
    const double reserve = tpmax - usable;
    rdtmax(reserve);
    utmess("I", "SUPERVIS_64",
           {.vali = {static_cast<Int>(tpmax), static_cast<Int>(usable), static_cast<Int>(reserve)}});
}

void ibbase(Int& iret) {
    iret = 0;
    std::array<std::string_view, 2> start{jdcget("Continue") != 0 ? "POURSUITE" : "DEBUT", "DEBUT"};
    constexpr std::string_view end = "SAUVE";
    std::array<Int, 2> records{}, reclen{}, repertory{};
    for (std::size_t b = 0; b < kBases.size(); ++b) {
        records[b] = kBases[b].records[0];
        reclen[b] = kBases[b].reclen;
        repertory[b] = kBases[b].repertory[0];
    }

    const Int nocc = count_of("BASE");
    for (Int iocc = 1; iocc <= nocc; ++iocc) {
        K16 name;
        Int n = 0;
        getvtx("BASE", "FICHIER", {.iocc = iocc, .scal = name, .nbret = &n});
        std::size_t b = 0;
        if (feq(name, kBases[0].name)) {
            b = 0;
        } else if (feq(name, kBases[1].name)) {
            b = 1;
        } else {
            ++iret;
            utmess("E", "SUPERVIS_81", {.valk = {name.view(), kBases[0].name, kBases[1].name}, .si = 2});
            b = 0;
        }
        if (gBaseNamed[b]) {
            ++iret;
            utmess("E", "SUPERVIS_13", {.sk = name.view()});
        }
        gBaseNamed[b] = true;

        std::size_t cls = 0;
        K16 cas;
        getvtx("BASE", "CAS", {.iocc = iocc, .scal = cas, .nbret = &n});
        if (n > 0) {
            std::size_t k = 0;
            while (k < kClasses.size() && !feq(cas, kClasses[k])) ++k;
            if (k == kClasses.size()) {
                ++iret;
                utmess("E", "SUPERVIS_82", {.valk = {cas.view(), kClasses[0], kClasses[1], kClasses[2]}, .si = 3});
            } else {
                cls = k;
            }
        }
        records[b] = kBases[b].records[cls];
        reclen[b] = kBases[b].reclen;
        repertory[b] = kBases[b].repertory[cls];
        getvis("BASE", "NMAX_ENRE", {.iocc = iocc, .scal = &records[b], .nbret = &n});
        getvis("BASE", "LONG_ENRE", {.iocc = iocc, .scal = &reclen[b], .nbret = &n});
        getvis("BASE", "LONG_REPE", {.iocc = iocc, .scal = &repertory[b], .nbret = &n});
        Int taille = 0;
        getvis("BASE", "TAILLE", {.iocc = iocc, .scal = &taille, .nbret = &n});
        if (n > 0) fenvje_set(kBases[b].name, taille);

        const Int size = records[b] * reclen[b] * loisem();
        if (size > mofiem()) {
            ++iret;
            utmess("E", "SUPERVIS_83", {.vali = {size, mofiem()}});
        }
    }

    if (iret > 0) {
        utmess("E", "SUPERVIS_15");
        return;
    }

    jelibf("DETRUIT", "V");
    gNewStudyOpening = start[0] == "DEBUT";
    for (std::size_t b = 0; b < kBases.size(); ++b)
        jeinif(start[b], end, kBases[b].name, kBases[b].letter, repertory[b], records[b], reclen[b]);
    gRunBasesOpen = true;
}

void first_command_started() { gFirstCommandRunning = true; }

void first_command_done() { gFirstCommandRunning = gNewStudyOpening = false; }

void discard_new_study_bases() {
    if (!gFirstCommandRunning) return;
    // The new study's global base is its working copy: a base saved before
    // the run in the same directory stays.
    if (gNewStudyOpening) discard_working_copies();
    remove_base_files("vola");
    gFirstCommandRunning = gNewStudyOpening = false;
}

bool run_bases_open() { return gRunBasesOpen; }

void run_bases_closed() { gRunBasesOpen = false; }

void ibcata(Int& iret) {
    uldefi(6, " ", "MESSAGE", "A", "N", "N");
    iret = 0;
    Int nocc = count_of("CATALOGUE");
    if (nocc > kMaxCatalogues) {
        ++iret;
        utmess("F", "SUPERVIS_18");
        nocc = kMaxCatalogues;
    }

    std::array<K32, kMaxCatalogues> names;
    std::array<Int, kMaxCatalogues> units{};
    std::array<bool, kMaxCatalogues> handled{};
    for (Int i = 1; i <= nocc; ++i) {
        K32& name = names[static_cast<std::size_t>(i - 1)];
        Int& unit = units[static_cast<std::size_t>(i - 1)];
        Int n = 0;
        getvtx("CATALOGUE", "FICHIER", {.iocc = i, .scal = name, .nbret = &n});
        lxcadr(name);
        getvis("CATALOGUE", "UNITE", {.iocc = i, .scal = &unit, .nbret = &n});
        if (n == 0) {
            for (std::string_view known : kCatalogues)
                if (feq(name, known)) unit = kCatalogueUnit;
        }
    }

    uttcpu("CPU.IBCATA", "INIT", " ");
    uttcpu("CPU.IBCATA", "DEBUT", " ");
    bool any = false;
    for (Int i = 0; i < nocc; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (std::string_view known : kCatalogues) {
            if (!feq(names[k], known)) continue;
            handled[k] = true;
            any = true;
            if (units[k] > 0) {
                Int nerr = 0;
                ibcatc(known, units[k], nerr);
                iret += nerr;
            }
        }
    }
    if (!any && jdcget("Continue") == 0) {
        Int nerr = 0;
        ibcatc("ELEMBASE", kCatalogueUnit, nerr);
        iret += nerr;
    }
    uttcpu("CPU.IBCATA", "FIN", " ");
    double t[7] = {0, 0, 0, 0, 0, 0, 0};
    uttcpr("CPU.IBCATA", 7, t);
    utmess("I", "SUPERVIS_52", {.sk = " ", .sr = t[6]});

    for (Int i = 0; i < nocc; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (handled[k]) continue;
        utmess("F", "SUPERVIS_20", {.sk = names[k].view()});
        ++iret;
    }
    if (iret > 0) utmess("F", "SUPERVIS_21");
}

void ibcael(std::string_view mode) {
    if (feq(mode, "ECRIRE")) {
        jeinif("DEBUT", "SAUVE", "ELEMBASE", "C", 300, 512, 100);
        jedupc("G", "&CATA", 1, "C", "&BATA", false);
        jelibf("SAUVE", "C");
        utmess("I", "SUPERVIS_16");
    } else {
        jeinif("POURSUITE", "LIBERE", "ELEMBASE", "C", 300, 512, 100);
        jedupc("C", "&BATA", 1, "G", "&CATA", false);
        jelibf("LIBERE", "C");
        utmess("I", "SUPERVIS_17");
    }
}

void affich(std::string_view name, std::string_view text) {
    const Int unit = iunifi(name);
    if (isjvup() == 1) {
        if (unit == 0) return;
        K8 found;
        if (ulisop(unit, found) == 0) {
            uldefi(unit, " ", name, "A", "A", "O");
            write_line(unit, text);
            uldefi(-unit, " ", " ", "A", "A", "O");
        } else {
            write_line(unit, text);
        }
    } else {
        write_line(unit, text);
    }
}

void impers() {
    const Int unit = iunifi("ERREUR");
    if (unit > 0) write_line(unit, " <S> ERREUR UTILISATEUR RECUPEREE PAR LE SUPERVISEUR");
}
