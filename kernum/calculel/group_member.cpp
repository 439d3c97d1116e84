// The single member of a named group of a mesh.
#include "calculel/group_member.h"

#include <string>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/text_coding.h"

void utnono(std::string_view mess, std::string_view noma, std::string_view typ, std::string_view nomgrp,
            TextOut nomobj, Int& iret) {
    iret = 10;
    fassign(nomobj, " ");
    const bool nodes = feq(typ, "NOEUD");
    if (!nodes && !feq(typ, "MAILLE")) return;
    const std::string groups = std::string(K8(noma).view()) + (nodes ? ".GROUPENO" : ".GROUPEMA");
    const K24 group(nomgrp);
    const std::string_view sev = mess.substr(0, mess.empty() ? 0 : 1);
    const bool silent = sev.empty() || sev == " ";
    Int exists = 0, num = 0, count = 0;
    jeexin(groups, exists);
    if (exists != 0) jenonu(jexnom(groups, group), num);
    if (num != 0) jelira(jexnum(groups, num), "LONUTI", count);
    if (count == 0) {
        if (!silent) utmess(sev, nodes ? "ELEMENTS_67" : "ELEMENTS_73", {.sk = group});
        return;
    }
    iret = 0;
    if (count > 1) {
        iret = 1;
        if (!silent) {
            K8 countText;
            codent(count, "G", countText);
            utmess(sev, nodes ? "CALCULEL5_20" : "CALCULEL5_21", {.valk = {group, countText}});
            return;
        }
    }
    JvSpan<Int> members;
    jeveuo(jexnum(groups, num), "L", members);
    fassign(nomobj, int_to_char8(members(1)));
}
