// The element catalogue text: a dump of store objects in fixed-column
// records, read object by object into memory before the catalogue objects are
// created, completed with the derived objects and checked.
#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "vb/types.h"

namespace cataelem {

enum class Genre { Simple, Repertory, Collection };

// Values of one vector, repertory or collection member; the vector used is
// the one of the value type (texts keep their full width).
struct Values {
    std::vector<Int> i;
    std::vector<double> r;
    std::vector<std::string> k;
    Int size() const;
};

struct Member {
    std::string name;  // collections accessed by name only
    Values values;
};

// One object of the text, as read.
struct CataObject {
    Genre genre = Genre::Simple;
    std::string name;  // 24 characters, blank-padded
    std::string type;  // "I", "R", "K8" ... (no blanks)
    Values values;     // vector and repertory
    // Collections.
    Int nmaxoc = 0;
    bool byName = false;
    bool contig = false;
    bool constant = false;
    Int lonmax = 0;  // member length of a constant collection
    Int lont = 0;    // total length of a contiguous collection
    std::vector<Member> members;
};

// Records of a catalogue text, read line by line.
class RecordReader {
public:
    explicit RecordReader(std::istream& in) : in_(in) {}
    // Next record; false at the end of the text.
    bool next(std::string& rec);

private:
    std::istream& in_;
};

// Reads one object (header, description, values); fin is true, and nothing is
// read, when the text holds no further object.
void lecojb_read(RecordReader& rd, CataObject& obj, bool& fin);
// Reads n value records of value type `type` (at most 3 characters).
void lecvec_read(RecordReader& rd, Values& v, Int n, std::string_view type);

// Maximum number of objects a catalogue text holds.
inline constexpr Int kMaxCatalogueObjects = 50;

// Reads every object of the text (at most 50), printing " OBJET LU :" and the
// name after each object and " NB_OBJETS LUS :" with the count at the end.
std::vector<CataObject> read_catalogue_text(std::istream& in);

}  // namespace cataelem
