// Provisional definitions of getcon (concept names and types) and tailsd (end
// of a run), which the store functions of module vimbo call; the real kernel
// routines replace them. They follow those routines' own rules; tailsd answers
// collections only (result sizes come with the result containers).
#include <algorithm>

#include "jeveux/jeveux.h"
#include "kernel_routines.h"
#include "supervis/utmess.h"

namespace {

// Type code of a value type and its text length.
Int type_code(std::string_view type, Int ltyp) {
    switch (type.empty() ? ' ' : type[0]) {
        case 'R': return 1;
        case 'I': return 2;
        case 'C': return 3;
        case 'S': return 9;
        case 'K':
            switch (ltyp) {
                case 8: return 4;
                case 16: return 5;
                case 24: return 6;
                case 32: return 7;
                case 80: return 8;
                default: return 0;
            }
        default: return 0;
    }
}

}  // namespace

[[gnu::weak]] void getcon(std::string_view nomres, Int member, Int shift, Int length, Int& type, Int& count,
                          Int& address, TextOut nomcol) {
    const K32 noml32(nomres);
    ASSERT_T(noml32.lxlgut() <= 24, "lxlgut(noml32) .le. 24");
    const K24 name(noml32.sub(1, 24));
    type = -1;
    fblank(nomcol);
    Int iret = 0;
    jeexin(name, iret);
    if (iret == 0) return;
    K8 xous, gen, typ;
    Int ltyp = 0;
    jelira(name, "XOUS", xous);
    jelira(name, "TYPE", typ);
    jelira(name, "LTYP", ltyp);
    if (xous.view()[0] == 'X') {
        type = 0;
        const FixedText<32> acc = jexnum(name, member);
        Int exists = 0;
        jeexin(acc, exists);
        if (exists == 0) return;
        K8 access;
        jelira(name, "ACCES", access);
        if (access.sub(1, 2) == "NO") jenuno(acc, nomcol);
        jeveuo(acc, "L", address);
        jelira(acc, "LONMAX", count);
        type = type_code(typ, ltyp);
        return;
    }
    jelira(name, "GENR", gen);
    if (gen.view()[0] == 'N') {
        const Int tc = typ.view()[0] == 'K' ? type_code(typ, ltyp) : 0;
        if (tc < 4 || tc > 6) return;
        jelira(name, "NOMMAX", count);
        const K24 work("&&GETCON.PTEUR_NOM");
        Int wexists = 0;
        jeexin(work, wexists);
        if (wexists != 0) jedetr(work);
        const K8 key = tc == 4 ? K8("V V K8") : tc == 5 ? K8("V V K16") : K8("V V K24");
        wkvect(work, key, std::max<Int>(count, 1), address);
        for (Int i = 1; i <= count; ++i) {
            K24 entry;
            jenuno(jexnum(name, i), entry);
            const std::size_t w = static_cast<std::size_t>(ltyp);
            char* dst = tc == 4 ? zk8(address + i - 1).data() : tc == 5 ? zk16(address + i - 1).data()
                                                                        : zk24(address + i - 1).data();
            fassign(TextOut(dst, w), entry.view());
        }
        type = tc;
        return;
    }
    jeveuo(name, "L", address);
    jelira(name, "LONMAX", count);
    if (length != 0) count = length;
    address += shift;
    type = type_code(typ, ltyp);
}

[[gnu::weak]] void tailsd(std::string_view kind, std::string_view name, JvSpan<Int> sizes) {
    if (feq(kind, "LIST_COLLECTION")) {
        sizes(1) = 0;
        const K24 coll(name);
        Int iret = 0;
        jeexin(coll, iret);
        if (iret == 0) return;
        Int used = 0;
        jelira(coll, "NUTIOC", used);
        if (used == 0) jelira(coll, "NMAXOC", used);
        sizes(1) = used;
    }
}
