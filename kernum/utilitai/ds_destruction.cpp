// Destruction of data structures by type keyword (detrsd), release of the
// preconditioner of a solver (detlsp) and destruction of an empty map.
#include <string>
#include <vector>

#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/text_coding.h"

using namespace dsread;

#include "utilitai/solver_instances.h"

namespace {

struct Family {
    std::string_view keyword;
    std::size_t base;
    std::vector<std::string_view> suffixes;
};

// Keywords whose data structure is a plain list of objects.
const std::vector<Family>& families() {
    static const std::vector<Family> tab = {
        {"CHAM_NO_S", 19, {".CNSD", ".CNSK", ".CNSC", ".CNSL", ".CNSV"}},
        {"CHAM_ELEM_S", 19, {".CESD", ".CESK", ".CESC", ".CESL", ".CESV"}},
        {"LISTE_RELA", 19, {".RLBE", ".RLSU", ".RLTC", ".RLNO", ".RLCO", ".RLNT", ".RLPO", ".RLNR", ".RLTV", ".RLDD"}},
        {"PARTITION", 8, {".PRTI", ".PRTK", ".NUPR", ".FDIM", ".FETA", ".FREF"}},
        {"CORRESP_2_MAILLA", 16, {".PJXX_K1", ".PJEF_NB", ".PJEF_NU", ".PJEF_M1", ".PJEF_CF", ".PJEF_TR", ".PJEF_CO",
                                  ".PJEF_EL", ".PJEF_MP", ".PJNG_I1", ".PJNG_I2"}},
        {"CRITERE", 19, {".CRTI", ".CRTR", ".CRDE"}},
        {"FONCTION", 19, {".PARA", ".PROL", ".VALE"}},
        {"SOLVEUR", 19, {".SLVI", ".SLVK", ".SLVR", ".SLVO"}},
        {"EIGENSOLVER", 19, {".ESVK", ".ESVR", ".ESVI"}},
        {"VOISINAGE", 12, {".PTVOIS", ".ELVOIS"}},
        {"LIGREL", 19, {".LGNS", ".LIEL", ".NEMA", ".LGRF", ".NBNO", ".NVGE", ".PRNM", ".PRNS", ".REPE", ".SSSA", ".TYFE"}},
        {"LIGRET", 19, {".APMA", ".APNO", ".LIMA", ".LINO", ".LITY", ".MATA", ".MODE", ".NBMA", ".LGRF", ".PHEN",
                        ".POMA", ".PONO"}},
        {"NUAGE", 19, {".NUAI", ".NUAX", ".NUAV", ".NUAL"}},
        {"CHAM_NO", 19, {".REFE", ".VALE"}},
        {"CARTE", 19, {".DESC", ".VALE", ".NOMA", ".NOLI", ".LIMA", ".PTMA", ".PTMS", ".NCMP", ".VALV"}},
        {"DOMJOINTS", 19, {".DOMJ", ".SEND", ".RECV", ".PGID", ".GCOM"}},
        {"NUME_EQUA_GENE", 19, {".DEEQ", ".LILI", ".NUEQ", ".PRNO", ".ORIG", ".NEQU", ".DESC", ".REFN", ".DELG"}},
        {"NUME_EQUA", 19, {".DEEQ", ".LILI", ".NUEQ", ".PRNO", ".NEQU", ".REFN", ".DELG", ".NULG", ".PDDL", ".CRCO",
                           ".REFP"}},
        {"CHAM_ELEM", 19, {".CELD", ".CELK", ".CELV"}},
        {"RESUELEM", 19, {".DESC", ".NOLI", ".RESL"}},
        {"MLTF", 19, {".GLOB", ".LOCL", ".ADNT", ".PNTI", ".DESC", ".DIAG", ".ADRE", ".SUPN", ".PARE", ".FILS", ".FRER",
                      ".LGSN", ".LFRN", ".NBAS", ".DEBF", ".DEFS", ".ADPI", ".ANCI", ".NBLI", ".LGBL", ".NCBL", ".DECA",
                      ".NOUV", ".SEQU", ".RENU"}},
        {"STOCKAGE", 19, {".SCBL", ".SCDI", ".SCDE", ".SCHC", ".SCIB", ".M2LC", ".LC2M", ".SMDI", ".SMDE", ".SMHC"}},
        {"STOC_LCIEL", 19, {".SCBL", ".SCDI", ".SCDE", ".SCHC", ".SCIB", ".M2LC", ".LC2M"}},
        {"STOC_MORSE", 19, {".SMDI", ".SMDE", ".SMHC"}},
        {"CHAMP", 19, {".CELD", ".CELK", ".CELV", ".DESC", ".LIMA", ".NCMP", ".NOLI", ".NOMA", ".PTMA", ".PTMS", ".REFE",
                       ".RESL", ".VALE", ".VALV"}},
        {"CHAMP_GD", 19, {".CELD", ".CELK", ".CELV", ".DESC", ".LIMA", ".NCMP", ".NOLI", ".NOMA", ".PTMA", ".PTMS",
                          ".REFE", ".RESL", ".VALE", ".VALV"}},
        {"RESULTAT", 19, {".DESC", ".TACH", ".TAVA", ".NOVA", ".ORDR", ".REFD", ".INDI", ".RSPR", ".RSPC", ".RSPI",
                          ".RSP8", ".RS16", ".RS24", ".RS32", ".RS80"}},
        {"LISTE_CHARGES", 19, {".LCHA", ".INFC", ".FCHA"}},
        {"LISTR8", 19, {".LPAS", ".NBPA", ".BINT", ".VALE"}},
        {"LISTIS", 19, {".LPAS", ".NBPA", ".BINT", ".VALE"}},
    };
    return tab;
}

void destroy(std::string_view name, std::size_t base, std::initializer_list<std::string_view> sfx) {
    for (std::string_view s : sfx) jedetr(nm(name, base, s));
}

void destroy_table(const std::string& t) {
    const std::string tblp = t + ".TBLP";
    if (exists(tblp)) {
        for (const K24& o : texts<24>(tblp)) jedetr(o);
        destroy(t, 19, {".TBLP", ".TBNP", ".TBBA"});
    }
    jedetr(t + ".TITR");
}

void destroy_table_container(const std::string& t) {
    const std::string tblp = t + ".TBLP";
    if (exists(tblp)) {
        const auto tbnp = ints(t + ".TBNP");
        const Int nbpa = tbnp[0], nblg = tbnp[1];
        ASSERT_T(nbpa >= 3, "nbpa .ge. 3");
        const auto lp = texts<24>(tblp);
        const std::size_t per = lp.size() / static_cast<std::size_t>(nbpa);
        K24 ctype, cname;
        for (Int p = 0; p < nbpa; ++p) {
            const K24& pn = lp[p * per];
            if (pn.view().substr(0, 10) == "TYPE_OBJET") ctype = lp[p * per + 2];
            if (pn.view().substr(0, 6) == "NOM_SD") cname = lp[p * per + 2];
        }
        if (!trim_right(ctype.view()).empty() && !trim_right(cname.view()).empty()) {
            const auto types = texts<16>(ctype);
            const auto names = texts<24>(cname);
            for (Int r = 0; r < nblg; ++r) {
                const std::string_view ty = types[r].view();
                for (std::string_view k : {"MATR_ELEM", "VECT_ELEM", "CHAM_ELEM"})
                    if (ty.substr(0, k.size()) == k) detrs2(k, names[r]);
            }
        }
    }
    destroy_table(t);
}

void destroy_matrix(const std::string& n) {
    const std::string refa = n + ".REFA";
    if (exists(refa)) {
        const K24 second = text_item(refa, 19);
        if (!trim_right(second.view()).empty()) {
            const std::string m2 = nm(second.view(), 19);
            if (exists(m2 + ".REFA")) {
                K24 solver;
                Int ier = 0;
                dismoi("SOLVEUR", m2, "MATR_ASSE", {.repk = solver, .arret = "C", .ier = &ier});
                if (ier == 0) detlsp(m2, nm(solver, 19));
                detrs2("MATR_ASSE", m2);
                elg_gest_data("EFFACE", m2);
            }
        }
    }
    if (exists(refa)) {
        K8 meth;
        dismoi("METH_RESO", n, "MATR_ASSE", {.repk = meth});
        if (meth == "MUMPS")
            amumph("DETR_MAT", " ", n);
        else if (meth == "PETSC")
            apetsc("DETR_MAT", " ", n);
    }
    destroy(n, 19, {".CCID", ".CCII", ".CCLL", ".CCVA", ".CONL", ".DESC", ".DIGS", ".REFA", ".PERM", ".UALF", ".VALF",
                    ".VALM", ".WALF"});
}

}  // namespace

void detrsd(std::string_view type, std::string_view name) { detrs2(type, name); }

void detrs2(std::string_view type, std::string_view name) {
    jemarq();
    const K16 t(type);
    const std::string_view k = t.trimmed();
    const std::string n8 = nm(name, 8), n19 = nm(name, 19), n14 = nm(name, 14);
    if (k.empty()) {
        jedetc(" ", name, 1);
    } else if (k == "CABL_PRECONT") {
        detrs2("CARTE", n8 + ".CHME.SIGIN");
        detrs2("LISTE_RELA", n8 + ".LIRELA");
        detrs2("L_TABLE", n8);
    } else if (k == "SQUELETTE") {
        detrs2("MAILLAGE", n8);
        destroy(n8, 8, {".CORRES", "         .NOMSST", ".ANGL_NAUT", ".INV.SKELETON", ".TRANS"});
    } else if (k == "L_TABLE") {
        const std::string ltns = n19 + ".LTNS";
        if (exists(ltns)) {
            for (const K24& tn : texts<24>(ltns)) detrs2("TABLE", tn);
            destroy(n19, 19, {".LTNS", ".LTNT"});
        }
    } else if (k == "MAILLAGE") {
        // The geometry field is keyed by its .DESC: destroyed as any field.
        detrs2("CHAMP", n8 + ".COORDO");
        detrs2("L_TABLE", n8);
        destroy(n8, 8, {"           .TITR", ".CONNEX", ".DIME", ".GROUPEMA", ".GROUPENO", ".NOMACR", ".PARA_R",
                        ".SUPMAIL", ".TYPL", ".TYPMAIL"});
    } else if (k == "MODELE") {
        detrs2("LIGREL", n8 + ".MODELE");
        detrs2("L_TABLE", n8);
        jedetr(n8 + "           .TITR");
    } else if (k == "TABLE_CONTAINER") {
        destroy_table_container(n19);
    } else if (k == "TABLE") {
        destroy_table(n19);
    } else if (k == "MATR_ASSE" || k == "MATR_ASSE_GENE") {
        destroy_matrix(n19);
    } else if (k == "NUML_EQUA") {
        destroy(n19, 19, {".PRNO", ".NEQU", ".DELG", ".NUEQ", ".NULG", ".NUGL", ".NLGP", ".PDDL"});
        const std::string join = n19 + ".JOIN";
        if (exists(join)) {
            const Int nj = ilira(join, "LONMAX");
            jedetr(join);
            for (Int j = 1; j <= nj; ++j) {
                FixedText<4> num;
                codent(j, "G", num);
                jedetr(n19 + "." + num.str());
            }
        }
    } else if (k == "NUME_DDL") {
        detrs2("NUME_EQUA", n14 + ".NUME");
        detrs2("MLTF", n14 + ".MLTF");
        detrs2("STOCKAGE", n14 + ".SLCS");
        detrs2("STOCKAGE", n14 + ".SMOS");
        destroy(n14, 14, {".DERLI", ".EXISTE", ".NUM2", ".NUM21", ".LSUIVE", ".PSUIVE", ".VSUIVE", ".OLDN", ".NEWN"});
    } else if (k == "VARI_COM") {
        for (std::string_view s : {".TEMP", ".HYDR", ".SECH", ".PHAS", ".EPAN", ".INST", ".TOUT"})
            detrs2("CHAMP", n14 + std::string(s));
    } else if (k == "MATR_ELEM" || k == "VECT_ELEM") {
        const std::string relr = n19 + ".RELR";
        if (exists(relr)) {
            const Int nuti = ilira(relr, "LONUTI");
            if (nuti > 0) {
                const auto names = texts<24>(relr);
                for (Int i = 1; i <= nuti; ++i) detrs2("RESUELEM", names[i - 1].view().substr(0, 19));
            }
        }
        destroy(n19, 19, {".RELR", ".RELC", ".RERR"});
    } else {
        const Family* f = nullptr;
        for (const Family& x : families())
            if (x.keyword == k) f = &x;
        ASSERT_T(f != nullptr, ".false.");
        for (std::string_view s : f->suffixes) jedetr(nm(name, f->base, s));
    }
    jedema();
}

void detlsp(std::string_view matrix, std::string_view solver) {
    jemarq();
    // A matrix without solver parameters has no preconditioner to release.
    if (!exists(nm(solver, 19, ".SLVK"))) {
        jedema();
        return;
    }
    const auto slvk = texts<24>(nm(solver, 19, ".SLVK"));
    if ((slvk[0] == "PETSC" || slvk[0] == "GCPC") && (slvk[1] == "LDLT_SP" || slvk[1] == "LDLT_DP")) {
        const std::string s = nm(slvk[2].view(), 19);
        Int iret = 0;
        crsvfm(s, matrix, "S", "F", 0, "XXXX", -123.0, "XXXXX", iret);
        amumph("DETR_MAT", s, matrix);
        detrsd("SOLVEUR", s);
    }
    jedema();
}

void detrsd_vide(std::string_view type, std::string_view name) {
    jemarq();
    if (!feq(type, "CARTE")) utmess("F", "UTILITAI_47", {.sk = K24(type).view()});
    const std::string desc = nm(name, 19, ".DESC");
    if (exists(desc) && int_item(desc, 3) == 0) detrsd("CHAMP", name);
    jedema();
}
