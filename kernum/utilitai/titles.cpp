// Titles and sub-titles (titre, titre2, titrea, titred, titre1) and the
// expansion of the &-variables of the built-in templates (titreb, titrec).
#include "utilitai/titles.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "run_options.h"
#include "supervis/keyword_readers.h"
#include "supervis/run_heading.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/lexical_scanner.h"
#include "utilitai/text_coding.h"
#if __has_include("utilitai/data_structures.h")
#include "utilitai/data_structures.h"
#define VB_TITLES_ASK_DATA_STRUCTURES 1
#endif

namespace {

constexpr std::string_view kInput = "&&TITRE .TAMPON.ENTREE";
constexpr std::string_view kLengths = "&&TITRE .LONGUEUR";
constexpr Int kMaxLines = 50;
constexpr Int kWidth = 80;

// Answer of a question on a data structure (integer and text); false when
// the question could not be answered.
bool ask(std::string_view question, std::string_view name, std::string_view type, Int& repi, TextOut repk) {
#ifdef VB_TITLES_ASK_DATA_STRUCTURES
    Int ier = 0;
    dismoi(question, name, type, {.repi = &repi, .repk = repk, .arret = "C", .ier = &ier});
    return ier == 0;
#else
    (void)question, (void)name, (void)type, (void)repi, (void)repk;
    return false;
#endif
}

// A template line: its text (72 characters) and significant length.
struct TemplateLine {
    std::string text;
    Int length;
};

// Lines 2 to 7 of block 4, shared by blocks 5, 6 and 8.
const std::vector<TemplateLine> kResultLines = {
    {" NOM SYMBOLIQUE", 16},
    {" &NOM_SYMB('1234567890123456789','1234567890123456789')", 55},
    {" &RL", 4},
    {"NUMERO D'ORDRE:", 16},
    {"&NUME_ORDRE('1234567890123456789','1234567890123456789')", 56},
    {" &ACCES('1234567890123456789','1234567890123456789')", 52},
};

std::vector<TemplateLine> with_result_lines(TemplateLine first, std::vector<TemplateLine> more = {}) {
    std::vector<TemplateLine> b{std::move(first)};
    for (auto& l : more) b.push_back(l);
    for (const auto& l : kResultLines) b.push_back(l);
    return b;
}

// Replaces occurrence `which` (1 or 2) of the 19-character placeholder.
void fill_placeholder(std::string& line, int which, std::string_view value) {
    constexpr std::string_view ph = "1234567890123456789";
    std::size_t pos = line.find(ph);
    if (which == 2 && pos != std::string::npos) pos = line.find(ph, pos + ph.size());
    if (pos == std::string::npos) return;
    FixedText<19> v(value);
    line.replace(pos, ph.size(), v.view());
}

// Output position of the layout: the lines, the current line and the last
// column written; full when a 51st line was needed.
struct Output {
    TextTable lines;
    Int& line;
    Int& col;
    bool full = false;
    // Starts a new line; false (and full) past the last one.
    bool new_line() {
        if (line >= kMaxLines) {
            full = true;
            return false;
        }
        ++line;
        col = 0;
        return true;
    }
    char& at(Int l, Int c) { return lines(l)[static_cast<std::size_t>(c - 1)]; }
};

// Writes an expansion at the current position (step 5 of the expansion).
void write_expansion(Output& o, std::string_view text) {
    const Int len = static_cast<Int>(text.size());
    if (len <= 0) return;
    Int start = o.col + 1;
    if (start + len - 1 > kWidth) {
        if (!o.new_line()) return;
        start = 1;
    }
    for (Int c = start; c <= kWidth; ++c) {
        const Int k = c - start;
        o.at(o.line, c) = k < len ? text[static_cast<std::size_t>(k)] : ' ';
    }
    o.col = start + len - 1;
}

// Real written with the real format: "(1PE<w>.<d>)" style, scientific with
// one digit before the point.
std::string format_real(double v, std::string_view formr, Int& width) {
    Int w = 12, d = 5;
    if (!trim_right(formr).empty()) {
        const std::size_t e = formr.find_last_of("Ee");
        const std::size_t dot = formr.find_last_of('.');
        ASSERT_T(e != std::string_view::npos && dot != std::string_view::npos, "deb .ne. 0 .and. fin .ne. 0");
        Int ier = 0;
        lxliis(formr.substr(e + 1, dot - e - 1), w, ier);
        const std::string_view rest = formr.substr(dot + 1);
        Int dd = 0;
        lxliis(rest.substr(0, rest.find_first_not_of("0123456789")), dd, ier);
        if (ier == 0) d = dd;
    }
    width = w;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*E", static_cast<int>(w), static_cast<int>(d), v);
    return buf;
}

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

std::string left_integer(Int v) {
    FixedText<24> t;
    codent(v, "G", t);
    return t.str();
}

// The mesh of a concept: the concept itself when it is a mesh, else the
// answer to "NOM_MAILLA" under its type (an empty type counts as "CHAMP").
bool mesh_of(std::string_view cname, std::string& mesh) {
    K16 type;
    gettco(cname.substr(0, std::min<std::size_t>(19, cname.size())), type);
    if (feq(type, "MAILLAGE")) {
        mesh = trimmed(cname);
        return true;
    }
    Int repi = 0;
    K32 repk;
    if (!ask("NOM_MAILLA", cname, trim_right(type).empty() ? "CHAMP" : type.view(), repi, repk)) return false;
    mesh = repk.str();
    return true;
}

// Names of the variables and their number of parameters.
struct Variable {
    std::string_view name;
    Int nparams;
};
constexpr std::array<Variable, 20> kVariables{{
    {"DATE", 0},      {"DATE_HEURE", 0}, {"HEURE", 0},     {"RESULTAT", 0},   {"TYPE", 1},
    {"COMMANDE", 0},  {"CODE", 0},       {"TITRE_MAILLAGE", 1}, {"VERSION", 0}, {"RL", 0},
    {"NB_ELEM", 1},   {"NB_NOEUD", 1},   {"PHENOMENE", 1}, {"DIM_GEOM", 1},   {"NB_EQUA", 1},
    {"LOC", 1},       {"NOM_SYMB", 2},   {"NUME_ORDRE", 2}, {"ACCES", 2},     {"VALEUR", 1},
}};

// Next token of the input lines from (line, col), moving to the next line at
// each end of line; false when the lines run out.
bool next_token(TextTable lines, Int& line, Int& col, Int count, Int& kind, Int& ival, TextOut cval) {
    double rval = 0.0;
    while (line <= count) {
        Int c = col;
        lxscan(lines.get(line), c, kind, ival, rval, cval);
        if (kind != LX_END) {
            col = c;
            return true;
        }
        ++line;
        col = 1;
    }
    return false;
}

}  // namespace

void titrec(TextTable lines, Int& line, Int& column, Int count, Int maxpar, TextTable params, Int& npar) {
    K8 result;
    K16 type, command;
    getres(result, type, command);
    auto fallback = [&] {
        for (Int i = 1; i <= maxpar; ++i) fassign(params(i), result.trimmed());
        npar = maxpar;
    };
    npar = 0;
    Int l = line, c = column, kind = 0, ival = 0;
    K80 token;
    if (!next_token(lines, l, c, count, kind, ival, token) || kind != LX_DELIM || token[0] != '(') {
        // No list: the token after the name is read again as text.
        fallback();
        return;
    }
    Int items = 0;
    bool closed = false, wrong = false;
    while (true) {
        if (!next_token(lines, l, c, count, kind, ival, token)) break;
        if (kind == LX_DELIM && token[0] == ')') {
            closed = true;
            break;
        }
        if (kind == LX_DELIM && token[0] == ',') continue;
        if (kind != LX_IDENT && kind != LX_STRING) {
            wrong = true;
            break;
        }
        ++items;
        if (items <= maxpar) fassign(params(items), token.view().substr(0, 24));
    }
    line = l;
    column = c;
    if (closed && !wrong && items == maxpar) {
        npar = items;
        return;
    }
    fallback();
}

void titreb(TextTable lines, Int& line, Int& column, Int count, TextTable out, Int& out_line, Int& out_column,
            std::string_view formr, Int iordr, const TitleArgs& a) {
    Output o{out, out_line, out_column};
    Int width = 0;
    (void)format_real(0.0, formr, width);

    // The name after "&".
    Int l = line, c = column + 1, kind = 0, ival = 0;
    K80 token;
    if (!next_token(lines, l, c, count, kind, ival, token)) {
        line = l;
        column = c;
        return;
    }
    line = l;
    column = c;
    if (kind != LX_IDENT) return;
    lxcaps(token);
    std::size_t v = 0;
    while (v < kVariables.size() && !feq(token, kVariables[v].name)) ++v;
    if (v == kVariables.size()) return;
    const Variable var = kVariables[v];

    std::array<FixedText<24>, 2> params;
    Int npar = 0;
    if (var.nparams > 0) titrec(lines, line, column, count, var.nparams, TextTable::of(params.data(), 2), npar);
    const std::string p1 = params[0].str();

    K8 result;
    K16 type, command;
    std::string text;
    Int repi = 0;
    K32 repk;
    if (var.name == "DATE") {
        std::array<FixedText<4>, 3> ct;
        K16 cv;
        jjmmaa(TextTable::of(ct.data(), 3), cv);
        text = std::string(ct[0].view().substr(0, 2)) + "/" + std::string(ct[1].view().substr(0, 2)) + "/" +
               std::string(ct[2].view());
    } else if (var.name == "DATE_HEURE" || var.name == "HEURE") {
        K24 date;
        enlird(date);
        text = var.name == "HEURE" ? std::string(date.view().substr(16, 8)) : std::string(date.view());
    } else if (var.name == "RESULTAT") {
        getres(result, type, command);
        text = result.str();
    } else if (var.name == "TYPE") {
        K16 t;
        gettco(std::string_view(p1).substr(0, std::min<std::size_t>(19, p1.size())), t);
        if (t.trimmed().empty())
            utmess("A", "UTILITAI_99", {.sk = p1});
        else
            text = t.str();
    } else if (var.name == "COMMANDE") {
        getres(result, type, command);
        text = command.str();
    } else if (var.name == "TITRE_MAILLAGE") {
        std::string mesh;
        if (!mesh_of(p1, mesh)) return;
        FixedText<24> titr;
        fassign(titr.sub_out(1, 19), mesh);
        fassign(titr.sub_out(20, 24), ".TITR");
        Int n = 0;
        jelira(titr, "LONMAX", n);
        JvSpan<K80> mt;
        jeveuo(titr, "L", mt);
        for (Int i = 1; i <= n; ++i) {
            if (i == 1) {
                // From the current column: its first character replaces the last one written.
                const Int start = std::max<Int>(o.col, 1);
                for (Int cc = start; cc <= kWidth; ++cc) o.at(o.line, cc) = mt(i)[static_cast<std::size_t>(cc - start)];
            } else {
                if (!o.new_line()) return;
                for (Int cc = 1; cc <= kWidth; ++cc) o.at(o.line, cc) = mt(i)[static_cast<std::size_t>(cc - 1)];
            }
        }
        if (o.new_line()) o.col = 1;
        return;
    } else if (var.name == "VERSION") {
        K8 version;
        Int iret = 0;
        gtoptk("versionD0", version, iret);
        if (iret != 0) fblank(version);
        text = std::string(version.view());
    } else if (var.name == "RL") {
        o.new_line();
        return;
    } else if (var.name == "NB_ELEM" || var.name == "NB_NOEUD") {
        std::string mesh;
        if (!mesh_of(p1, mesh)) return;
        if (!ask(var.name == "NB_ELEM" ? "NB_MA_MAILLA" : "NB_NO_MAILLA", mesh, "MAILLAGE", repi, repk)) return;
        text = left_integer(repi);
    } else if (var.name == "PHENOMENE") {
        K16 t;
        gettco(std::string_view(p1).substr(0, std::min<std::size_t>(19, p1.size())), t);
        std::string model = p1;
        if (!feq(t, "MODELE")) {
            if (!ask("NOM_MODELE", p1, t, repi, repk)) return;
            model = repk.str();
        }
        if (!ask("PHENOMENE", model, "MODELE", repi, repk)) return;
        text = trimmed(repk.view().substr(0, 16));
    } else if (var.name == "DIM_GEOM") {
        std::string mesh;
        if (!mesh_of(p1, mesh)) return;
        if (!ask("DIM_GEOM_B", mesh, "MAILLAGE", repi, repk)) return;
        text = std::to_string(repi % 10) + "D";
    } else if (var.name == "NB_EQUA") {
        K16 t;
        gettco(std::string_view(p1).substr(0, std::min<std::size_t>(19, p1.size())), t);
        if (!ask("NB_EQUA", p1, t, repi, repk)) return;
        text = left_integer(repi);
    } else if (var.name == "LOC") {
        if (!ask("TYPE_CHAMP", p1, "CHAMP", repi, repk)) return;
        const std::string_view tc = repk.view().substr(0, 4);
        if (tc == "ELNO") text = "AUX NOEUDS";
        else if (tc == "ELGA") text = "AUX POINTS DE GAUSS";
        else if (tc == "ELEM") text = "CONSTANT SUR L'ELEMENT";
        else text = "EN " + std::string(tc);
    } else if (var.name == "NOM_SYMB") {
        if (a.nomsym) text = trimmed(*a.nomsym);
    } else if (var.name == "NUME_ORDRE") {
        text = left_integer(iordr);
    } else if (var.name == "ACCES") {
        // The access variables of results come with the result containers.
        return;
    } else if (var.name == "VALEUR") {
        const K24 obj(p1);
        Int iret = 0;
        jeexin(obj, iret);
        if (iret == 0) return;
        K8 vtype;
        jelira(obj, "TYPE", vtype);
        Int adr = 0;
        jeveuo(obj, "L", adr);
        if (vtype[0] == 'R') {
            Int w = 0;
            text = trimmed(format_real(zr(adr), formr, w));
            text.erase(0, text.find_first_not_of(' '));
        } else if (vtype[0] == 'I') {
            text = left_integer(zi(adr));
        } else if (vtype[0] == 'K') {
            Int ltyp = 0;
            jelira(obj, "LTYP", ltyp);
            switch (ltyp) {
                case 8: text = zk8(adr).str(); break;
                case 16: text = zk16(adr).str(); break;
                case 24: text = zk24(adr).str(); break;
                case 32: text = zk32(adr).str(); break;
                case 80: text = zk80(adr).str(); break;
                default: break;
            }
        }
    }
    // "CODE" and failed questions write nothing.
    if (var.name == "DATE_HEURE" || var.name == "VERSION" || var.name == "HEURE" || var.name == "DATE")
        write_expansion(o, text);
    else
        write_expansion(o, trim_right(text));
}

void titred(std::string_view level, std::string_view nomcon, std::string_view nomcha, Int& count) {
    std::vector<TemplateLine> block;
    if (feq(level, "T")) {
        block = {{"VIMBO &VERSION", 14}, {" CONCEPT &RESULTAT CALCULE LE &DATE A &HEURE", 44}, {" DE TYPE &TYPE", 14}};
    } else {
        Int repi = 0;
        K32 kind;
        if (!ask("TYPE_RESU", nomcon, "RESULTAT", repi, kind)) utmess("F", "UTILITAI4_99", {.sk = kind.view()});
        K32 field;
        if (feq(kind, "CHAMP")) {
            if (!ask("TYPE_CHAMP", nomcon, "CHAMP", repi, field)) utmess("F", "UTILITAI4_99", {.sk = field.view()});
            const std::string_view f = field.view();
            if (f.substr(0, 4) == "NOEU") {
                block = {{"CHAMP AUX NOEUDS", 16}};
            } else if (f.substr(0, 2) == "EL") {
                TemplateLine loc{" &LOC(12345678)", 15};
                const K8 con(nomcon);
                loc.text.replace(loc.text.find("12345678"), 8, con.view());
                block = {{"CHAMP PAR ELEMENT", 17}, loc};
            } else if (f.substr(0, 4) == "VGEN") {
                block = {{"VECTEUR GENERALISE", 18}};
            } else if (f.substr(0, 4) == "CART") {
                block = {{"CARTE", 5}};
            } else {
                utmess("F", "UTILITAI4_99", {.sk = f});
            }
        } else {
            if (!ask("TYPE_CHAMP", nomcha, "CHAMP", repi, field)) utmess("F", "UTILITAI4_99", {.sk = field.view()});
            const std::string_view f = field.view();
            if (f.substr(0, 4) == "NOEU")
                block = with_result_lines({"CHAMP AUX NOEUDS DE", 19});
            else if (f.substr(0, 2) == "EL")
                block = with_result_lines({"CHAMP PAR ELEMENT", 17}, {{" &LOC('1234567890123456789') DE", 31}});
            else if (f.substr(0, 4) == "VGEN")
                block = with_result_lines({"VECTEUR GENERALISE DE", 21});
            else if (f.substr(0, 4) == "CART")
                block = with_result_lines({"CARTE DE", 8});
            else
                utmess("F", "UTILITAI4_99", {.sk = f});
            for (auto& l : block) {
                if (l.text.find("&LOC(") != std::string::npos) {
                    fill_placeholder(l.text, 1, nomcha);
                } else if (l.text.find("1234567890123456789") != std::string::npos) {
                    fill_placeholder(l.text, 1, nomcon);
                    fill_placeholder(l.text, 2, nomcha);
                }
            }
        }
    }
    count = static_cast<Int>(block.size());
    JvSpan<K80> lines;
    JvSpan<Int> lengths;
    wkvect(kInput, "V V K80", count, lines);
    wkvect(kLengths, "V V I", count, lengths);
    for (Int i = 1; i <= count; ++i) {
        lines(i) = K80(std::string_view(block[static_cast<std::size_t>(i - 1)].text).substr(0, 72));
        lengths(i) = block[static_cast<std::size_t>(i - 1)].length;
    }
}

void titre1(std::string_view mode, std::string_view nomobj, std::string_view base, Int count, TextTable lines,
            JvSpan<const Int> lengths, std::string_view formr, Int iordr, const TitleArgs& a) {
    std::vector<K80> buffer(static_cast<std::size_t>(kMaxLines));
    Int oline = 1, ocol = 0;
    Output o{TextTable::of(buffer.data(), buffer.size()), oline, ocol};

    const bool expand = count > 0;
    Int n = count < 0 ? -count : count;
    if (n > kMaxLines) {
        utmess("A", "UTILITAI4_89", {.vali = {kMaxLines, n}});
        n = kMaxLines;
    }

    Int il = 1, icar = 1;
    Int bound = n >= 1 ? std::min<Int>(lengths(1), kWidth) : 0;
    while (il <= n && !o.full) {
        if (icar > bound) {
            ++il;
            icar = 1;
            if (il <= n) bound = std::min<Int>(lengths(il), kWidth);
            continue;
        }
        const char ch = lines.get(il)[static_cast<std::size_t>(icar - 1)];
        if (ch == '&' && expand) {
            titreb(lines, il, icar, n, o.lines, oline, ocol, formr, iordr, a);
            continue;
        }
        if (ocol + 1 > kWidth) {
            if (ch == ' ' || o.at(oline, kWidth) == ' ') {
                if (!o.new_line()) break;
            } else {
                Int k = kWidth - 1;
                while (k >= 1 && o.at(oline, k) != ' ') --k;
                if (k >= 1) {
                    const Int prev = oline;
                    if (!o.new_line()) break;
                    for (Int c = k + 1; c <= kWidth; ++c) {
                        o.at(oline, c - k) = o.at(prev, c);
                        o.at(prev, c) = ' ';
                    }
                    ocol = kWidth - k;
                } else if (!o.new_line()) {
                    break;
                }
            }
        }
        ++ocol;
        o.at(oline, ocol) = ch;
        ++icar;
    }

    const Int nout = oline;
    Int iret = 0, old = 0;
    jeexin(nomobj, iret);
    if (iret != 0) {
        if (feq(mode, "C")) {
            jelira(nomobj, "LONMAX", old);
            juveca(nomobj, old + nout);
        } else {
            jedetr(nomobj);
            iret = 0;
        }
    }
    if (iret == 0) {
        const std::string key = std::string(trim_right(base)) + " V K80";
        Int adr = 0;
        wkvect(nomobj, key, nout, adr);
    }
    JvSpan<K80> title;
    jeveuo(nomobj, "E", title);
    for (Int i = 1; i <= nout; ++i) title(old + i) = buffer[static_cast<std::size_t>(i - 1)];
}

void titrea(std::string_view level, std::string_view nomcon, std::string_view nomcha, std::string_view nomobj,
            std::string_view mode, std::string_view motfac, Int iocc, std::string_view base,
            std::string_view formr, Int iordr, const TitleArgs& a) {
    jemarq();
    if (!trim_right(motfac).empty()) {
        Int nocc = 0;
        getfac(motfac, nocc);
        if (iocc < 1 || iocc > nocc) {
            utmess("A", "UTILITAI7_4", {.sk = FixedText<24>(motfac).view(), .si = iocc});
            jedema();
            return;
        }
    }
    std::string_view keyword;
    if (feq(level, "T")) {
        keyword = "TITRE";
    } else if (feq(level, "E")) {
        keyword = "SOUS_TITRE";
    } else if (feq(level, "S")) {
        K8 result;
        K16 type, command;
        getres(result, type, command);
        if (result.trimmed().empty()) keyword = "SOUS_TITRE";
    }

    Int count = 0;
    if (!keyword.empty()) {
        Int n = 0;
        getvtx(motfac, keyword, {.iocc = std::max<Int>(iocc, 1), .nbval = 0, .nbret = &n});
        if (n < 0) {
            const Int m = -n;
            JvSpan<K80> lines;
            JvSpan<Int> lengths;
            wkvect(kInput, "V V K80", m, lines);
            wkvect(kLengths, "V V I", m, lengths);
            Int got = 0;
            getvtx(motfac, keyword,
                   {.iocc = std::max<Int>(iocc, 1), .nbval = m, .vect = TextTable::of(&lines(1), m), .nbret = &got});
            getltx(motfac, keyword, std::max<Int>(iocc, 1), kWidth, m, &lengths(1), got);
            count = -m;
        }
    }
    if (count == 0 && a.def_title) {
        JvSpan<K80> lines;
        JvSpan<Int> lengths;
        wkvect(kInput, "V V K80", 1, lines);
        wkvect(kLengths, "V V I", 1, lengths);
        lines(1) = K80(*a.def_title);
        lengths(1) = *a.ldef_title;
        count = -1;
    }
    if (count == 0) titred(level, nomcon, nomcha, count);

    JvSpan<K80> lines;
    JvSpan<Int> lengths;
    jeveuo(kInput, "L", lines);
    jeveuo(kLengths, "L", lengths);
    const Int n = count < 0 ? -count : count;
    titre1(mode, nomobj, base, count, TextTable::of(&lines(1), n), lengths, formr, iordr, a);
    jedetr(kInput);
    jedetr(kLengths);
    jedema();
}

void titre(const TitleArgs& a) {
    if (a.def_title) ASSERT_T(a.ldef_title.has_value(), "present(lDefTitle)");
    K8 result;
    K16 type, command;
    getres(result, type, command);
    FixedText<24> nomobj;
    fassign(nomobj.sub_out(1, 19), result.view());
    fassign(nomobj.sub_out(20, 24), ".TITR");
    titrea("T", result, result, nomobj, "C", " ", 0, "G", "(1PE12.5)", 0,
           {.def_title = a.def_title, .ldef_title = a.ldef_title});
}

void titre2(std::string_view nomcon, std::string_view nomcha, std::string_view nomobj, std::string_view motfac,
            Int iocc, std::string_view formr, Int iordr, const TitleArgs& a) {
    titrea("S", nomcon, nomcha, nomobj, "D", motfac, iocc, "V", formr, iordr, {.nomsym = a.nomsym});
}
