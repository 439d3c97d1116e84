#include "fields_support.h"

#include <cmath>
#include <cstdio>

#include "calculel/simple_nodal_fields.h"
#include "mesh_fixture.h"
#include "utilitai/data_structures.h"

namespace fld {

void ensure_meshes() {
    static bool made = false;
    if (made) return;
    made = true;
    meshfix::MeshArrays m;
    for (Int i = 0; i < 11; ++i) {
        m.coords.insert(m.coords.end(), {double(i % 2), double((i / 2) % 2), double(i / 4)});
    }
    m.cell_types = {"HEXA8", "TRIA3", "SEG2"};
    m.connectivity = {{1, 2, 3, 4, 5, 6, 7, 8}, {5, 6, 9}, {9, 10}};
    meshfix::make_mesh("MNOD", m);
    meshfix::MeshArrays t;
    t.coords = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    t.cell_types = {"TRIA3"};
    t.connectivity = {{1, 2, 3}};
    meshfix::make_mesh("MTRI", t);
}

namespace {

void put_value(std::string_view tsca, Int addr, double s) {
    const std::string t(trim_right(tsca));
    if (t == "R") {
        zr(addr) = s;
    } else if (t == "C") {
        zc(addr) = Complex(s, -s);
    } else if (t == "I") {
        zi(addr) = Int(s);
    } else {
        zk8(addr) = K8("V" + std::to_string(Int(s)));
    }
}

std::string obj(const std::string& name, std::string_view sfx) { return std::string(K19(name).view()) + std::string(sfx); }

K8 type_of(const std::string& object) {
    K8 t;
    jelira(object, "TYPE", t);
    Int l = 0;
    if (t == "K") {
        jelira(object, "LTYP", l);
        t = K8("K" + std::to_string(l));
    }
    return t;
}

}  // namespace

void make_cns(const std::string& cns, const std::string& mesh, const std::string& gd,
              const std::vector<std::string>& comps, const Slots& slots) {
    std::vector<K8> names(comps.begin(), comps.end());
    Int n = Int(names.size());
    cnscre(mesh, gd, n, TextTable::of(names.data(), names.size()), "V", cns);
    Int jl = 0, jv = 0;
    jeveuo(obj(cns, ".CNSL"), "E", jl);
    jeveuo(obj(cns, ".CNSV"), "E", jv);
    const K8 t = type_of(obj(cns, ".CNSV"));
    for (const auto& [key, s] : slots) {
        const Int k = (key.first - 1) * n + key.second;
        zl(jl + k - 1) = true;
        put_value(t.view(), jv + k - 1, s);
    }
}

std::string value_text(std::string_view tsca, Int addr) {
    const std::string t(trim_right(tsca));
    char buf[64];
    if (t == "R") {
        std::snprintf(buf, sizeof buf, "%g", zr(addr));
    } else if (t == "C") {
        std::snprintf(buf, sizeof buf, "(%g,%g)", zc(addr).real(), zc(addr).imag());
    } else if (t == "I") {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(zi(addr)));
    } else {
        return std::string(zk8(addr).view());
    }
    return buf;
}

std::vector<std::string> cns_slots(const std::string& cns) {
    JvSpan<Int> d;
    jeveuo(obj(cns, ".CNSD"), "L", d);
    Int jl = 0, jv = 0;
    jeveuo(obj(cns, ".CNSL"), "L", jl);
    jeveuo(obj(cns, ".CNSV"), "L", jv);
    const K8 t = type_of(obj(cns, ".CNSV"));
    std::vector<std::string> out;
    for (Int ino = 1; ino <= d(1); ++ino)
        for (Int k = 1; k <= d(2); ++k) {
            const Int s = (ino - 1) * d(2) + k;
            out.push_back(std::to_string(ino) + "/" + std::to_string(k) + "=" +
                          (zl(jl + s - 1) ? value_text(t.view(), jv + s - 1) : "-"));
        }
    return out;
}

std::vector<std::string> cns_components(const std::string& cns) {
    JvSpan<K8> c;
    jeveuo(obj(cns, ".CNSC"), "L", c);
    std::vector<std::string> out;
    for (const K8& n : c) out.push_back(n.str());
    return out;
}

std::vector<std::string> cno_values(const std::string& cno) {
    Int jv = 0, n = 0;
    jeveuo(obj(cno, ".VALE"), "L", jv);
    jelira(obj(cno, ".VALE"), "LONUTI", n);
    const K8 t = type_of(obj(cno, ".VALE"));
    std::vector<std::string> out;
    for (Int i = 0; i < n; ++i) out.push_back(value_text(t.view(), jv + i));
    return out;
}

K24 refe2(const std::string& cno) {
    JvSpan<K24> r;
    jeveuo(obj(cno, ".REFE"), "L", r);
    return r(2);
}

std::vector<std::pair<Int, Int>> cno_deeq(const std::string& cno) {
    JvSpan<Int> d;
    jeveuo(std::string(refe2(cno).sub(1, 19)) + ".DEEQ", "L", d);
    std::vector<std::pair<Int, Int>> out;
    for (Int i = 1; i + 1 <= d.size(); i += 2) out.emplace_back(d(i), d(i + 1));
    return out;
}

bool exists(const std::string& object) {
    Int iret = 0;
    jeexin(object, iret);
    return iret != 0;
}

void clear_log() { registered_message_log().attr("history").attr("clear")(); }

LoggedMessage last_logged(const std::string& key) {
    LoggedMessage found;
    for (const LoggedMessage& m : logged_messages())
        if (m.key == key) found = m;
    return found;
}

}  // namespace fld
