// Provisional reference writer of elementary vectors, until the element
// catalogue services provide it (same behaviour, weak: the real routine
// replaces it).
#include <string>

#include "calcul/elementary_results.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"

[[gnu::weak]] void vemare(std::string_view base, std::string_view vect, std::string_view model) {
    const K8 m(model);
    ASSERT_T(!trim_right(m.view()).empty(), "model .ne. ' '");
    const std::string rerr = std::string(K19(vect).view()) + ".RERR";
    Int e = 0;
    jeexin(rerr, e);
    if (e != 0) jedetr(rerr);
    JvSpan<K24> v;
    wkvect(rerr, std::string(base.substr(0, 1)) + " V K24", 1, v);
    fassign(v(1), m.view());
}
