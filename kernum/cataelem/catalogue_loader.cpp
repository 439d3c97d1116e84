// Derived objects and consistency checks of the element catalogue.
#include "cataelem/catalogue_loader.h"

#include <algorithm>
#include <set>

#include "calculel/coded_components.h"
#include "supervis/utmess.h"
#include "vb/text.h"

namespace cataelem {

namespace {

std::string key_of(std::string_view name) { return std::string(trim_right(name)); }

CataObject int_vector(std::string_view name, std::vector<Int> v) {
    CataObject o;
    o.genre = Genre::Simple;
    o.name = std::string(K24(name).view());
    o.type = "I";
    o.values.i = std::move(v);
    return o;
}

// Localisation word of a local mode type.
std::string_view localisation(Int type) {
    switch (type) {
        case 1: return "ELEM";
        case 2: return "ELNO";
        case 3: return "ELGA";
        default: return type > 3 ? "RESL" : "????";
    }
}

// Item i (0-based) of a catalogue vector; a vector too short for what its
// description announces is an inconsistent catalogue.
template <typename V>
const typename V::value_type& item(const V& v, Int i) {
    ASSERT_T(i >= 0 && i < static_cast<Int>(v.size()), "objet du catalogue trop court");
    return v[static_cast<std::size_t>(i)];
}

std::string pad(std::string_view s, std::size_t w) {
    std::string r(trim_right(s));
    r.resize(w, ' ');
    return r;
}

}  // namespace

// ---- TextCatalogue

TextCatalogue::TextCatalogue(std::vector<CataObject> objs) : objs_(std::move(objs)) { reindex(); }

void TextCatalogue::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < objs_.size(); ++i) index_[key_of(objs_[i].name)] = i;
}

bool TextCatalogue::has(std::string_view name) const { return index_.find(trim_right(name)) != index_.end(); }

const CataObject& TextCatalogue::obj(std::string_view name) const {
    auto it = index_.find(trim_right(name));
    ASSERT_T(it != index_.end(), "objet du catalogue absent");
    return objs_[it->second];
}

CataObject& TextCatalogue::add(CataObject o) {
    remove(o.name);
    objs_.push_back(std::move(o));
    reindex();
    return objs_.back();
}

void TextCatalogue::remove(std::string_view name) {
    const std::string k = key_of(name);
    std::erase_if(objs_, [&](const CataObject& o) { return key_of(o.name) == k; });
    reindex();
}

Int TextCatalogue::nommax(std::string_view rep) const { return obj(rep).values.size(); }

Int TextCatalogue::jenonu(std::string_view rep, std::string_view name) const {
    const auto& k = obj(rep).values.k;
    for (std::size_t i = 0; i < k.size(); ++i)
        if (feq(k[i], name)) return static_cast<Int>(i) + 1;
    return 0;
}

std::string_view TextCatalogue::jenuno(std::string_view rep, Int k) const {
    const auto& names = obj(rep).values.k;
    ASSERT(k >= 1 && k <= static_cast<Int>(names.size()));
    return names[k - 1];
}

const Values& TextCatalogue::member(std::string_view coll, Int k) const {
    const auto& m = obj(coll).members;
    ASSERT(k >= 1 && k <= static_cast<Int>(m.size()));
    return m[k - 1].values;
}

const Values* TextCatalogue::member(std::string_view coll, std::string_view mname) const {
    for (const Member& m : obj(coll).members)
        if (feq(m.name, mname)) return &m.values;
    return nullptr;
}

// ---- Derived objects

void lctel2(TextCatalogue& cata) {
    const Int nbte = cata.nommax("&CATA.TE.NOMTE");
    const Int nbopt = cata.nommax("&CATA.OP.NOMOPT");
    const Int nbgd = cata.nommax("&CATA.GD.NOMGD");
    const Int nbmolo = cata.nommax("&CATA.TE.NOMMOLOC");

    std::vector<Int> taillmax(static_cast<std::size_t>(nbte), 0);
    for (Int m = 1; m <= nbmolo; ++m) {
        const std::vector<Int>& mode = cata.member("&CATA.TE.MODELOC", m).i;
        if (mode.empty() || mode[0] != 5) continue;
        const std::string_view molo = cata.jenuno("&CATA.TE.NOMMOLOC", m);
        const Int te = cata.jenonu("&CATA.TE.NOMTE", molo.substr(0, 16));
        ASSERT(te > 0);
        taillmax[te - 1] = std::max(taillmax[te - 1], item(mode, 2));
    }
    cata.add(int_vector("&CATA.TE.TAILLMAX", std::move(taillmax)));
    cata.add(int_vector("&CATA.TE.NBLIGCOL", {nbopt, nbte, nbte, nbgd, nbte, nbgd}));

    std::vector<Int> optte(static_cast<std::size_t>(nbopt * nbte), 0);
    const std::vector<Int> optt2 = cata.obj("&CATA.TE.OPTT2").values.i;
    for (std::size_t k = 1; 2 * k <= optt2.size(); ++k) {
        const Int opt = optt2[2 * k - 2], te = optt2[2 * k - 1];
        if (opt != 0 && te != 0) {
            ASSERT(opt >= 1 && opt <= nbopt && te >= 1 && te <= nbte);
            optte[opt + nbopt * (te - 1) - 1] = static_cast<Int>(k);
        }
    }
    cata.add(int_vector("&CATA.TE.OPTTE", std::move(optte)));
    cata.remove("&CATA.TE.OPTT2");
}

void lctel3(TextCatalogue& cata) {
    const Int nbte = cata.nommax("&CATA.TE.NOMTE");
    const Int nbmolo = cata.nommax("&CATA.TE.NOMMOLOC");
    std::vector<Int> dimgeo(static_cast<std::size_t>(nbte), 0);

    const Int igeom = cata.jenonu("&CATA.GD.NOMGD", "GEOM_R");
    ASSERT(igeom > 0);
    const Values* cmps = cata.member("&CATA.GD.NOMCMP", "GEOM_R");
    ASSERT(cmps != nullptr);
    auto pos = [&](std::string_view c) -> Int {
        for (std::size_t i = 0; i < cmps->k.size(); ++i)
            if (feq(cmps->k[i], c)) return static_cast<Int>(i) + 1;
        return 0;
    };
    const Int ix = pos("X"), iy = pos("Y"), iz = pos("Z");
    const Int nec = item(cata.member("&CATA.GD.DESCRIGD", igeom).i, 2);
    ASSERT(nec <= 1);

    for (Int m = 1; m <= nbmolo; ++m) {
        const std::vector<Int>& mode = cata.member("&CATA.TE.MODELOC", m).i;
        if (mode.size() < 4 || mode[1] != igeom || mode[0] < 1 || mode[0] > 3) continue;
        const Int c = mode[3];
        if (c == 10000) continue;
        const Int ndesc = c < 10000 ? 1 : c - 10000;
        ASSERT(static_cast<Int>(mode.size()) >= 4 + ndesc);
        const Int te = cata.jenonu("&CATA.TE.NOMTE", cata.jenuno("&CATA.TE.NOMMOLOC", m).substr(0, 16));
        ASSERT(te > 0);
        Int& d = dimgeo[te - 1];
        for (Int k = 0; k < ndesc; ++k) {
            const Int dg = item(mode, 4 + k);
            if (ix > 0 && exisdg(&dg, ix)) d = std::max<Int>(d, 1);
            if (iy > 0 && exisdg(&dg, iy)) d = std::max<Int>(d, 2);
            if (iz > 0 && exisdg(&dg, iz)) d = std::max<Int>(d, 3);
        }
    }
    cata.add(int_vector("&CATA.TE.DIM_GEOM", std::move(dimgeo)));
}

// ---- Checks

std::vector<CatalogueFault> caver1_faults(const TextCatalogue& cata) {
    std::vector<CatalogueFault> faults;
    const Int nbopt = cata.nommax("&CATA.OP.NOMOPT");
    const Int nbte = cata.nommax("&CATA.TE.NOMTE");
    const std::vector<Int>& optte = cata.obj("&CATA.TE.OPTTE").values.i;
    const std::vector<std::string>& typema = cata.obj("&CATA.TE.TYPEMA").values.k;

    for (Int opt = 1; opt <= nbopt; ++opt) {
        const std::string nomopt(cata.jenuno("&CATA.OP.NOMOPT", opt));
        const std::vector<Int>& desc = cata.member("&CATA.OP.DESCOPT", opt).i;
        const std::vector<std::string>& para = cata.member("&CATA.OP.OPTPARA", opt).k;
        ASSERT(desc.size() >= 4);
        const Int nbin = desc[1], nbout = desc[2];
        ASSERT(static_cast<Int>(para.size()) >= nbin + 2 * nbout);
        if (desc[3] != 0) faults.push_back({"CATAELEM_1", {nomopt}});
        std::set<std::string> seen;
        for (Int p = 0; p < nbin + nbout; ++p) {
            if (!seen.insert(std::string(trim_right(para[p]))).second) {
                faults.push_back({"CATAELEM_2", {nomopt}});
                break;
            }
        }
        // Position of a parameter among the option's inputs or outputs (1-based, 0 absent).
        auto find = [&](std::string_view name, Int first, Int n) -> Int {
            for (Int p = 0; p < n; ++p)
                if (feq(para[first + p], name)) return p + 1;
            return 0;
        };

        for (Int te = 1; te <= nbte; ++te) {
            const Int ioptte = optte[opt + nbopt * (te - 1) - 1];
            if (ioptte == 0) continue;
            const std::vector<Int>& optmod = cata.member("&CATA.TE.OPTMOD", ioptte).i;
            if (optmod.empty() || optmod[0] <= 0) continue;
            const std::vector<std::string>& optnom = cata.member("&CATA.TE.OPTNOM", ioptte).k;
            const Int nin = item(optmod, 1), nout = item(optmod, 2);
            const std::string nomte = pad(cata.jenuno("&CATA.TE.NOMTE", te), 24);
            const Values* nbnoMember = cata.member("&CATA.TM.NBNO", item(typema, te - 1));
            ASSERT(nbnoMember != nullptr && !nbnoMember->i.empty());
            const Int nbno = item(nbnoMember->i, 0);
            const std::string opt24 = pad(nomopt, 24);

            for (Int k = 1; k <= nin + nout; ++k) {
                const bool input = k <= nin;
                const std::string param = pad(item(optnom, k - 1), 24);
                const Int mode = item(optmod, 2 + k);
                if (mode == 0) {
                    faults.push_back({"CATAELEM_3", {param, opt24, nomte}});
                    continue;
                }
                const std::vector<Int>& molo = cata.member("&CATA.TE.MODELOC", mode).i;
                ASSERT_T(molo.size() >= 4, "objet du catalogue trop court");
                const Int ipara = input ? find(param, 0, nbin) : find(param, nbin, nbout);
                if (ipara == 0) {
                    faults.push_back({"CATAELEM_4", {param, opt24, nomte}});
                } else {
                    const Int gdopt = item(desc, 3 + (input ? ipara : nbin + ipara));
                    if (item(molo, 1) != gdopt) faults.push_back({"CATAELEM_5", {param, opt24, nomte}});
                    if (!input) {
                        const std::string_view declared = trim_right(item(para, nbin + nbout + ipara - 1));
                        if (localisation(molo[0]) != declared)
                            faults.push_back({"CATAELEM_7", {param, opt24, nomte, std::string(declared)}});
                    }
                }
                if (input) {
                    bool bad = false;
                    if (molo[0] == 2) {
                        const Int n = item(molo, 3) % 10000;
                        bad = n >= 0 && n != nbno;
                    } else if (molo[0] == 3 && item(molo, 3) < 0) {
                        bad = (-molo[3]) % 10000 != nbno;
                    }
                    if (bad) faults.push_back({"CATAELEM_6", {param, opt24, nomte}});
                }
            }
        }
    }

    auto ncmp = [&](std::string_view gd) -> Int {
        const Values* v = cata.member("&CATA.GD.NOMCMP", gd);
        return v ? v->size() : -1;
    };
    for (std::string_view other : {"DEPL_C", "DEPL_F"}) {
        if (ncmp("DEPL_R") != ncmp(other)) faults.push_back({"CATAELEM_8", {"DEPL_R", std::string(other)}});
    }
    return faults;
}

void caver1(const TextCatalogue& cata) {
    const std::vector<CatalogueFault> faults = caver1_faults(cata);
    for (const CatalogueFault& f : faults) {
        std::vector<std::string_view> valk(f.valk.begin(), f.valk.end());
        utmess("E", f.key, {.valk = valk});
    }
    if (!faults.empty()) utmess("F", "CATAELEM_9");
}

TextCatalogue lccata_read(std::istream& in) {
    TextCatalogue cata(read_catalogue_text(in));
    lctel2(cata);
    lctel3(cata);
    caver1(cata);
    return cata;
}

}  // namespace cataelem
