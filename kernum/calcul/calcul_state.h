// State of the elementary computation driver, shared with the routines it
// runs. The driver and its set-up write it; extraction, write-back, the
// element-routine dispatcher and the accessors of element routines read it
// instead of receiving arguments. Members keep their last values after a
// computation; each computation sets what it needs before use.
#pragma once
#include <array>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Capacity of the parameter look-up cache of element routines.
inline constexpr Int kCaindzSize = 512;
// Largest number of Gauss-point families in an element type's list.
inline constexpr Int kNfpgMax = 10;
// Capacity of the answer cache of reference-element queries.
inline constexpr Int kElrefeCacheSize = 5;

// One answer of the reference-element query cache: key (element type 16,
// reference element 8, local family 8) and its ten answers (ndim, nno, nnos,
// npg, jpoids, jcoopg, jvf, jdfde, jdfd2, jgano).
struct ElrefeCacheEntry {
    K32 key;
    std::array<Int, 10> answers{};
};

struct CalculState {
    // Status (0 idle, 1 driver running, 2 material-point simulator, 3 element
    // routine running) and identity of the computation.
    Int ca_iactif = 0;
    K16 ca_option;
    Int ca_nuop = 0;
    K19 ca_ligrel;
    Int ca_nbgr = 0, ca_nbelmx = 0, ca_igr = 0, ca_nbelgr = 0, ca_iel = 0, ca_nute = 0;
    K16 ca_nomte, ca_nomtm;
    Int ca_lcteat = 0, ca_jcteat = 0;

    // Catalogue addresses.
    Int ca_iaoptt = 0, ca_lgco = 0, ca_iaopmo = 0, ca_ilopmo = 0, ca_iaopno = 0, ca_ilopno = 0;
    Int ca_iaopds = 0, ca_iaoppa = 0, ca_nparin = 0, ca_npario = 0, ca_iamloc = 0, ca_ilmloc = 0;
    Int ca_iadsgd = 0, ca_jnbelr = 0, ca_jnoelr = 0, ca_jpnlfp = 0, ca_jnolfp = 0, ca_nblfpg = 0;
    Int ca_ianoop = 0, ca_ianote = 0;

    // Mesh and LIGREL addresses.
    Int ca_iamaco = 0, ca_ilmaco = 0, ca_iamsco = 0, ca_ilmsco = 0, ca_ialiel = 0, ca_illiel = 0;
    Int ca_calvoi = 0, ca_jrepe = 0, ca_jptvoi = 0, ca_jelvoi = 0;

    // Work objects of the computation.
    Int ca_iaobtr = 0, ca_nbobtr = 0, ca_nbobmx = 0, ca_icaelk = 0, ca_icaeli = 0;
    Int ca_ininel = 0, ca_iainel = 0, ca_nbobj = 0;
    Int ca_iachix = 0, ca_iachii = 0, ca_iachik = 0, ca_iachoi = 0, ca_iachok = 0;
    Int ca_iawloc = 0, ca_iawlo2 = 0, ca_iawtyp = 0;

    // Distribution over processes.
    Int ca_rang = 0, ca_nbproc = 1;
    bool ca_ldist = false, ca_ldgrel = false, ca_lparal = false;
    JvSpan<Int> ca_numsd;
    JvSpan<bool> ca_paral;

    // Input being extracted.
    Int ca_iichin = 0, ca_igd = 0, ca_nec = 0, ca_ncmpmx = 0, ca_iachin = 0, ca_ianueq = 0, ca_lprno = 0;
    Int ca_iachlo = 0, ca_ilchlo = 0;
    K8 ca_typegd;
    Int ca_itypgd = 0;

    // Parameter look-up cache of element routines.
    Int ca_capoiz = 0;
    std::array<Int, kCaindzSize> ca_caindz = [] {
        std::array<Int, kCaindzSize> a{};
        a.fill(1);
        return a;
    }();

    // Reference-element answer cache: ca_nbsav entries in use, newest first.
    Int ca_nbsav = 0;
    std::array<ElrefeCacheEntry, kElrefeCacheSize> ca_elrefe_cache{};

    // External state variables.
    Int ca_jfpgl = 0, ca_nfpg = 0;
    std::array<Int, kNfpgMax> ca_decala{};
    Int ca_km = 0, ca_kp = 0, ca_kr = 0, ca_iredec = 0;
    double ca_timed1 = 0, ca_timef1 = 0, ca_td1 = 0, ca_tf1 = 0;
    Int ca_nbcvrc = 0, ca_jvcnom = 0, ca_jvcfon = 0, ca_jvcval = 0;
    Int ca_ctempl = 0, ca_cpcapl = 0;
    double ca_ctempm = 0, ca_ctempp = 0, ca_ctempr = 0, ca_cpcapm = 0, ca_cpcapp = 0;
};

// The process's one driver state.
CalculState& calcul_state();
