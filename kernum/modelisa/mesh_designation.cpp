// Designation of mesh entities: names checked against a mesh, and the
// designation keywords of one occurrence turned into one list of entities.
// Every designation only sets flags (one per cell and per node), so
// overlapping designations cost nothing extra and the output is one ordered
// sweep over the flags.
#include "modelisa/mesh_designation.h"

#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/joint_flags.h"
#include "modelisa/mesh.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/listing_lines.h"
#include "utilitai/text_coding.h"

namespace {

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

Int length(std::string_view name) {
    Int n = 0;
    jelira(name, "LONMAX", n);
    return n;
}

// Used and maximum lengths of a group: an empty group has LONMAX 1 and
// LONUTI 0; any other group has them equal.
Int group_length(std::string_view member) {
    Int lonuti = 0, lonmax = 0;
    jelira(member, "LONUTI", lonuti);
    jelira(member, "LONMAX", lonmax);
    if (lonmax == 1)
        ASSERT(lonuti <= 1);
    else
        ASSERT(lonuti == lonmax);
    return lonuti;
}

// Flags of the members of group gname of the collection (cells or nodes).
void flag_group(std::string_view coll, std::string_view gname, std::vector<Int4>& flags) {
    const auto member = jexnom(coll, K24(gname));
    const Int n = group_length(member);
    if (n == 0) return;
    JvSpan<Int> v;
    jeveuo(member, "L", v);
    for (Int i = 1; i <= n; ++i) flags[static_cast<std::size_t>(v(i))] = 1;
}

}  // namespace

void reliem(std::string_view model, std::string_view mesh, std::string_view typem, std::string_view motfaz,
            Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
            const ReliemOpt& opt) {
    K19 ligrel;
    if (lxlgut_len(model) > 0) dismoi("NOM_LIGREL", model, "MODELE", {.repk = ligrel});
    reliem1(ligrel, mesh, typem, motfaz, iocc, nbmocl, limocl, tymocl, litroz, nbtrou, opt);
}

void reliem1(std::string_view ligrel, std::string_view mesh, std::string_view typem, std::string_view motfaz,
             Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
             const ReliemOpt& opt) {
    jemarq();
    const K16 kind_text(typem);
    ASSERT(kind_text == "NU_MAILLE" || kind_text == "NU_NOEUD" || kind_text == "NO_MAILLE" ||
           kind_text == "NO_NOEUD");
    const bool cells = kind_text.sub(4, 9) == std::string_view("MAILLE");
    const bool numbers = kind_text.sub(1, 2) == std::string_view("NU");
    const K8 m(mesh);
    const K16 factor(motfaz);
    const K24 litro(litroz);
    const K19 lig(ligrel);
    const bool with_ligrel = lig.lxlgut() > 0;
    const bool parallel = isParallelMesh(m);
    const bool keep_owned = opt.l_keep_propz && parallel;
    const bool all_entities = opt.l_allz;
    const bool names_nodes = exists(mesh_object(m, MESH_NOMNOE));
    const bool names_cells = exists(mesh_object(m, MESH_NOMMAI));
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    Int rank = 0;
    vbmpi_info({.rank = &rank});

    bool any_group_ma = false;
    for (Int k = 1; k <= nbmocl; ++k) {
        const K16 t(tymocl.get(k));
        ASSERT(t == "TOUT" || t == "GROUP_MA" || t == "MAILLE" || t == "GROUP_NO" || t == "NOEUD");
        if (cells) ASSERT(!(t == "NOEUD") && !(t == "GROUP_NO"));
        if (t == "GROUP_MA") any_group_ma = true;
    }

    if (exists(litro)) jedetr(litro);
    Int nbma = 0, nbno = 0;
    dismoi("NB_MA_MAILLA", m, "MAILLAGE", {.repi = &nbma});
    dismoi("NB_NO_MAILLA", m, "MAILLAGE", {.repi = &nbno});
    // Flags indexed from 1; index 0 unused.
    std::vector<Int4> cell_flags(static_cast<std::size_t>(nbma) + 1, 0);
    std::vector<Int4> node_flags(static_cast<std::size_t>(std::max<Int>(nbno, 1)) + 1, 0);
    JvSpan<Int> tyfe;
    if (with_ligrel && nbma > 0) jeveuo(std::string(lig.view()) + ".TYFE", "L", tyfe);

    const K24 buffer("&&RELIEM.NOMS");
    for (Int k = 1; k <= nbmocl; ++k) {
        const K16 kw(limocl.get(k));
        const K16 t(tymocl.get(k));
        if (t == "TOUT") {
            if (!all_entities) {
                K8 value;
                Int n = 0;
                getvtx(factor, kw, {.iocc = iocc, .scal = value, .nbret = &n});
                if (n == 0) continue;
            }
            if (cells) {
                for (Int c = 1; c <= nbma; ++c)
                    if (!with_ligrel || tyfe(c) != 0) cell_flags[static_cast<std::size_t>(c)] = 1;
            } else {
                for (Int n = 1; n <= nbno; ++n) node_flags[static_cast<std::size_t>(n)] = 1;
            }
            continue;
        }
        Int n = 0;
        getvem(m, t, factor, kw, {.iocc = iocc, .nbval = 0, .nbret = &n});
        n = n < 0 ? -n : n;
        if (n == 0) continue;
        const bool groups = t == "GROUP_MA" || t == "GROUP_NO";
        // A buffer that a stopped call left behind is replaced.
        if (exists(buffer)) jedetr(buffer);
        if (groups) {
            JvSpan<K24> v;
            wkvect(buffer, "V V K24", n, v);
            getvem(m, t, factor, kw, {.iocc = iocc, .nbval = n, .vect = TextTable::of(v.data(), v.size()), .nbret = &n});
        } else {
            JvSpan<K8> v;
            wkvect(buffer, "V V K8", n, v);
            getvem(m, t, factor, kw, {.iocc = iocc, .nbval = n, .vect = TextTable::of(v.data(), v.size()), .nbret = &n});
        }
        if (groups) {
            JvSpan<K24> v;
            jeveuo(buffer, "L", v);
            const bool is_cell = t == "GROUP_MA";
            for (Int i = 1; i <= n; ++i)
                flag_group(mesh_object(m, is_cell ? MESH_GROUPEMA : MESH_GROUPENO), v(i),
                           is_cell ? cell_flags : node_flags);
        } else {
            if (parallel) utmess("F", "MODELISA7_86");
            JvSpan<K8> v;
            jeveuo(buffer, "L", v);
            const bool is_cell = t == "MAILLE";
            for (Int i = 1; i <= n; ++i) {
                const Int num = char8_to_int(v(i), is_cell ? names_cells : names_nodes, m, t);
                (is_cell ? cell_flags : node_flags)[static_cast<std::size_t>(num)] = 1;
            }
        }
        jedetr(buffer);
    }

    const std::string_view kind = cells ? "MAILLE" : "NOEUD";
    const bool names_kept = cells ? names_cells : names_nodes;
    Int count = 0;
    if (!cells) {
        // Every node of a designated cell, vertices and mid-side nodes alike.
        if (nbma > 0) {
            const K24 connex = mesh_object(m, MESH_CONNEX);
            JvSpan<Int> loncum;
            Int a = 0;
            jeveuo(connex, "L", a);
            jeveuo(jexatr(connex, "LONCUM"), "L", loncum);
            for (Int c = 1; c <= nbma; ++c) {
                if (cell_flags[static_cast<std::size_t>(c)] == 0) continue;
                for (Int p = loncum(c); p < loncum(c + 1); ++p) node_flags[static_cast<std::size_t>(zi(a + p - 1))] = 1;
            }
        }
        // A node shared with a neighbouring process is flagged when either
        // side flags it.
        if (parallel && any_group_ma)
            addPhantomNodesFromCells(m, JvSpan<Int4>{node_flags.data() + 1, static_cast<Int>(nbno)});
        JvSpan<Int> noex;
        if (keep_owned) jeveuo(mesh_object(m, ".NOEX"), "L", noex);
        for (Int n = 1; n <= nbno; ++n) {
            auto& f = node_flags[static_cast<std::size_t>(n)];
            if (f != 0 && keep_owned && noex(n) != rank) f = 0;
            if (f != 0) ++count;
        }
    } else {
        JvSpan<Int> maex;
        if (keep_owned) jeveuo(mesh_object(m, ".MAEX"), "L", maex);
        for (Int c = 1; c <= nbma; ++c) {
            auto& f = cell_flags[static_cast<std::size_t>(c)];
            if (f != 0 && keep_owned && maex(c) != rank) f = 0;
            if (f != 0) ++count;
        }
    }

    const std::vector<Int4>& flagged = cells ? cell_flags : node_flags;
    const Int nent = cells ? nbma : nbno;
    if (count > 0) {
        Int j = 0;
        if (numbers) {
            JvSpan<Int> out;
            wkvect(litro, "V V I", count, out);
            for (Int e = 1; e <= nent; ++e)
                if (flagged[static_cast<std::size_t>(e)] != 0) out(++j) = e;
        } else {
            JvSpan<K8> out;
            wkvect(litro, "V V K8", count, out);
            for (Int e = 1; e <= nent; ++e)
                if (flagged[static_cast<std::size_t>(e)] != 0) out(++j) = int_to_char8(e, names_kept, m, kind);
        }
        if (with_ligrel) {
            // Designated entities that the model does not carry: one line
            // each, then the fatal message with their number.
            ListingUnit out(ifm);
            Int missing = 0;
            if (cells) {
                for (Int c = 1; c <= nbma; ++c) {
                    if (flagged[static_cast<std::size_t>(c)] == 0 || tyfe(c) != 0) continue;
                    ++missing;
                    out.line(FreeLine().text(" MAILLE : ").text(int_to_char8(c, names_kept, m, kind)));
                }
                if (missing > 0) utmess("F", "MODELISA6_96", {.sk = factor.view(), .si = missing});
            } else {
                K16 phenom;
                K8 gd;
                Int nbec = 0;
                dismoi("PHENOMENE", lig, "LIGREL", {.repk = phenom});
                dismoi("NOM_GD", phenom, "PHENOMENE", {.repk = gd});
                dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nbec});
                JvSpan<Int> prnm;
                jeveuo(std::string(lig.view()) + ".PRNM", "L", prnm);
                for (Int n = 1; n <= nbno; ++n) {
                    if (flagged[static_cast<std::size_t>(n)] == 0) continue;
                    bool carried = false;
                    for (Int e = 1; e <= nbec; ++e) carried = carried || prnm(nbec * (n - 1) + e) != 0;
                    if (carried) continue;
                    ++missing;
                    out.line(FreeLine().text(" NOEUD : ").text(int_to_char8(n, names_kept, m, kind)));
                }
                if (missing > 0) utmess("F", "MODELISA6_13", {.sk = factor.view(), .si = missing});
            }
        }
    }
    nbtrou = count;
    jedema();
}
