// Queries on equation numberings and the selection of equations by node and
// component.
#include "assembla/dof_selection.h"

#include <cmath>
#include <string>
#include <vector>

#include "calculel/coded_components.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/data_structures.h"
#include "utilitai/text_coding.h"

namespace {

std::string nume_of(std::string_view nu) { return std::string(FixedText<14>(nu).view()) + ".NUME"; }

bool exists(const std::string& name) {
    Int e = 0;
    jeexin(name, e);
    return e != 0;
}

}  // namespace

void typddl(std::string_view choice, std::string_view nu, Int neq, JvSpan<Int> mask, Int& nbacti, Int& nbbloq,
            Int& nblagr, Int& nbliai) {
    jemarq();
    nbliai = 0;
    const std::string nume = nume_of(nu);
    Int ilili = 0;
    jenonu(jexnom(nume + ".LILI", "&MAILLA"), ilili);
    JvSpan<Int> deeq;
    jeveuo(nume + ".DEEQ", "L", deeq);
    Int gd = 0;
    dismoi("NUM_GD_SI", nu, "NUME_DDL", {.repi = &gd});
    const Int nec = nbec(gd);
    if (ilili != 0) {
        for (Int j = 1; j <= neq; ++j) mask(j) = 1;
        JvSpan<Int> prno;
        jeveuo(jexnum(nume + ".PRNO", ilili), "L", prno);
        for (Int j = 1; j <= neq; ++j) {
            const Int node = deeq(2 * j - 1), c = deeq(2 * j);
            if (c == 0) {
                ++nbliai;
                mask(j) = 0;
            } else if (c < 0) {
                mask(j) = 0;
                const Int base = (node - 1) * (nec + 2);
                const Int first = prno(base + 1);
                Int count = 0;
                for (Int i = 1; i <= -c - 1; ++i)
                    if (exisdg(&prno(base + 3), i)) ++count;
                mask(first + count) = -1;
            }
        }
    } else {
        for (Int j = 1; j <= neq; ++j) mask(j) = deeq(2 * j) >= 1 ? j : 0;
        K24 model;
        JvSpan<K24> refn;
        jeveuo(nume + ".REFN", "L", refn);
        model = refn(1);
        K24 tco;
        gettco(model.view(), tco);
        if (tco == "MODELE_GENE") {
            Int isst = 0;
            jenonu(jexnom(nume + ".LILI", "&SOUSSTR"), isst);
            JvSpan<Int> orig, prno;
            jeveuo(jexnum(nume + ".ORIG", isst), "L", orig);
            jeveuo(jexnum(nume + ".PRNO", isst), "L", prno);
            if (orig.size() > 2) {
                for (Int j = 1; j <= orig.size(); ++j) {
                    K8 basis;
                    Int repi = 0;
                    mgutdm(model.view().substr(0, 8), " ", orig(j), "NOM_BASE_MODALE", repi, basis);
                    Int nbsta = 0;
                    dismoi("NB_MODES_STA", basis, "RESULTAT", {.repi = &nbsta});
                    const Int f = prno(2 * j - 1), n = prno(2 * j);
                    for (Int k = f + n - nbsta; k <= f + n - 1; ++k) mask(k) = -k;
                }
            }
        }
    }
    nbacti = nbbloq = nblagr = 0;
    const K8 ch(choice.substr(0, std::min<std::size_t>(4, choice.size())));
    bool acti = false, bloq = false, lagr = false;
    if (ch == "ACTI")
        acti = true;
    else if (ch == "BLOQ")
        bloq = true;
    else if (ch == "LAGR")
        lagr = true;
    else if (ch == "ACBL")
        acti = bloq = true;
    else if (ch == "ACLA")
        acti = lagr = true;
    else if (ch == "BLLA")
        bloq = lagr = true;
    else
        utmess("F", "UTILITAI5_3", {.sk = trim_right(ch.view())});
    for (Int j = 1; j <= neq; ++j) {
        const Int m = mask(j);
        if (m > 0) ++nbacti;
        if (m < 0) ++nbbloq;
        if (m == 0) ++nblagr;
        mask(j) = ((m > 0 && acti) || (m < 0 && bloq) || (m == 0 && lagr)) ? 1 : 0;
    }
    jedema();
}

void ddllag(std::string_view nu, Int ieq, Int neq, Int& lagr1, Int& lagr2, std::optional<Int> start) {
    jemarq();
    lagr1 = lagr2 = 0;
    const Int s = start && *start >= 1 && *start <= neq ? *start : 1;
    JvSpan<Int> deeq;
    jeveuo(nume_of(nu) + ".DEEQ", "L", deeq);
    const Int node = deeq(2 * ieq - 1), c = deeq(2 * ieq);
    Int found = 0;
    for (Int step = 0; step < neq && found < 2; ++step) {
        const Int j = (s - 1 + step) % neq + 1;
        if (deeq(2 * j - 1) == node && deeq(2 * j) == -c) (found++ == 0 ? lagr1 : lagr2) = j;
    }
    jedema();
}

void conlag(std::string_view matr, double& coef) {
    jemarq();
    coef = 1.0;
    const std::string conl = std::string(K19(matr).view()) + ".CONL";
    if (exists(conl)) {
        Int neq = 0;
        dismoi("NB_EQUA", matr, "MATR_ASSE", {.repi = &neq});
        JvSpan<double> v;
        jeveuo(conl, "L", v);
        for (Int i = 1; i <= neq; ++i) {
            const double r = 1.0 / v(i);
            if (!(r == 1.0)) {
                coef = r;
                break;
            }
        }
    }
    jedema();
}

bool iden_nume(std::string_view a, std::string_view b) {
    const std::string na(K19(a).view()), nb(K19(b).view());
    Int la = 0, lb = 0;
    jelira(na + ".LILI", "NOMUTI", la);
    jelira(nb + ".LILI", "NOMUTI", lb);
    if (la < 2) return true;
    for (Int i = 2; i <= la; ++i) {
        K24 name;
        jenuno(jexnum(na + ".LILI", i), name);
        bool found = false;
        for (Int j = 2; j <= lb && !found; ++j) {
            K24 other;
            jenuno(jexnum(nb + ".LILI", j), other);
            found = other == name;
        }
        if (found) continue;
        Int len = 0;
        jelira(jexnum(na + ".PRNO", i), "LONMAX", len);
        if (len != 0) return false;
    }
    return true;
}

void rangen(std::string_view prgene, Int nusst, Int nuloc, Int& ieq) {
    jemarq();
    const std::string n(K19(prgene).view());
    Int isst = 0;
    jenonu(jexnom(n + ".LILI", "&SOUSSTR"), isst);
    JvSpan<Int> prno;
    jeveuo(jexnum(n + ".PRNO", isst), "L", prno);
    const Int f = prno(2 * nusst - 1);
    if (f != 0) ieq = f + nuloc - 1;
    jedema();
}

// ------------------------------------------------------------------ selection
namespace {

constexpr Int nbEcMax = 11;

struct Numbering {
    std::string nume;    // the equation numbering (19)
    K8 mesh;
    Int physNume = 0, nb_ec = 0, physNbCmp = 0;
    JvSpan<K8> cata;
    JvSpan<Int> nugl;    // local numbering of a distributed matrix, empty otherwise
    JvSpan<Int> nueq;
};

// Argument rules shared by both engines, and the numbering they work on.
// node_rules: the rules on tablCmp_ and the node list (select_dof).
Numbering resolve(const SelectDofArgs& a, bool node_rules) {
    ASSERT_T(!(a.tablEqua_ && a.tablCmp_), "EXCLUS2(tablEqua_, tablCmp_)");
    ASSERT_T(!(a.tablEqua_ && a.listEqua_), "EXCLUS2(tablEqua_, listEqua_)");
    ASSERT_T(!(a.listEqua_ && a.tablCmp_), "EXCLUS2(listEqua_, tablCmp_)");
    if (node_rules && a.tablCmp_) {
        ASSERT_T(a.nbNodeToSelect_.has_value(), "present(nbNodeToSelect_)");
        ASSERT_T(a.listNodeToSelect_ != nullptr, "present(listNodeToSelect_)");
        ASSERT_T(*a.nbNodeToSelect_ == 1, "nbNodeToSelect_ .eq. 1");
    }
    if (a.listCmpToSelect_) ASSERT_T(a.nbCmpToSelect_.has_value(), "present(nbCmpToSelect_)");
    Numbering n;
    K24 nume;
    if (a.numeDofZ_) {
        ASSERT_T(!a.fieldNodeZ_, ".not. present(fieldNodeZ_)");
        dismoi("NUME_EQUA", *a.numeDofZ_, "NUME_DDL", {.repk = nume});
        const std::string nugl = std::string(FixedText<14>(*a.numeDofZ_).view()) + ".NUML.NUGL";
        if (exists(nugl)) jeveuo(nugl, "L", n.nugl);
        dismoi("NUM_GD_SI", *a.numeDofZ_, "NUME_DDL", {.repi = &n.physNume});
        dismoi("NOM_MAILLA", *a.numeDofZ_, "NUME_DDL", {.repk = n.mesh});
    } else if (a.fieldNodeZ_) {
        ASSERT_T(!a.numeDofZ_, ".not. present(numeDofZ_)");
        dismoi("NUME_EQUA", *a.fieldNodeZ_, "CHAM_NO", {.repk = nume});
        dismoi("NUM_GD", *a.fieldNodeZ_, "CHAM_NO", {.repi = &n.physNume});
        dismoi("NOM_MAILLA", *a.fieldNodeZ_, "CHAM_NO", {.repk = n.mesh});
    } else {
        ASSERT_T(false, "VIMBO_FALSE");
    }
    n.nume = std::string(nume.view().substr(0, 19));
    ASSERT_T(n.physNume != 0, "physNume .ne. 0");
    n.nb_ec = nbec(n.physNume);
    ASSERT_T(n.nb_ec <= nbEcMax, "nb_ec .le. nbEcMax");
    jeveuo(jexnum("&CATA.GD.NOMCMP", n.physNume), "L", n.cata);
    n.physNbCmp = n.cata.size();
    return n;
}

// cmpSelect(k): the index of the request that selects component k (0: none).
std::vector<Int> components_selected(const SelectDofArgs& a, const Numbering& n, Int& nreq) {
    std::vector<Int> sel(std::size_t(n.physNbCmp), 0);
    nreq = a.listCmpToSelect_ ? *a.nbCmpToSelect_ : n.physNbCmp;
    for (Int i = 1; i <= nreq; ++i) {
        const K8 name = a.listCmpToSelect_ ? a.listCmpToSelect_[i - 1] : n.cata(i);
        for (Int k = 1; k <= n.physNbCmp; ++k)
            if (n.cata(k) == name) {
                sel[std::size_t(k - 1)] = i;
                break;
            }
    }
    return sel;
}

// Writes the selection of one node entry (nb_ec + 2 words at entry).
void select_node(const SelectDofArgs& a, const Numbering& n, const std::vector<Int>& sel, const Int* entry, Int neq) {
    Int dg[nbEcMax] = {};
    const Int first = entry[0], ncmp = entry[1];
    if (ncmp != 0)
        for (Int i = 0; i < n.nb_ec; ++i) dg[i] = entry[2 + i];
    Int r = 0;
    for (Int k = 1; k <= n.physNbCmp; ++k) {
        if (!exisdg(dg, k)) continue;
        ++r;
        const Int i = sel[std::size_t(k - 1)];
        if (i == 0) continue;
        Int equa = n.nueq(first + r - 1);
        if (!n.nugl.empty()) equa = n.nugl(equa);
        if (a.tablCmp_) {
            a.tablCmp_[i - 1] = equa;
        } else if (equa != 0) {
            if (a.listEqua_) a.listEqua_[equa - 1] = 1;
            if (a.tablEqua_) a.tablEqua_[(i - 1) * neq + equa - 1] = 1;
        }
    }
}

bool hand_over_gene(const SelectDofArgs& a, const Numbering& n, Int nreq) {
    if (!exists(n.nume + ".DESC")) return false;
    select_dof_gene(n.nume, nreq, n.cata.data(), a.listCmpToSelect_, a.listEqua_, a.tablEqua_);
    return true;
}

}  // namespace

void select_dof(const SelectDofArgs& a) {
    jemarq();
    Numbering n = resolve(a, true);
    Int nreq = 0;
    const std::vector<Int> sel = components_selected(a, n, nreq);
    if (!hand_over_gene(a, n, nreq)) {
        Int nbNodeMesh = 0;
        dismoi("NB_NO_MAILLA", n.mesh, "MAILLAGE", {.repi = &nbNodeMesh});
        std::vector<Int> nodes;
        if (a.listNodeToSelect_)
            nodes.assign(a.listNodeToSelect_, a.listNodeToSelect_ + *a.nbNodeToSelect_);
        else
            for (Int i = 1; i <= nbNodeMesh; ++i) nodes.push_back(i);
        K24 lili1;
        jenuno(jexnum(n.nume + ".LILI", 1), lili1);
        ASSERT_T(lili1 == "&MAILLA", "liliName .eq. '&MAILLA'");
        JvSpan<Int> prno;
        jeveuo(jexnum(n.nume + ".PRNO", 1), "L", prno);
        ASSERT_T(prno.size() / (n.nb_ec + 2) == nbNodeMesh, "prnoLength/(nb_ec+2) .eq. nbNodeMesh");
        jeveuo(n.nume + ".NUEQ", "L", n.nueq);
        const Int neq = n.nueq.size();
        for (Int node : nodes) select_node(a, n, sel, &prno((node - 1) * (n.nb_ec + 2) + 1), neq);
    }
    jedema();
}

void select_dof_2(const SelectDofArgs& a) {
    jemarq();
    Numbering n = resolve(a, false);
    Int nreq = 0;
    const std::vector<Int> sel = components_selected(a, n, nreq);
    if (!hand_over_gene(a, n, nreq)) {
        jeveuo(n.nume + ".NUEQ", "L", n.nueq);
        const Int neq = n.nueq.size();
        Int nmem = 0;
        jelira(n.nume + ".PRNO", "NMAXOC", nmem);
        for (Int m = 1; m <= nmem; ++m) {
            Int len = 0;
            jelira(jexnum(n.nume + ".PRNO", m), "LONMAX", len);
            const Int nbNode = len / (n.nb_ec + 2);
            if (nbNode == 0) continue;
            JvSpan<Int> prno;
            jeveuo(jexnum(n.nume + ".PRNO", m), "L", prno);
            for (Int e = 1; e <= nbNode; ++e) select_node(a, n, sel, &prno((e - 1) * (n.nb_ec + 2) + 1), neq);
        }
    }
    jedema();
}

void select_dof_gene(std::string_view nume_equa, Int nbCmp, const K8* cataCmp, const K8* listCmpToSelect_,
                     Int* listEqua_, Int* tablEqua_) {
    jemarq();
    const std::string n(K19(nume_equa).view());
    Int neq = 0;
    nueq_chck(n, {.nb_equaz = &neq});
    JvSpan<Int> desc, deeq;
    jeveuo(n + ".DESC", "L", desc);
    ASSERT_T(desc(1) == 2, "v_desc(1) .eq. 2");
    jeveuo(n + ".DEEQ", "L", deeq);
    for (Int e = 1; e <= neq; ++e) {
        const Int c = deeq(2 * e);
        for (Int h = 1; h <= nbCmp; ++h) {
            const K8& name = listCmpToSelect_ ? listCmpToSelect_[h - 1] : cataCmp[h - 1];
            if (!((name == "LAGR" && c < 0) || (name == "GENE" && c >= 1))) continue;
            if (tablEqua_)
                tablEqua_[(h - 1) * neq + e - 1] = 1;
            else if (listEqua_)
                listEqua_[e - 1] = 1;
            else
                ASSERT_T(false, ".false.");
        }
    }
    jedema();
}

void posddl(std::string_view type, std::string_view resu, std::string_view node, std::string_view cmp, Int& nunoe,
            Int& nuddl) {
    nuddl = 0;
    K8 mesh;
    const bool nume_ddl = feq(type, "NUME_DDL");
    if (nume_ddl)
        dismoi("NOM_MAILLA", resu, "NUME_DDL", {.repk = mesh});
    else if (feq(type, "CHAM_NO"))
        dismoi("NOM_MAILLA", resu, "CHAM_NO", {.repk = mesh});
    else
        ASSERT_T(false, ".false.");
    nunoe = char8_to_int(K8(node).view());
    if (nunoe == 0) return;
    const K8 c(cmp);
    Int equa = 0;
    SelectDofArgs a{.tablCmp_ = &equa, .nbNodeToSelect_ = 1, .listNodeToSelect_ = &nunoe, .nbCmpToSelect_ = 1,
                    .listCmpToSelect_ = &c};
    if (nume_ddl)
        a.numeDofZ_ = resu;
    else
        a.fieldNodeZ_ = resu;
    select_dof(a);
    nuddl = equa;
}

void pteddl(std::string_view type, std::string_view resu, Int nb_cmp, const K8* list_cmp, Int nb_eq, Int* tabl_equa,
            Int* list_equa) {
    if (tabl_equa)
        for (Int i = 0; i < nb_eq * nb_cmp; ++i) tabl_equa[i] = 0;
    if (list_equa) {
        for (Int i = 0; i < nb_eq; ++i) list_equa[i] = 0;
        ASSERT_T(nb_cmp == 1, "nb_cmp .eq. 1");
    }
    SelectDofArgs a{.nbCmpToSelect_ = nb_cmp, .listCmpToSelect_ = list_cmp};
    if (tabl_equa)
        a.tablEqua_ = tabl_equa;
    else
        a.listEqua_ = list_equa;
    if (feq(type, "NUME_DDL"))
        a.numeDofZ_ = resu;
    else if (feq(type, "CHAM_NO"))
        a.fieldNodeZ_ = resu;
    else
        ASSERT_T(false, ".false.");
    select_dof_2(a);
}
