// Usage of a store base by user concept (the end of a run prints it for the
// global base): for every concept, the objects whose names share the part
// before the first point, its type, its size in megabytes, its number of
// objects and of value segments, with a total line.
#include <cstdio>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/listing_lines.h"
#include "utilitai/text_coding.h"

namespace {

constexpr std::string_view kConcepts = "&&UIMPBA.LSTCON";

// A size in megabytes right-aligned in 12 columns with 2 decimals.
std::string f12_2(double megabytes) {
    char b[64];
    std::snprintf(b, sizeof b, "%12.2f", megabytes);
    const std::string s(b);
    return s.size() > 12 ? std::string(12, '*') : s;
}

// One line of the table: name, type, size, objects, segments.
std::string usage_line(std::string_view name, std::string_view type, double bytes, Int objects, Int segments) {
    return "    " + edit_a(name, 8) + "   " + edit_a(type, 16) + "   " + f12_2(bytes / 1048576.0) + "   " +
           edit_i(objects, 12) + "   " + edit_i(segments, 12);
}

struct Concept {
    K24 type;
    double bytes = 0.0;
    Int segments = 0;
    Int objects = 0;
};

}  // namespace

void uimpba(std::string_view clas, Int iunit) {
    Int nbval = 0;
    jelstc(clas, " ", 0, 0, TextTable{}, nbval);
    ASSERT_T(nbval <= 0, "nbval .le. 0");
    Int nbobj = -nbval;
    if (nbobj == 0) return;

    std::vector<K24> names(static_cast<std::size_t>(nbobj));
    jelstc(clas, " ", 0, nbobj, TextTable::of(names.data(), names.size()), nbval);
    ASSERT_T(nbval == nbobj + 1 || nbval == nbobj, "nbval .eq. nbobj+1 .or. nbval .eq. nbobj");
    nbobj = nbval;

    std::vector<double> sizes(static_cast<std::size_t>(nbobj));
    std::vector<Int> segs(static_cast<std::size_t>(nbobj));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        jelgdq(names[i].view(), sizes[i], segs[i]);
        ASSERT_T(sizes[i] > 0.0, "rlong .gt. 0.d0");
    }

    // The concepts numbered in the order of their first object.
    std::vector<K8> concept_of(static_cast<std::size_t>(nbobj));
    jecreo(kConcepts, "V N K24");
    jeecra(kConcepts, "NOMMAX", nbobj);
    for (std::size_t i = 0; i < names.size(); ++i) {
        split_string(names[i].view(), '.', concept_of[i]);
        Int idx = 0;
        jenonu(jexnom(kConcepts, concept_of[i].view()), idx);
        if (idx == 0) jecroc(jexnom(kConcepts, concept_of[i].view()));
    }
    Int nbcon = 0;
    jelira(kConcepts, "NOMUTI", nbcon);

    std::vector<Concept> concepts(static_cast<std::size_t>(nbcon));
    double total = 0.0;
    Int totseg = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Int idx = 0;
        jenonu(jexnom(kConcepts, concept_of[i].view()), idx);
        ASSERT_T(idx > 0, "idx .gt. 0");
        ASSERT_T(idx <= nbcon, "idx .le. nbcon");
        Concept& c = concepts[static_cast<std::size_t>(idx - 1)];
        if (c.type.trimmed().empty()) {
            gettco(concept_of[i].view(), c.type);
            if (c.type.trimmed().empty()) {
                K24 sub;
                gettco(names[i].view().substr(0, 19), sub);
                if (!sub.trimmed().empty()) c.type = K24("*" + std::string(sub.view().substr(0, 16)));
            }
        }
        c.bytes += sizes[i];
        c.segments += segs[i];
        c.objects += 1;
        total += sizes[i];
        totseg += segs[i];
    }

    const ListingUnit out(iunit);
    const std::string dashes =
        " " + std::string("-----------------------------------------------") + "----------------------------";
    out.line(dashes);
    out.line(FreeLine().text("Concepts de la base: ").text(clas));
    out.line(FreeLine().text("   Nom        Type                Taille (Mo)").text("         Nombre      Nombre de"));
    out.line(FreeLine().text(std::string(44, ' ')).text("        d'objets       segments"));
    out.line(usage_line("TOTAL   ", " ", total, nbobj, totseg));
    out.line("  ");
    for (const bool typed : {true, false}) {
        for (Int k = 1; k <= nbcon; ++k) {
            const Concept& c = concepts[static_cast<std::size_t>(k - 1)];
            if (c.type.trimmed().empty() == typed) continue;
            K24 name;
            jenuno(jexnum(kConcepts, k), name);
            out.line(usage_line(name.view().substr(0, 8), c.type.view().substr(0, 16), c.bytes, c.objects,
                                c.segments));
        }
    }
    out.line(FreeLine().text("(*) sous-objets non accessible directement"));
    out.line(dashes);
    jedetr(kConcepts);
}
