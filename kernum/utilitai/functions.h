// Function data structures (".PROL", ".VALE", ".PARA", ".NOVA", ".ADDR",
// ".TITR" under a base name of at most 19 characters) and the services that
// read, evaluate, check, order, print and build them.
//
// Kinds (item 1 of .PROL): "FONCTION", "FONCT_C", "NAPPE", "CONSTANT",
// "INTERPRE". Prolongation codes (item 5, left then right): C constant,
// L linear, E excluded, I interpreted.
#pragma once
#include <algorithm>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Name of an object of a function: the base name cut or padded to 19
// characters, then the suffix (".PROL", ".VALE" ...).
inline K24 fobj(std::string_view nomf, std::string_view suffix) {
    K24 r;
    fassign(r.sub_out(1, 19), nomf.substr(0, std::min<std::size_t>(nomf.size(), 19)));
    fassign(r.sub_out(20, 24), suffix);
    return r;
}

// ------------------------------------------------------------------ structure
// Kind, number and names of the parameters of a function, from its .PROL
// values (prol) and, for a formula, its .NOVA. room: size of nompar.
void fonbpa(std::string_view nomf, TextTable prol, TextOut typfon, Int room, Int& nbpf, TextTable nompar);
// Prolongation and interpolation of the function (i = 0) or of member i of a
// two-variable function (i >= 1).
void fopro1(TextTable prol, Int i, TextOut prolgd, TextOut interp);
// Creates the constant zero function nomf on the global base unless it exists.
void fozero(std::string_view nomf);

// ------------------------------------------------------------------ evaluation
// Value of the function nomf at the caller's named variables. report_mode:
// blank (silent), else severity letter, second character 'M' to name the cell
// being computed. ier: 0 on success; resu is r8vide() on failure.
void fointe(std::string_view report_mode, std::string_view nomf, Int nbpu, TextTable nompu,
            JvSpan<const double> valpu, double& resu, Int& ier);
// Same, inside an element computation: the command variables that have a
// value at the point (family fami, point kpg, sub-point ksp, state "+", "-"
// or "REF") come first in the list of variables.
void fointe_varc(std::string_view report_mode, std::string_view fami, Int kpg, Int ksp, std::string_view state,
                 std::string_view nomf, Int nbpu, TextTable nompu, JvSpan<const double> valpu, double& resu,
                 Int& ier);
// Empties the evaluation cache (run start and after every command).
void foint0();
// Locates x among n increasing abscissae with the prolongation code prol.
void folocx(JvSpan<const double> vale, Int n, double x, std::string_view prol, Int& i, double epsi, char& coli,
            Int& ier);
// Value at x from the located position (i, coli).
void focoli(Int i, char coli, std::string_view interp, JvSpan<const double> x, JvSpan<const double> y, double rvar,
            double& resu, Int& ier);
// Value at x of member k of the two-variable function nomf (block == 0: read
// from the store; otherwise from the prepared integer entry starting at
// address block, see fointa).
void fointn(Int block, std::string_view nomf, double x, Int k, double epsi, double& resu, Int& ier);
// Evaluates the formula nomf; resu receives nbres results.
void fiintf(std::string_view nomf, Int nbpu, TextTable nompu, JvSpan<const double> valpu, Int& ier,
            std::string_view severity, JvSpan<double> resu);

// The object layer's evaluator of formulas: code and context are the handles
// of .ADDR; names of any width are stripped of blanks. ier: 0 success, 1 the
// numbers of names and values differ, 4 no expression or failed evaluation.
void eval_formula(Int code, Int context, TextTable names, JvSpan<const double> values, Int nbvar, Int& ier,
                  Int nbres, JvSpan<double> results);

// ------------------------------------------------------------------ other evaluators
// Prepared function: entry is the address (in zi) of the function's integer
// entry of the coded material; every failure is fatal.
void fointa(Int entry, Int nbpu, TextTable nompu, JvSpan<const double> valpu, double& resu);
// Complex function or complex formula.
void fointc(std::string_view report_mode, std::string_view nomf, Int nbpu, TextTable nompu,
            JvSpan<const double> valpu, double& resr, double& resi, Int& ier);
// Tabulated function (prol, var, fon) evaluated at the nbres increasing
// abscissae asked; nomfon is the formula tabulated where the codes ask for it.
void fointr(std::string_view nomfon, TextTable prol, Int nbvar, JvSpan<const double> var,
            JvSpan<const double> fon, Int nbres, JvSpan<const double> asked, JvSpan<double> results, Int& ier);
// Plain linear interpolation of (x, y) at xp, no extrapolation.
void interpolation(JvSpan<const double> x, JvSpan<const double> y, Int n, double xp, double& yp, Int& k);

// ------------------------------------------------------------------ checks and order
void foattr(std::string_view motfac, Int iocc, std::string_view nomf);
void fovern(TextTable names, Int nbfonc, TextTable prol, Int& ier);
void foston(std::string_view coll, TextTable names, Int nbfonc);
void foverf(JvSpan<const double> values, Int n, Int& code);
void ordonn(std::string_view nomf, Int mode);
void ordon1(JvSpan<double> values, Int n);
void ordon2(JvSpan<double> values, Int n);
void ordonp(std::string_view nomf);
void fgordo(Int n, JvSpan<const double> values, JvSpan<double> sorted);

// ------------------------------------------------------------------ printing
void foimpr(std::string_view nomf, Int level, Int unit, Int with_list, std::string_view list_name);
void foec1f(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check);
void foec1c(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check);
void foec1n(Int unit, std::string_view nomf, TextTable prol, Int n, std::string_view check);
void foec2f(Int unit, JvSpan<const double> values, Int n, Int first, Int last, std::string_view nompar,
            std::string_view nomres);
void foec2c(Int unit, JvSpan<const double> values, Int n, Int first, Int last, std::string_view nompar,
            std::string_view nomres);
void foec2n(Int unit, TextTable prol, JvSpan<const double> params, std::string_view coll, Int k, Int level);

// ------------------------------------------------------------------ builders
void focste(std::string_view nomf, std::string_view nomres, double value, std::string_view base);
void focstc(std::string_view nomf, std::string_view nomres, double re, double im, std::string_view base);
void focain(std::string_view method, std::string_view nomfon, double c0, std::string_view nomres,
            std::string_view base);
void foc2in(std::string_view method, Int n, JvSpan<const double> x, JvSpan<const double> y, double c0,
            JvSpan<double> res);
void calcfo(bool complex_flag, std::string_view source, std::string_view nomfon, Int n, JvSpan<const double> vale,
            std::string_view nopara);
void calcna(std::string_view source, std::string_view nomres, Int np, JvSpan<const double> vale1,
            std::string_view nopar1, Int nx, JvSpan<const double> vale2, std::string_view nopar2);
