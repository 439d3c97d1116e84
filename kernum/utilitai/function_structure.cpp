// Readers and the constant zero function: parameter names of a function,
// prolongation and interpolation of a function or of one member, and the
// creation of the zero constant.
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/element_services.h"
#include "utilitai/functions.h"

void fonbpa(std::string_view nomf, TextTable prol, TextOut typfon, Int room, Int& nbpf, TextTable nompar) {
    const std::string_view kind = prol.get(1);
    fassign(typfon, kind);
    nbpf = 0;
    if (kind.substr(0, 8) == "CONSTANT") {
        nbpf = 0;
        if (room >= 1) fassign(nompar(1), prol.get(3));
        return;
    }
    if (kind.substr(0, 8) == "FONCTION" || kind.substr(0, 7) == "FONCT_C") {
        nbpf = 1;
    } else if (kind.substr(0, 5) == "NAPPE") {
        nbpf = 2;
    } else if (kind.substr(0, 8) == "INTERPRE") {
        const K24 nova = fobj(nomf, ".NOVA");
        jelira(nova, "LONUTI", nbpf);
    } else {
        ASSERT_T(false, "fonbpa");
    }
    if (nbpf > room) {
        const K24 name24(nomf);
        utmess("F", "UTILITAI6_37", {.valk = {name24.view()}, .vali = {nbpf, room}});
    }
    if (kind.substr(0, 5) == "NAPPE") {
        fassign(nompar(1), prol.get(3));
        fassign(nompar(2), prol.get(7));
    } else if (kind.substr(0, 8) == "INTERPRE") {
        JvSpan<K24> nova;
        jeveuo(fobj(nomf, ".NOVA"), "L", nova);
        for (Int k = 1; k <= nbpf; ++k) fassign(nompar(k), nova(k).view());
    } else {
        fassign(nompar(1), prol.get(3));
    }
}

void fopro1(TextTable prol, Int i, TextOut prolgd, TextOut interp) {
    if (i == 0) {
        fassign(prolgd, prol.get(5));
        fassign(interp, prol.get(2));
    } else {
        fassign(prolgd, prol.get(2 * i + 7));
        fassign(interp, prol.get(2 * i + 6));
    }
}

void fozero(std::string_view nomf) {
    ASSERT_T(lxlgut_len(nomf) <= 24, "lxlgut(nomf) .le. 24");
    jemarq();
    const K24 prol = fobj(nomf, ".PROL");
    Int iret = 0;
    jeexin(prol, iret);
    if (iret == 0) {
        JvSpan<K24> p;
        wkvect(prol, "G V K24", 6, p);
        fassign(p(1), "CONSTANT");
        fassign(p(2), "LIN LIN");
        fassign(p(3), "TOUTPARA");
        fassign(p(4), "TOUTRESU");
        fassign(p(5), "CC");
        p(6) = nomf;
        JvSpan<double> v;
        wkvect(fobj(nomf, ".VALE"), "G V R", 2, v);
        v(1) = 1.0;
        v(2) = 0.0;
    }
    jedema();
}

void tecael_cell_name(K8& cell) {
    Int iadzi = 0, iazk24 = 0;
    tecael(iadzi, iazk24);
    fassign(cell, "");
    if (iazk24 != 0) cell = zk24(iazk24 + 2).sub(1, 8);
}
