// Dispatch of an operator number to its routine.
//
// The table names every operator routine of the system. The routines are
// referenced weakly: an operator whose component is not part of this build
// leaves a null entry, which answers with a fatal message (SUPERVIS_51)
// instead of an unresolved symbol; the numbers without any operator are
// holes of the table (SUPERVIS_50).
#include <array>

#include "supervis/operators.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"

[[gnu::weak]] void op0000();
[[gnu::weak]] void op0001();
[[gnu::weak]] void op0002();
[[gnu::weak]] void op0003();
[[gnu::weak]] void op0004();
[[gnu::weak]] void op0006();
[[gnu::weak]] void op0007();
[[gnu::weak]] void op0010();
[[gnu::weak]] void op0014();
[[gnu::weak]] void op0015();
[[gnu::weak]] void op0016();
[[gnu::weak]] void op0017();
[[gnu::weak]] void op0018();
[[gnu::weak]] void op0019();
[[gnu::weak]] void op0020();
[[gnu::weak]] void op0021();
[[gnu::weak]] void op0022();
[[gnu::weak]] void op0023();
[[gnu::weak]] void op0024();
[[gnu::weak]] void op0026();
[[gnu::weak]] void op0027();
[[gnu::weak]] void op0028();
[[gnu::weak]] void op0029();
[[gnu::weak]] void op0030();
[[gnu::weak]] void op0031();
[[gnu::weak]] void op0032();
[[gnu::weak]] void op0033();
[[gnu::weak]] void op0034();
[[gnu::weak]] void op0035();
[[gnu::weak]] void op0036();
[[gnu::weak]] void op0037();
[[gnu::weak]] void op0038();
[[gnu::weak]] void op0039();
[[gnu::weak]] void op0040();
[[gnu::weak]] void op0041();
[[gnu::weak]] void op0042();
[[gnu::weak]] void op0044();
[[gnu::weak]] void op0045();
[[gnu::weak]] void op0047();
[[gnu::weak]] void op0048();
[[gnu::weak]] void op0049();
[[gnu::weak]] void op0050();
[[gnu::weak]] void op0051();
[[gnu::weak]] void op0052();
[[gnu::weak]] void op0053();
[[gnu::weak]] void op0054();
[[gnu::weak]] void op0056();
[[gnu::weak]] void op0057();
[[gnu::weak]] void op0058();
[[gnu::weak]] void op0059();
[[gnu::weak]] void op0060();
[[gnu::weak]] void op0061();
[[gnu::weak]] void op0063();
[[gnu::weak]] void op0066();
[[gnu::weak]] void op0068();
[[gnu::weak]] void op0069();
[[gnu::weak]] void op0070();
[[gnu::weak]] void op0071();
[[gnu::weak]] void op0072();
[[gnu::weak]] void op0073();
[[gnu::weak]] void op0075();
[[gnu::weak]] void op0076();
[[gnu::weak]] void op0077();
[[gnu::weak]] void op0078();
[[gnu::weak]] void op0079();
[[gnu::weak]] void op0080();
[[gnu::weak]] void op0081();
[[gnu::weak]] void op0082();
[[gnu::weak]] void op0086();
[[gnu::weak]] void op0088();
[[gnu::weak]] void op0089();
[[gnu::weak]] void op0090();
[[gnu::weak]] void op0091();
[[gnu::weak]] void op0092();
[[gnu::weak]] void op0093();
[[gnu::weak]] void op0094();
[[gnu::weak]] void op0098();
[[gnu::weak]] void op0099();
[[gnu::weak]] void op0100();
[[gnu::weak]] void op0101();
[[gnu::weak]] void op0103();
[[gnu::weak]] void op0104();
[[gnu::weak]] void op0105();
[[gnu::weak]] void op0107();
[[gnu::weak]] void op0110();
[[gnu::weak]] void op0113();
[[gnu::weak]] void op0115();
[[gnu::weak]] void op0116();
[[gnu::weak]] void op0118();
[[gnu::weak]] void op0119();
[[gnu::weak]] void op0120();
[[gnu::weak]] void op0124();
[[gnu::weak]] void op0126();
[[gnu::weak]] void op0127();
[[gnu::weak]] void op0128();
[[gnu::weak]] void op0130();
[[gnu::weak]] void op0131();
[[gnu::weak]] void op0134();
[[gnu::weak]] void op0136();
[[gnu::weak]] void op0137();
[[gnu::weak]] void op0140();
[[gnu::weak]] void op0141();
[[gnu::weak]] void op0142();
[[gnu::weak]] void op0143();
[[gnu::weak]] void op0144();
[[gnu::weak]] void op0145();
[[gnu::weak]] void op0146();
[[gnu::weak]] void op0147();
[[gnu::weak]] void op0148();
[[gnu::weak]] void op0149();
[[gnu::weak]] void op0150();
[[gnu::weak]] void op0151();
[[gnu::weak]] void op0152();
[[gnu::weak]] void op0153();
[[gnu::weak]] void op0154();
[[gnu::weak]] void op0155();
[[gnu::weak]] void op0156();
[[gnu::weak]] void op0157();
[[gnu::weak]] void op0160();
[[gnu::weak]] void op0161();
[[gnu::weak]] void op0164();
[[gnu::weak]] void op0165();
[[gnu::weak]] void op0166();
[[gnu::weak]] void op0167();
[[gnu::weak]] void op0168();
[[gnu::weak]] void op0169();
[[gnu::weak]] void op0170();
[[gnu::weak]] void op0171();
[[gnu::weak]] void op0172();
[[gnu::weak]] void op0173();
[[gnu::weak]] void op0174();
[[gnu::weak]] void op0175();
[[gnu::weak]] void op0176();
[[gnu::weak]] void op0177();
[[gnu::weak]] void op0178();
[[gnu::weak]] void op0179();
[[gnu::weak]] void op0180();
[[gnu::weak]] void op0181();
[[gnu::weak]] void op0183();
[[gnu::weak]] void op0184();
[[gnu::weak]] void op0185();
[[gnu::weak]] void op0186();
[[gnu::weak]] void op0187();
[[gnu::weak]] void op0188();
[[gnu::weak]] void op0189();
[[gnu::weak]] void op0190();
[[gnu::weak]] void op0191();
[[gnu::weak]] void op0192();
[[gnu::weak]] void op0193();
[[gnu::weak]] void op0194();
[[gnu::weak]] void op0195();
[[gnu::weak]] void op0196();
[[gnu::weak]] void op0197();
[[gnu::weak]] void op0199();

namespace {

struct Entry {
    bool exists;           // the number names an operator
    OperatorRoutine routine;  // null while the operator is not built
};

const std::array<Entry, kNbOperators>& table() {
    static const std::array<Entry, kNbOperators> t = {{
        {true, &op0000},
        {true, &op0001},
        {true, &op0002},
        {true, &op0003},
        {true, &op0004},
        {false, nullptr},  // 5
        {true, &op0006},
        {true, &op0007},
        {false, nullptr},  // 8
        {false, nullptr},  // 9
        {true, &op0010},
        {false, nullptr},  // 11
        {false, nullptr},  // 12
        {false, nullptr},  // 13
        {true, &op0014},
        {true, &op0015},
        {true, &op0016},
        {true, &op0017},
        {true, &op0018},
        {true, &op0019},
        {true, &op0020},
        {true, &op0021},
        {true, &op0022},
        {true, &op0023},
        {true, &op0024},
        {false, nullptr},  // 25
        {true, &op0026},
        {true, &op0027},
        {true, &op0028},
        {true, &op0029},
        {true, &op0030},
        {true, &op0031},
        {true, &op0032},
        {true, &op0033},
        {true, &op0034},
        {true, &op0035},
        {true, &op0036},
        {true, &op0037},
        {true, &op0038},
        {true, &op0039},
        {true, &op0040},
        {true, &op0041},
        {true, &op0042},
        {false, nullptr},  // 43
        {true, &op0044},
        {true, &op0045},
        {false, nullptr},  // 46
        {true, &op0047},
        {true, &op0048},
        {true, &op0049},
        {true, &op0050},
        {true, &op0051},
        {true, &op0052},
        {true, &op0053},
        {true, &op0054},
        {false, nullptr},  // 55
        {true, &op0056},
        {true, &op0057},
        {true, &op0058},
        {true, &op0059},
        {true, &op0060},
        {true, &op0061},
        {false, nullptr},  // 62
        {true, &op0063},
        {false, nullptr},  // 64
        {false, nullptr},  // 65
        {true, &op0066},
        {false, nullptr},  // 67
        {true, &op0068},
        {true, &op0069},
        {true, &op0070},
        {true, &op0071},
        {true, &op0072},
        {true, &op0073},
        {false, nullptr},  // 74
        {true, &op0075},
        {true, &op0076},
        {true, &op0077},
        {true, &op0078},
        {true, &op0079},
        {true, &op0080},
        {true, &op0081},
        {true, &op0082},
        {false, nullptr},  // 83
        {false, nullptr},  // 84
        {false, nullptr},  // 85
        {true, &op0086},
        {false, nullptr},  // 87
        {true, &op0088},
        {true, &op0089},
        {true, &op0090},
        {true, &op0091},
        {true, &op0092},
        {true, &op0093},
        {true, &op0094},
        {false, nullptr},  // 95
        {false, nullptr},  // 96
        {false, nullptr},  // 97
        {true, &op0098},
        {true, &op0099},
        {true, &op0100},
        {true, &op0101},
        {false, nullptr},  // 102
        {true, &op0103},
        {true, &op0104},
        {true, &op0105},
        {false, nullptr},  // 106
        {true, &op0107},
        {false, nullptr},  // 108
        {false, nullptr},  // 109
        {true, &op0110},
        {false, nullptr},  // 111
        {false, nullptr},  // 112
        {true, &op0113},
        {false, nullptr},  // 114
        {true, &op0115},
        {true, &op0116},
        {false, nullptr},  // 117
        {true, &op0118},
        {true, &op0119},
        {true, &op0120},
        {false, nullptr},  // 121
        {false, nullptr},  // 122
        {false, nullptr},  // 123
        {true, &op0124},
        {false, nullptr},  // 125
        {true, &op0126},
        {true, &op0127},
        {true, &op0128},
        {false, nullptr},  // 129
        {true, &op0130},
        {true, &op0131},
        {false, nullptr},  // 132
        {false, nullptr},  // 133
        {true, &op0134},
        {false, nullptr},  // 135
        {true, &op0136},
        {true, &op0137},
        {false, nullptr},  // 138
        {false, nullptr},  // 139
        {true, &op0140},
        {true, &op0141},
        {true, &op0142},
        {true, &op0143},
        {true, &op0144},
        {true, &op0145},
        {true, &op0146},
        {true, &op0147},
        {true, &op0148},
        {true, &op0149},
        {true, &op0150},
        {true, &op0151},
        {true, &op0152},
        {true, &op0153},
        {true, &op0154},
        {true, &op0155},
        {true, &op0156},
        {true, &op0157},
        {false, nullptr},  // 158
        {false, nullptr},  // 159
        {true, &op0160},
        {true, &op0161},
        {false, nullptr},  // 162
        {false, nullptr},  // 163
        {true, &op0164},
        {true, &op0165},
        {true, &op0166},
        {true, &op0167},
        {true, &op0168},
        {true, &op0169},
        {true, &op0170},
        {true, &op0171},
        {true, &op0172},
        {true, &op0173},
        {true, &op0174},
        {true, &op0175},
        {true, &op0176},
        {true, &op0177},
        {true, &op0178},
        {true, &op0179},
        {true, &op0180},
        {true, &op0181},
        {false, nullptr},  // 182
        {true, &op0183},
        {true, &op0184},
        {true, &op0185},
        {true, &op0186},
        {true, &op0187},
        {true, &op0188},
        {true, &op0189},
        {true, &op0190},
        {true, &op0191},
        {true, &op0192},
        {true, &op0193},
        {true, &op0194},
        {true, &op0195},
        {true, &op0196},
        {true, &op0197},
        {false, nullptr},  // 198
        {true, &op0199},
    }};
    return t;
}

}  // namespace

bool operator_exists(Int number) { return number >= 0 && number < kNbOperators && table()[number].exists; }

void ex0000(Int number) {
    if (!operator_exists(number)) {
        utmess("E", "SUPERVIS_50", {.si = number});
        return;
    }
    const OperatorRoutine op = table()[number].routine;
    if (op == nullptr) {
        utmess("F", "SUPERVIS_51", {.si = number});
        return;
    }
    op();
}
