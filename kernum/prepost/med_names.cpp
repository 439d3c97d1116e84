// Names of the kernel's objects in MED files: meshes, fields and families.
// A file written by the kernel is read back by the same rules.
#include <string>

#include "prepost/med_queries.h"
#include "supervis/utmess.h"
#include "utilitai/text_coding.h"

void mdnoma(TextOut medname, Int& length, std::string_view meshname, Int& codret) {
    fblank(medname);
    const std::string_view name = trim_right(meshname);
    ASSERT_T(name.size() >= 1 && name.size() <= 8, "lnomam.ge.1 .and. lnomam.le.8");
    fassign(medname, name);
    length = static_cast<Int>(name.size());
    codret = 0;
}

void mdnoch(TextOut medname, Int& length, Int inresult, std::string_view resultname, std::string_view symbol,
            Int& codret) {
    fblank(medname);
    const std::string_view result = trim_right(resultname);
    ASSERT_T(result.size() >= 1 && result.size() <= 8, "lnochm.ge.1 .and. lnochm.le.8");
    std::string name(result);
    if (inresult == 1) {
        const std::string_view sym = trim_right(symbol);
        ASSERT_T(sym.size() >= 1 && sym.size() <= 16, "lnosym.ge.1 .and. lnosym.le.16");
        name.resize(8, '_');
        name += sym;
    }
    fassign(medname, name);
    length = static_cast<Int>(name.size());
    codret = 0;
}

void mdnofa(Int number, std::string_view groupnames, Int ngroups, Int rank, TextTable names, TextOut famname) {
    constexpr std::size_t group_width = 80;
    fblank(famname);
    std::string joined;
    bool fits = false;
    if (ngroups > 0) {
        for (Int g = 0; g < ngroups; ++g) {
            if (g > 0) joined += '_';
            const std::size_t at = static_cast<std::size_t>(g) * group_width;
            joined += trim_right(groupnames.substr(std::min(at, groupnames.size()), group_width));
        }
        fits = joined.size() <= 64;
    }
    if (!fits) {
        FixedText<24> num;
        codent(number, "G", num);
        joined = "FAMILLE_" + num.str();
    }
    fassign(famname, joined);
    fassign(names(rank + 1), std::string_view(famname.data(), famname.size()));
}
