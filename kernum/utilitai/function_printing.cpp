// Printing of functions on a text unit: the header (name, variables, number
// of points, interpolation, prolongations) and, by level, the first ten or
// all points; a function can be printed re-sampled at a list of reals (how a
// formula is printed).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/functions.h"

namespace {

// A free-form line: one leading blank, texts laid end to end, numbers set
// apart by one blank on each side (integers in 20 columns, reals with 17
// significant digits).
class FreeLine {
public:
    FreeLine& t(std::string_view s) {
        if (after_number_) s_ += ' ';
        s_ += s;
        after_number_ = false;
        return *this;
    }
    FreeLine& i(Int v) {
        s_ += ' ';
        s_ += edit_i(v, 20);
        after_number_ = true;
        return *this;
    }
    FreeLine& r(double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.16E", v);
        s_ += ' ';
        s_ += buf;
        after_number_ = true;
        return *this;
    }
    void write(std::FILE* f) const { std::fprintf(f, "%s\n", s_.c_str()); }

private:
    std::string s_ = " ";
    bool after_number_ = false;
};

std::string_view cut(std::string_view s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }
std::string padded(std::string_view s, std::size_t n) {
    std::string r(cut(s, n));
    r.resize(n, ' ');
    return r;
}

// Prolongation lines, in the order of the table of words.
void prolongation_lines(std::FILE* f, std::string_view prolgd, std::string_view left_label,
                        std::string_view right_label) {
    const char left = prolgd.size() > 0 ? prolgd[0] : ' ';
    const char right = prolgd.size() > 1 ? prolgd[1] : ' ';
    for (const char* word : {"CONSTANT", "LINEAIRE", "EXCLU   "}) {
        if (word[0] == left) FreeLine().t(left_label).t(word).write(f);
        if (word[0] == right) FreeLine().t(right_label).t(word).write(f);
    }
}

// Header of a function: an optional blank line, the name line, the number
// of points, the interpolation, the prolongations and the check line; the
// two-variable form indents by one blank instead of four.
struct HeaderStyle {
    bool blank_line;
    std::string_view label;  // " FONCTION ", " FONCT_C  " or " NAPPE "
    std::string_view indent;
    std::string_view verification;
    std::string_view reordered;
};

void header(Int unit, const HeaderStyle& st, std::string_view nomf, TextTable prol, Int n, std::string_view check) {
    std::FILE* f = ulfile(unit);
    if (st.blank_line) FreeLine().t(" ").write(f);
    FreeLine name;
    name.t(st.label).t(padded(nomf, 19)).t(" : ").t(padded(prol.get(4), 8)).t(" = F(").t(padded(prol.get(3), 8));
    if (!st.blank_line) name.t(", ").t(padded(prol.get(7), 8));
    name.t(")").write(f);
    const std::string in(st.indent);
    FreeLine().t(in + "DONNEE EN ").i(n).t(" POINTS").write(f);
    FreeLine().t(in + "INTERPOLATION ").t(padded(prol.get(2), 8)).write(f);
    prolongation_lines(f, prol.get(5), in + "PROLONGEMENT A GAUCHE : ", in + "PROLONGEMENT A DROITE : ");
    if (feq(check, "CROISSANT"))
        FreeLine().t(st.verification).t(check).write(f);
    else if (trim_right(check).empty())
        FreeLine().t(st.reordered).write(f);
    std::fflush(f);
}

constexpr HeaderStyle one_variable(std::string_view label) {
    return {true, label, "    ", "    VERIFICATION QUE LES PARAMETRES SONT",
            "    LES PARAMETRES DE LA FONCTION SONT REORDONNES"};
}

// Lines of n values per point ("(k(1x, E, 1x, E ...))"): trailing blanks of
// the last positioning are not written.
void value_rows(std::FILE* f, Int first, Int last, Int per_line, const std::function<std::string(Int)>& cell) {
    std::string line;
    Int count = 0;
    for (Int i = first; i <= last; ++i) {
        line += cell(i);
        if (++count == per_line || i == last) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            std::fprintf(f, "%s\n", line.c_str());
            line.clear();
            count = 0;
        }
    }
}

Int member_length(std::string_view coll, Int i) {
    Int l = 0;
    jelira(jexnum(coll, i), "LONMAX", l);
    return l;
}

}  // namespace

void foec1f(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check) {
    header(unit, one_variable(" FONCTION "), nomf, prol, n, check);
}

void foec1c(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check) {
    header(unit, one_variable(" FONCT_C  "), nomf, prol, n, check);
}

void foec1n(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check) {
    header(unit, {false, " NAPPE ", " ", " VERIFICATION ", " LES PARAMETRES DE LA NAPPE SONT REORDONNES"}, nomf, prol,
           n, check);
}

namespace {

// The two header lines (repeated per_line times) and the lines of points
// first..last (both cut to n).
void value_block(Int unit, Int n, Int first, Int last, std::string_view banner, const std::string& cell,
                 Int per_line, const std::function<std::string(Int)>& point) {
    first = std::min(first, n);
    last = std::min(last, n);
    std::FILE* f = ulfile(unit);
    std::string b = "\n ", c = " ";
    for (Int k = 0; k < per_line; ++k) {
        b += banner;
        c += cell;
    }
    std::fprintf(f, "%s\n%s\n", b.c_str(), c.c_str());
    value_rows(f, first, last, per_line, point);
    std::fflush(f);
}

}  // namespace

void foec2f(Int unit, JvSpan<const double> values, Int n, Int first, Int last, std::string_view nompar,
            std::string_view nomres) {
    value_block(unit, n, first, last, "<-PARAMETRE-><-RESULTAT->  ",
                "  " + padded(nompar, 8) + "     " + padded(nomres, 8) + "    ", 3, [&](Int i) {
                    return " " + edit_e(values(i), 12, 5, 'D') + " " + edit_e(values(n + i), 12, 5, 'D') + " ";
                });
}

void foec2c(Int unit, JvSpan<const double> values, Int n, Int first, Int last, std::string_view nompar,
            std::string_view nomres) {
    value_block(unit, n, first, last, "<-PARAMETRE->     <-RESULTAT->       ",
                "   " + padded(nompar, 8) + "           " + padded(nomres, 8) + "       ", 2, [&](Int i) {
                    return " " + edit_e(values(i), 11, 4) + " " + edit_e(values(n + 2 * i - 1), 11, 4) + " " +
                           edit_e(values(n + 2 * i), 11, 4) + " ";
                });
}

void foec2n(Int unit, TextTable prol, JvSpan<const double> params, std::string_view coll, Int k, Int level) {
    std::FILE* f = ulfile(unit);
    const std::string p = padded(prol.get(3), 8);
    const std::string v = padded(prol.get(7), 8);
    const std::string r = padded(prol.get(4), 8);
    const Int first = std::min<Int>(k, 1);
    const Int last = level <= 2 ? std::min<Int>(k, 10) : k;
    bool table = last > first;
    std::vector<JvSpan<double>> members(static_cast<std::size_t>(std::max<Int>(k, 0)) + 1);
    for (Int i = first; i <= last; ++i) jeveuo(jexnum(coll, i), "L", members[std::size_t(i)]);
    for (Int i = first + 1; i <= last && table; ++i) {
        const JvSpan<double>& a = members[std::size_t(first)];
        const JvSpan<double>& b = members[std::size_t(i)];
        table = a.size() == b.size();
        for (Int q = 1; q <= a.size() / 2 && table; ++q) table = a(q) == b(q);
    }
    if (table) {
        const Int m = members[std::size_t(first)].size() / 2;
        const Int rows = level <= 2 ? std::min<Int>(m, 10) : m;
        for (Int b = first; b <= last; b += 5) {
            const Int e = std::min(b + 4, last);
            std::string line = "\n " + p + "    ";
            for (Int i = b; i <= e; ++i) line += " " + edit_e(params(i), 12, 5);
            std::fprintf(f, "%s\n", line.c_str());
            std::fprintf(f, " %s\n", v.c_str());
            for (Int q = 1; q <= rows; ++q) {
                std::string row = " " + edit_e(members[std::size_t(b)](q), 12, 5);
                for (Int i = b; i <= e; ++i) row += " " + edit_e(members[std::size_t(i)](m + q), 12, 5);
                std::fprintf(f, "%s\n", row.c_str());
            }
        }
    } else {
        for (Int i = first; i <= last; ++i) {
            std::fprintf(f, "\n\n\n\n");
            FreeLine().t(" FONCTION NUMERO: ").i(i).write(f);
            FreeLine().t("    PARAMETRE : ").t(p).t(" = ").r(params(i)).write(f);
            K8 prolgd, interp;
            fopro1(prol, i, prolgd, interp);
            FreeLine().t("    INTERPOLATION         : ").t(interp.view()).write(f);
            prolongation_lines(f, prolgd.view(), "    PROLONGEMENT A GAUCHE : ", "    PROLONGEMENT A DROITE : ");
            const JvSpan<double>& mv = members[std::size_t(i)];
            const Int m = member_length(coll, i) / 2;
            foec2f(unit, mv, m, 1, level <= 2 ? std::min<Int>(m, 10) : m, v, r);
        }
    }
    std::fflush(f);
}

void foimpr(std::string_view nomf, Int level, Int unit, Int with_list, std::string_view list_name) {
    if (level <= 0) return;
    if (unit < 1) {
        utmess("A", "UTILITAI2_7");
        return;
    }
    jemarq();
    std::FILE* f = ulfile(unit);
    std::fprintf(f, "\n%s\n", std::string(80, '-').c_str());
    write_title_lines(f, fobj(nomf, ".TITR"), "");
    Int iret = 0;
    auto last_of = [&](Int n) { return level == 2 ? std::min<Int>(n, 10) : n; };
    JvSpan<double> list;
    Int m = 0;
    if (with_list != 0) {
        jeveuo(fobj(list_name, ".VALE"), "L", list);
        jelira(fobj(list_name, ".VALE"), "LONUTI", m);
    }
    jeexin(fobj(nomf, ".NOVA"), iret);
    if (iret != 0 && with_list != 0) {
        Int nv = 0;
        jelira(fobj(nomf, ".NOVA"), "LONUTI", nv);
        if (nv != 1) {
            utmess("A", "UTILITAI2_8");
            jedema();
            return;
        }
        JvSpan<K24> nova;
        jeveuo(fobj(nomf, ".NOVA"), "L", nova);
        K24 var = nova(1);
        JvSpan<double> v;
        wkvect("&&FOIMPR           .VALE", "V V R", 2 * m, v);
        for (Int i = 1; i <= m; ++i) {
            v(i) = list(i);
            Int ier = 0;
            fointe("F ", nomf, 1, TextTable::of(&var, 1), {&list(i), 1}, v(m + i), ier);
        }
        JvSpan<K24> p;
        wkvect("&&FOIMPR           .PROL", "V V K24", 6, p);
        fassign(p(1), "FONCTION");
        fassign(p(2), "LIN LIN");
        p(3) = var;
        fassign(p(4), "TOUTRESU");
        fassign(p(5), "EE");
        fassign(p(6), "&&FOIMPR");
        foec1f(unit, nomf, TextTable::of(p.data(), 6), m, "RIEN");
        if (level >= 2) foec2f(unit, v, m, 1, last_of(m), p(3).view(), p(4).view());
        jedetr("&&FOIMPR           .VALE");
        jedetr("&&FOIMPR           .PROL");
        jedema();
        return;
    }
    JvSpan<K24> prol;
    jeveuo(fobj(nomf, ".PROL"), "L", prol);
    const TextTable pt = TextTable::of(prol.data(), prol.size());
    const K24 kind = prol(1);
    Int lvale = 0;
    if (kind.sub(1, 8) == "CONSTANT" || kind.sub(1, 8) == "FONCTION") {
        jelira(fobj(nomf, ".VALE"), "LONUTI", lvale);
        const Int n = with_list != 0 ? m : lvale / 2;
        foec1f(unit, nomf, pt, n, "RIEN");
        if (level >= 2) {
            JvSpan<double> v;
            if (with_list != 0) {
                wkvect("&&FOIMPR.VALE", "V V R", 2 * n, v);
                for (Int i = 1; i <= n; ++i) {
                    v(i) = list(i);
                    Int ier = 0;
                    fointe("F ", nomf, 1, TextTable::of(&prol(3), 1), {&list(i), 1}, v(n + i), ier);
                }
            } else {
                jeveuo(fobj(nomf, ".VALE"), "L", v);
            }
            foec2f(unit, v, n, 1, last_of(n), prol(3).view(), prol(4).view());
        }
    } else if (kind.sub(1, 7) == "FONCT_C") {
        jelira(fobj(nomf, ".VALE"), "LONUTI", lvale);
        Int n = lvale / 3;
        foec1c(unit, nomf, pt, n, "RIEN");
        if (level >= 2) {
            JvSpan<double> v;
            if (with_list != 0) {
                n = m;
                wkvect("&&FOIMPR.VALE", "V V R", 3 * n, v);
                for (Int i = 1; i <= n; ++i) {
                    v(i) = list(i);
                    Int ier = 0;
                    fointc("F", nomf, 1, TextTable::of(&prol(3), 1), {&list(i), 1}, v(n + 2 * i - 1), v(n + 2 * i),
                           ier);
                }
            } else {
                jeveuo(fobj(nomf, ".VALE"), "L", v);
            }
            foec2c(unit, v, n, 1, last_of(n), prol(3).view(), prol(4).view());
        }
    } else if (kind.sub(1, 5) == "NAPPE") {
        Int np = 0;
        jelira(fobj(nomf, ".PARA"), "LONMAX", np);
        foec1n(unit, nomf, pt, np, "RIEN");
        if (level >= 2) {
            ASSERT_T(with_list == 0, "ind .eq. 0");
            JvSpan<double> para;
            jeveuo(fobj(nomf, ".PARA"), "L", para);
            foec2n(unit, pt, para, fobj(nomf, ".VALE"), np, level);
        }
    } else if (kind.sub(1, 8) == "INTERPRE") {
        utmess("A", "UTILITAI2_10", {.sk = kind.view()});
    } else {
        utmess("A", "UTILITAI2_11", {.sk = kind.view()});
    }
    if (with_list != 0) {
        jedetr("&&FOIMPR.PROL");
        jedetr("&&FOIMPR.VALE");
    }
    std::fflush(f);
    jedema();
}
