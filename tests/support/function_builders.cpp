#include "function_builders.h"

#include "jeveux/jeveux.h"
#include "utilitai/functions.h"

namespace vbtest {

void make_function(std::string_view name, const std::vector<double>& x, const std::vector<double>& y,
                   std::string_view interp, std::string_view prol, std::string_view param, std::string_view kind) {
    JvSpan<K24> p;
    wkvect(fobj(name, ".PROL"), "G V K24", 6, p);
    p(1) = std::string_view(kind);
    p(2) = interp;
    p(3) = param;
    p(4) = std::string_view("TOUTRESU");
    p(5) = prol;
    p(6) = name;
    const Int n = Int(x.size());
    JvSpan<double> v;
    wkvect(fobj(name, ".VALE"), "G V R", Int(x.size() + y.size()), v);
    for (Int i = 1; i <= n; ++i) v(i) = x[i - 1];
    for (Int i = 1; i <= Int(y.size()); ++i) v(n + i) = y[i - 1];
}

}  // namespace vbtest
