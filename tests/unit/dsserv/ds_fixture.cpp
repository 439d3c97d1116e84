#include "ds_fixture.h"

#include <Python.h>

#include <filesystem>

#include "jeveux/store_bases.h"
#include "mpi/vbmpi.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/tables.h"

namespace dst {

namespace {

// A run as the first command makes it: global and volatile classes in a
// fresh directory, error mode "EXCEPTION".
class StoreRun : public ::testing::Environment {
public:
    void SetUp() override {
        vimbo_mpi_init(0);
        Int rank = 0;
        vbmpi_info({.rank = &rank});
        // One directory of bases per process.
        const auto dir = std::filesystem::current_path() / ("bases" + (rank > 0 ? std::to_string(rank) : std::string()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string code = "import code_vimbo.testing as _t\n_t.OPTIONS.set_option('repglob', '" + dir.string() +
                                 "')\n_t.OPTIONS.set_option('repvola', '" + dir.string() + "')\n";
        PyRun_SimpleString(code.c_str());
        jedebu(4, 64 * 1024 * 1024, 0);
        jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 4000, 1000, 1);
        jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 4000, 1000, 1);
        use_exception_mode();
    }
};
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new StoreRun);

std::string key(std::string_view cl, std::string_view rest) { return std::string(cl) + " " + std::string(rest); }

template <typename T, std::size_t N>
void vec_k(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl, std::string_view t) {
    JvSpan<T> s;
    wkvect(name, key(cl, t), static_cast<Int>(v.size()), s);
    Int i = 1;
    for (std::string_view x : v) s(i++) = T(x);
}

}  // namespace

void vec_i(const std::string& name, std::initializer_list<Int> v, std::string_view cl) {
    JvSpan<Int> s;
    wkvect(name, key(cl, "V I"), static_cast<Int>(v.size()), s);
    Int i = 1;
    for (Int x : v) s(i++) = x;
}
void vec_r(const std::string& name, std::initializer_list<double> v, std::string_view cl) {
    JvSpan<double> s;
    wkvect(name, key(cl, "V R"), static_cast<Int>(v.size()), s);
    Int i = 1;
    for (double x : v) s(i++) = x;
}
void vec_k8(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl) {
    vec_k<K8, 8>(name, v, cl, "V K8");
}
void vec_k16(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl) {
    vec_k<K16, 16>(name, v, cl, "V K16");
}
void vec_k24(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl) {
    vec_k<K24, 24>(name, v, cl, "V K24");
}

void repertory(const std::string& name, int width, std::initializer_list<std::string_view> names, std::string_view cl) {
    jecreo(name, key(cl, "N K" + std::to_string(width)));
    jeecra(name, "NOMMAX", std::max<Int>(1, static_cast<Int>(names.size())));
    for (std::string_view n : names) jecroc(jexnom(name, n));
}

void coll_i(const std::string& name, const std::vector<std::vector<Int>>& members, bool contiguous, std::string_view cl) {
    const Int n = static_cast<Int>(members.size());
    jecrec(name, key(cl, "V I"), "NU", contiguous ? "CONTIG" : "DISPERSE", "VARIABLE", std::max<Int>(n, 1));
    if (contiguous) {
        Int total = 0;
        for (const auto& m : members) total += static_cast<Int>(m.size());
        jeecra(name, "LONT", std::max<Int>(total, 1));
    }
    for (Int k = 1; k <= n; ++k) {
        const auto& m = members[static_cast<std::size_t>(k - 1)];
        jecroc(jexnum(name, k));
        jeecra(jexnum(name, k), "LONMAX", static_cast<Int>(m.size()));
        JvSpan<Int> v;
        jeveuo(jexnum(name, k), "E", v);
        for (Int i = 1; i <= v.size(); ++i) v(i) = m[static_cast<std::size_t>(i - 1)];
    }
}

void coll_k16(const std::string& name, const std::vector<std::vector<std::string_view>>& members) {
    const Int n = static_cast<Int>(members.size());
    jecrec(name, "G V K16", "NU", "DISPERSE", "VARIABLE", n);
    for (Int k = 1; k <= n; ++k) {
        const auto& m = members[static_cast<std::size_t>(k - 1)];
        jecroc(jexnum(name, k));
        jeecra(jexnum(name, k), "LONMAX", std::max<Int>(1, static_cast<Int>(m.size())));
        jeecra(jexnum(name, k), "LONUTI", static_cast<Int>(m.size()));
        JvSpan<K16> v;
        jeveuo(jexnum(name, k), "E", v);
        for (std::size_t i = 0; i < m.size(); ++i) v(static_cast<Int>(i) + 1) = K16(m[i]);
    }
}

void set_docu(const std::string& name, std::string_view docu) { jeecra(name, "DOCU", docu); }

namespace {
const std::vector<std::string_view> kCells = {"POI1", "SEG2", "TRIA3", "QUAD4", "HEXA8", "HEXA20"};
const std::vector<std::string_view> kTes = {"MECA_HEXA8", "MECA_HEXA20", "MECA_DPTR3",
                                            "THER_HEXA8", "MECA_POU_D_E", "MECA_UNUSED"};
const std::vector<std::string_view> kGds = {"DEPL_R", "TEMP_R", "GEOM_R", "MDNS_R", "MDEP_R",
                                            "VDEP_R", "MZNS_R", "COMPOR", "PRES_C", "VANL_R"};
Int index_of(const std::vector<std::string_view>& v, std::string_view x) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == x) return static_cast<Int>(i) + 1;
    return 0;
}
}  // namespace

Int te_number(std::string_view te) { return index_of(kTes, te); }
Int cell_number(std::string_view cell) { return index_of(kCells, cell); }
Int gd_number(std::string_view gd) { return index_of(kGds, gd); }

void ensure_catalogue() {
    static bool done = false;
    if (done) return;
    done = true;
    jemarq();
    repertory("&CATA.TM.NOMTM", 8, {"POI1", "SEG2", "TRIA3", "QUAD4", "HEXA8", "HEXA20"});
    coll_i("&CATA.TM.NBNO", {{1}, {2}, {3}, {4}, {8}, {20}});
    coll_i("&CATA.TM.TMDIM", {{0}, {1}, {2}, {2}, {3}, {3}});
    repertory("&CATA.GD.NOMGD", 8, {"DEPL_R", "TEMP_R", "GEOM_R", "MDNS_R", "MDEP_R", "VDEP_R", "MZNS_R", "COMPOR",
                                    "PRES_C", "VANL_R"});
    jecrec("&CATA.GD.DESCRIGD", "G V I", "NU", "CONTIG", "CONSTANT", 10);
    jeecra("&CATA.GD.DESCRIGD", "LONMAX", 7);
    const Int descr[10][7] = {{1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {5, 0, 0, 1, 1, 0, 0},
                              {4, 0, 0, 1, 0, 0, 0}, {3, 0, 0, 1, 0, 0, 0}, {5, 0, 0, 1, 2, 0, 0}, {1, 0, 1, 0, 0, 0, 0},
                              {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}};
    for (Int k = 1; k <= 10; ++k) {
        jecroc(jexnum("&CATA.GD.DESCRIGD", k));
        JvSpan<Int> d;
        jeveuo(jexnum("&CATA.GD.DESCRIGD", k), "E", d);
        for (Int i = 1; i <= 7; ++i) d(i) = descr[k - 1][i - 1];
    }
    jecrec("&CATA.GD.NOMCMP", "G V K8", "NO", "DISPERSE", "VARIABLE", 10);
    // Members in the order of &CATA.GD.NOMGD (the quantities built on others
    // carry a placeholder).
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> cmps = {
        {"DEPL_R", {"DX", "DY", "DZ", "LAGR"}}, {"TEMP_R", {"TEMP"}}, {"GEOM_R", {"X", "Y", "Z"}},
        {"MDNS_R", {"X"}}, {"MDEP_R", {"X"}}, {"VDEP_R", {"X"}}, {"MZNS_R", {"X"}},
        {"COMPOR", {"RELCOM", "DEFORM", "INCELA"}}, {"PRES_C", {"PRES"}}, {"VANL_R", {"X"}}};
    for (const auto& [gd, names] : cmps) {
        jecroc(jexnom("&CATA.GD.NOMCMP", gd));
        jeecra(jexnom("&CATA.GD.NOMCMP", gd), "LONMAX", static_cast<Int>(names.size()));
        JvSpan<K8> v;
        jeveuo(jexnom("&CATA.GD.NOMCMP", gd), "E", v);
        for (std::size_t i = 0; i < names.size(); ++i) v(static_cast<Int>(i) + 1) = K8(names[i]);
    }
    vec_k8("&CATA.GD.TYPEGD", {"R", "R", "R", "R", "R", "R", "R", "K16", "C", "R"});
    repertory("&CATA.TE.NOMTE", 16, {"MECA_HEXA8", "MECA_HEXA20", "MECA_DPTR3", "THER_HEXA8", "MECA_POU_D_E",
                                     "MECA_UNUSED"});
    vec_k8("&CATA.TE.TYPEMA", {"HEXA8", "HEXA20", "TRIA3", "HEXA8", "SEG2", "POI1"});
    vec_i("&CATA.TE.DIM_GEOM", {3, 3, 2, 3, 1, 0});
    repertory("&CATA.OP.NOMOPT", 16, {"RIGI_ACOU", "RIGI_THER", "RIGI_MECA", "RIGI_MECA_TANG", "FULL_MECA", "CHAR_MECA"});
    JvSpan<Int> optte;
    wkvect("&CATA.TE.OPTTE", "G V I", 36, optte);
    optte((1 - 1) * 6 + 3) = 1;  // MECA_HEXA8 computes RIGI_MECA (pair 1)
    optte((2 - 1) * 6 + 5) = 2;  // MECA_HEXA20 computes FULL_MECA (pair 2)
    coll_i("&CATA.TE.OPTMOD", {{1, 1, 1, 5, 7}, {2, 1, 1, 5, 0}}, true);
    jecrec("&CATA.TE.OPTNOM", "G V K8", "NU", "CONTIG", "VARIABLE", 2);
    jeecra("&CATA.TE.OPTNOM", "LONT", 4);
    for (Int k = 1; k <= 2; ++k) {
        jecroc(jexnum("&CATA.TE.OPTNOM", k));
        jeecra(jexnum("&CATA.TE.OPTNOM", k), "LONMAX", 2);
        JvSpan<K8> v;
        jeveuo(jexnum("&CATA.TE.OPTNOM", k), "E", v);
        v(1) = K8("PGEOMER");
        v(2) = K8(k == 1 ? "PMATUUR" : "PCONTPR");
    }
    coll_k16("&CATA.TE.CTE_ATTR", {{"DIM_TOPO_MODELI", "3", "DIM_TOPO_MAILLE", "3"},
                                   {"TYPMOD2", "THM", "TYPMOD3", "STEADY", "DIM_TOPO_MODELI", "3", "DIM_TOPO_MAILLE",
                                    "3"},
                                   {"FORMULATION", "HHO_LINE", "TYPMOD2", "HHO", "C_PLAN", "OUI", "DIM_TOPO_MODELI",
                                    "2", "DIM_TOPO_MAILLE", "2"},
                                   {"TYPMOD", "0D", "TYPE_VOISIN", "A2", "DIM_TOPO_MODELI", "3", "DIM_TOPO_MAILLE", "2"},
                                   {"POUTRE", "OUI", "AXIS", "OUI", "DIM_TOPO_MODELI", "1", "DIM_TOPO_MAILLE", "1"},
                                   {}});
    repertory("&CATA.PHENOMENE", 16, {"MECANIQUE", "THERMIQUE"});
    coll_i("&CATA.MECANIQUE       ", {{0, 0, 0, 0, 1, 2, 3, 3}, {0, 0, 0, 0, 1, 0, 3, 3}, {0, 0, 3, 0, 0, 0, 2, 2},
                                      {0, 5, 0, 0, 0, 0, 1, 3}});
    repertory("&CATA.MECANIQUE    .MODL", 16, {"3D", "3D_BIS", "D_PLAN", "POU_D_E"});
    coll_i("&CATA.THERMIQUE       ", {{0, 5, 0, 0, 4, 0, 3, 3}});
    repertory("&CATA.THERMIQUE    .MODL", 16, {"3D"});
    jedema();
}

std::vector<std::string> objects_with_prefix(std::string_view prefix) {
    std::vector<std::string> out;
    for (std::string_view cl : {"G", "V"}) {
        std::vector<K24> list(4000);
        Int count = 0;
        jelstc(cl, prefix, 1, 4000, TextTable::of(list.data(), list.size()), count);
        for (Int i = 0; i < count; ++i) out.emplace_back(list[static_cast<std::size_t>(i)].trimmed());
    }
    return out;
}

void make_mesh(const std::string& name, double zmin, double zmax) {
    ensure_catalogue();
    jemarq();
    const std::string m(K8(name).view());
    vec_i(m + ".DIME", {8, 0, 3, 0, 0, 3});
    vec_r(m + ".COORDO    .VALE", {0, 0, zmin, 1, 0, zmin, 1, 1, zmin, 0, 1, zmin,
                                   0, 0, zmax, 1, 0, zmax, 1, 1, zmax, 0, 1, zmax});
    vec_i(m + ".COORDO    .DESC", {gd_number("GEOM_R"), 3, 0});
    set_docu(m + ".COORDO    .DESC", "CHGO");
    vec_i(m + ".TYPMAIL", {cell_number("HEXA8"), cell_number("SEG2"), cell_number("TRIA3")});
    coll_i(m + ".CONNEX", {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2}, {1, 2, 3}}, true);
    vec_k24(std::string(K19(name).view()) + "._TCO", {"MAILLAGE_SDVIMBO"});
    // CARA_GEOM table with one line, attached to the mesh.
    ltcrsd(m, "G");
    K19 t;
    ltnotb(m, "CARA_GEOM", t);
    tbcrsd(t, "G");
    K24 paras[6] = {K24("X_MIN"), K24("X_MAX"), K24("Y_MIN"), K24("Y_MAX"), K24("Z_MIN"), K24("Z_MAX")};
    K8 types[6] = {K8("R"), K8("R"), K8("R"), K8("R"), K8("R"), K8("R")};
    tbajpa(t, 6, TextTable::of(paras, 6), TextTable::of(types, 6));
    double vals[6] = {0, 1, 0, 1, zmin, zmax};
    tbajli(t, 6, TextTable::of(paras, 6), {}, {vals, 6}, {}, TextTable{}, 0);
    jedema();
}

void make_map(const std::string& name, const std::string& mesh, std::string_view gd, const std::vector<MapZone>& zones) {
    const std::string n(K19(name).view());
    const Int nz = static_cast<Int>(zones.size());
    detrsd("CARTE", n);
    vec_k8(n + ".NOMA", {mesh});
    std::vector<Int> desc{gd_number(gd), nz, nz};
    for (Int z = 1; z <= nz; ++z) {
        desc.push_back(zones[z - 1].code);
        desc.push_back(zones[z - 1].code == 3 ? z : 9999);
    }
    for (const auto& z : zones) desc.push_back(z.coded);
    jemarq();
    JvSpan<Int> d;
    wkvect(n + ".DESC", "G V I", static_cast<Int>(desc.size()), d);
    for (Int i = 1; i <= d.size(); ++i) d(i) = desc[static_cast<std::size_t>(i - 1)];
    set_docu(n + ".DESC", "CART");
    Int ncmpmx = 0;
    jelira(jexnom("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    const bool text = gd == "COMPOR";
    Int a = 0;
    wkvect(n + ".VALE", text ? "G V K16" : "G V R", ncmpmx * nz, a);
    JvSpan<K24> noli;
    wkvect(n + ".NOLI", "G V K24", nz, noli);
    std::vector<std::vector<Int>> lima;
    for (Int z = 1; z <= nz; ++z) {
        const MapZone& zone = zones[z - 1];
        const Int first = a + (z - 1) * ncmpmx;
        for (std::size_t i = 0; i < zone.texts.size(); ++i) fassign(zk16(first + static_cast<Int>(i)), zone.texts[i]);
        for (std::size_t i = 0; i < zone.reals.size(); ++i) zr(first + static_cast<Int>(i)) = zone.reals[i];
        if (zone.code < 0) fassign(noli(z), "MOR.MODELE");
        lima.push_back(zone.cells.empty() ? std::vector<Int>{0} : zone.cells);
    }
    jedema();
    coll_i(n + ".LIMA", lima, true);
}

void make_model(const std::string& name, const std::string& mesh, std::initializer_list<std::string_view> tes) {
    ensure_catalogue();
    jemarq();
    const std::string l(K19(std::string(K8(name).view()) + ".MODELE").view());
    vec_k8(l + ".LGRF", {mesh, "", "", ""});
    set_docu(l + ".LGRF", "MECA");
    vec_i(l + ".NBNO", {0});
    std::vector<std::vector<Int>> groups;
    Int cell = 1;
    for (std::string_view te : tes) groups.push_back({cell++, te_number(te)});
    if (tes.size() > 0) coll_i(l + ".LIEL", groups, true);
    jedema();
}

void make_nume_equa(const std::string& name, const std::string& mesh, std::initializer_list<Int> delg,
                    const std::string& model) {
    jemarq();
    const std::string q(K19(name).view());
    const Int n = static_cast<Int>(delg.size());
    vec_i(q + ".NEQU", {n});
    vec_i(q + ".DELG", delg);
    vec_k24(q + ".REFN", {mesh, "DEPL_R", model, "", ""});
    JvSpan<Int> nueq, deeq;
    wkvect(q + ".NUEQ", "G V I", std::max<Int>(n, 1), nueq);
    wkvect(q + ".DEEQ", "G V I", 2 * std::max<Int>(n, 1), deeq);
    vec_i(q + ".PRNO", {0});
    repertory(q + ".LILI", 24, {"&MAILLA"});
    jedema();
}

void make_cham_no(const std::string& name, const std::string& nume, std::initializer_list<double> vals) {
    jemarq();
    const std::string c(K19(name).view());
    vec_k24(c + ".REFE", {"", nume});
    set_docu(c + ".REFE", "CHNO");
    vec_r(c + ".VALE", vals);
    jedema();
}

void make_cham_elem(const std::string& name, const std::string& ligrel, std::initializer_list<double> vals,
                    std::string_view state) {
    jemarq();
    const std::string c(K19(name).view());
    vec_i(c + ".CELD", {gd_number("DEPL_R"), 1, 0, 0});
    set_docu(c + ".CELD", "CHML");
    vec_k24(c + ".CELK", {ligrel, "RIGI_MECA", "ELGA", "", "", "PCONTRR", state});
    vec_r(c + ".CELV", vals);
    jedema();
}

void make_nume_ddl(const std::string& name, const std::string& mesh, std::initializer_list<Int> delg) {
    make_nume_equa(std::string(FixedText<14>(name).view()) + ".NUME", mesh, delg);
}

void make_matrix(const std::string& name, const std::string& nume_ddl, const std::string& mesh, std::string_view sym,
                 std::string_view state) {
    jemarq();
    const std::string m(K19(name).view());
    JvSpan<K24> refa;
    wkvect(m + ".REFA", "G V K24", 20, refa);
    refa(1) = K24(mesh);
    refa(2) = K24(nume_ddl);
    refa(4) = K24("RIGI_MECA");
    refa(9) = K24(sym);
    refa(11) = K24(state);
    coll_i(m + ".VALM", {{1, 2, 3}});
    jedema();
}

Ans ask(std::string_view q, std::string_view name, std::string_view type) {
    Ans a;
    K80 k;
    dismoi(q, name, type, {.repi = &a.i, .repk = k, .arret = "C", .ier = &a.ier});
    a.k = k.str();
    return a;
}

}  // namespace dst
