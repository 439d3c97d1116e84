// Reader of the native mesh text format: the item services shared by its two
// passes (records, items, section headers, item checks) and lrmybo, which
// reads a file into the objects of a mesh.
//
// The format: sections that start with a keyword as the first item of a
// record ("TITRE", "COOR_1D/2D/3D", a cell type name of the catalogue,
// "GROUP_NO", "GROUP_MA", "DUMP", "DEBUG"), each ended by FINSF, or FIN for
// the whole file, beginning a record. Only the first 80 characters of a
// record are read; "%" starts a comment.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// One item of a record: class (1 integer, 2 real, 3 name, 4 quoted text,
// 5 separator, -1 end of record, 0 error), integer value (length of a name,
// text or error item), real value, text, and the new-record flag (in: -1
// asks for a new record first; out: 1 when the item begins a record).
struct NativeItem {
    Int icl = 0;
    Int iv = 0;
    double rv = 0.0;
    K80 cv;
    Int deblig = 0;
};

// Starts a reading of unit: both passes' line counters and the scan state
// back to their start.
void native_reader_start();

// Reads the next record of unit into record (80 characters, blank-padded)
// and advances the line counter of the pass (1, or any other value for the
// second pass); line receives "(LIGNE" + the counter on 7 columns + ")".
// End of file: fatal MODELISA4_93 (records of the first pass), or
// MODELISA4_94 when the first pass read none.
void lirlig(Int unit, TextOut line, TextOut record, Int pass);

// Next item of unit, reading further records past the end of a record and
// past a "%" comment.
void liritm(Int unit, NativeItem& item, TextOut line, Int pass);

// Reads a section header (optional NBLIGE n, and NOM name when names is 1)
// and returns with the first item of the body in item; name receives the
// group name, "INDEFINI" without NOM.
void lirtet(Int unit, Int pass, Int names, TextOut line, TextOut name, NativeItem& item);

// 1 for the name FIN, 2 for FINSF, 0 otherwise.
Int tesfin(Int icl, Int iv, std::string_view cv);
// 0 when the item is a name of 1 to 8 characters equal to keyword, else 1.
Int tesmcl(Int icl, Int iv, std::string_view cv, std::string_view keyword);

// Item checks: on failure an error message (letter E), ier = 1, irteti = 1;
// irteti = 0 otherwise (ier unchanged).
// The item begins a record (MODELISA7_66).
void verdbl(Int deblig, std::string_view line, Int& ier, Int& irteti);
// A name of at most 24 characters, neither FIN nor FINSF (MODELISA7_81 ... 84).
void vermot(Int icl, Int iv, std::string_view cv, std::string_view line, Int& ier, Int& irteti);
// An integer or a real (MODELISA7_85).
void vernmb(Int icl, std::string_view line, Int& ier, Int& irteti);

// Reads the native-format file of unit ifl (opened on its default file when
// it is not open, closed at the end) into mesh "mesh": every object of the
// mesh except .DIME. Prints on unit ifm. Returns the numbers of nodes and
// cells and the space dimension.
void lrmybo(std::string_view mesh, Int ifm, Int ifl, Int& nbnoeu, Int& nbmail, Int& nbcoor);
