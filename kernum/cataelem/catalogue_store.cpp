// Creation of the catalogue objects in the store, and the entry points that
// load a catalogue at the first command.
#include <fstream>
#include <string>

#include "cataelem/catalogue_loader.h"
#include "jeveux/jeveux.h"
#include "supervis/logical_units.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "vb/text.h"

namespace cataelem {

namespace {

void fill(Int addr, const std::string& type, const Values& v) {
    const Int n = v.size();
    for (Int j = 0; j < n; ++j) {
        const Int a = addr + j;
        if (type == "I")
            zi(a) = v.i[j];
        else if (type == "R")
            zr(a) = v.r[j];
        else if (type == "K8")
            zk8(a) = std::string_view(v.k[j]);
        else if (type == "K16")
            zk16(a) = std::string_view(v.k[j]);
        else if (type == "K24")
            zk24(a) = std::string_view(v.k[j]);
        else if (type == "K32")
            zk32(a) = std::string_view(v.k[j]);
        else if (type == "K80")
            zk80(a) = std::string_view(v.k[j]);
        else
            ASSERT_T(false, "lecvec: type inconnu");
    }
}

}  // namespace

void lecojb_create(const CataObject& o, std::string_view base) {
    jemarq();
    const std::string b(trim_right(base));
    const K24 name(o.name);
    if (o.genre == Genre::Simple) {
        jecreo(name, b + " V " + o.type);
        jeecra(name, "LONMAX", o.values.size());
        if (o.values.size() > 0) {
            Int addr = 0;
            jeveuo(name, "E", addr);
            fill(addr, o.type, o.values);
        }
    } else if (o.genre == Genre::Repertory) {
        jecreo(name, b + " N " + o.type);
        jeecra(name, "NOMMAX", o.values.size());
        for (const std::string& k : o.values.k) jecroc(jexnom(name, k));
    } else {
        jecrec(name, b + " V " + o.type, o.byName ? "NO" : "NU", o.contig ? "CONTIG" : "DISPERSE",
               o.constant ? "CONSTANT" : "VARIABLE", o.nmaxoc);
        if (o.contig) jeecra(name, "LONT", o.lont);
        if (o.constant && !o.contig) jeecra(name, "LONMAX", o.lonmax);
        Int i = 0;
        for (const Member& m : o.members) {
            ++i;
            if (o.byName)
                jecroc(jexnom(name, m.name));
            else
                jecroc(jexnum(name, i));
            const FixedText<32> acc = jexnum(name, i);
            const Int n = m.values.size();
            if (!o.constant) jeecra(acc, "LONMAX", n);
            if (n > 0) {
                Int addr = 0;
                jeveuo(acc, "E", addr);
                fill(addr, o.type, m.values);
            }
        }
    }
    jedema();
}

void lccata_stream(std::istream& in) {
    TextCatalogue cata(read_catalogue_text(in));
    lctel2(cata);
    lctel3(cata);
    for (const CataObject& o : cata.objects()) lecojb_create(o, "G");
    caver1(cata);
}

}  // namespace cataelem

void lccata(Int unite) {
    FixedText<255> fname;
    char state = ' ';
    ulexis(unite);
    ulisog(unite, fname, state);
    std::string path = fname.str();
    if (path.empty()) path = "fort." + std::to_string(unite);
    std::ifstream in(path);
    ASSERT_T(in.good(), "lccata: fichier du catalogue illisible");
    cataelem::lccata_stream(in);
}

void ibcatc(std::string_view fichier, Int unite, Int& nerr) {
    nerr = 0;
    if (feq(fichier, "CATAELEM"))
        lccata(unite);
    else if (feq(fichier, "ELEMBASE"))
        ibcael("LIRE");
}
