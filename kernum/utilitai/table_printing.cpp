// Printing of tables in column formats: one record per line with one field
// per selected column ("EXCEL", "AGRAF" and "VIMBO"), absent cells printed as
// a dash, reals with the caller's number format.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"

using namespace table_layout;

namespace {

constexpr Int buffer_length = 2000;
constexpr Int last_position = 1999;

// Field width of reals taken from the number format ("1PE12.5" gives 12).
Int number_width(std::string_view formar) {
    const Int n = Int(lxlgut_len(formar));
    if (n < 2) return 12;
    Int a = 0, b = 0;
    for (Int i = 1; i <= n - 1; ++i) {
        const char c = formar[std::size_t(i - 1)];
        if (c == 'D' || c == 'E' || c == 'F' || c == 'G') a = i + 1;
        if (c == '.') b = i - 1;
    }
    auto digit = [&](Int i) { return formar[std::size_t(i - 1)] - '0'; };
    auto is_digit = [&](Int i) { return i >= 1 && i <= n && formar[std::size_t(i - 1)] >= '0' && formar[std::size_t(i - 1)] <= '9'; };
    if (a == b && a != 0 && is_digit(a)) return digit(a);
    if (b == a + 1 && is_digit(a) && is_digit(b)) return 10 * digit(a) + digit(b);
    return 12;
}

// One descriptor of a number format: a real edit (E, D, F, G with width,
// digits and scale factor) or n blanks.
struct Descriptor {
    char kind = 'E';
    int w = 12, d = 5, scale = 0, blanks = 0;
};

std::vector<Descriptor> parse_format(std::string_view text) {
    std::vector<Descriptor> out;
    std::string t(trim_right(text));
    if (!t.empty() && t.front() == '(') t.erase(0, 1);
    if (!t.empty() && t.back() == ')') t.pop_back();
    std::size_t pos = 0;
    while (pos < t.size()) {
        std::size_t end = t.find(',', pos);
        if (end == std::string::npos) end = t.size();
        std::string tok = t.substr(pos, end - pos);
        pos = end + 1;
        Descriptor d;
        std::size_t k = 0;
        auto number = [&](int& v) {
            std::size_t s = k;
            bool neg = k < tok.size() && tok[k] == '-';
            if (neg) ++k;
            v = 0;
            while (k < tok.size() && std::isdigit(static_cast<unsigned char>(tok[k]))) v = 10 * v + (tok[k++] - '0');
            if (neg) v = -v;
            return k > s;
        };
        int v = 0;
        const bool lead = number(v);
        if (k < tok.size() && (tok[k] == 'X' || tok[k] == 'x')) {
            d.kind = 'X';
            d.blanks = lead ? v : 1;
            out.push_back(d);
            continue;
        }
        if (k < tok.size() && (tok[k] == 'P' || tok[k] == 'p')) {
            d.scale = v;
            ++k;
        }
        if (k >= tok.size()) continue;
        d.kind = char(std::toupper(static_cast<unsigned char>(tok[k++])));
        number(d.w);
        if (k < tok.size() && tok[k] == '.') {
            ++k;
            number(d.d);
        }
        out.push_back(d);
    }
    return out;
}

std::string edit_real(const Descriptor& d, double v) {
    if (d.kind == 'E' || d.kind == 'D') {
        if (d.scale == 1) return edit_e(v, d.w, d.d, d.kind);
        return edit_e0(v, d.w, d.d, d.kind);
    }
    char buf[128];
    if (d.kind == 'F')
        std::snprintf(buf, sizeof buf, "%*.*f", d.w, d.d, v);
    else
        std::snprintf(buf, sizeof buf, "%*.*G", d.w, d.d, v);
    std::string s(buf);
    if (int(s.size()) > d.w) return std::string(std::size_t(d.w), '*');
    return s;
}

// The values written with the number format (descriptors reused in turn).
std::string edit_values(const std::vector<Descriptor>& fmt, std::initializer_list<double> values) {
    std::string out;
    if (fmt.empty()) return out;
    std::size_t k = 0;
    for (double v : values) {
        for (std::size_t guard = 0; guard < fmt.size() && fmt[k % fmt.size()].kind == 'X'; ++guard, ++k)
            out += std::string(std::size_t(fmt[k % fmt.size()].blanks), ' ');
        out += edit_real(fmt[k % fmt.size()], v);
        ++k;
    }
    return out;
}

// Copies text into positions from..to of the buffer (cut at to, blank-filled).
void place(std::string& buf, Int from, Int to, std::string_view text) {
    for (Int p = from; p <= to && p <= buffer_length; ++p) {
        const std::size_t k = std::size_t(p - from);
        buf[std::size_t(p - 1)] = k < text.size() ? text[k] : ' ';
    }
}

// Writes text starting at position from (as long as it is).
void put(std::string& buf, Int from, std::string_view text) {
    place(buf, from, from + Int(text.size()) - 1, text);
}

struct Column {
    Int k;
    Kind kind;
    Int w;
    Int offset;
};

}  // namespace

void tbimex(std::string_view table, Int unit, Int nparim, TextTable lipaim, std::string_view format,
            std::string_view formar) {
    jemarq();
    const K19 t = table_name(table);
    const std::string fmt8(trim_right(format));
    const bool agraf = fmt8 == "AGRAF";
    const bool vimbo = fmt8 == "VIMBO";
    const Int id = number_width(formar);
    const std::vector<Descriptor> real_format = parse_format(formar.substr(0, std::min<std::size_t>(formar.size(), 14)));
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    const Int nbpara = tbnp(1);
    const Int nblign = tbnp(2);
    JvSpan<K24> tblp;
    jeveuo(object(t, ".TBLP"), "L", tblp);
    Int lmax = 0;
    for (Int i = 1; i <= nparim; ++i) lmax = std::max<Int>(lmax, Int(lxlgut_len(lipaim.get(i).substr(0, 24))));
    std::vector<Column> cols;
    bool missing = false;
    for (Int i = 1; i <= nparim; ++i) {
        const K24 name(lipaim.get(i));
        const Int k = find_column(tblp.data(), nbpara, name);
        if (k == 0) {
            utmess("A", "UTILITAI6_89", {.sk = name.view()});
            missing = true;
            continue;
        }
        const Kind kind = kind_of(tblp(4 * k - 2).view());
        Int w = 0, off = 5;
        switch (kind) {
            case Kind::I: w = std::max<Int>(12, lmax); break;
            case Kind::R: w = std::max<Int>(id, lmax); break;
            case Kind::C: w = std::max<Int>(2 * id + 1, lmax); off = 11; break;
            case Kind::K8: w = std::max<Int>(8, lmax); break;
            case Kind::K16: w = std::max<Int>(16, lmax); off = 7; break;
            case Kind::K24: w = 24; off = 11; break;
            case Kind::K32: w = 32; off = 15; break;
            case Kind::K80: w = 80; off = 39; break;
            default: break;
        }
        cols.push_back({k, kind, w, off});
    }
    if (missing) utmess("F", "PREPOST_60");
    std::string line(buffer_length, ' '), types(buffer_length, ' ');
    Int s = 2, hend = 1;
    std::size_t kept = 0;
    for (const Column& c : cols) {
        Int e = s + c.w - 1;
        if (e > last_position) {
            utmess("A", "UTILITAI4_84");
            hend = s;
            break;
        }
        const K24& name = tblp(4 * c.k - 3);
        const Int cpos = s + (c.w - Int(name.lxlgut())) / 2;
        if (agraf && is_text(c.kind)) e = s + c.w;
        place(line, c.kind == Kind::C ? cpos + 8 : cpos, e, name.view());
        place(types, cpos, e, tblp(4 * c.k - 2).sub(1, 3));
        hend = e;
        ++kept;
        s = e + 2;
    }
    std::FILE* f = ulfile(unit);
    std::fprintf(f, "%s\n", line.substr(0, std::size_t(hend)).c_str());
    if (vimbo) std::fprintf(f, "%s\n", types.substr(0, std::size_t(hend)).c_str());
    // Value vectors and presence flags of the kept columns.
    std::vector<Int> addr(kept);
    std::vector<JvSpan<Int>> flags(kept);
    for (std::size_t j = 0; j < kept; ++j) {
        jeveuo(tblp(4 * cols[j].k - 1).view(), "L", addr[j]);
        jeveuo(tblp(4 * cols[j].k).view(), "L", flags[j]);
    }
    for (Int l = 1; l <= nblign; ++l) {
        std::fill(line.begin(), line.end(), ' ');
        s = 2;
        Int end = 1;
        for (std::size_t j = 0; j < kept; ++j) {
            const Column& c = cols[j];
            const Int a = addr[j] + l - 1;
            Int e = s + c.w - 1;
            if (flags[j](l) != 1) {
                switch (c.kind) {
                    case Kind::C: e = s + 24; break;
                    case Kind::K24: e = s + 23; break;
                    case Kind::K32: e = s + 31; break;
                    case Kind::K80: e = s + 79; break;
                    default: break;
                }
                if (agraf) put(line, s + c.offset - 1, "\\");
                put(line, s + c.offset, "-");
            } else {
                switch (c.kind) {
                    case Kind::I: put(line, s, edit_i(zi(a), 12)); break;
                    case Kind::R: put(line, s, edit_values(real_format, {zr(a)})); break;
                    case Kind::C: put(line, s, edit_values(real_format, {zc(a).real(), zc(a).imag()})); break;
                    default: {
                        std::string_view text;
                        if (c.kind == Kind::K8) text = zk8(a).view();
                        if (c.kind == Kind::K16) text = zk16(a).view();
                        if (c.kind == Kind::K24) text = zk24(a).view();
                        if (c.kind == Kind::K32) text = zk32(a).view();
                        if (c.kind == Kind::K80) text = zk80(a).view();
                        if (agraf) {
                            e = s + c.w;
                            put(line, s, "\\");
                            place(line, s + 1, e, text);
                        } else {
                            place(line, s, e, text);
                        }
                    }
                }
            }
            end = e;
            s = e + 2;
        }
        std::fprintf(f, "%s\n", line.substr(0, std::size_t(std::min(end, buffer_length))).c_str());
    }
    std::fflush(f);
    jedema();
}

void tbimpr(std::string_view table, std::string_view format, Int unit, Int nparim, TextTable lipaim, Int nparpg,
            std::string_view formar) {
    jemarq();
    const K19 t = table_name(table);
    Int iret = 0;
    jeexin(object(t, ".TBBA"), iret);
    if (iret == 0) {
        utmess("A", "UTILITAI4_64");
        jedema();
        return;
    }
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    if (tbnp(1) == 0 || tbnp(2) == 0) {
        utmess("A", tbnp(1) == 0 ? "UTILITAI4_65" : "UTILITAI4_76");
        jedema();
        return;
    }
    const std::string fmt(trim_right(format));
    const bool vimbo = fmt == "VIMBO";
    std::FILE* f = ulfile(unit);
    std::fprintf(f, "  \n");
    if (vimbo) std::fprintf(f, "#DEBUT_TABLE\n");
    write_title_lines(f, object(t, ".TITR"), vimbo ? "#TITRE" : "");
    std::fflush(f);
    if (nparpg != 0) {
        utmess("F", "UTILITAI4_85");
    } else if (fmt == "EXCEL" || fmt == "AGRAF" || vimbo) {
        tbimex(t, unit, nparim, lipaim, fmt, formar);
    }
    if (vimbo) std::fprintf(f, "#FIN_TABLE\n");
    std::fflush(f);
    jedema();
}
