// Loading of the element catalogue from its text: the objects read, the
// derived objects built from them (lctel2, lctel3) and the consistency
// checks (caver1).
#pragma once
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cataelem/catalogue_text.h"
#include "vb/types.h"

namespace cataelem {

// The objects of a catalogue text, by name.
class TextCatalogue {
public:
    explicit TextCatalogue(std::vector<CataObject> objs);

    bool has(std::string_view name) const;
    const CataObject& obj(std::string_view name) const;
    CataObject& add(CataObject o);
    void remove(std::string_view name);
    const std::vector<CataObject>& objects() const { return objs_; }

    // Repertory of names: number of names, rank of a name (0 when absent),
    // name of a rank.
    Int nommax(std::string_view rep) const;
    Int jenonu(std::string_view rep, std::string_view name) const;
    std::string_view jenuno(std::string_view rep, Int k) const;
    // Member k (1-based) of a collection, and its length.
    const Values& member(std::string_view coll, Int k) const;
    // Member of a collection accessed by name (nullptr when absent).
    const Values* member(std::string_view coll, std::string_view mname) const;

private:
    std::vector<CataObject> objs_;
    std::map<std::string, std::size_t, std::less<>> index_;
    void reindex();
};

// One finding of the checks: a message key of kind E and its text arguments.
struct CatalogueFault {
    std::string key;
    std::vector<std::string> valk;
};

// Builds &CATA.TE.TAILLMAX, &CATA.TE.NBLIGCOL and &CATA.TE.OPTTE; removes
// &CATA.TE.OPTT2.
void lctel2(TextCatalogue& cata);
// Builds &CATA.TE.DIM_GEOM from the local modes of quantity GEOM_R.
void lctel3(TextCatalogue& cata);
// The consistency checks, in the order they are reported.
std::vector<CatalogueFault> caver1_faults(const TextCatalogue& cata);
// Reports every fault (kind E), then stops with CATAELEM_9 when there was one.
void caver1(const TextCatalogue& cata);

// Reads a catalogue text and completes and checks it: the objects that the
// catalogue text describes, the derived objects, all checked.
TextCatalogue lccata_read(std::istream& in);

// Creates one object read from the text in the store, on base `base` ("G").
void lecojb_create(const CataObject& obj, std::string_view base);
// Reads a catalogue text, creates every catalogue object (those of the text
// and the derived ones) on the global base, then checks the catalogue.
void lccata_stream(std::istream& in);

}  // namespace cataelem

// Loads the catalogue text of logical unit `unite` into the global base.
void lccata(Int unite);
// Loads catalogue `fichier` ("CATAELEM": a catalogue text on unit `unite`);
// nerr is 0 on return (errors in a catalogue end the run).
void ibcatc(std::string_view fichier, Int unite, Int& nerr);
