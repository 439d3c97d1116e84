// Logging channels (levels from the environment) and the information level.
#include "supervis/logging.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "supervis/keyword_access.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"

namespace {

// Level of each channel (-1: undetermined) and its environment variable.
std::array<Int, logging_module::LOGLEVEL_SIZE> level_ = {logging_module::INFO, -1, -1};
std::array<K24, logging_module::LOGLEVEL_SIZE> envvar_ = {K24("VIMBO_LOGLEVEL"), K24("VIMBO_LOGLEVEL_MEM"),
                                                          K24("VIMBO_LOGLEVEL_MGIS")};

Inf001 gInf001;
Czdbg gCzdbg;

constexpr std::string_view kAreas[6] = {"CONTACT", "MECANONLINE", "PILOTAGE", "FACTOR", "APPARIEMENT", "SOLVEUR"};

void check_logid(Int logid) {
    ASSERT_T(logid > 0 && logid <= logging_module::LOGLEVEL_SIZE, "logid .gt. 0 .and. logid .le. LOGLEVEL_SIZE");
}

std::size_t index_of(Int logid) { return static_cast<std::size_t>(logid - 1); }

}  // namespace

void logging_module::initialize() {
    level_ = {-1, -1, -1};
    envvar_ = {K24("VIMBO_LOGLEVEL"), K24("VIMBO_LOGLEVEL_MEM"), K24("VIMBO_LOGLEVEL_MGIS")};
    setlevel(1, INFO);
}

void setlevel(Int logid, Int level) {
    check_logid(logid);
    level_[index_of(logid)] = level;
}

Int getlevel(Int logid) {
    using namespace logging_module;
    check_logid(logid);
    if (level_[index_of(logid)] != -1) return level_[index_of(logid)];
    const char* env = std::getenv(envvar_[index_of(logid)].str().c_str());
    const K8 value(env != nullptr ? std::string_view(env) : std::string_view());
    Int level;
    if (value == std::string_view("DEBUG"))
        level = DEBUG;
    else if (value == std::string_view("VERBOSE"))
        level = VERBOSE;
    else if (value == std::string_view("INFO"))
        level = INFO;
    else if (value == std::string_view("WARNING"))
        level = WARNING;
    else if (value == std::string_view("ERROR"))
        level = ERROR;
    else if (value.lxlgut() == 0)
        level = INFO;
    else {
        level = ERROR;
        std::FILE* out = ulfile(6);
        std::fprintf(out, " WARNING: expecting one of DEBUG, VERBOSE, INFO, WARNING, \"ERROR, not: %.8s\n",
                     value.data());
        std::fflush(out);
    }
    setlevel(logid, level);
    return level;
}

bool is_enabled(Int logid, Int level) { return level >= getlevel(logid); }

Inf001& inf001() { return gInf001; }
Czdbg& czdbg() { return gCzdbg; }

void infmaj() {
    Int level = 1;
    if (getexm(" ", "INFO") == 1) {
        Int n = 0;
        getvis(" ", "INFO", {.scal = &level, .nbret = &n});
    }
    infmaj_ext(level);
}

void infmaj_ext(Int level) {
    gInf001.reference_level = level;
    gInf001.current_level = level;
    gInf001.message_unit = iunifi("MESSAGE");
}

void infniv(Int& ifm, Int& niv) {
    ifm = gInf001.message_unit;
    niv = gInf001.current_level;
}

void infmue() {
    if (gInf001.reference_level == 1) gInf001.current_level = 0;
}

void infbav() { gInf001.current_level = gInf001.reference_level; }

void inidbg() {
    for (auto& s : gCzdbg.slot) s = K16();
    if (gInf001.current_level == 2) {
        Int n = 0;
        getvtx(" ", "INFO_DBG", {.nbval = 0, .nbret = &n});
        n = n < 0 ? -n : n;
        if (n == 0) {
            for (std::size_t k = 0; k < 6; ++k) gCzdbg.slot[k] = kAreas[k];
        } else {
            // Values read into a local table of 16-character texts.
            std::vector<K16> values(static_cast<std::size_t>(n));
            Int got = 0;
            getvtx(" ", "INFO_DBG", {.nbval = n, .vect = TextTable::of(values.data(), values.size()), .nbret = &got});
            for (const K16& v : values) {
                for (std::size_t k = 0; k < 6; ++k)
                    if (v == kAreas[k]) gCzdbg.slot[k] = kAreas[k];
            }
        }
    }
}

void infdbg(std::string_view area, Int& ifm, Int& niv) {
    infniv(ifm, niv);
    const K16 key(area);
    for (std::size_t k = 0; k < 6; ++k) {
        if (key == kAreas[k]) {
            if (!(gCzdbg.slot[k] == kAreas[k])) niv = 1;
            return;
        }
    }
    if (key == std::string_view("PRE_CALCUL")) niv = 1;
}
