// Names the kernel gives in MED files, and the questions asked of a file:
// meshes, fields with their components, values at a step, steps of a field.
#include "../sys/sys_support.h"
// (Python.h first)
#include <med.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "echange/med_layer.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "prepost/med_queries.h"
#include "supervis/logging.h"

using vb_med_module::vb_med_open;

namespace {

std::string k16s(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += std::string(K16(n).view());
    return s;
}

void clear_log() { registered_message_log().attr("clear")(); }

std::vector<std::string> med_keys() {
    std::vector<std::string> out;
    for (const LoggedMessage& m : logged_messages())
        if (m.key.rfind("MED_", 0) == 0) out.push_back(m.kind + " " + m.key);
    return out;
}

void ok(Int rc) { ASSERT_EQ(rc, 0); }

void add_mesh(Int fid, const char* name, Int dim) {
    Int rc = 0;
    vb_mmhcre(fid, name, dim, MED_UNSTRUCTURED_MESH, " ", " ", MED_CARTESIAN, k16s({"X", "Y", "Z"}),
              k16s({"", "", ""}), rc);
    ok(rc);
}

// Values of a field of ncomp components on n entities at a step.
void add_values(Int fid, const char* field, Int enttype, Int geotype, Int n, Int ncomp, Int numdt, Int numit,
                double time) {
    std::vector<double> v(n * ncomp, 1.5);
    Int rc = 0;
    vb_mfdrpw(fid, field, {v.data(), n * ncomp}, MED_FULL_INTERLACE, n, "", MED_ALL_CONSTITUENT, "",
              MED_COMPACT_STMODE, enttype, geotype, numdt, time, numit, rc);
    ok(rc);
}

// The file of the field tests: meshes MA (2D) and VOL (3D); the field
// RESU____DEPL (DX, DY) on 5 nodes at steps (1, 1) t 0.5 and (2, 2) t 1.5;
// CH_MIXTE (TEMP) on nodes at both steps and on quadrangles at step 1 only;
// CH_DECALE (TEMP) at the step (1, 2); SANS_PAS (TEMP) without step;
// ENTIER, a field of integers.
void write_field_file(const std::string& name) {
    std::filesystem::remove(name);
    Int fid = 0, rc = 0;
    vb_med_open(fid, name, med_acc_creat, rc);
    ok(rc);
    add_mesh(fid, "MA", 2);
    add_mesh(fid, "VOL", 3);
    vb_mfdcre(fid, "RESU____DEPL", "MA", MED_FLOAT64, k16s({"DX", "DY"}), k16s({"", ""}), 2, rc);
    ok(rc);
    add_values(fid, "RESU____DEPL", MED_NODE, MED_NONE, 5, 2, 1, 1, 0.5);
    add_values(fid, "RESU____DEPL", MED_NODE, MED_NONE, 5, 2, 2, 2, 1.5);
    vb_mfdcre(fid, "CH_MIXTE", "MA", MED_FLOAT64, k16s({"TEMP"}), k16s({""}), 1, rc);
    add_values(fid, "CH_MIXTE", MED_NODE, MED_NONE, 5, 1, 1, 1, 0.5);
    add_values(fid, "CH_MIXTE", MED_NODE, MED_NONE, 5, 1, 2, 2, 1.5);
    add_values(fid, "CH_MIXTE", MED_CELL, MED_QUAD4, 1, 1, 1, 1, 0.5);
    vb_mfdcre(fid, "CH_DECALE", "MA", MED_FLOAT64, k16s({"TEMP"}), k16s({""}), 1, rc);
    add_values(fid, "CH_DECALE", MED_NODE, MED_NONE, 5, 1, 1, 2, 0.0);
    vb_mfdcre(fid, "SANS_PAS", "MA", MED_FLOAT64, k16s({"TEMP"}), k16s({""}), 1, rc);
    add_values(fid, "SANS_PAS", MED_NODE, MED_NONE, 5, 1, -1, -1, 0.0);
    vb_mfdcre(fid, "ENTIER", "MA", MED_INT32, k16s({"N"}), k16s({""}), 1, rc);
    ok(rc);
    vb_mficlo(fid, rc);
    ok(rc);
}

std::vector<std::string> k16_vector(std::string_view name) {
    JvSpan<K16> v;
    jeveuo(name, "L", v);
    std::vector<std::string> out;
    for (Int i = 1; i <= v.size(); ++i) out.push_back(v(i).str());
    return out;
}

void make_k16_vector(std::string_view name, const std::vector<std::string>& values) {
    JvSpan<K16> v;
    wkvect(name, "V V K16", static_cast<Int>(values.size()), v);
    for (Int i = 1; i <= v.size(); ++i) v(i) = std::string_view(values[i - 1]);
}

}  // namespace

class MedQueries : public ::testing::Test {
protected:
    void SetUp() override {
        clear_log();
        use_exception_mode();
    }
    void TearDown() override { jedetc("V", "&&", 1); }
};

TEST_F(MedQueries, MeshAndFieldNames) {
    struct Field {
        Int inresult;
        const char *result, *symbol, *name;
    };
    for (const Field& f : {Field{0, "RESU", "DEPL", "RESU"}, Field{1, "RESU", "DEPL", "RESU____DEPL"},
                           Field{1, "R", "DEPL", "R_______DEPL"}, Field{1, "RESULTAT", "VARI_ELGA", "RESULTATVARI_ELGA"},
                           Field{1, "EVOLNOLI", "SIEF_ELGA", "EVOLNOLISIEF_ELGA"}}) {
        FixedText<64> name("garbage");
        Int len = 0, rc = 9;
        mdnoch(name, len, f.inresult, K8(f.result).view(), K16(f.symbol).view(), rc);
        EXPECT_EQ(name.view(), FixedText<64>(f.name).view()) << f.name;
        EXPECT_EQ(len, static_cast<Int>(std::string(f.name).size()));
        EXPECT_EQ(rc, 0);
    }
    FixedText<64> name("garbage");
    Int len = 0, rc = 9;
    mdnoma(name, len, "MA      ", rc);
    EXPECT_EQ(name.view(), FixedText<64>("MA").view());
    EXPECT_EQ(len, 2);
    EXPECT_EQ(rc, 0);
    EXPECT_KERNEL_ASSERT(mdnoma(name, len, "        ", rc), "lnomam.ge.1");
    EXPECT_KERNEL_ASSERT(mdnoch(name, len, 1, "RESU", "                ", rc), "lnosym.ge.1");
    EXPECT_KERNEL_ASSERT(mdnoch(name, len, 0, "RESULTAT9", "DEPL", rc), "lnochm.ge.1");
}

TEST_F(MedQueries, FamilyNames) {
    const std::string g40a(40, 'A'), g40b(40, 'B'), g31(31, 'C'), g32(32, 'D');
    struct Family {
        Int number;
        std::vector<std::string> groups;
        std::string name;
    };
    const std::vector<Family> cases = {
        {5, {"G1", "TOP"}, "G1_TOP"},
        {-3, {}, "FAMILLE_-3"},
        {12, {g40a, g40b}, "FAMILLE_12"},                 // 81 characters joined
        {7, {g31, g32}, g31 + "_" + g32},                 // exactly 64
        {-8, {g32, g32}, "FAMILLE_-8"},                   // 65
        {4, {"SEUL"}, "SEUL"},
    };
    std::vector<K16> names(3);
    for (const Family& f : cases) {
        std::string groups;
        for (const std::string& g : f.groups) groups += std::string(K80(g).view());
        FixedText<64> fam("garbage");
        mdnofa(f.number, groups, static_cast<Int>(f.groups.size()), 1, TextTable::of(names.data(), 3), fam);
        EXPECT_EQ(fam.view(), FixedText<64>(f.name).view()) << f.name;
        // Element rank + 1 of the names, cut to its width.
        EXPECT_EQ(names[1].view(), K16(f.name).view());
        EXPECT_EQ(names[0].view(), K16().view());
    }
}

TEST_F(MedQueries, MeshesOfAFile) {
    write_field_file("queries.med");
    clear_log();
    struct Asked {
        const char* mesh;
        Int exists, dim;
    };
    for (const Asked& a : {Asked{"MA", 1, 2}, Asked{"VOL", 1, 3}, Asked{"M", 0, -1}, Asked{"MAX", 0, -1}}) {
        Int fid = 0, exists = 9, dim = -1, rc = 9;
        mdexma("queries.med", fid, FixedText<64>(a.mesh).view(), 0, exists, dim, rc);
        EXPECT_EQ(exists, a.exists) << a.mesh;
        EXPECT_EQ(dim, a.dim) << a.mesh;
        EXPECT_EQ(fid, 0);
        EXPECT_EQ(rc, 0);
    }
    EXPECT_TRUE(med_keys().empty());
    // Not found, listed: the file, each mesh, the mesh asked.
    Int fid = 0, exists = 9, dim = 0, rc = 0;
    mdexma("queries.med", fid, "NOPE", 1, exists, dim, rc);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(med_keys(), (std::vector<std::string>{"A+ MED_88", "A+ MED_85", "A+ MED_85", "A MED_80"}));
    const auto msgs = logged_messages();
    ASSERT_GE(msgs.size(), 4u);
    EXPECT_EQ(msgs[0].texts, (std::vector<std::string>{"queries.med"}));
    EXPECT_EQ(msgs[0].ints, (std::vector<Int>{2}));
    EXPECT_EQ(msgs[2].texts, (std::vector<std::string>{"VOL"}));
    EXPECT_EQ(msgs[3].texts, (std::vector<std::string>{"NOPE"}));
    // A missing file is no error.
    clear_log();
    mdexma("missing.med", fid, "MA", 1, exists, dim, rc);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(med_keys().empty());
    // The first mesh, on an open file that stays open.
    vb_mfiope(fid, "queries.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    const Int open_fid = fid;
    FixedText<64> first("garbage");
    mdexpm("queries.med", fid, first, exists, dim, rc);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(first, "MA");
    EXPECT_EQ(dim, 2);
    EXPECT_EQ(fid, open_fid);
    Int n = 0;
    vb_mmhnmh(fid, n, rc);
    EXPECT_EQ(rc, 0);  // still open
    vb_mficlo(fid, rc);
    // A file without mesh.
    Int f2 = 0;
    vb_med_open(f2, "empty.med", med_acc_creat, rc);
    vb_mficlo(f2, rc);
    fid = 0;
    exists = 9;
    mdexpm("empty.med", fid, first, exists, dim, rc);
    EXPECT_EQ(exists, 0);
}

// Status of a step (mdexch): field, components asked, step, entity type,
// expected count.
TEST_F(MedQueries, FieldStatusOfAStep) {
    write_field_file("fields.med");
    struct Case {
        const char* field;
        std::vector<std::string> comps;
        Int numdt, enttype, expected, status, nvalues;
    };
    const std::vector<Case> cases = {
        {"RESU____TEMP", {"DX"}, 1, MED_NODE, 5, 0, 0},
        {"RESU____DEPL", {"DX", "DZ"}, 1, MED_NODE, 5, 1, 0},
        {"RESU____DEPL", {"DX", "DY", "DZ"}, 1, MED_NODE, 5, 1, 0},
        {"RESU____DEPL", {"DY"}, 3, MED_NODE, 5, 2, 0},
        {"RESU____DEPL", {"DY", "DX"}, 1, MED_CELL, 5, 2, 0},
        {"RESU____DEPL", {"DX"}, 2, MED_NODE, 5, 3, 5},
        {"RESU____DEPL", {}, 1, MED_NODE, 10, 4, 5},
        {"RESU____DEP", {"DX"}, 1, MED_NODE, 5, 0, 0},
    };
    for (const Case& c : cases) {
        make_k16_vector("&&TEST.ASKED", c.comps.empty() ? std::vector<std::string>{"X"} : c.comps);
        Int fid = 0, status = -1, ncf = 0, nval = -1, nprof = -1, rc = 9;
        mdexch("fields.med", fid, c.field, c.numdt, c.numdt, static_cast<Int>(c.comps.size()), "&&TEST.ASKED",
               c.expected, c.enttype, c.enttype == MED_NODE ? MED_NONE : MED_QUAD4, status, ncf, "&&TEST.FOUND", nval,
               nprof, rc);
        EXPECT_EQ(status, c.status) << c.field << " " << c.comps.size() << " " << c.numdt;
        EXPECT_EQ(nval, c.nvalues) << c.field << " " << c.numdt;
        EXPECT_EQ(fid, 0);
        if (c.status > 0) {
            EXPECT_EQ(ncf, 2);
            EXPECT_EQ(k16_vector("&&TEST.FOUND"), (std::vector<std::string>{"DX", "DY"}));
            EXPECT_EQ(nprof, c.status >= 3 ? 1 : 0);
        } else {
            EXPECT_EQ(ncf, -1);
        }
        jedetr("&&TEST.ASKED");
        Int e = 0;
        jeexin("&&TEST.FOUND", e);
        if (e) jedetr("&&TEST.FOUND");
    }
    // A field added to the file afterwards is found: the field list is
    // read again when the number of fields changed.
    Int fid = 0, rc = 0, status = 0, ncf = 0;
    vb_mfiope(fid, "fields.med", med_acc_rdwr, rc);
    vb_mfdcre(fid, "NOUVEAU", "MA", MED_FLOAT64, k16s({"PRES"}), k16s({""}), 1, rc);
    ASSERT_EQ(rc, 0);
    vb_mficlo(fid, rc);
    fid = 0;
    make_k16_vector("&&TEST.ASKED", {"PRES"});
    mdexcc("fields.med", fid, "NOUVEAU", 1, "&&TEST.ASKED", status, ncf, "&&TEST.FOUND", rc);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ncf, 1);
    // A field asked whose values are not reals, when the field list is read.
    jedetc("V", "&&MDEXCC", 1);
    clear_log();
    const FatalSeen seen = run_expecting_fatal(
        [&] { mdexcc("fields.med", fid, "ENTIER", 1, "&&TEST.ASKED", status, ncf, "&&TEST.FOUND2", rc); });
    // One fatal message made of the two (it carries the first key).
    EXPECT_EQ(seen.key, "MED_84");
    EXPECT_EQ(med_keys(), (std::vector<std::string>{"A+ MED_84", "F MED_75"}));
    const auto msgs = logged_messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs[0].key, "MED_84");
    EXPECT_EQ(msgs[0].ints, (std::vector<Int>{MED_INT32}));
}

TEST_F(MedQueries, StepsOfAField) {
    write_field_file("steps.med");
    Int fid = 0, nsteps = -1, rc = 9;
    mdchin("steps.med", fid, "RESU____DEPL", MED_NODE, MED_NONE, "&&TEST.STEPS", nsteps, rc);
    EXPECT_EQ(nsteps, 2);
    EXPECT_EQ(fid, 0);
    JvSpan<Int> nume;
    JvSpan<double> inst;
    jeveuo(std::string(K19("&&TEST.STEPS").view()) + ".NUME", "L", nume);
    jeveuo(std::string(K19("&&TEST.STEPS").view()) + ".INST", "L", inst);
    EXPECT_EQ(std::vector<Int>(nume.begin(), nume.end()), (std::vector<Int>{1, 1, 2, 2}));
    EXPECT_EQ(std::vector<double>(inst.begin(), inst.end()), (std::vector<double>{0.5, 1.5}));
    // No step with values on cells: nothing created.
    mdchin("steps.med", fid, "RESU____DEPL", MED_CELL, MED_QUAD4, "&&TEST.CELLS", nsteps, rc);
    EXPECT_EQ(nsteps, 0);
    Int e = 1;
    jeexin(std::string(K19("&&TEST.CELLS").view()) + ".NUME", e);
    EXPECT_EQ(e, 0);
    // Failures: a missing field, unequal numbers, values on part of the steps.
    EXPECT_FATAL_KEY(mdchin("steps.med", fid, "ABSENT", MED_NODE, MED_NONE, "&&TEST.A", nsteps, rc), "MED_43");
    EXPECT_FATAL_KEY(mdchin("steps.med", fid, "CH_DECALE", MED_NODE, MED_NONE, "&&TEST.B", nsteps, rc), "MED_12");
    EXPECT_KERNEL_ASSERT(mdchin("steps.med", fid, "CH_MIXTE", MED_CELL, MED_QUAD4, "&&TEST.C", nsteps, rc),
                         "nbtv.eq.0");
    // The same field on nodes has values at every step.
    fid = 0;
    mdchin("steps.med", fid, "CH_MIXTE", MED_NODE, MED_NONE, "&&TEST.D", nsteps, rc);
    EXPECT_EQ(nsteps, 2);
    // A file that cannot be opened.
    fid = 0;
    const FatalSeen seen = run_expecting_fatal(
        [&] { mdchin("missing.med", fid, "RESU____DEPL", MED_NODE, MED_NONE, "&&TEST.E", nsteps, rc); });
    EXPECT_EQ(seen.key, "DVP_97");
    EXPECT_NE(seen.printed.find("mfiope"), std::string::npos);
}

// At information level 2 the steps found are listed.
TEST_F(MedQueries, StepsListedAtLevelTwo) {
    write_field_file("listed.med");
    struct Case {
        const char* field;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"RESU____DEPL",
         {"LE CHAMP MED RESU____DEPL CONTIENT      2 TABLEAUX SUR LES NOEUDS :", "  . PAS DE TEMPS NUMERO     2",
          "  . INSTANT :    1.5000E+00", "  . NUMERO D'ORDRE :     2"}},
        {"SANS_PAS",
         {"LE CHAMP MED SANS_PAS CONTIENT      1 TABLEAUX SUR LES NOEUDS :", "  . AUCUNE INDICATION DE PAS DE TEMPS",
          "  . AUCUNE INDICATION DE NUMERO D'ORDRE"}},
    };
    for (const Case& c : cases) {
        Int fid = 0, nsteps = 0, rc = 0;
        infmaj_ext(2);
        testing::internal::CaptureStdout();
        mdchin("listed.med", fid, c.field, MED_NODE, MED_NONE, std::string("&&TEST.") + c.field, nsteps, rc);
        const std::string out = testing::internal::GetCapturedStdout();
        infmaj_ext(1);
        for (const std::string& line : c.lines) EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << out;
    }
    // The same at level 1 prints nothing.
    Int fid = 0, nsteps = 0, rc = 0;
    testing::internal::CaptureStdout();
    mdchin("listed.med", fid, "RESU____DEPL", MED_NODE, MED_NONE, "&&TEST.QUIET", nsteps, rc);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(nsteps, 2);
}
