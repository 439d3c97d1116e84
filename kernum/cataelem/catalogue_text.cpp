// Reading of the catalogue text in fixed columns.
#include "cataelem/catalogue_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "supervis/utmess.h"
#include "vb/text.h"

namespace cataelem {

Int Values::size() const {
    return static_cast<Int>(!i.empty() ? i.size() : !r.empty() ? r.size() : k.size());
}

bool RecordReader::next(std::string& rec) {
    if (!std::getline(in_, rec)) return false;
    if (!rec.empty() && rec.back() == '\r') rec.pop_back();
    return true;
}

namespace {

// Field of columns first..first+width-1 (1-based) of a record, blank-padded
// when the record is shorter.
std::string field(const std::string& rec, std::size_t first, std::size_t width) {
    std::string f = first - 1 < rec.size() ? rec.substr(first - 1, width) : std::string();
    f.resize(width, ' ');
    return f;
}

// A record that must exist: a missing record is an input error.
std::string record(RecordReader& rd) {
    std::string rec;
    const bool ok = rd.next(rec);
    ASSERT_T(ok, "lecture du catalogue: enregistrement manquant");
    return rec;
}

Int int_field(const std::string& rec, std::size_t first) {
    const std::string f = field(rec, first, 12);
    const char* b = f.c_str();
    char* e = nullptr;
    errno = 0;
    const long long v = std::strtoll(b, &e, 10);
    bool ok = e != b && errno == 0;
    for (const char* p = e; ok && *p; ++p) ok = *p == ' ';
    ASSERT_T(ok, "lecture du catalogue: entier illisible");
    return static_cast<Int>(v);
}

double real_field(const std::string& rec, std::size_t first) {
    const std::string f = field(rec, first, 12);
    const char* b = f.c_str();
    char* e = nullptr;
    errno = 0;
    const double v = std::strtod(b, &e);
    bool ok = e != b && errno == 0;
    for (const char* p = e; ok && *p; ++p) ok = *p == ' ';
    ASSERT_T(ok, "lecture du catalogue: reel illisible");
    return v;
}

// Keyword fields that must hold their text exactly.
void keyword(const std::string& rec, std::size_t first, std::string_view expected,
             const char* condition) {
    ASSERT_T(field(rec, first, expected.size()) == expected, condition);
}

std::size_t text_width(std::string_view type) {
    const std::string_view t = trim_right(type);
    if (t == "K8") return 8;
    if (t == "K16") return 16;
    if (t == "K24") return 24;
    if (t == "K32") return 32;
    if (t == "K80") return 80;
    return 0;
}

}  // namespace

void lecvec_read(RecordReader& rd, Values& v, Int n, std::string_view type) {
    const std::string_view t = trim_right(type);
    const std::size_t w = text_width(t);
    ASSERT_T(t == "I" || t == "R" || w > 0, "lecvec: type inconnu");
    for (Int j = 0; j < n; ++j) {
        const std::string rec = record(rd);
        if (t == "I")
            v.i.push_back(int_field(rec, 1));
        else if (t == "R")
            v.r.push_back(real_field(rec, 1));
        else
            v.k.push_back(field(rec, 1, w));
    }
}

void lecojb_read(RecordReader& rd, CataObject& obj, bool& fin) {
    obj = CataObject{};
    std::string head;
    fin = !rd.next(head);
    if (fin) return;
    keyword(head, 1, "|TYPE_JEVEUX=", "lecojb: cle .eq. '|TYPE_JEVEUX='");
    const std::string genre = field(head, 14, 6);
    ASSERT_T(genre == "SIMPLE" || genre == "PT_NOM" || genre == "COLLEC", "lecojb: genre inconnu");

    const std::string d = record(rd);
    keyword(d, 1, "|NOM=", "lecojb: cle .eq. '|NOM='");
    obj.name = field(d, 6, 24);
    keyword(d, 30, "|TYPE=", "lecojb: cle .eq. '|TYPE='");
    obj.type = std::string(trim_right(field(d, 36, 3)));
    if (genre == "SIMPLE" || genre == "PT_NOM") {
        const bool simple = genre == "SIMPLE";
        obj.genre = simple ? Genre::Simple : Genre::Repertory;
        keyword(d, 39, simple ? "|LONMAX=" : "|NOMMAX=",
                simple ? "lecojb: cle .eq. '|LONMAX='" : "lecojb: cle .eq. '|NOMMAX='");
        const Int n = int_field(d, 47);
        ASSERT_T(n >= 0, "lecojb: longueur .ge. 0");
        if (!simple) {
            ASSERT_T(obj.type == "K8" || obj.type == "K16" || obj.type == "K24" || obj.type == "K32",
                     "lecojb: type de repertoire de noms");
        }
        lecvec_read(rd, obj.values, n, obj.type);
        return;
    }
    obj.genre = Genre::Collection;
    keyword(d, 39, "|NMAXOC=", "lecojb: cle .eq. '|NMAXOC='");
    obj.nmaxoc = int_field(d, 47);
    const Int m = int_field(d, 67);
    obj.byName = field(d, 86, 2) == "NO";
    const std::string stock = field(d, 98, 8);
    const std::string longueur = field(d, 116, 8);
    ASSERT_T(stock == "CONTIG  " || stock == "DISPERSE", "lecojb: stockage inconnu");
    ASSERT_T(longueur == "CONSTANT" || longueur == "VARIABLE", "lecojb: longueur inconnue");
    obj.contig = stock == "CONTIG  ";
    obj.constant = longueur == "CONSTANT";
    if (obj.constant && !obj.contig) obj.lonmax = int_field(d, 132);
    if (obj.contig) obj.lont = int_field(d, 150);
    ASSERT_T(m >= 0 && m <= obj.nmaxoc, "lecojb: nombre d'objets de collection");
    for (Int im = 1; im <= m; ++im) {
        const std::string mr = record(rd);
        Member mem;
        Int n = 0;
        if (obj.byName) {
            keyword(mr, 1, "|NOM=", "lecojb: cle .eq. '|NOM='");
            mem.name = field(mr, 6, 8);
            keyword(mr, 14, "|LONMAX=", "lecojb: cle .eq. '|LONMAX='");
            n = int_field(mr, 22);
        } else {
            keyword(mr, 1, "|LONMAX=", "lecojb: cle .eq. '|LONMAX='");
            n = int_field(mr, 9);
        }
        ASSERT_T(n >= 0, "lecojb: longueur .ge. 0");
        if (n > 0) lecvec_read(rd, mem.values, n, obj.type);
        obj.members.push_back(std::move(mem));
    }
}

std::vector<CataObject> read_catalogue_text(std::istream& in) {
    RecordReader rd(in);
    std::vector<CataObject> objs;
    for (Int iobj = 1; iobj <= kMaxCatalogueObjects; ++iobj) {
        CataObject obj;
        bool fin = false;
        lecojb_read(rd, obj, fin);
        if (fin) break;
        std::printf(" OBJET LU :%s\n", obj.name.c_str());
        objs.push_back(std::move(obj));
    }
    std::printf(" NB_OBJETS LUS :%12lld\n", static_cast<long long>(objs.size()));
    std::fflush(stdout);
    return objs;
}

}  // namespace cataelem
