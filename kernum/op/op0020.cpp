// Operator 20: writes the compiled element catalogue as the catalogue base
// file ("ELEMENT") and prints the table of element types and options
// ("TYPE_ELEM") on the unit "UNITE".
#include "supervis/keyword_readers.h"
#include "supervis/logical_units.h"
#include "supervis/operators.h"
#include "supervis/runtime_services.h"

void op0020() {
    Int unit = 0, n = 0;
    getvis("", "UNITE", {.scal = &unit, .nbret = &n});
    if (unit > 0) {
        K16 name;
        if (ulisop(unit, name) == 0) ulopen(unit, " ", " ", "NEW", "O");
    }

    Int nelem = 0;
    getfac("ELEMENT", nelem);
    if (nelem > 0) ibcael("ECRIRE");

    Int ntype = 0;
    getfac("TYPE_ELEM", ntype);
    if (ntype > 0) aidty2(unit);
}
