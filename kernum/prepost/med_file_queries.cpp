// Questions asked of a MED file before writing or reading it: meshes,
// fields with their components, values at a step, and the steps of a field.
// The field list of the file and the steps of a field are kept in work
// vectors of the volatile base between calls.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "echange/med_layer.h"
#include "jeveux/jeveux.h"
#include "prepost/med_queries.h"
#include "supervis/logging.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/text_coding.h"

using vb_med_module::vb_med_open;

namespace {

// MED codes the queries rely on.
constexpr Int med_float64 = 6;
constexpr Int med_unstructured = 0;
constexpr Int med_compact_stmode = 2;

bool file_on_disk(std::string_view file) {
    std::error_code ec;
    return std::filesystem::exists(std::string(trim_right(file)), ec);
}

// Opens the file read-only when fid is 0; true when it was opened here.
// An opening failure is DVP_97 unless quiet, which then leaves fid 0.
bool open_if_needed(std::string_view file, Int& fid, bool quiet, bool& failed) {
    failed = false;
    if (fid != 0) return false;
    Int rc = 0;
    vb_med_open(fid, file, med_acc_rdonly, rc);
    if (rc != 0) {
        fid = 0;
        if (!quiet) med_check(rc, "mfiope");
        failed = true;
        return false;
    }
    return true;
}

void close_if_opened(bool opened, Int& fid) {
    if (!opened) return;
    Int rc = 0;
    vb_mficlo(fid, rc);
    med_check(rc, "mficlo");
    fid = 0;
}

// i written left-justified in 8 characters.
std::string num8(Int i) {
    K8 t;
    codent(i, "G", t);
    return std::string(t.view());
}

// A text of K16 values of a store vector, for the wrappers.
TextOut k16_text(JvSpan<K16> v) { return TextOut(v.data() ? v.data()->data() : nullptr, 16 * v.size()); }

// The components of field i of the file read into the K16 vectors names
// and units (created here); the field's name and value type returned. A field
// of the name asked whose values are not 8-byte reals is fatal.
void read_field_components(Int fid, Int i, std::string_view names, std::string_view units,
                           std::string_view fieldname, FixedText<64>& name) {
    Int ncmp = 0, rc = 0, type = 0, nsteps = 0;
    vb_mfdnfc(fid, i, ncmp, rc);
    med_check(rc, "mfdnfc");
    JvSpan<K16> n, u;
    wkvect(names, "V V K16", ncmp, n);
    wkvect(units, "V V K16", ncmp, u);
    vb_mfdfdi(fid, i, name, type, k16_text(n), k16_text(u), nsteps, rc);
    med_check(rc, "mfdfdi");
    if (feq(name.view(), fieldname) && type != med_float64) {
        utmess("A+", "MED_84", {.si = type});
        utmess("F", "MED_75");
    }
}

// Name, space dimension and type of mesh i of the file.
void mesh_info(Int fid, Int i, FixedText<64>& name, Int& sdim, Int& type) {
    FixedText<200> desc;
    Int rc = 0;
    vb_mmhmii(fid, i, name, sdim, type, desc, rc);
    med_check(rc, "mmhmii");
}

const std::string kNbChamps = "&&MDEXCC.NB_CHAMPS";
const std::string kNomChamps = "&&MDEXCC.NOM_CHAMPS";
const std::string kCmpChamps = "&&MDEXCC.CMP_CHAMPS";

// The cache of the field list of the file: rebuilt when the number of fields
// differs from the one it holds.
void field_cache(Int fid, Int nfields, std::string_view fieldname) {
    Int iret = 0;
    jeexin(kNbChamps, iret);
    if (iret > 0) {
        JvSpan<Int> nb;
        jeveuo(kNbChamps, "L", nb);
        if (nb(1) == nfields) return;
        JvSpan<K24> cmp;
        jeveuo(kCmpChamps, "L", cmp);
        for (Int i = 1; i <= cmp.size(); ++i) {
            Int e = 0;
            jeexin(cmp(i).view(), e);
            if (e > 0) jedetr(cmp(i).view());
        }
        jedetr(kNbChamps);
        jedetr(kNomChamps);
        jedetr(kCmpChamps);
    }
    JvSpan<Int> nb;
    JvSpan<K80> nom;
    JvSpan<K24> cmp;
    wkvect(kNbChamps, "V V I", 1, nb);
    wkvect(kNomChamps, "V V K80", nfields, nom);
    wkvect(kCmpChamps, "V V K24", nfields, cmp);
    nb(1) = nfields;
    for (Int i = 1; i <= nfields; ++i) {
        const std::string names = "&&MDEXCC" + num8(i) + "N";
        const std::string units = "&&MDEXCC" + num8(i) + "U";
        FixedText<64> name;
        read_field_components(fid, i, names, units, fieldname, name);
        // The vectors may have moved with the new objects: ask again.
        jeveuo(kNomChamps, "E", nom);
        jeveuo(kCmpChamps, "E", cmp);
        nom(i) = name.view();
        cmp(i) = std::string_view(names);
        jedetr(units);
    }
}

}  // namespace

void med_check(Int codret, std::string_view operation) {
    if (codret != 0) utmess("F", "DVP_97", {.sk = K8(operation).view(), .si = codret});
}

void mdexma(std::string_view file, Int& fid, std::string_view medname, Int listing, Int& exists, Int& dimension,
            Int& codret) {
    exists = 0;
    codret = 0;
    if (!file_on_disk(file)) return;
    bool failed = false;
    const bool opened = open_if_needed(file, fid, true, failed);
    if (failed) return;
    Int nmeshes = 0, rc = 0;
    vb_mmhnmh(fid, nmeshes, rc);
    med_check(rc, "mmhnmh");
    const FixedText<64> asked(medname);
    std::vector<FixedText<64>> names;
    std::vector<Int> types;
    for (Int i = 1; i <= nmeshes; ++i) {
        FixedText<64> name;
        Int sdim = 0, type = 0;
        mesh_info(fid, i, name, sdim, type);
        if (type != med_unstructured) utmess("A", "MED_79");
        names.push_back(name);
        types.push_back(type);
        if (name.lxlgut() == lxlgut_len(medname) && name == asked) {
            exists = 1;
            dimension = sdim;
            break;
        }
    }
    if (exists == 0 && listing != 0) {
        utmess("A+", "MED_88", {.sk = trim_right(file).substr(0, 24), .si = nmeshes});
        for (std::size_t i = 0; i < names.size(); ++i) {
            utmess("A+", "MED_85", {.sk = names[i].sub(1, 24)});
            if (types[i] != med_unstructured) utmess("A+", "MED_79");
        }
        utmess("A", "MED_80", {.sk = medname});
    }
    close_if_opened(opened, fid);
}

void mdexpm(std::string_view file, Int& fid, TextOut medname, Int& exists, Int& dimension, Int& codret) {
    exists = 0;
    codret = 0;
    if (!file_on_disk(file)) return;
    bool failed = false;
    const bool opened = open_if_needed(file, fid, false, failed);
    Int nmeshes = 0, rc = 0;
    vb_mmhnmh(fid, nmeshes, rc);
    med_check(rc, "mmhnmh");
    if (nmeshes >= 1) {
        FixedText<64> name;
        Int sdim = 0, type = 0;
        mesh_info(fid, 1, name, sdim, type);
        if (type != med_unstructured) utmess("A", "MED_81");
        ASSERT_T(name.lxlgut() <= medname.size(), "lnomam.le.len(nomamd)");
        fassign(medname, name.trimmed());
        dimension = sdim;
        exists = 1;
    }
    close_if_opened(opened, fid);
}

void mdexcc(std::string_view file, Int& fid, std::string_view fieldname, Int ncomp, std::string_view compnames,
            Int& status, Int& ncompfile, std::string_view compobject, Int& codret) {
    status = 0;
    ncompfile = -1;
    codret = 0;
    if (!file_on_disk(file)) return;
    bool failed = false;
    const bool opened = open_if_needed(file, fid, false, failed);
    Int nfields = 0, rc = 0;
    vb_mfdnfd(fid, nfields, rc);
    med_check(rc, "mfdnfd");
    if (nfields > 0) {
        jemarq();
        field_cache(fid, nfields, fieldname);
        JvSpan<K80> nom;
        JvSpan<K24> cmp;
        jeveuo(kNomChamps, "L", nom);
        jeveuo(kCmpChamps, "L", cmp);
        Int found = 0;
        for (Int i = 1; i <= nfields && found == 0; ++i)
            if (feq(nom(i).view(), fieldname)) found = i;
        if (found > 0) {
            status = 1;
            const std::string names(cmp(found).trimmed());
            JvSpan<K16> infile, copy;
            jeveuo(names, "L", infile);
            ncompfile = infile.size();
            wkvect(compobject, "V V K16", ncompfile, copy);
            jeveuo(names, "L", infile);
            for (Int k = 1; k <= ncompfile; ++k) copy(k) = infile(k);
            if (ncomp > ncompfile) {
                status = 2;
            } else if (ncomp > 0) {
                JvSpan<K16> asked;
                jeveuo(compnames, "L", asked);
                for (Int k = 1; k <= ncomp; ++k) {
                    bool present = false;
                    for (Int j = 1; j <= ncompfile && !present; ++j) present = asked(k) == infile(j);
                    if (!present) status = 2;
                }
            }
        }
        jedema();
    }
    close_if_opened(opened, fid);
}

void mdexcv(std::string_view file, Int& fid, std::string_view fieldname, Int numdt, Int numit, Int enttype,
            Int geotype, Int& nvalues, Int& nprofiles, Int& codret) {
    nvalues = 0;
    nprofiles = 0;
    codret = 0;
    if (!file_on_disk(file)) return;
    bool failed = false;
    const bool opened = open_if_needed(file, fid, true, failed);
    if (failed) return;
    FixedText<64> defpfl, defloc;
    Int rc = 0;
    vb_mfdonp(fid, fieldname, numdt, numit, enttype, geotype, 1, " ", defpfl, defloc, nprofiles, rc);
    for (Int i = 1; i <= nprofiles; ++i) {
        FixedText<64> pfl, loc;
        Int psize = 0, npoints = 0, nval = 0;
        vb_mfdonv(fid, fieldname, enttype, geotype, " ", numdt, numit, i, pfl, med_compact_stmode, psize, loc,
                  npoints, nval, rc);
        if (rc == 0) nvalues += npoints * nval;
    }
    close_if_opened(opened, fid);
}

void mdexch(std::string_view file, Int& fid, std::string_view fieldname, Int numdt, Int numit, Int ncomp,
            std::string_view compnames, Int expected, Int enttype, Int geotype, Int& status, Int& ncompfile,
            std::string_view compobject, Int& nvalues, Int& nprofiles, Int& codret) {
    Int found = 0;
    nvalues = 0;
    nprofiles = 0;
    mdexcc(file, fid, fieldname, ncomp, compnames, found, ncompfile, compobject, codret);
    if (found == 0) {
        status = 0;
    } else if (found == 2) {
        status = 1;
    } else {
        mdexcv(file, fid, fieldname, numdt, numit, enttype, geotype, nvalues, nprofiles, codret);
        status = nvalues == 0 ? 2 : (nvalues == expected ? 3 : 4);
    }
}

void mdchin(std::string_view file, Int& fid, std::string_view fieldname, Int enttype, Int geotype,
            std::string_view prefix, Int& nsteps, Int& codret) {
    bool failed = false;
    const bool opened = open_if_needed(file, fid, false, failed);
    mdchii(fid, fieldname, enttype, geotype, prefix, nsteps, codret);
    close_if_opened(opened, fid);
}

void mdchii(Int fid, std::string_view fieldname, Int enttype, Int geotype, std::string_view prefix, Int& nsteps,
            Int& codret) {
    codret = 0;
    nsteps = 0;
    jemarq();
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    // The field asked, and its rank in the file.
    Int nfields = 0, rc = 0;
    vb_mfdnfd(fid, nfields, rc);
    med_check(rc, "mfdnfd");
    Int rank = 0;
    for (Int i = 1; i <= nfields; ++i) {
        const std::string names = "&&MDCHIIN" + num8(i), units = "&&MDCHIIU" + num8(i);
        FixedText<64> name;
        read_field_components(fid, i, names, units, fieldname, name);
        jedetr(names);
        jedetr(units);
        if (rank == 0 && name.trimmed() == trim_right(fieldname)) rank = i;
    }
    if (rank == 0) utmess("F", "MED_43", {.sk = fieldname});

    Int ncmp = 0;
    vb_mfdncn(fid, fieldname, ncmp, rc);
    med_check(rc, "mfdncn");
    JvSpan<K16> cn, cu;
    wkvect("&&MDCHII.CNAME", "V V K16", ncmp, cn);
    wkvect("&&MDCHII.CUNIT", "V V K16", ncmp, cu);
    FixedText<64> mesh;
    vb_mfdfin(fid, fieldname, mesh, nsteps, k16_text(cn), k16_text(cu), rc);
    med_check(rc, "mfdfin");
    jedetr("&&MDCHII.CNAME");
    jedetr("&&MDCHII.CUNIT");
    std::FILE* out = niv >= 2 ? ulfile(ifm) : nullptr;
    if (out) {
        std::fprintf(out, "LE CHAMP MED %.*s CONTIENT %6lld TABLEAUX SUR LES NOEUDS :\n",
                     static_cast<int>(fieldname.size()), fieldname.data(), static_cast<long long>(nsteps));
    }
    if (nsteps == 0) {
        jedema();
        return;
    }

    const std::string base(trim_right(prefix.substr(0, std::min<std::size_t>(prefix.size(), 19))));
    const std::string nume = std::string(K19(base).view()) + ".NUME", inst = std::string(K19(base).view()) + ".INST";
    JvSpan<Int> pairs;
    JvSpan<double> times;
    wkvect(nume, "V V I", 2 * nsteps, pairs);
    wkvect(inst, "V V R", nsteps, times);

    // The steps of the field, kept by its rank.
    const std::string steps2 = "&&MDCHI2." + std::to_string(rank);
    const std::string steps3 = "&&MDCHI3." + std::to_string(rank);
    // Steps kept for a field of that rank in another file are read again
    // when their number differs.
    Int iret = 0, kept_len = 0;
    jeexin(steps2, iret);
    if (iret > 0) {
        jelira(steps2, "LONMAX", kept_len);
        if (kept_len != 2 * nsteps) {
            jedetr(steps2);
            jedetr(steps3);
            iret = 0;
        }
    }
    JvSpan<Int> kept;
    JvSpan<double> keptt;
    if (iret == 0) {
        // Read and checked first, kept only when every step is sound.
        std::vector<Int> numbers(2 * nsteps);
        std::vector<double> stimes(nsteps);
        for (Int j = 1; j <= nsteps; ++j) {
            Int numdt = 0, numit = 0;
            double time = 0;
            vb_mfdcsi(fid, fieldname, j, numdt, numit, time, rc);
            med_check(rc, "mfdcsi");
            if (numdt != numit) utmess("F", "MED_12", {.sk = "readMedFileToResults"});
            numbers[2 * j - 2] = numdt;
            numbers[2 * j - 1] = numit;
            stimes[j - 1] = time;
        }
        wkvect(steps2, "V V I", 2 * nsteps, kept);
        wkvect(steps3, "V V R", nsteps, keptt);
        jeveuo(steps2, "E", kept);
        std::copy(numbers.begin(), numbers.end(), kept.begin());
        std::copy(stimes.begin(), stimes.end(), keptt.begin());
    }
    jeveuo(steps2, "L", kept);
    jeveuo(steps3, "L", keptt);
    jeveuo(nume, "E", pairs);
    jeveuo(inst, "E", times);

    Int withvalues = 0;
    for (Int j = 1; j <= nsteps; ++j) {
        const Int numdt = kept(2 * j - 1), numit = kept(2 * j);
        FixedText<64> defpfl, defloc;
        Int nprof = 0;
        vb_mfdonp(fid, fieldname, numdt, numit, enttype, geotype, 1, " ", defpfl, defloc, nprof, rc);
        if (nprof <= 0) continue;
        ++withvalues;
        if (out) {
            if (numdt != -1) {
                std::fprintf(out, "  . PAS DE TEMPS NUMERO %5lld\n", static_cast<long long>(numdt));
                std::fprintf(out, "  . INSTANT : %13.4E\n", keptt(j));
            } else {
                std::fprintf(out, "  . AUCUNE INDICATION DE PAS DE TEMPS\n");
            }
            if (numit != -1)
                std::fprintf(out, "  . NUMERO D'ORDRE : %5lld\n", static_cast<long long>(numit));
            else
                std::fprintf(out, "  . AUCUNE INDICATION DE NUMERO D'ORDRE\n");
            std::fprintf(out, "\n");
        }
        pairs(2 * j - 1) = numdt;
        pairs(2 * j) = numit;
        if (numdt != -1) times(j) = keptt(j);
    }
    if (out) std::fflush(out);
    ASSERT_T(withvalues == 0 || withvalues == nsteps, "nbtv.eq.0 .or. nbtv.eq.npas");
    if (withvalues == 0) {
        jedetr(nume);
        jedetr(inst);
        nsteps = 0;
    }
    jedema();
}
