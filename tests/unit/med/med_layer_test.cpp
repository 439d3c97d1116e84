// The MED layer against the real library: files written through the
// wrappers and read back (through the wrappers, and through the library
// itself for what the kernel only writes), the version of new files, and
// the library's failures as return codes.
#include "../sys/sys_support.h"
// (Python.h first)
#include <hdf5.h>
#include <med.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "echange/med_layer.h"
#include "message_history.h"

using namespace vb_med_module;
using vbtest::CurrentCommand;
using vbtest::py_exec;

namespace {

// Texts of 16 characters laid end to end.
std::string k16s(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) s += std::string(K16(n).view());
    return s;
}

std::vector<LoggedMessage> med_messages() {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : logged_messages())
        if (m.key.rfind("MED_", 0) == 0) out.push_back(m);
    return out;
}

void clear_log() { registered_message_log().attr("clear")(); }

// The version of a file as the library reads it: major and minor (the
// library writes the release it implements).
std::vector<Int> file_version(const std::string& name) {
    Int fid = 0, rc = 0, a = 0, b = 0, c = 0;
    vb_mfiope(fid, name, med_acc_rdonly, rc);
    EXPECT_EQ(rc, 0);
    vb_mfinvr(fid, a, b, c, rc);
    EXPECT_EQ(rc, 0);
    vb_mficlo(fid, rc);
    return {a, b};
}

// A 2D mesh of 5 nodes, one quadrangle and one triangle, with families,
// written through the wrappers into a new file.
constexpr double kCoords[] = {0, 0, 1, 0, 1, 1, 0, 1, 2, 0.5};
const std::vector<Int> kQuad = {1, 2, 3, 4};
const std::vector<Int> kTria = {2, 5, 3};

void write_mesh(Int fid) {
    Int rc = -9;
    vb_mmhcre(fid, "MA", 2, MED_UNSTRUCTURED_MESH, "small mesh", " ", MED_CARTESIAN, k16s({"X", "Y"}),
              k16s({"m", "m"}), rc);
    ASSERT_EQ(rc, 0);
    vb_mmhcow(fid, "MA", {kCoords, 10}, MED_FULL_INTERLACE, 5, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhcyw(fid, "MA", {kQuad.data(), 4}, 4, MED_FULL_INTERLACE, 1, MED_CELL, MED_QUAD4, MED_NODAL, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhcyw(fid, "MA", {kTria.data(), 3}, 3, MED_FULL_INTERLACE, 1, MED_CELL, MED_TRIA3, MED_NODAL, rc);
    ASSERT_EQ(rc, 0);
    const std::vector<Int> numbers = {11, 12, 13, 14, 15}, fams = {0, 0, 0, 0, 3}, cellfam = {-2};
    vb_mmhenw(fid, "MA", {numbers.data(), 5}, 5, MED_NODE, MED_NONE, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhfnw(fid, "MA", {fams.data(), 5}, 5, MED_NODE, MED_NONE, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhfnw(fid, "MA", {cellfam.data(), 1}, 1, MED_CELL, MED_QUAD4, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhgnw(fid, "MA", MED_NODE, MED_NONE, {numbers.data(), 5}, 5, rc);
    ASSERT_EQ(rc, 0);
    vb_mfacre(fid, "MA", "FAMILLE_ZERO", 0, 0, "", rc);
    ASSERT_EQ(rc, 0);
    const std::string groups = std::string(K80("G1").view()) + std::string(K80("TOP").view());
    vb_mfacre(fid, "MA", "G1_TOP", -2, 2, groups, rc);
    ASSERT_EQ(rc, 0);
    vb_mfacre(fid, "MA", "PT", 3, 1, K80("PT").view(), rc);
    ASSERT_EQ(rc, 0);
}

}  // namespace

class MedLayer : public ::testing::Test {
protected:
    void SetUp() override { clear_log(); }
};

TEST_F(MedLayer, MeshWrittenAndReadBack) {
    Int fid = 0, rc = -9;
    vb_med_open(fid, K80("mesh.med").view(), med_acc_creat, rc);
    ASSERT_EQ(rc, 0);
    vb_mficow(fid, "written by the kernel", rc);
    EXPECT_EQ(rc, 0);
    write_mesh(fid);
    vb_mficlo(fid, rc);
    ASSERT_EQ(rc, 0);
    // Without VERSION_MED in the command, version 4.0.0, reported.
    EXPECT_EQ(file_version("mesh.med"), (std::vector<Int>{4, 0}));
    const auto msgs = med_messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].kind, "I");
    EXPECT_EQ(msgs[0].key, "MED_8");
    EXPECT_EQ(msgs[0].ints, (std::vector<Int>{4, 0, 0}));

    Int hdf = -1, medok = -1;
    vb_mficom("mesh.med", hdf, medok, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(hdf, 1);
    EXPECT_EQ(medok, 1);

    vb_mfiope(fid, "mesh.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    Int n = 0, dim = 0, type = -1;
    vb_mmhnmh(fid, n, rc);
    EXPECT_EQ(n, 1);
    FixedText<64> name;
    FixedText<200> desc;
    vb_mmhmii(fid, 1, name, dim, type, desc, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(name.view(), FixedText<64>("MA").view());
    EXPECT_EQ(desc, "small mesh");
    EXPECT_EQ(dim, 2);
    EXPECT_EQ(type, MED_UNSTRUCTURED_MESH);
    struct Count {
        Int datatype, enttype, geotype, expected;
    };
    for (const Count& c : {Count{MED_COORDINATE, MED_NODE, MED_NONE, 5}, Count{MED_CONNECTIVITY, MED_CELL, MED_QUAD4, 1},
                           Count{MED_CONNECTIVITY, MED_CELL, MED_TRIA3, 1},
                           Count{MED_CONNECTIVITY, MED_CELL, MED_HEXA8, 0}}) {
        vb_mmhnme(fid, "MA", c.datatype, c.enttype, c.geotype, MED_NODAL, n, rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(n, c.expected) << c.geotype;
    }
    // What only the writers use, read with the library itself.
    const med_idt id = fid;
    std::vector<med_int> conn(4), nums(5), fams(5), glob(5);
    EXPECT_GE(MEDmeshElementConnectivityRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_CELL, MED_QUAD4, MED_NODAL,
                                           MED_FULL_INTERLACE, conn.data()), 0);
    EXPECT_EQ(conn, (std::vector<med_int>{1, 2, 3, 4}));
    MEDmeshEntityNumberRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, nums.data());
    EXPECT_EQ(nums, (std::vector<med_int>{11, 12, 13, 14, 15}));
    MEDmeshEntityFamilyNumberRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, fams.data());
    EXPECT_EQ(fams, (std::vector<med_int>{0, 0, 0, 0, 3}));
    MEDmeshGlobalNumberRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, glob.data());
    EXPECT_EQ(glob, nums);
    std::vector<double> xy(10);
    MEDmeshNodeCoordinateRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_FULL_INTERLACE, xy.data());
    EXPECT_EQ(xy, std::vector<double>(kCoords, kCoords + 10));
    ASSERT_EQ(MEDnFamily(id, "MA"), 3);
    for (int f = 1; f <= 3; ++f) {
        std::vector<char> fname(MED_NAME_SIZE + 1), gnames(2 * MED_LNAME_SIZE + 1);
        med_int number = 0;
        MEDfamilyInfo(id, "MA", f, fname.data(), &number, gnames.data());
        if (number == -2) {
            EXPECT_STREQ(fname.data(), "G1_TOP");
            EXPECT_EQ(MEDnFamilyGroup(id, "MA", f), 2);
            EXPECT_EQ(std::string(gnames.data()).substr(0, 83), std::string(K80("G1").view()) + "TOP");
        }
    }
    std::vector<char> comment(MED_COMMENT_SIZE + 1);
    MEDfileCommentRd(id, comment.data());
    EXPECT_STREQ(comment.data(), "written by the kernel");
    vb_mficlo(fid, rc);
    EXPECT_EQ(rc, 0);

    // Debian's dump tool reads the file too.
    if (std::filesystem::exists("/usr/bin/mdump")) {
        const int status = std::system("/usr/bin/mdump mesh.med NODALE FULL_INTERLACE 1 > mdump.out 2>&1");
        EXPECT_EQ(status, 0);
        std::ifstream in("mdump.out");
        const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(out.find("G1_TOP"), std::string::npos) << out;
    }
}

TEST_F(MedLayer, FieldProfileLocalizationAndParameterRoundTrip) {
    Int fid = 0, rc = -9;
    vb_med_open(fid, "field.med", med_acc_creat, rc);
    ASSERT_EQ(rc, 0);
    write_mesh(fid);
    // A field of two components on the nodes, steps (1, 1) at 0.5 and
    // (2, 2) at 1.5, the second with a profile of nodes 2 and 5.
    vb_mfdcre(fid, "RESU____DEPL", "MA", MED_FLOAT64, k16s({"DX", "DY"}), k16s({"m", "mm"}), 2, rc);
    ASSERT_EQ(rc, 0);
    const std::vector<double> v1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, v2 = {-1, -2, -5, -6};
    vb_mfdrpw(fid, "RESU____DEPL", {v1.data(), 10}, MED_FULL_INTERLACE, 5, "", MED_ALL_CONSTITUENT, "",
              MED_COMPACT_STMODE, MED_NODE, MED_NONE, 1, 0.5, 1, rc);
    ASSERT_EQ(rc, 0);
    const std::vector<Int> pfl = {2, 5};
    vb_mpfprw(fid, {pfl.data(), 2}, 2, "PFL_2", rc);
    ASSERT_EQ(rc, 0);
    vb_mfdrpw(fid, "RESU____DEPL", {v2.data(), 4}, MED_FULL_INTERLACE, 2, "", MED_ALL_CONSTITUENT, "PFL_2",
              MED_COMPACT_STMODE, MED_NODE, MED_NONE, 2, 1.5, 2, rc);
    ASSERT_EQ(rc, 0);
    // A Gauss localisation of 2 points on the segment.
    const std::vector<double> ref = {-1, 1}, pts = {-0.5, 0.5}, w = {1, 1};
    vb_mlclow(fid, MED_SEG2, {ref.data(), 2}, MED_FULL_INTERLACE, 2, {pts.data(), 2}, {w.data(), 2}, "LOC_SE2", 1,
              " ", rc);
    ASSERT_EQ(rc, 0);
    vb_mprcre(fid, "FREQ", MED_FLOAT64, "a parameter", "s", rc);
    ASSERT_EQ(rc, 0);
    vb_mprrvw(fid, "FREQ", 3, 3, 0.25, 42.0, rc);
    ASSERT_EQ(rc, 0);
    vb_mficlo(fid, rc);
    ASSERT_EQ(rc, 0);

    vb_med_open(fid, "field.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    Int n = 0, ncomp = 0, type = 0, nsteps = 0;
    vb_mfdnfd(fid, n, rc);
    EXPECT_EQ(n, 1);
    vb_mfdnfc(fid, 1, ncomp, rc);
    EXPECT_EQ(ncomp, 2);
    vb_mfdncn(fid, "RESU____DEPL", ncomp, rc);
    EXPECT_EQ(ncomp, 2);
    FixedText<64> fname, mesh;
    std::string names(32, '?'), units(32, '?');
    vb_mfdfdi(fid, 1, fname, type, names, units, nsteps, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(fname, "RESU____DEPL");
    EXPECT_EQ(type, MED_FLOAT64);
    EXPECT_EQ(names, k16s({"DX", "DY"}));
    EXPECT_EQ(units, k16s({"m", "mm"}));
    EXPECT_EQ(nsteps, 2);
    names.assign(32, '?');
    vb_mfdfin(fid, "RESU____DEPL", mesh, nsteps, names, units, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(mesh, "MA");
    EXPECT_EQ(nsteps, 2);
    EXPECT_EQ(names, k16s({"DX", "DY"}));
    // Steps by index, profiles and values of each step.
    struct Step {
        Int numdt, numit;
        double time;
        const char* profile;
        Int nvalues;
        std::vector<double> values;
    };
    const std::vector<Step> steps = {{1, 1, 0.5, "", 5, v1}, {2, 2, 1.5, "PFL_2", 2, v2}};
    for (Int i = 1; i <= 2; ++i) {
        const Step& s = steps[i - 1];
        Int dt = 0, it = 0, np = 0, psize = 0, nip = 0, nval = 0;
        double time = 0;
        vb_mfdcsi(fid, "RESU____DEPL", i, dt, it, time, rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(dt, s.numdt);
        EXPECT_EQ(it, s.numit);
        EXPECT_EQ(time, s.time);
        FixedText<64> dpfl, dloc, p, l;
        vb_mfdonp(fid, "RESU____DEPL", dt, it, MED_NODE, MED_NONE, 1, "MA", dpfl, dloc, np, rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(np, 1);
        vb_mfdonv(fid, "RESU____DEPL", MED_NODE, MED_NONE, "MA", dt, it, 1, p, MED_COMPACT_STMODE, psize, l, nip, nval,
                  rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(p, s.profile);
        EXPECT_EQ(nval, s.nvalues);
        EXPECT_EQ(nip, 1);
        std::vector<double> got(2 * nval);
        vb_mfdrpr(fid, "RESU____DEPL", {got.data(), 2 * nval}, MED_FULL_INTERLACE, MED_ALL_CONSTITUENT, p,
                  MED_COMPACT_STMODE, MED_NODE, MED_NONE, dt, it, rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(got, s.values);
    }
    // A step, a field or an entity type without values: -1 and no profile.
    struct Absent {
        const char* field;
        Int numdt, numit, enttype;
    };
    for (const Absent& a : {Absent{"RESU____DEPL", 3, 3, MED_NODE}, Absent{"RESU____TEMP", 1, 1, MED_NODE}}) {
        Int np = 7;
        FixedText<64> dpfl, dloc;
        vb_mfdonp(fid, a.field, a.numdt, a.numit, a.enttype, MED_NONE, 1, "MA", dpfl, dloc, np, rc);
        EXPECT_EQ(rc, -1) << a.field << a.numdt;
        EXPECT_EQ(np, 0);
    }
    nsteps = 7;
    vb_mfdfin(fid, "RESU____TEMP", mesh, nsteps, names, units, rc);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(nsteps, 0);
    // The profile.
    Int size = 0;
    vb_mpfnpf(fid, n, rc);
    EXPECT_EQ(n, 1);
    FixedText<64> pname;
    vb_mpfpfi(fid, 1, pname, size, rc);
    EXPECT_EQ(pname, "PFL_2");
    EXPECT_EQ(size, 2);
    vb_mpfpsn(fid, "PFL_2", size, rc);
    EXPECT_EQ(size, 2);
    std::vector<Int> back(2, 0);
    vb_mpfprr(fid, {back.data(), 2}, 2, "PFL_2", rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(back, pfl);
    // The localisation.
    Int geotype = 0, npts = 0, sdim = 0;
    FixedText<64> lname, section;
    vb_mlcnlc(fid, n, rc);
    EXPECT_EQ(n, 1);
    vb_mlclci(fid, 1, lname, geotype, npts, sdim, section, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(lname, "LOC_SE2");
    EXPECT_EQ(geotype, MED_SEG2);
    EXPECT_EQ(npts, 2);
    EXPECT_EQ(sdim, 1);
    std::vector<double> r(2), p(2), ww(2);
    vb_mlclor(fid, {r.data(), 2}, {p.data(), 2}, {ww.data(), 2}, MED_FULL_INTERLACE, lname, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(r, ref);
    EXPECT_EQ(p, pts);
    EXPECT_EQ(ww, w);
    // The parameter.
    double value = 0;
    EXPECT_GE(MEDparameterValueRd(fid, "FREQ", 3, 3, reinterpret_cast<unsigned char*>(&value)), 0);
    EXPECT_EQ(value, 42.0);
    vb_mficlo(fid, rc);
    EXPECT_EQ(rc, 0);
}

TEST_F(MedLayer, StructuralElementsAndJoints) {
    Int fid = 0, rc = -9;
    vb_med_open(fid, "struct.med", med_acc_creat, rc);
    ASSERT_EQ(rc, 0);
    write_mesh(fid);
    vb_msmcre(fid, "SUPPORT", 2, "support of the model", MED_CARTESIAN, k16s({"X", "Y"}), k16s({"m", "m"}), rc);
    ASSERT_EQ(rc, 0);
    const std::vector<double> xy = {0, 0};
    vb_mmhcow(fid, "SUPPORT", {xy.data(), 2}, MED_FULL_INTERLACE, 1, rc);
    ASSERT_EQ(rc, 0);
    Int mgeo = 0;
    vb_msecre(fid, "DISQUE", 2, "SUPPORT", MED_NODE, MED_NONE, mgeo, rc);
    ASSERT_EQ(rc, 0);
    EXPECT_GT(mgeo, 0);
    vb_msevac(fid, "DISQUE", "EPAIS", MED_ATT_FLOAT64, 1, rc);
    ASSERT_EQ(rc, 0);
    // Joint of the mesh with domain 2: node 1 here is node 4 there.
    vb_msdjcr(fid, "MA", "JOINT_2", "with domain 2", 2, "MA", rc);
    ASSERT_EQ(rc, 0);
    const std::vector<Int> pairs = {1, 4, 2, 3};
    vb_msdcrw(fid, "MA", "JOINT_2", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, MED_NODE, MED_NONE, 2, {pairs.data(), 4},
              rc);
    ASSERT_EQ(rc, 0);
    EXPECT_KERNEL_ASSERT(vb_msdcrw(fid, "MA", "JOINT_2", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, MED_NODE, MED_NONE,
                                   0, {pairs.data(), 0}, rc),
                         "nentity.gt.0");
    vb_mficlo(fid, rc);
    ASSERT_EQ(rc, 0);

    vb_mfiope(fid, "struct.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    Int n = 0;
    vb_msmnsm(fid, n, rc);
    EXPECT_EQ(n, 1);
    FixedText<64> sname, model;
    FixedText<200> desc;
    std::string an(32, '?'), au(48, '?');
    Int dim = 0, axis = -1;
    vb_msmsmi(fid, 1, sname, dim, desc, axis, an, au, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(sname, "SUPPORT");
    EXPECT_EQ(dim, 2);
    EXPECT_EQ(desc, "support of the model");
    EXPECT_EQ(axis, MED_CARTESIAN);
    EXPECT_EQ(an, k16s({"X", "Y"}));
    vb_msense(fid, n, rc);
    EXPECT_EQ(n, 1);
    Int g = 0, mdim = 0, sent = -9, nnode = 0, ncell = 0, sgeo = -9, ncst = -1, anypfl = -1, nvar = 0;
    vb_msesei(fid, 1, model, g, mdim, sname, sent, nnode, ncell, sgeo, ncst, anypfl, nvar, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(model, "DISQUE");
    EXPECT_EQ(g, mgeo);
    EXPECT_EQ(mdim, 2);
    EXPECT_EQ(sname, "SUPPORT");
    EXPECT_EQ(sent, MED_NODE);
    EXPECT_EQ(nnode, 1);
    EXPECT_EQ(nvar, 1);
    EXPECT_EQ(MEDnSubdomainJoint(fid, "MA"), 1);
    std::vector<med_int> corr(4);
    MEDsubdomainCorrespondenceRd(fid, "MA", "JOINT_2", MED_NO_DT, MED_NO_IT, MED_NODE, MED_NONE, MED_NODE, MED_NONE,
                                 corr.data());
    EXPECT_EQ(corr, (std::vector<med_int>{1, 4, 2, 3}));
    vb_mficlo(fid, rc);
}

TEST_F(MedLayer, FailuresOfTheLibraryAreReturnCodes) {
    {
        std::ofstream("text.med") << "not a MED file\n";
    }
    const hid_t h = H5Fcreate("plain.h5", H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    ASSERT_GE(h, 0);
    H5Fclose(h);
    // Compatibility of files that are not MED files: (file, HDF5 flag, MED
    // flag), always a failure.
    struct Compat {
        const char* file;
        Int hdf, med;
    };
    for (const Compat& c : {Compat{"missing.med", 0, 0}, Compat{"text.med", 0, 0}, Compat{"plain.h5", 1, 0}}) {
        Int rc = 9, hdf = 9, medok = 9;
        vb_mficom(c.file, hdf, medok, rc);
        EXPECT_LT(rc, 0) << c.file;
        EXPECT_EQ(hdf, c.hdf) << c.file;
        EXPECT_EQ(medok, c.med) << c.file;
    }
    // Opening what is no MED file, or a missing one to read.
    for (const char* f : {"missing.med", "text.med"}) {
        Int fid = 0, rc = 0;
        vb_med_open(fid, f, med_acc_rdonly, rc);
        EXPECT_LT(rc, 0) << f;
    }
    // A file opened to read refuses writes.
    Int fid = 0, rc = -9;
    vb_med_open(fid, "ro.med", med_acc_creat, rc);
    ASSERT_EQ(rc, 0);
    vb_mficlo(fid, rc);
    vb_mfiope(fid, "ro.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhcre(fid, "MA", 2, MED_UNSTRUCTURED_MESH, " ", " ", MED_CARTESIAN, k16s({"X", "Y"}), k16s({"", ""}), rc);
    EXPECT_LT(rc, 0);
    Int n = 9;
    vb_mmhnmh(fid, n, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(n, 0);
    vb_mficlo(fid, rc);
    EXPECT_EQ(rc, 0);
    vb_mficlo(fid, rc);
    EXPECT_LT(rc, 0);
    // An integer outside the library's range is not written wrong.
    vb_mfiope(fid, "ro.med", med_acc_rdwr, rc);
    ASSERT_EQ(rc, 0);
    // Zero integers still reach the library.
    Int size = -1;
    vb_mpfprw(fid, {nullptr, 0}, 0, "EMPTY", rc);
    EXPECT_EQ(rc, 0);
    vb_mpfpsn(fid, "EMPTY", size, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(size, 0);
    const std::vector<Int> big = {Int(1) << 31};
    EXPECT_KERNEL_ASSERT(vb_mpfprw(fid, {big.data(), 1}, 1, "BIG", rc), "integer out of the range of MED integers");
    vb_mficlo(fid, rc);
    Int major = 0, minor = 0, release = 0;
    vb_mlbnuv(major, minor, release, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(major, 4);
}

// The version of a new file from VERSION_MED: (text, major, minor, release)
// written, or MED_9 with the three digits.
TEST_F(MedLayer, VersionOfNewFilesFromTheCommand) {
    py_exec("from code_vimbo.testing import make_command\n"
            "from code_vimbo.syntax import SimpleKeyword\n"
            "def med_cmd(**kw):\n"
            "    return make_command('IMPR_RESU', kw, declared={'VERSION_MED': SimpleKeyword('TX')})\n");
    struct Case {
        const char* text;  // None: the keyword not given
        std::vector<Int> version;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"None", {4, 0, 0}, true},     {"'4.1'", {4, 1, 0}, true}, {"'4.2'", {4, 2, 0}, true},
        {"'3.3.1'", {3, 3, 1}, true},  {"'4.3'", {4, 3, 0}, false}, {"'3.2'", {3, 2, 0}, false},
        {"'4.x'", {4, -1, 0}, false}, {"'5'", {5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        clear_log();
        const std::string arg = std::string(c.text) == "None" ? "" : std::string("VERSION_MED=") + c.text;
        py_exec("CMD = med_cmd(" + arg + ")\n");
        std::filesystem::remove("version.med");
        Int fid = 0, rc = -9;
        const FatalSeen seen = run_expecting_fatal([&] {
            CurrentCommand cmd("CMD");
            vb_med_open(fid, "version.med", med_acc_creat, rc);
        });
        const auto msgs = med_messages();
        ASSERT_EQ(msgs.size(), 1u) << c.text;
        EXPECT_EQ(msgs[0].key, c.accepted ? "MED_8" : "MED_9") << c.text;
        EXPECT_EQ(msgs[0].ints, c.version) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(seen.key, "MED_9");
            EXPECT_FALSE(std::filesystem::exists("version.med")) << c.text;
            continue;
        }
        EXPECT_EQ(seen.key, "") << c.text;
        // The library writes the versions it knows (up to its own).
        if (rc == 0) {
            vb_mficlo(fid, rc);
            EXPECT_EQ(file_version("version.med"), (std::vector<Int>{c.version[0], c.version[1]})) << c.text;
        }
    }
}

// A parallel opening ignores VERSION_MED and reports nothing; filters write
// blocks of coordinates, connectivity, numbers and field values.
TEST_F(MedLayer, ParallelOpeningAndFilteredWrites) {
    py_exec("from code_vimbo.testing import make_command\n"
            "from code_vimbo.syntax import SimpleKeyword\n"
            "PCMD = make_command('IMPR_RESU', {'VERSION_MED': '3.2'}, "
            "declared={'VERSION_MED': SimpleKeyword('TX')})\n");
    Int fid = 0, rc = -9;
    {
        CurrentCommand cmd("PCMD");
        vb_med_open(fid, "par.med", med_acc_creat, rc, {.parallel = true});
    }
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(med_messages().empty());
    vb_mmhcre(fid, "MA", 2, MED_UNSTRUCTURED_MESH, " ", " ", MED_CARTESIAN, k16s({"X", "Y"}), k16s({"", ""}), rc);
    ASSERT_EQ(rc, 0);
    MedFilters flt;
    vb_mfrall(1, flt, rc);
    ASSERT_EQ(rc, 0);
    ASSERT_NE(flt.data, nullptr);
    // All five nodes in one block, two coordinates each.
    vb_mfrblc(fid, 5, 1, 2, MED_ALL_CONSTITUENT, MED_FULL_INTERLACE, MED_GLOBAL_STMODE, "", 1, 1, 1, 5, 0, flt, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhcaw(fid, "MA", flt, {kCoords, 10}, rc);
    ASSERT_EQ(rc, 0);
    vb_mfrdea(1, flt, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(flt.data, nullptr);
    // The one quadrangle, and its family number as an attribute.
    vb_mfrall(1, flt, rc);
    vb_mfrblc(fid, 1, 1, 4, MED_ALL_CONSTITUENT, MED_FULL_INTERLACE, MED_GLOBAL_STMODE, "", 1, 1, 1, 1, 0, flt, rc);
    ASSERT_EQ(rc, 0);
    vb_mmhyaw(fid, "MA", {kQuad.data(), 4}, 4, MED_CELL, MED_QUAD4, MED_NODAL, flt, rc);
    ASSERT_EQ(rc, 0);
    vb_mfrdea(1, flt, rc);
    vb_mfrall(1, flt, rc);
    vb_mfrblc(fid, 1, 1, 1, MED_ALL_CONSTITUENT, MED_FULL_INTERLACE, MED_GLOBAL_STMODE, "", 1, 1, 1, 1, 0, flt, rc);
    const std::vector<Int> fam = {-7};
    vb_mmhaaw(fid, "MA", MED_FAMILY_NUMBER, {fam.data(), 1}, 1, flt, MED_CELL, MED_QUAD4, rc);
    ASSERT_EQ(rc, 0);
    vb_mfdcre(fid, "CH", "MA", MED_FLOAT64, k16s({"TEMP"}), k16s({"K"}), 1, rc);
    ASSERT_EQ(rc, 0);
    const std::vector<double> t = {300.0};
    vb_mfdraw(fid, "CH", flt, {t.data(), 1}, "", MED_CELL, MED_QUAD4, 4, 2.5, 4, rc);
    ASSERT_EQ(rc, 0);
    vb_mfrdea(1, flt, rc);
    vb_mficlo(fid, rc);
    ASSERT_EQ(rc, 0);
    // The parallel opening wrote the library's own version.
    Int major = 0, minor = 0, release = 0;
    vb_mlbnuv(major, minor, release, rc);
    EXPECT_EQ(file_version("par.med"), (std::vector<Int>{major, minor}));

    vb_mfiope(fid, "par.med", med_acc_rdonly, rc);
    ASSERT_EQ(rc, 0);
    const med_idt id = fid;
    std::vector<double> xy(10);
    MEDmeshNodeCoordinateRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_FULL_INTERLACE, xy.data());
    EXPECT_EQ(xy, std::vector<double>(kCoords, kCoords + 10));
    std::vector<med_int> conn(4), f(1);
    MEDmeshElementConnectivityRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_CELL, MED_QUAD4, MED_NODAL, MED_FULL_INTERLACE,
                                 conn.data());
    EXPECT_EQ(conn, (std::vector<med_int>{1, 2, 3, 4}));
    MEDmeshEntityFamilyNumberRd(id, "MA", MED_NO_DT, MED_NO_IT, MED_CELL, MED_QUAD4, f.data());
    EXPECT_EQ(f[0], -7);
    std::vector<double> v(1);
    vb_mfdrpr(fid, "CH", {v.data(), 1}, MED_FULL_INTERLACE, MED_ALL_CONSTITUENT, "", MED_COMPACT_STMODE, MED_CELL,
              MED_QUAD4, 4, 4, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(v, t);
    vb_mficlo(fid, rc);
}
