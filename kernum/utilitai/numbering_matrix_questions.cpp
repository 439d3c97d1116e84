// Questions on equation numberings, DOF numberings, assembled matrices,
// elementary matrices and vectors, and static macro-elements.
#include <string>

#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

// Scan of the Lagrange multipliers of .DELG over the .NEQU first items.
Answer lagrange(std::string_view q, const std::string& delg, const std::string& nequ) {
    const Int n = int_item(nequ, 1);
    Answer rep("NON");
    if (n < 1) return rep;
    JvSpan<Int> d;
    jeveuo(delg, "L", d);
    bool neg = false;
    for (Int i = 1; i <= n; ++i) {
        if (d(i) < 0) neg = true;
        if (feq(q, "SIMP_LAGR") && d(i) == -2) return rep;
        if (feq(q, "EXIS_LAGR") && neg) break;
    }
    if (neg) rep = "OUI";
    return rep;
}

}  // namespace

void dismeq(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& q19, std::string_view q, Answer& rep) {
        const auto refn = [&](Int i) { return text_item(q19 + ".REFN", i); };
        if (q == "NB_DDLACT") {
            const Int e = ilira(q19 + ".NUEQ", "LONMAX");
            const std::string lili = q19 + ".LILI";
            const Int nb = ilira(lili, genre(lili).trimmed() == "N" ? "NOMUTI" : "NUTIOC");
            Int s = 0;
            for (Int k = 2; k <= nb; ++k) {
                Int nsup = 0;
                Answer r;
                dismlg("NB_NO_SUP", nom(lili, k).view().substr(0, 19), nsup, r, ier);
                s += nsup;
            }
            repi = e - 3 * (s / 2);
        } else if (q == "JOINTS") {
            rep = refn(5).view().substr(0, 19);
        } else if (q == "NB_EQUA") {
            repi = int_item(q19 + ".NEQU", 1);
        } else if (q == "NOM_GD") {
            rep = refn(2).view().substr(0, 8);
        } else if (q == "NUM_GD") {
            repi = numero("&CATA.GD.NOMGD", K8(refn(2).view().substr(0, 8)));
        } else if (K24(questi).view().substr(0, 9) == "NUM_GD_SI" || q == "TYPE_SCA") {
            dismgd(questi, refn(2).view().substr(0, 8), repi, rep, ier);
        } else if (q == "NOM_MODELE") {
            rep = refn(3);
        } else if (q == "NOM_MAILLA") {
            rep = refn(1);
        } else if (q == "EXIS_LAGR" || q == "SIMP_LAGR") {
            rep = lagrange(q, q19 + ".DELG", q19 + ".NEQU");
        } else {
            ier = 1;
        }
    });
}

void dismnu(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<14>(questi, nomobz, repi, repk, ier, [&](const std::string& d, std::string_view q, Answer& rep) {
        const std::string refn = d + ".NUME.REFN";
        if (K24(questi).view().substr(0, 7) == "NOM_GD ") {
            rep = text_item(refn, 2).view().substr(0, 8);
        } else if (K24(questi).view().substr(0, 9) == "NUM_GD_SI") {
            if (exists(refn)) dismgd(questi, text_item(refn, 2).view().substr(0, 8), repi, rep, ier);
        } else if (q == "NB_EQUA") {
            repi = int_item(d + ".NUME.NEQU", 1);
        } else if (q == "EXIS_LAGR" || q == "SIMP_LAGR") {
            rep = lagrange(q, d + ".NUME.DELG", d + ".NUME.NEQU");
        } else if (q == "NUME_EQUA") {
            rep = d + ".NUME";
        } else if (q == "NOM_MODELE") {
            dismeq(questi, d + ".NUME", repi, rep, ier);
        } else if (q == "MATR_DISTRIBUEE") {
            rep = exists(d + ".NUML.NULG") ? "OUI" : "NON";
        } else if (q == "PHENOMENE") {
            const K32 m2 = nom(d + ".NUME.LILI", 2);
            if (m2.view().substr(0, 8) == "LIAISONS")
                rep = "MECANIQUE";
            else
                dismlg(questi, m2.view().substr(0, 19), repi, rep, ier);
        } else if (q == "NOM_MAILLA") {
            if (exists(refn)) rep = text_item(refn, 1).view().substr(0, 8);
        } else {
            ier = 1;
        }
    });
}

void dismms(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& m, std::string_view q, Answer& rep) {
        const auto refa = texts<24>(m + ".REFA");
        const auto a = [&](Int i) -> const K24& { return refa[static_cast<std::size_t>(i - 1)]; };
        const std::string d = nm(a(2).view(), 14);
        const K8 mesh(a(1).view().substr(0, 8));
        const auto mpi_state_ok = [&] {
            const K24 k = a(11);
            ASSERT_T(k == "MPI_COMPLET" || k == "MPI_INCOMPLET" || k == "MATR_DISTR",
                     "k24 .eq. 'MPI_COMPLET' .or. k24 .eq. 'MPI_INCOMPLET' .or. k24 .eq. 'MATR_DISTR'");
        };
        if (K24(questi).view().substr(0, 9) == "NUM_GD_SI") {
            dismnu(questi, d, repi, rep, ier);
        } else if (K24(questi).view().substr(0, 9) == "NOM_GD_SI") {
            dismnu("NOM_GD", d, repi, rep, ier);
        } else if (q == "TYPE_MATRICE") {
            const std::string_view t = a(9).view().substr(0, 2);
            if (t == "MS") rep = "SYMETRI";
            else if (t == "MR") rep = "NON_SYM";
            else ASSERT_T(false, ".false.");
        } else if (q == "NB_EQUA" || q == "NOM_MODELE" || q == "PHENOMENE") {
            dismnu(questi, d, repi, rep, ier);
        } else if (q == "MATR_DISTRIBUEE") {
            dismnu(questi, d, repi, rep, ier);
            if (rep == "OUI") ASSERT_T(a(11) == "MATR_DISTR", "refa(11) .eq. 'MATR_DISTR'");
        } else if (q == "MATR_HPC") {
            rep = parallel_mesh(mesh) ? "OUI" : "NON";
        } else if (q == "SOLVEUR") {
            rep = a(7);
        } else if (q == "NOM_MAILLA") {
            rep = mesh;
        } else if (q == "NOM_NUME_DDL") {
            rep = d;
        } else if (q == "EXIS_LAGR") {
            rep = exists(m + ".CONL") ? "OUI" : "NON";
        } else if (q == "XFEM") {
            rep = a(17);
        } else if (q == "XFEM_PC") {
            rep = a(18).view().substr(0, 19);
        } else if (q == "XFEM_PC_INV") {
            rep = a(16).view().substr(0, 19);
        } else if (q == "METH_RESO" || q == "RENUM_RESO") {
            if (!trim_right(a(7).view()).empty())
                rep = text_item(nm(a(7).view(), 19, ".SLVK"), q == "METH_RESO" ? 1 : 4);
        } else if (q == "NUME_EQUA") {
            rep = d + ".NUME";
        } else if (q == "SUR_OPTION") {
            rep = a(4).view().substr(0, 16);
        } else if (q == "MPI_COMPLET") {
            mpi_state_ok();
            rep = a(11) == "MPI_COMPLET" ? "OUI" : "NON";
        } else if (q == "MATR_DISTR") {
            mpi_state_ok();
            rep = a(11) == "MATR_DISTR" ? "OUI" : "NON";
        } else if (q == "EXIS_CINE") {
            Int x = 0;
            jeexin(m + ".CCID", x);
            if (parallel_mesh(mesh)) vbmpi_comm_vect("MPI_SUM", "I", {.sci = &x});
            rep = x != 0 ? "OUI" : "NON";
        } else {
            ier = 1;
        }
    });
}

void dismme(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& e, std::string_view q, Answer& rep) {
        const auto rerr = texts<24>(e + ".RERR");
        const Int n = static_cast<Int>(rerr.size());
        const K8 model(rerr[0].view().substr(0, 8));
        // Visits the elementary results that have a .NOLI; visit returns false to stop.
        const auto visit = [&](std::size_t width, const auto& f) {
            const std::string relr = e + ".RELR";
            if (!exists(relr)) return;
            const Int nuti = ilira(relr, "LONUTI");
            if (nuti <= 0) return;
            const auto names = texts<24>(relr);
            for (Int i = 1; i <= nuti; ++i) {
                const std::string r = nm(names[i - 1].view(), 19);
                if (!exists(r + ".NOLI")) continue;
                Answer a;
                Int ie = 0;
                dismre(questi, r, repi, a, ie);
                if (!f(i, Answer(a.view().substr(0, width)), ie)) return;
            }
        };
        if (q == "NOM_MODELE") {
            rep = model;
        } else if (q == "TYPE_MATRICE") {
            rep = "SYMETRI";
            visit(7, [&](Int, const Answer& a, Int ie) {
                if (ie == 0 && a == "NON_SYM") {
                    rep = "NON_SYM";
                    return false;
                }
                return true;
            });
        } else if (q == "ZERO") {
            rep = "OUI";
            visit(7, [&](Int, const Answer& a, Int ie) {
                if (ie == 0 && a.view().substr(0, 3) == "NON") {
                    rep = "NON";
                    return false;
                }
                return true;
            });
        } else if (q == "PARTITION") {
            visit(19, [&](Int, const Answer& a, Int) {
                if (trim_right(a.view()).empty()) return true;
                if (trim_right(rep.view()).empty())
                    rep = a;
                else
                    ASSERT_T(rep == a, "repk .eq. partit");
                return true;
            });
        } else if (q == "MPI_COMPLET") {
            bool first = true;
            visit(7, [&](Int, const Answer& a, Int) {
                if (first) {
                    rep = a;
                    first = false;
                } else {
                    ASSERT_T(rep == a, "repk .eq. kmpic");
                }
                return true;
            });
        } else if (q == "NOM_MAILLA" || q == "PHENOMENE") {
            dismmo(questi, model, repi, rep, ier);
        } else if (q == "SUR_OPTION") {
            ASSERT_T(n == 3, "size == 3");
            rep = rerr[1].view().substr(0, 16);
        } else if (q == "NB_SS_ACTI") {
            dismmo(questi, model, repi, rep, ier);
            if (repi > 0) {
                if (n == 1) {
                    if (!exists(e + ".RELC")) repi = 0;
                } else if (rerr[2].view().substr(0, 3) == "NON") {
                    repi = 0;
                }
            }
        } else {
            ier = 1;
        }
    });
}

void dismml(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& s, std::string_view q, Answer& rep) {
        const auto r = [&](Int i) { return text_item(s + ".REFM", i); };
        if (q == "NOM_MAILLA") rep = r(2);
        else if (q == "NOM_MODELE") rep = r(1);
        else if (q == "NOM_NUME_DDL") rep = r(5);
        else if (q == "NOM_PROJ_MESU") rep = r(9);
        else if (q == "DIM_GEOM") dismmo(questi, r(1).view().substr(0, 8), repi, rep, ier);
        else if (q == "EXI_AMOR") rep = exists(s + ".MAEL_AMOR_VALE") ? "OUI" : "NON";
        else ier = 1;
    });
}
