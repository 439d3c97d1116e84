// Reading helpers of the data-structure services (see ds_reading.h).
#include "utilitai/ds_reading.h"
#include "utilitai/concept_names.h"

#include <algorithm>
#include <charconv>

#include "calculel/coded_components.h"
#include "calculel/store_probes.h"
#include "supervis/utmess.h"
#include "utilitai/functions.h"
#include "utilitai/tables.h"

namespace dsread {

std::string nm(std::string_view name, std::size_t n, std::string_view suffix) {
    std::string s(name.substr(0, std::min(n, name.size())));
    s.resize(n, ' ');
    s += suffix;
    return s;
}

bool exists(std::string_view obj) {
    Int iret = 0;
    jeexin(obj, iret);
    return iret != 0;
}

K24 docu(std::string_view obj) {
    K24 d;
    jelira(obj, "DOCU", d);
    return d;
}

Int ilira(std::string_view obj, std::string_view attr) {
    Int v = 0;
    jelira(obj, attr, v);
    return v;
}

K8 genre(std::string_view obj) {
    K8 g;
    jelira(obj, "GENR", g);
    return g;
}

Int numero(std::string_view rep, std::string_view name) {
    Int num = 0;
    jenonu(jexnom(rep, name), num);
    return num;
}

K32 nom(std::string_view rep, Int num) {
    K32 n;
    jenuno(jexnum(rep, num), n);
    return n;
}

std::vector<Int> ints(std::string_view obj) {
    JvSpan<Int> v;
    jeveuo(obj, "L", v);
    return {v.begin(), v.end()};
}

K24 text_item(std::string_view obj, Int i) {
    Int a = 0;
    jeveuo(obj, "L", a);
    K8 t;
    jelira(obj, "TYPE", t);
    Int lt = 0;
    jelira(obj, "LTYP", lt);
    void* p = nullptr;
    const JvArray arr = lt == 8 ? JvArray::K8 : lt == 16 ? JvArray::K16 : lt == 24 ? JvArray::K24
                      : lt == 32 ? JvArray::K32 : JvArray::K80;
    ASSERT(t.trimmed() == "K");
    jgetptc(a, p, arr);
    return K24(std::string_view(static_cast<const char*>(p) + (i - 1) * lt, static_cast<std::size_t>(lt)));
}

Int int_item(std::string_view obj, Int i) {
    JvSpan<Int> v;
    jeveuo(obj, "L", v);
    return v(i);
}

bool read_int(std::string_view field, Int& v) {
    std::size_t b = 0;
    while (b < field.size() && field[b] == ' ') ++b;
    const std::string_view t = trim_right(field.substr(b));
    if (t.empty()) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

Int nb_cell_types() { return ilira("&CATA.TM.NOMTM", "NOMMAX"); }

K16 element_type_name(Int te) { return K16(nom("&CATA.TE.NOMTE", te).view()); }

bool te_attr(std::string_view te, std::string_view attr, K16& value) {
    value = K16("NON_DEFINI");
    const Int nute = numero("&CATA.TE.NOMTE", te);
    if (nute <= 0) return false;
    const FixedText<32> mem = jexnum("&CATA.TE.CTE_ATTR", nute);
    if (!exists(mem)) return false;
    const Int n = ilira(mem, "LONMAX");
    if (n < 2) return false;
    JvSpan<K16> v;
    jeveuo(mem, "L", v);
    for (Int k = 1; 2 * k <= n; ++k)
        if (v(2 * k - 1) == trim_right(attr)) {
            value = v(2 * k);
            return true;
        }
    return false;
}

bool te_has(std::string_view attr, std::string_view value, std::string_view te) {
    K16 v;
    return te_attr(te, attr, v) && v == trim_right(value);
}

Int dim_union(Int c1, Int c2) {
    if (c1 == 0) return c2;
    if (c2 == 0) return c1;
    bool has[4] = {false, false, false, false};
    for (Int c : {c1, c2}) {
        if (c <= 10) {
            ASSERT_T(c >= 0 && c <= 3, c == c1 ? "ige1 .ge. 0 .and. ige1 .le. 3" : "ige2 .ge. 0 .and. ige2 .le. 3");
            has[c] = true;
        } else {
            if (c / 100 == 1) has[1] = true;
            if ((c / 10) % 10 == 2) has[2] = true;
            if (c % 10 == 3) has[3] = true;
        }
    }
    const int count = int(has[1]) + int(has[2]) + int(has[3]);
    if (count == 1) return has[1] ? 1 : has[2] ? 2 : 3;
    return 100 * Int(has[1]) + 20 * Int(has[2]) + 3 * Int(has[3]);
}

bool linear_cell(std::string_view cell) {
    static constexpr std::string_view lin[] = {"POI1", "SEG2", "TRIA3", "QUAD4", "TETRA4", "PENTA6", "PYRAM5", "HEXA8"};
    return std::any_of(std::begin(lin), std::end(lin), [&](std::string_view l) { return feq(l, cell); });
}

K24 concept_type(std::string_view name) {
    K24 t;
    gettco(nm(name, 19), t);
    return t;
}

bool parallel_mesh(std::string_view mesh) { return concept_type(nm(mesh, 8)) == "MAILLAGE_P"; }

double table_real(std::string_view sd, std::string_view kind, std::string_view para) {
    K19 table;
    ltnotb(sd, kind, table);
    Int vi = 0;
    double vr = 0.0;
    Complex vc;
    K80 vk;
    tbacce(table, 1, para, "L", vi, vr, vc, vk);
    return vr;
}

bool result_type(std::string_view code, K16& type) {
    static constexpr std::string_view tab[][2] = {
        {"EVEL", "EVOL_ELAS"},  {"MUEL", "MULT_ELAS"},  {"FOEL", "FOURIER_ELAS"}, {"FOTH", "FOURIER_THER"},
        {"EVNO", "EVOL_NOLI"},  {"DYTR", "DYNA_TRANS"}, {"DYHA", "DYNA_HARMO"},   {"HAGE", "HARM_GENE"},
        {"ACHA", "ACOU_HARMO"}, {"EVCH", "EVOL_CHAR"},  {"EVTH", "EVOL_THER"},    {"EVSE", "EVOL_SECH"},
        {"EVVA", "EVOL_VARC"},  {"MOME", "MODE_MECA"},  {"MOGE", "MODE_GENE"},    {"MOAC", "MODE_ACOU"},
        {"MOFL", "MODE_FLAMB"}, {"MOSB", "MODE_STAB"},  {"MOEM", "MODE_EMPI"},    {"COFO", "COMB_FOURIER"}};
    for (const auto& row : tab)
        if (feq(code.substr(0, std::min<std::size_t>(4, code.size())), row[0])) {
            type = K16(row[1]);
            return true;
        }
    return false;
}

std::vector<std::string> result_parameter(std::string_view result, std::string_view para) {
    std::vector<std::string> out;
    const std::string r = nm(result, 19);
    const Int nstore = ilira(r + ".ORDR", "LONUTI");
    const Int ipar = numero(r + ".NOVA", para);
    if (ipar == 0) {
        out.assign(static_cast<std::size_t>(nstore), std::string());
        return out;
    }
    const auto tava = texts<8>(jexnum(r + ".TAVA", ipar));
    const std::string obj = r + std::string(tava[0].view().substr(0, 5));
    Int pos = 0, blk = 0;
    ASSERT_T(read_int(tava[1], pos) && read_int(tava[2], blk), ".false.");
    K8 typ;
    jelira(obj, "TYPE", typ);
    for (Int k = 1; k <= nstore; ++k) {
        const Int i = (k - 1) * blk + pos;
        if (typ.trimmed() == "K")
            out.emplace_back(trim_right(text_item(obj, i).view()));
        else if (typ.trimmed() == "I")
            out.push_back(std::to_string(int_item(obj, i)));
        else
            out.emplace_back();
    }
    return out;
}

std::vector<K8> function_parameters(std::string_view fonc, Int maxn) {
    const auto prol = texts<24>(nm(fonc, 19, ".PROL"));
    std::vector<K24> p(prol.begin(), prol.end());
    std::vector<K8> names(static_cast<std::size_t>(std::max<Int>(maxn, 1)));
    K24 kind;
    Int n = 0;
    fonbpa(nm(fonc, 19), TextTable::of(p.data(), p.size()), kind, maxn, n, TextTable::of(names.data(), names.size()));
    names.resize(static_cast<std::size_t>(n));
    return names;
}

bool has_component(const Int* dg, Int icmp) { return exisdg(dg, icmp); }

bool has_values(std::string_view obj) {
    Int iret = 0;
    jaexin(obj, iret);
    return iret != 0;
}

}  // namespace dsread
