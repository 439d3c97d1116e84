// Concept names and types.
#include "utilitai/concept_names.h"

#include <array>
#include <cstdio>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/lexical_scanner.h"

namespace {

constexpr std::string_view kCounter = "&&_NUM_CONCEPT_UNIQUE";

// "<name padded to 19>._TCO".
K24 marker_name(std::string_view name) {
    K24 m;
    fassign(m.sub_out(1, 19), name);
    fassign(m.sub_out(20, 24), "._TCO");
    return m;
}

// Type code of a store value type ("R", "I", "C", "K8" ... "S").
Int type_code(std::string_view name) {
    K8 type;
    jelira(name, "TYPE", type);
    switch (type[0]) {
        case 'R': return 1;
        case 'I': return 2;
        case 'C': return 3;
        case 'S': return 9;
        case 'K': {
            Int ltyp = 0;
            jelira(name, "LTYP", ltyp);
            switch (ltyp) {
                case 8: return 4;
                case 16: return 5;
                case 24: return 6;
                case 32: return 7;
                case 80: return 8;
                default: return 0;
            }
        }
        default: return 0;
    }
}

}  // namespace

void gcncon(std::string_view kind, TextOut name) {
    jemarq();
    const char c = kind.empty() ? ' ' : kind[0];
    if (c != '.' && c != '_' && c != 'S') utmess("F", "SUPERVIS_8", {.sk = std::string_view(&c, 1)});
    Int iret = 0;
    jeexin(kCounter, iret);
    if (iret == 0) {
        Int a = 0;
        wkvect(kCounter, "G V I", 1, a);
        zi(a) = 0;
    }
    Int ipos = 0;
    jeveuo(kCounter, "E", ipos);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%07lld", c, static_cast<long long>(zi(ipos)));
    fassign(name, std::string_view(buf, 8));
    zi(ipos) += 1;
    ASSERT_T(zi(ipos) < 10000000, "zi(ipos) .lt. 10000000");
    jedema();
}

void gcucon(std::string_view result, std::string_view concept_type, Int& iret) {
    static constexpr std::array<std::string_view, 10> kReusable{"ACOU_HARMO", "DYNA_HARMO", "EVOL_NOLI", "EVOL_SECH",
                                                                "EVOL_THER",  "HARM_GENE",  "MODE_EMPI", "MODE_FLAMB",
                                                                "MODE_MECA",  "MODE_MECA_C"};
    bool known = false;
    for (std::string_view t : kReusable) known = known || feq(concept_type, t);
    ASSERT_T(known, "VIMBO_FALSE");
    K24 desc;
    fassign(desc.sub_out(1, 19), result);
    fassign(desc.sub_out(20, 24), ".DESC");
    jeexin(desc, iret);
}

void gettco(std::string_view name, TextOut type, bool stop_on_error) {
    jemarq();
    ASSERT_T(lxlgut(name) <= 19, "lxlgut(name) .le. 19");
    if (stop_on_error) ASSERT_T(!trim_right(name).empty(), ".not. error .or. name .ne. ' '");
    const K24 marker = marker_name(name);
    Int iret = 0;
    jeexin(marker, iret);
    if (stop_on_error) ASSERT_T(iret != 0, ".not. error .or. iret .ne. 0");
    if (iret != 0) {
        Int a = 0;
        jeveuo(marker, "L", a);
        fassign(type, zk24(a).view());
    } else {
        fblank(type);
    }
    jedema();
}

void settco(std::string_view name, std::string_view type) {
    jemarq();
    ASSERT_T(lxlgut(name) <= 19, "lxlgut(name) .le. 19");
    const K24 marker = marker_name(name);
    Int iret = 0, a = 0;
    jeexin(marker, iret);
    if (iret != 0)
        jeveuo(marker, "E", a);
    else
        wkvect(marker, "G V K24", 1, a);
    zk24(a) = type;
    jedema();
}

void getcon(std::string_view name, Int member, Int shift, Int length, Int& ctype, Int& count, Int& address,
            TextOut member_name) {
    ASSERT_T(lxlgut(name) <= 24, "lxlgut(noml32) .le. 24");
    const K24 nom(name);
    ctype = -1;
    fblank(member_name);
    Int iret = 0;
    jeexin(nom, iret);
    if (iret == 0) return;

    K8 xous, genr;
    jelira(nom, "XOUS", xous);
    if (xous[0] == 'X') {
        ctype = 0;
        Int nmax = 0;
        jelira(nom, "NMAXOC", nmax);
        if (member < 1 || member > nmax) return;
        const FixedText<32> mname = jexnum(nom, member);
        Int exists = 0;
        jeexin(mname, exists);
        if (exists == 0) return;
        K8 access;
        jelira(nom, "ACCES", access);
        if (access[0] == 'N' && access[1] == 'O') jenuno(mname, member_name);
        jeveuo(mname, "L", address);
        jelira(mname, "LONMAX", count);
        ctype = type_code(nom);
        return;
    }

    jelira(nom, "GENR", genr);
    if (genr[0] == 'N') {
        Int ltyp = 0;
        jelira(nom, "LTYP", ltyp);
        jelira(nom, "NOMMAX", count);
        if (ltyp != 8 && ltyp != 16 && ltyp != 24) return;
        constexpr std::string_view work = "&&GETCON.PTEUR_NOM";
        Int there = 0;
        jeexin(work, there);
        if (there != 0) jedetr(work);
        char key[16];
        std::snprintf(key, sizeof key, "V V K%lld", static_cast<long long>(ltyp));
        wkvect(work, key, count > 0 ? count : 1, address);
        for (Int i = 1; i <= count; ++i) {
            const Int a = address + i - 1;
            const TextOut dst = ltyp == 8 ? TextOut(zk8(a)) : ltyp == 16 ? TextOut(zk16(a)) : TextOut(zk24(a));
            jenuno(jexnum(nom, i), dst);
        }
        ctype = ltyp == 8 ? 4 : ltyp == 16 ? 5 : 6;
        return;
    }

    jeveuo(nom, "L", address);
    jelira(nom, "LONMAX", count);
    if (length != 0) count = length;
    ctype = type_code(nom);
    address += shift;
}
