// Listing of the machine constants ("DEBUG"/"ENVIMA" of the first command):
// every constant in decimal and, for the standard integers and the reals,
// the 16 hexadecimal digits of its bits.
#include <array>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine_constants.h"
#include "supervis/runtime_services.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/listing_lines.h"

namespace {

// Labels printed before the values, 38 columns each; the listing uses them
// by their number (1-based).
constexpr std::array<std::string_view, 29> kLabels{
    "XXXXXX  XXXXXX   XXXXXXX",          "LBISEM  ENTIER   INTEGER",
    "XXXXXX  XXXXXX   XXXXXXX",          "LOLSEM  LOGIQUE  LOGICAL",
    "LOISEM  ENTIER   INTEGER",          "LOR8EM  REEL     REAL*8",
    "LOC8EM  COMPLEXE COMPLEX*16",       "XXXXXX",
    "XXXXXX",                            "XXXXXX",
    "LOFIEM  EN OCTETS",                 "MOFIEM  EN OCTETS",
    "ISMAEM  ENTIER   INTEGER",          "ISNNEM  ENTIER   INTEGER",
    "R8BAEM  BASE NUMERATION    REAL*8", "R8PREM  PRECISION RELATIVE REAL*8",
    "R8MAEM  MAXIMAL            REAL*8", "R8MIEM  MINIMAL            REAL*8",
    "R8GAEM  GAMME              REAL*8", "R8NNEM  NOT A NUMBER       REAL*8",
    "R8VIDE  VIDE               REAL*8", "RMIREM  B**-T",
    "RMAREM  B**(1-T)",                  "RMINEM  B**(EMIN-1)",
    "RMAXEM  B**EMAX(1-B**(-T))",        "R8PI    REEL  REAL*8",
    "R8DEPI  REEL  REAL*8",              "R8DGRD  REEL  REAL*8",
    "R8RDDG  REEL  REAL*8",
};

std::string label(int k) {
    std::string l(kLabels[static_cast<std::size_t>(k - 1)]);
    l.resize(38, ' ');
    return " " + l;
}

std::string hex16(std::uint64_t bits) {
    char b[17];
    std::snprintf(b, sizeof b, "%016" PRIX64, bits);
    return b;
}

// n written in exactly k digits (leading zeros).
std::string digits(Int n, std::size_t k) {
    std::string d = std::to_string(n);
    if (d.size() < k) d.insert(0, k - d.size(), '0');
    return d;
}

// The two layouts of the value lines, built from the digit counts.
struct Layouts {
    int int_width = 0;
    int real_width = 0, real_digits = 0;
    std::string real_text;  // 34 columns, printed in the listing

    Layouts() {
        int_width = static_cast<int>(ncisem()) + 1;
        const Int w = ncr8em() + 8, d = ncr8em() - 1;
        real_width = static_cast<int>(w);
        real_digits = static_cast<int>(d);
        if (ncr8em() < 2) real_text = "(1X,A,1PD" + digits(w, 1) + "." + digits(d, 1) + ",  2X,Z16)";
        else if (ncr8em() < 11) real_text = "(1X,A,1PD" + digits(w, 2) + "." + digits(d, 1) + ", 2X,Z16)";
        else real_text = "(1X,A,1PD" + digits(w, 2) + "." + digits(d, 2) + ",2X,Z16)";
        real_text.resize(34, ' ');
    }
    std::string integer(int k, Int v) const {
        return label(k) + edit_i(v, int_width) + "  " + hex16(static_cast<std::uint64_t>(v));
    }
    std::string real(int k, double v) const {
        std::string value;
        if (std::isnan(v)) value = edit_a("NaN", static_cast<std::size_t>(real_width));
        else value = edit_e(v, real_width, real_digits, 'D');
        return label(k) + value + "  " + hex16(std::bit_cast<std::uint64_t>(v));
    }
};

std::string small(int k, Int v, int w) { return label(k) + edit_i(v, w); }

void heading(const ListingUnit& out, std::string_view title) {
    out.empty();
    out.line(title);
    out.empty();
}

}  // namespace

void impvem(Int unit) {
    const Layouts lay;
    const ListingUnit out(unit);
    const std::string dashes(49, '-');

    out.empty();
    out.line(dashes);
    out.line("---- ENVIMA VERSION 97 MULTI MACHINES    --------");
    out.line(dashes);
    out.empty();
    out.line(" ----- MACHINE UTILISEE");
    out.empty();

    heading(out, " ----- LONGUEUR EN BITS");
    out.line(small(2, lbisem(), 3) + "  ");

    heading(out, " ----- LONGUEUR EN OCTETS");
    out.line(small(4, lolsem(), 3));
    out.line(small(5, loisem(), 3));
    out.line(small(6, lor8em(), 3));
    out.line(small(7, loc8em(), 3));

    heading(out, " ----- NOMBRE DE CHIFFRES SIGNIFICATIFS");
    out.line(small(8, ncisem(), 3));
    out.line(small(9, ncr8em(), 3));

    heading(out, " ----- LONGUEUR ET TAILLE DE FICHIER");
    out.line(small(11, lofiem(), 10));
    out.line(small(12, mofiem(), 10));

    heading(out, " ----- ENTIER STANDARD");
    out.line(lay.integer(13, ismaem()));
    out.line(lay.integer(14, isnnem()));

    heading(out, " ----- REAL*8");
    out.empty();
    out.line(" FORMAT D'IMPRESSION DES FLOTTANTS " + lay.real_text);
    out.empty();
    const std::array<double, 11> reals{r8baem(), r8prem(), r8maem(), r8miem(), r8gaem(), r8nnem(),
                                       r8vide(), rmirem(), rmarem(), rminem(), rmaxem()};
    for (std::size_t k = 0; k < reals.size(); ++k) out.line(lay.real(static_cast<int>(k) + 15, reals[k]));

    out.empty();
    out.line(" ----- POIDS DES BITS 1 A LBIS");
    out.line(" ISPBEM  BITS NUMEROTES DE DROITE A GAUCHE");
    out.empty();
    for (Int i = 1; i <= lbisem() - 1; ++i) out.line(" " + edit_i(i, 3) + "  " + edit_i(ispbem(i), 20));

    heading(out, " ----- VALEURS PARTICULIERES  PI, DEPI, ...    ");
    out.line(lay.real(26, r8pi()));
    out.line(lay.real(27, r8depi()));
    out.line(lay.real(28, r8dgrd()));
    out.line(lay.real(29, r8rddg()));

    for (std::string_view text : {std::string_view(dashes), std::string_view("---- FIN TEST ENVIMA MULTI MACHINES -------------"),
                                  std::string_view("   OK     "), std::string_view(dashes), std::string_view(" ")}) {
        out.empty();
        out.line(text);
    }
}
