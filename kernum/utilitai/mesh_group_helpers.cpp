#include "utilitai/mesh_group_helpers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/group_utilities.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

using dsread::exists;
using dsread::ilira;
using dsread::nm;
using dsread::nom;
using dsread::numero;

namespace {

// The objects and messages of one kind of groups.
struct GroupKind {
    std::string_view kind;      // collection suffix, also the kind of cpclma
    std::string_view rep;       // repertory of the local names
    std::string_view global;    // repertory of the names of a distributed mesh
    std::string_view missing;   // unknown group in a cleaned list
    std::string_view existing;  // group added twice
    std::string_view empty;     // group added without members
};
constexpr GroupKind kCells{"GROUPEMA", ".PTRNOMMAI", ".PAR_GRPMAI", "MODELISA7_77", "SOUSTRUC_88", "SOUSTRUC_36"};
constexpr GroupKind kNodes{"GROUPENO", ".PTRNOMNOE", ".PAR_GRPNOE", "MODELISA7_75", "SOUSTRUC_37", "SOUSTRUC_38"};

std::string coll_of(std::string_view mesh, const GroupKind& g) { return nm(mesh, 8, "." + std::string(g.kind)); }

void exist_group(const GroupKind& g, std::string_view mesh, std::string_view group, bool& local, bool& global) {
    local = false;
    global = false;
    const K24 name(group);
    const std::string coll = coll_of(mesh, g);
    const bool here = exists(coll) && numero(nm(mesh, 8, g.rep), name) > 0;
    if (dsread::parallel_mesh(mesh)) {
        local = here;
        const std::string par = nm(mesh, 8, g.global);
        global = exists(par) && numero(par, name) > 0;
    } else {
        local = here;
        global = here;
    }
}

void clean_list(const GroupKind& g, std::string_view mesh, TextTable names, Int& nb, bool l_stop, bool& l_unchanged) {
    if (nb == 0) {
        l_unchanged = true;
        return;
    }
    std::vector<K24> kept;
    for (Int i = 1; i <= nb; ++i) {
        const K24 name(names.get(i));
        bool local = false, global = false;
        exist_group(g, mesh, name, local, global);
        if (local && global) {
            kept.push_back(name);
        } else if (!global && l_stop) {
            utmess("F", g.missing, {.valk = {name, K8(mesh)}});
        }
    }
    l_unchanged = static_cast<Int>(kept.size()) == nb;
    for (Int i = 1; i <= nb; ++i) {
        fassign(names(i), i <= static_cast<Int>(kept.size()) ? kept[static_cast<std::size_t>(i - 1)].view()
                                                             : std::string_view());
    }
    nb = static_cast<Int>(kept.size());
}

void add_room(const GroupKind& g, std::string_view mesh, Int nb) {
    if (nb <= 0) return;
    jemarq();
    const std::string coll = coll_of(mesh, g), rep = nm(mesh, 8, g.rep);
    const std::string work = nm("&&ADDGRE", 8, "." + std::string(g.kind)), wrep = nm("&&ADDGRE", 8, g.rep);
    if (exists(coll)) {
        const Int nold = ilira(rep, "NOMUTI");
        cpclma(mesh, "&&ADDGRE", g.kind, "V");
        jedetr(coll);
        jedetr(rep);
        create_group_objects(coll, rep, "G", nold + nb);
        copy_group_members(work, wrep, coll, false);
    } else {
        jedetr(rep);
        create_group_objects(coll, rep, "G", nb);
    }
    jedetr(work);
    jedetr(wrep);
    jedema();
}

void add_group(const GroupKind& g, std::string_view mesh, std::string_view group, JvSpan<const Int> list, Int nb,
               const AddGrpOpt& opt) {
    jemarq();
    if (opt.added != nullptr) *opt.added = false;
    const K24 name(group);
    bool local = false, global = false;
    exist_group(g, mesh, name, local, global);
    if (local) {
        utmess("F", g.existing, {.sk = name});
    } else if (nb < 1) {
        utmess("A", g.empty, {.sk = name});
    } else {
        ASSERT_T(!local, ".not. l_exi_in_grp");
        add_group_member(coll_of(mesh, g), name, list, nb);
        if (dsread::parallel_mesh(mesh)) {
            // The name joins the global names when it is new there.
            const std::string par = nm(mesh, 8, g.global);
            if (!exists(par) || numero(par, name) == 0) {
                std::vector<K24> names;
                if (exists(par)) {
                    const Int n = ilira(par, "NOMMAX");
                    for (Int k = 1; k <= n; ++k) names.emplace_back(nom(par, k).view());
                }
                names.push_back(name);
                JvSpan<K24> tmp;
                wkvect("&&TMP", "V V K24", static_cast<Int>(names.size()), tmp);
                for (Int k = 1; k <= tmp.size(); ++k) tmp(k) = names[static_cast<std::size_t>(k - 1)];
                jedetr(par);
                jecreo(par, "G N K24");
                jeecra(par, "NOMMAX", tmp.size());
                for (Int k = 1; k <= tmp.size(); ++k) jecroc(jexnom(par, tmp(k)));
                jedetr("&&TMP");
            }
        }
        if (opt.added != nullptr) *opt.added = true;
    }
    jedema();
}

}  // namespace

void existGrpMa(std::string_view mesh, std::string_view group, bool& l_exi_in_grp, bool& l_exi_in_grp_p) {
    exist_group(kCells, mesh, group, l_exi_in_grp, l_exi_in_grp_p);
}

void existGrpNo(std::string_view mesh, std::string_view group, bool& l_exi_in_grp, bool& l_exi_in_grp_p) {
    exist_group(kNodes, mesh, group, l_exi_in_grp, l_exi_in_grp_p);
}

void checkListOfGrpMa(std::string_view mesh, TextTable names, Int nb, bool l_local) {
    for (Int i = 1; i <= nb; ++i) {
        const K24 name(names.get(i));
        bool local = false, global = false;
        existGrpMa(mesh, name, local, global);
        if (!global || (l_local && !local)) utmess("F", "MODELISA7_77", {.valk = {name, K8(mesh)}});
    }
}

void cleanListOfGrpMa(std::string_view mesh, TextTable names, Int& nb, bool l_stop, bool& l_unchanged) {
    clean_list(kCells, mesh, names, nb, l_stop, l_unchanged);
}

void cleanListOfGrpNo(std::string_view mesh, TextTable names, Int& nb, bool l_stop, bool& l_unchanged) {
    clean_list(kNodes, mesh, names, nb, l_stop, l_unchanged);
}

void addGroupElem(std::string_view mesh, Int nb) { add_room(kCells, mesh, nb); }

void addGroupNode(std::string_view mesh, Int nb) { add_room(kNodes, mesh, nb); }

void addGrpMa(std::string_view mesh, std::string_view group, JvSpan<const Int> list, Int nb, const AddGrpOpt& opt) {
    add_group(kCells, mesh, group, list, nb, opt);
}

void addGrpNo(std::string_view mesh, std::string_view group, JvSpan<const Int> list, Int nb, const AddGrpOpt& opt) {
    add_group(kNodes, mesh, group, list, nb, opt);
}
