#include "cell_field_fixture.h"

#include <cmath>

#include "calculel/simple_cell_fields.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "message_history.h"
#include "utilitai/data_structures.h"

namespace cellfix {

namespace {

const std::vector<std::string> kTypes = {"HEXA8", "TETRA4", "PENTA6", "HEXA20", "QUAD4", "TETRA4", "HEXA8"};
const std::vector<Int> kNodes = {8, 4, 6, 20, 4, 4, 8};
const std::vector<Int> kGauss = {8, 1, 6, 27, 0, 1, 8};

Int te_number(std::string_view te) {
    Int n = 0;
    jenonu(jexnom("&CATA.TE.NOMTE", te), n);
    return n;
}

void make_ligrel(const std::string& name, const std::vector<std::vector<Int>>& groups) {
    const std::string l(K19(name).view());
    JvSpan<K8> lgrf;
    wkvect(l + ".LGRF", "G V K8", 4, lgrf);
    lgrf(1) = K8(kMesh);
    lgrf(2) = K8(name.substr(0, name.find('.')));
    jeecra(l + ".LGRF", "DOCU", "MECA");
    JvSpan<Int> nbno;
    wkvect(l + ".NBNO", "G V I", 1, nbno);
    nbno(1) = 0;
    const Int n = Int(groups.size());
    jecrec(l + ".LIEL", "G V I", "NU", "CONTIG", "VARIABLE", n);
    Int total = 0;
    for (const auto& g : groups) total += Int(g.size());
    jeecra(l + ".LIEL", "LONT", total);
    for (Int k = 1; k <= n; ++k) {
        const auto& g = groups[std::size_t(k - 1)];
        jecroc(jexnum(l + ".LIEL", k));
        jeecra(jexnum(l + ".LIEL", k), "LONMAX", Int(g.size()));
        JvSpan<Int> v;
        jeveuo(jexnum(l + ".LIEL", k), "E", v);
        for (Int i = 1; i <= v.size(); ++i) v(i) = g[std::size_t(i - 1)];
    }
}

}  // namespace

void make_once() {
    meshfix::MeshArrays s;
    Int node = 0;
    for (std::size_t c = 0; c < kTypes.size(); ++c) {
        std::vector<Int> conn;
        for (Int k = 0; k < kNodes[c]; ++k) {
            conn.push_back(++node);
            s.coords.insert(s.coords.end(), {double(node), double(k), double(c)});
        }
        s.cell_types.push_back(kTypes[c]);
        s.connectivity.push_back(conn);
    }
    meshfix::make_mesh(kMesh, s);
    make_ligrel(kLigrel, {{1, 7, te_number("MECA_HEXA8")},
                          {2, te_number("MECA_TETRA4")},
                          {3, te_number("MECA_PENTA6")},
                          {4, te_number("MECA_HEXA20")},
                          {5, te_number("MECA_FACE4")}});
    make_ligrel(kLateLigrel, {{1, -1, te_number("MECA_HEXA8")}});
}

Int gauss_points(Int ima) { return kGauss[std::size_t(ima - 1)]; }
Int node_count(Int ima) { return kNodes[std::size_t(ima - 1)]; }

Int Ces::count(Int ima, Int k) const { return zi(jcesd + 5 + 4 * (ima - 1) + k - 1); }

Int Ces::slot(Int ima, Int ipt, Int isp, Int icmp) const {
    Int iad = 0;
    cesexi("C", jcesd, jcesl, ima, ipt, isp, icmp, iad);
    return iad;
}

void Ces::set(Int ima, Int ipt, Int isp, Int icmp, double v) const {
    const Int iad = std::abs(slot(ima, ipt, isp, icmp));
    zl(jcesl + iad - 1) = true;
    zr(jcesv + iad - 1) = v;
}

Int Ces::nb_slots() const {
    Int n = 0;
    jelira(name + ".CESL", "LONMAX", n);
    return n;
}

Ces open_ces(const std::string& name) {
    Ces c;
    c.name = std::string(K19(name).view());
    jeveuo(c.name + ".CESD", "L", c.jcesd);
    jeveuo(c.name + ".CESL", "E", c.jcesl);
    jeveuo(c.name + ".CESV", "E", c.jcesv);
    JvSpan<K8> cesc;
    jeveuo(c.name + ".CESC", "L", cesc);
    for (const K8& k : cesc) c.cmps.emplace_back(k.trimmed());
    return c;
}

std::vector<Slot> slots(const Ces& c) {
    std::vector<Slot> out;
    for (Int ima = 1; ima <= zi(c.jcesd); ++ima)
        for (Int ipt = 1; ipt <= c.count(ima, 1); ++ipt)
            for (Int isp = 1; isp <= c.count(ima, 2); ++isp)
                for (Int icmp = 1; icmp <= c.count(ima, 3); ++icmp) {
                    const Int iad = c.slot(ima, ipt, isp, icmp);
                    out.push_back({ima, ipt, isp, icmp, iad > 0, iad > 0 ? zr(c.jcesv + iad - 1) : 0.0});
                }
    return out;
}

std::vector<Int> celd(const std::string& cel) {
    JvSpan<Int> v;
    jeveuo(std::string(K19(cel).view()) + ".CELD", "L", v);
    return {v.begin(), v.end()};
}

std::vector<double> celv(const std::string& cel) {
    JvSpan<double> v;
    jeveuo(std::string(K19(cel).view()) + ".CELV", "L", v);
    return {v.begin(), v.end()};
}

bool exists(const std::string& obj) {
    Int iret = 0;
    jeexin(obj, iret);
    return iret != 0;
}

void destroy(const std::vector<std::string>& names) {
    for (const auto& n : names) detrsd(" ", n);
}

void CellFieldTest::SetUp() {
    static bool made = false;
    if (!made) {
        made = true;
        make_once();
    }
    jemarq();
}

void CellFieldTest::TearDown() {
    destroy({"CEL1", "CEL2", "CES1", "CES2", "DCEL"});
    jedema();
}

void clear_message_log() { registered_message_log().attr("clear")(); }

}  // namespace cellfix
