#include <gtest/gtest.h>

#include <Python.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calculel/coded_components.h"
#include "cataelem/catalogue_loader.h"
#include "catalogue_fixture.h"
#include "elements/reference_elements.h"
#include "vb/text.h"

using namespace cataelem;

namespace {

std::string generated_text() {
    const std::string path = generated_catalogue_path();
    std::ifstream f(path);
    EXPECT_TRUE(f.good()) << path;
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<CataObject> read_quietly(const std::string& text) {
    std::istringstream in(text);
    testing::internal::CaptureStdout();
    auto objs = read_catalogue_text(in);
    testing::internal::GetCapturedStdout();
    return objs;
}

TextCatalogue complete(std::vector<CataObject> objs) {
    TextCatalogue c(std::move(objs));
    lctel2(c);
    lctel3(c);
    return c;
}

CataObject& find(std::vector<CataObject>& objs, std::string_view name) {
    for (auto& o : objs)
        if (feq(o.name, name)) return o;
    ADD_FAILURE() << name;
    return objs.front();
}

Int rank(const std::vector<std::string>& names, std::string_view n) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (feq(names[i], n)) return static_cast<Int>(i) + 1;
    return 0;
}

// Keys the message log received since the last call (the log is cleared).
std::vector<std::string> logged_keys() {
    std::vector<std::string> keys;
    PyObject* mod = PyImport_ImportModule("code_vimbo.testing");
    PyObject* log = mod ? PyObject_GetAttrString(mod, "LOG") : nullptr;
    PyObject* list = log ? PyObject_CallMethod(log, "keys", nullptr) : nullptr;
    if (list) {
        for (Py_ssize_t i = 0; i < PyList_Size(list); ++i) keys.emplace_back(PyUnicode_AsUTF8(PyList_GetItem(list, i)));
        Py_DECREF(list);
        Py_XDECREF(PyObject_CallMethod(log, "clear", nullptr));
    }
    Py_XDECREF(log);
    Py_XDECREF(mod);
    EXPECT_FALSE(PyErr_Occurred());
    return keys;
}

}  // namespace

TEST(Lccata, GeneratedCatalogueLoadsAndPrintsItsObjects) {
    std::istringstream in(generated_text());
    testing::internal::CaptureStdout();
    TextCatalogue cata = lccata_read(in);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, out.find('\n')), " OBJET LU :&CATA.TM.NOMTM          ");
    const std::size_t last = out.rfind(" NB_OBJETS LUS :");
    ASSERT_NE(last, std::string::npos);
    const Int nread = std::stoll(out.substr(last + 16));
    EXPECT_GT(nread, 25);
    EXPECT_LE(nread, 50);

    // Derived objects.
    EXPECT_FALSE(cata.has("&CATA.TE.OPTT2"));
    const Int nbte = cata.nommax("&CATA.TE.NOMTE"), nbopt = cata.nommax("&CATA.OP.NOMOPT");
    const Int nbgd = cata.nommax("&CATA.GD.NOMGD");
    EXPECT_EQ(cata.obj("&CATA.TE.NBLIGCOL").values.i, (std::vector<Int>{nbopt, nbte, nbte, nbgd, nbte, nbgd}));
    EXPECT_EQ(static_cast<Int>(cata.obj("&CATA.TE.OPTTE").values.i.size()), nbopt * nbte);
    const Int h27 = cata.jenonu("&CATA.TE.NOMTE", "MECA_HEXA27");
    const Int dx = cata.jenonu("&CATA.TE.NOMTE", "D_DEPL_R_DX");
    const Int face = cata.jenonu("&CATA.TE.NOMTE", "MECA_FACE4");
    EXPECT_EQ(cata.obj("&CATA.TE.TAILLMAX").values.i[h27 - 1], 81 * 82 / 2);
    EXPECT_EQ(cata.obj("&CATA.TE.TAILLMAX").values.i[face - 1], 0);
    EXPECT_EQ(cata.obj("&CATA.TE.DIM_GEOM").values.i[h27 - 1], 3);
    EXPECT_EQ(cata.obj("&CATA.TE.DIM_GEOM").values.i[face - 1], 3);
    EXPECT_EQ(cata.obj("&CATA.TE.DIM_GEOM").values.i[dx - 1], 0);
    EXPECT_TRUE(caver1_faults(cata).empty());
}

// The cell types and Gauss families of the catalogue are those of the
// reference-element table.
TEST(Lccata, CellTypesAndFamiliesAgreeWithTheReferenceElements) {
    TextCatalogue cata = complete(read_quietly(generated_text()));
    const auto& nofpg = cata.obj("&CATA.TM.NOFPG").values.k;
    const auto& tmfpg = cata.obj("&CATA.TM.TMFPG").values.i;
    ASSERT_EQ(nofpg.size(), tmfpg.size());
    std::map<std::string, std::vector<std::pair<std::string, Int>>> byElement;
    for (std::size_t i = 0; i < nofpg.size(); ++i)
        byElement[std::string(trim_right(nofpg[i].substr(0, 8)))].push_back(
            {std::string(trim_right(nofpg[i].substr(8))), tmfpg[i]});
    EXPECT_EQ(byElement.size(), 25u);
    for (const auto& [el, fams] : byElement) {
        Int nbfpg = 0, nbpg[kMaxFamilies];
        K8 fapg[kMaxFamilies];
        elraca(el, {.nbfpg = &nbfpg, .fapg = fapg, .nbpg = nbpg});
        ASSERT_EQ(nbfpg, static_cast<Int>(fams.size())) << el;
        for (Int i = 0; i < nbfpg; ++i) {
            EXPECT_EQ(fapg[i].str(), fams[i].first) << el;
            EXPECT_EQ(nbpg[i], fams[i].second) << el << " " << fams[i].first;
        }
    }
    const std::map<std::string, std::string> refe = {
        {"POI1", "PO1"}, {"SEG2", "SE2"}, {"SEG3", "SE3"}, {"SEG4", "SE4"}, {"TRIA3", "TR3"},
        {"TRIA6", "TR6"}, {"TRIA7", "TR7"}, {"QUAD4", "QU4"}, {"QUAD8", "QU8"}, {"QUAD9", "QU9"},
        {"TETRA4", "TE4"}, {"TETRA10", "T10"}, {"TETRA15", "T15"}, {"PENTA6", "PE6"},
        {"PENTA15", "P15"}, {"PENTA18", "P18"}, {"PENTA21", "P21"}, {"PENTA7", "PE7"},
        {"PYRAM5", "PY5"}, {"PYRAM13", "P13"}, {"PYRAM19", "P19"}, {"HEXA8", "HE8"},
        {"HEXA20", "H20"}, {"HEXA27", "H27"}, {"HEXA9", "HE9"}};
    for (const auto& [cell, el] : refe) {
        const Int t = cata.jenonu("&CATA.TM.NOMTM", cell);
        ASSERT_GT(t, 0) << cell;
        Int nno = 0, ndim = 0;
        elraca(el, {.ndim = &ndim, .nno = &nno});
        EXPECT_EQ(cata.member("&CATA.TM.NBNO", cell)->i.at(0), nno) << cell;
        EXPECT_EQ(cata.member("&CATA.TM.TMDIM", t).i.at(0), ndim) << cell;
        if (cell.starts_with("PYRAM")) continue;  // dimmai answers 0 for pyramids
        Int d = -1;
        dimmai(cell, d);
        EXPECT_EQ(d, ndim) << cell;
    }
}

TEST(Lccata, QueriesOnTheFirstContent) {
    TextCatalogue cata = complete(read_quietly(generated_text()));
    // Cell types by name and number.
    EXPECT_EQ(cata.jenonu("&CATA.TM.NOMTM", "HEXA8"), 25);
    EXPECT_EQ(cata.jenuno("&CATA.TM.NOMTM", 18), "TETRA4  ");
    EXPECT_EQ(cata.jenonu("&CATA.TM.NOMTM", "HEXA9"), 70);
    EXPECT_EQ(cata.nommax("&CATA.TM.NOMTM"), 81);
    EXPECT_EQ(cata.member("&CATA.TM.TMDIM", 7).i[0], 2);
    // Gauss family and its points.
    const Int fpg = cata.jenonu("&CATA.TM.NOFPG", "HE8     FPG27");
    ASSERT_GT(fpg, 0);
    EXPECT_EQ(cata.obj("&CATA.TM.TMFPG").values.i[fpg - 1], 27);
    // Local family RIGI of MECA_HEXA8.
    const auto& pn = cata.obj("&CATA.TE.PNLOCFPG").values.k;
    const Int loc = rank(pn, "MECA_HEXA8      HE8     RIGI");
    ASSERT_GT(loc, 0);
    EXPECT_EQ(cata.jenuno("&CATA.TM.NOFPG", cata.obj("&CATA.TE.NOLOCFPG").values.i[loc - 1]),
              "HE8     FPG8    ");
    // MATER list.
    const Int il = cata.jenonu("&CATA.TE.NOFPG_LISTE", "MECA_TETRA4     MATER");
    ASSERT_GT(il, 0);
    EXPECT_EQ(cata.member("&CATA.TE.FPG_LISTE", il).k.back(), "TE4     ");
    // Components and coded descriptor of a quantity.
    const Int depl = cata.jenonu("&CATA.GD.NOMGD", "DEPL_R");
    const Values* cmp = cata.member("&CATA.GD.NOMCMP", "DEPL_R");
    ASSERT_NE(cmp, nullptr);
    EXPECT_EQ(cmp->k.front(), "DX      ");
    EXPECT_EQ(cata.member("&CATA.GD.DESCRIGD", depl).i[2], 1);  // nec
    const Int te = cata.jenonu("&CATA.TE.NOMTE", "MECA_PENTA6");
    const Int ddl = cata.jenonu("&CATA.TE.NOMMOLOC", "MECA_PENTA6     DDL_MECA");
    const auto& m = cata.member("&CATA.TE.MODELOC", ddl).i;
    EXPECT_EQ(m[0], 2);
    EXPECT_EQ(m[1], depl);
    EXPECT_EQ(m[2], 18);
    EXPECT_EQ(m[3], 6);
    EXPECT_TRUE(exisdg(&m[4], 1) && exisdg(&m[4], 2) && exisdg(&m[4], 3));
    EXPECT_FALSE(exisdg(&m[4], 4));
    // Parameters and localisations of an option.
    const Int rigi = cata.jenonu("&CATA.OP.NOMOPT", "RIGI_MECA");
    const auto& desc = cata.member("&CATA.OP.DESCOPT", rigi).i;
    const auto& para = cata.member("&CATA.OP.OPTPARA", rigi).k;
    const Int nbin = desc[1], nbout = desc[2];
    EXPECT_EQ(para[0], "PGEOMER ");
    EXPECT_EQ(para[nbin], "PMATUUR ");
    EXPECT_EQ(para[nbin + nbout], "RESL    ");
    EXPECT_EQ(desc[4], cata.jenonu("&CATA.GD.NOMGD", "GEOM_R"));
    EXPECT_EQ(cata.member("&CATA.OP.LOCALIS", rigi).k.size(), static_cast<std::size_t>(3 * nbin));
    // Routine number of an (option, element type) pair; a pair that does not exist.
    const Int nbopt = cata.nommax("&CATA.OP.NOMOPT");
    const auto& optte = cata.obj("&CATA.TE.OPTTE").values.i;
    const Int pair = optte[rigi + nbopt * (te - 1) - 1];
    ASSERT_GT(pair, 0);
    EXPECT_EQ(cata.member("&CATA.TE.OPTMOD", pair).i[0], 11);
    EXPECT_EQ(cata.member("&CATA.TE.OPTNOM", pair).k[0], "PGEOMER ");
    const Int pres = cata.jenonu("&CATA.OP.NOMOPT", "CHAR_MECA_PRES_R");
    EXPECT_EQ(optte[pres + nbopt * (te - 1) - 1], 0);
    const Int f3 = cata.jenonu("&CATA.TE.NOMTE", "MECA_FACE3");
    EXPECT_EQ(cata.member("&CATA.TE.OPTMOD", optte[pres + nbopt * (f3 - 1) - 1]).i[0], 18);
    // Phenomenon and modelisation.
    const Int modl = cata.jenonu("&CATA.MECANIQUE    .MODL", "3D");
    ASSERT_EQ(modl, 1);
    const auto& phen = cata.member("&CATA.MECANIQUE       ", modl).i;
    EXPECT_EQ(phen.size(), 83u);
    EXPECT_EQ(phen[25 - 1], cata.jenonu("&CATA.TE.NOMTE", "MECA_HEXA8"));
    EXPECT_EQ(phen[1 - 1], 0);
    EXPECT_EQ(phen[81], 3);
    // Attributes.
    const auto& attr = cata.member("&CATA.TE.CTE_ATTR", te).k;
    EXPECT_EQ(rank(attr, "TYPMOD") % 2, 1);
}

// Each of the checks, on a faulty copy of the generated catalogue.
TEST(Caver1, EachFaultGivesItsKey) {
    const std::vector<CataObject> good = read_quietly(generated_text());
    auto names = [](const std::vector<CataObject>& o, std::string_view rep) {
        for (const auto& x : o) if (feq(x.name, rep)) return x.values.k;
        return std::vector<std::string>{};
    };
    const Int rigi = rank(names(good, "&CATA.OP.NOMOPT"), "RIGI_MECA");
    // Pair number of RIGI_MECA on MECA_HEXA8 (pairs are numbered in text order).
    const Int hexa = rank(names(good, "&CATA.TE.NOMTE"), "MECA_HEXA8");
    Int pair = 0;
    {
        const auto& t2 = [&]() -> const std::vector<Int>& {
            for (const auto& x : good) if (feq(x.name, "&CATA.TE.OPTT2")) return x.values.i;
            return good.front().values.i;
        }();
        for (std::size_t k = 0; 2 * k < t2.size(); ++k)
            if (t2[2 * k] == rigi && t2[2 * k + 1] == hexa) pair = static_cast<Int>(k) + 1;
    }
    ASSERT_GT(pair, 0);
    const std::string P = "PGEOMER                 ", O = "RIGI_MECA               ",
                      T = "MECA_HEXA8              ";
    const Int geomMode = rank(names(good, "&CATA.TE.NOMMOLOC"), "MECA_HEXA8      GEOM");
    const Int matrMode = rank(names(good, "&CATA.TE.NOMMOLOC"), "MECA_HEXA8      MATR");

    struct Case {
        const char* what;
        std::function<void(std::vector<CataObject>&)> spoil;
        std::vector<CatalogueFault> expected;
    };
    const std::vector<Case> cases = {
        {"third count", [&](auto& o) { find(o, "&CATA.OP.DESCOPT").members[rigi - 1].values.i[3] = 2; },
         {{"CATAELEM_1", {"RIGI_MECA       "}}}},
        {"duplicate parameter", [&](auto& o) { find(o, "&CATA.OP.OPTPARA").members[rigi - 1].values.k[4] = "PMATUUR "; },
         {{"CATAELEM_2", {"RIGI_MECA       "}}}},
        {"mode 0", [&](auto& o) { find(o, "&CATA.TE.OPTMOD").members[pair - 1].values.i[3] = 0; },
         {{"CATAELEM_3", {P, O, T}}}},
        {"unknown parameter", [&](auto& o) { find(o, "&CATA.TE.OPTNOM").members[pair - 1].values.k[0] = "PGEOMEX "; },
         {{"CATAELEM_4", {"PGEOMEX                 ", O, T}}}},
        {"quantity", [&](auto& o) { find(o, "&CATA.TE.MODELOC").members[geomMode - 1].values.i[1] = 2; },
         {{"CATAELEM_5", {P, O, T}}}},
        {"node count", [&](auto& o) { find(o, "&CATA.TE.MODELOC").members[geomMode - 1].values.i[3] = 7; },
         {{"CATAELEM_6", {P, O, T}}}},
        {"node count, each node its own", [&](auto& o) {
             auto& v = find(o, "&CATA.TE.MODELOC").members[geomMode - 1].values.i;
             v = {v[0], v[1], v[2], 10008, 14, 14, 14, 14, 14, 14, 14, 14};
         },
         {}},
        {"node count, each node its own, wrong", [&](auto& o) {
             auto& v = find(o, "&CATA.TE.MODELOC").members[geomMode - 1].values.i;
             v = {v[0], v[1], v[2], 10005, 14, 14, 14, 14, 14};
         },
         {{"CATAELEM_6", {P, O, T}}}},
        {"localisation", [&](auto& o) { find(o, "&CATA.TE.MODELOC").members[matrMode - 1].values.i[0] = 1; },
         {{"CATAELEM_7", {"PMATUUR                 ", O, T, "RESL"}}}},
        {"component counts", [&](auto& o) {
             for (auto& m : find(o, "&CATA.GD.NOMCMP").members)
                 if (feq(m.name, "DEPL_F")) m.values.k.pop_back();
         },
         {{"CATAELEM_8", {"DEPL_R", "DEPL_F"}}}},
    };
    for (const Case& c : cases) {
        std::vector<CataObject> objs = good;
        c.spoil(objs);
        TextCatalogue cata = complete(std::move(objs));
        const auto faults = caver1_faults(cata);
        ASSERT_EQ(faults.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].key, c.expected[i].key) << c.what;
            EXPECT_EQ(faults[i].valk, c.expected[i].valk) << c.what;
        }
        if (c.expected.empty()) continue;
        // Reported as errors, then the single fatal message.
        logged_keys();
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(caver1(cata)) << c.what;
        testing::internal::GetCapturedStdout();
        std::vector<std::string> keys;
        for (const auto& f : c.expected) keys.push_back(f.key);
        keys.push_back("CATAELEM_9");
        EXPECT_EQ(logged_keys(), keys) << c.what;
    }
    // Objects shorter than their descriptions announce, or numbers out of
    // range, stop with an assertion, never with a stray access.
    const std::vector<std::function<void(std::vector<CataObject>&)>> malformed = {
        [&](auto& o) { find(o, "&CATA.TE.MODELOC").members[geomMode - 1].values.i.resize(3); },
        [&](auto& o) { find(o, "&CATA.TE.MODELOC").members[matrMode - 1].values.i.resize(2); },
        [&](auto& o) { find(o, "&CATA.TE.OPTMOD").members[pair - 1].values.i.resize(4); },
        [&](auto& o) { find(o, "&CATA.TE.OPTMOD").members[pair - 1].values.i[3] = 100000; },
        [&](auto& o) { find(o, "&CATA.TE.OPTT2").values.i[0] = -3; },
        [&](auto& o) { find(o, "&CATA.OP.DESCOPT").members[rigi - 1].values.i.resize(5); },
        [&](auto& o) { find(o, "&CATA.TE.TYPEMA").values.k[hexa - 1] = "HEXA64  "; },
    };
    for (std::size_t i = 0; i < malformed.size(); ++i) {
        std::vector<CataObject> objs = good;
        malformed[i](objs);
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(caver1_faults(complete(std::move(objs)))) << "malformed case " << i;
        testing::internal::GetCapturedStdout();
    }
    logged_keys();

    // A pair whose routine number is 0 or negative is not checked.
    std::vector<CataObject> objs = good;
    find(objs, "&CATA.TE.OPTMOD").members[pair - 1].values.i[3] = 0;
    find(objs, "&CATA.TE.OPTMOD").members[pair - 1].values.i[0] = -1;
    EXPECT_TRUE(caver1_faults(complete(std::move(objs))).empty());
}

TEST(Lecojb, RecordsAndTheirFaults) {
    const std::string simple = "|TYPE_JEVEUX=SIMPLE\n|NOM=&CATA.X                 |TYPE=I  |LONMAX=           2\n"
                               "           4\n          -7\n";
    auto read_one = [](const std::string& t, CataObject& o) {
        std::istringstream in(t);
        RecordReader rd(in);
        bool fin = true;
        lecojb_read(rd, o, fin);
        return fin;
    };
    CataObject o;
    EXPECT_FALSE(read_one(simple, o));
    EXPECT_EQ(o.values.i, (std::vector<Int>{4, -7}));
    EXPECT_EQ(o.name, "&CATA.X                 ");
    EXPECT_TRUE(read_one("", o));

    // A contiguous collection of constant length: total length kept, no member
    // length; a member of length 0 is followed by no value record.
    std::string coll = "|TYPE_JEVEUX=COLLEC\n|NOM=&CATA.C                 |TYPE=R  |NMAXOC=           2"
                       "|NUTIOC=           2|ACCES=NU|STOCKAGE=CONTIG  |MODELONG=CONSTANT|LONMAX=           9"
                       "|LONT=           2\n|LONMAX=           0\n|LONMAX=           2\n 1.50000E+00\n-2.00000E-01\n";
    EXPECT_FALSE(read_one(coll, o));
    EXPECT_TRUE(o.contig && o.constant);
    EXPECT_EQ(o.lont, 2);
    EXPECT_EQ(o.lonmax, 0);
    ASSERT_EQ(o.members.size(), 2u);
    EXPECT_EQ(o.members[0].values.size(), 0);
    EXPECT_EQ(o.members[1].values.r, (std::vector<double>{1.5, -0.2}));

    const std::vector<std::pair<const char*, std::string>> faults = {
        {"keyword", "|TYPE_JEVEUY=SIMPLE\n"},
        {"genre", "|TYPE_JEVEUX=VECTOR\n"},
        {"letter in an integer", "|TYPE_JEVEUX=SIMPLE\n|NOM=&CATA.X                 |TYPE=I  |LONMAX=          2x\n"},
        {"missing record", "|TYPE_JEVEUX=SIMPLE\n|NOM=&CATA.X                 |TYPE=I  |LONMAX=           2\n           4\n"},
        {"value type", "|TYPE_JEVEUX=SIMPLE\n|NOM=&CATA.X                 |TYPE=K9 |LONMAX=           1\nA\n"},
        {"repertory of integers", "|TYPE_JEVEUX=PT_NOM\n|NOM=&CATA.X                 |TYPE=I  |NOMMAX=           1\n           1\n"},
        {"description keyword", "|TYPE_JEVEUX=SIMPLE\n|NOM=&CATA.X                 |TYPE=I  |NOMMAX=           1\n           1\n"},
    };
    for (const auto& [what, text] : faults) {
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(read_one(text, o)) << what;
        testing::internal::GetCapturedStdout();
    }
}

TEST(Lccata, AtMostFiftyObjectsAreRead) {
    std::string text;
    for (int i = 1; i <= 51; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "&CATA.V%-17d", i);
        text += std::string("|TYPE_JEVEUX=SIMPLE\n|NOM=") + name + "|TYPE=I  |LONMAX=           1\n           1\n";
    }
    std::istringstream in(text);
    testing::internal::CaptureStdout();
    const auto objs = read_catalogue_text(in);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(objs.size(), 50u);
    EXPECT_NE(out.find(" NB_OBJETS LUS :          50"), std::string::npos);
}
