// Test command whose factor keyword ZONE holds every keyword that designates
// cells and nodes (TOUT, GROUP_MA, MAILLE, GROUP_NO, NOEUD, their exclusions
// SANS_*, with and without the suffix _1): the tests of the selections make
// it with their occurrences and read it as the current command.
#pragma once
#include <string>

#include "../unit/sys/sys_support.h"

namespace vbtest {

// Makes the command as the Python variable var, with the occurrences zone (a
// Python list body of dictionaries) and, when given, the result (a Python
// tuple of name and type).
inline void designation_command(const std::string& var, const std::string& zone, const std::string& result = "") {
    py_exec("from code_vimbo.testing import make_command\n"
            "from code_vimbo.syntax import FactorKeyword as F, SimpleKeyword as S\n"
            "_kw = {k + s: S('TX', max=None) for s in ('', '_1') for k in ('GROUP_MA', 'MAILLE', 'GROUP_NO',"
            " 'NOEUD', 'SANS_GROUP_MA', 'SANS_MAILLE', 'SANS_GROUP_NO', 'SANS_NOEUD')}\n"
            "_kw['TOUT'] = S('TX')\n" +
            var + " = make_command('TEST_ZONE', {'ZONE': [" + zone + "]}, oper=0, declared={'ZONE': F(_kw, max=None)}" +
            (result.empty() ? std::string() : ", result=" + result) + ")\n");
}

}  // namespace vbtest
