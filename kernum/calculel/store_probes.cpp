// Small store routines working on whole objects or on value positions.
#include "calculel/store_probes.h"

#include <limits>

#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "vb/text.h"

void jaexin(std::string_view name, Int& iret) {
    Int exists = 0;
    jeexin(name, exists);
    iret = 0;
    if (exists == 0) return;
    Int iadd = 0, iadm = 0;
    jelira(name, "IADD", iadd);
    jelira(name, "IADM", iadm);
    iret = (iadd != 0 || iadm != 0) ? 1 : 0;
}

void jeundf(std::string_view name, const JeundfOpt& opt) {
    jemarq();
    K8 type, xous;
    jelira(name, "TYPE", type);
    Int ltyp = 0;
    const bool text = type.sub(1, 1) == "K";
    if (text) {
        jelira(name, "LTYP", ltyp);
        ASSERT(ltyp == 8 || ltyp == 16 || ltyp == 24 || ltyp == 32 || ltyp == 80);
    }
    jelira(name, "XOUS", xous);
    ASSERT_T(xous.sub(1, 1) != "X", "xous .ne. 'X'");
    Int n = 0, addr = 0;
    jelira(name, "LONMAX", n);
    jeveuo(name, "E", addr);
    const bool zero = opt.zero.value_or(false);
    const std::string_view t = type.trimmed();
    const double nan = r8nnem();
    for (Int i = 0; i < n; ++i) {
        const Int a = addr + i;
        if (t == "I") {
            zi(a) = zero ? 0 : ismaem();
        } else if (t == "R") {
            zr(a) = zero ? 0.0 : nan;
        } else if (t == "C") {
            zc(a) = zero ? Complex(0.0, 0.0) : Complex(nan, nan);
        } else if (t == "L") {
            zl(a) = false;
        } else if (text) {
            const std::string xs(static_cast<std::size_t>(ltyp), 'X');
            switch (ltyp) {
                case 8: zk8(a) = std::string_view(xs); break;
                case 16: zk16(a) = std::string_view(xs); break;
                case 24: zk24(a) = std::string_view(xs); break;
                case 32: zk32(a) = std::string_view(xs); break;
                default: zk80(a) = std::string_view(xs); break;
            }
        } else {
            ASSERT(false);
        }
    }
    jedema();
}

void jacopo(Int count, std::string_view type, Int source, Int target) {
    ASSERT_T(count >= 0, "long .ge. 0");
    const std::string_view t = trim_right(type.substr(0, std::min<std::size_t>(3, type.size())));
    for (Int i = 0; i < count; ++i) {
        const Int s = source + i, d = target + i;
        if (t == "I") zi(d) = zi(s);
        else if (t == "R") zr(d) = zr(s);
        else if (t == "C") zc(d) = zc(s);
        else if (t == "L") zl(d) = zl(s);
        else if (t == "K8") zk8(d) = zk8(s);
        else if (t == "K16") zk16(d) = zk16(s);
        else if (t == "K24") zk24(d) = zk24(s);
        else if (t == "K32") zk32(d) = zk32(s);
        else if (t == "K80") zk80(d) = zk80(s);
        else ASSERT(false);
    }
}
