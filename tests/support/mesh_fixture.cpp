#include "mesh_fixture.h"

#include <filesystem>

#include "cataelem/catalogue_loader.h"
#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"

namespace meshfix {

namespace {

std::string generated_catalogue_path() {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    return exe.substr(0, exe.rfind("/bin/")) + "/catalogue/catalogue.txt";
}

void int_vector(const K24& name, const std::vector<Int>& values) {
    JvSpan<Int> v;
    wkvect(name, "G V I", static_cast<Int>(values.size()), v);
    for (std::size_t i = 0; i < values.size(); ++i) v(static_cast<Int>(i) + 1) = values[i];
}

void groups(std::string_view mesh, std::string_view ptr_suffix, std::string_view coll_suffix,
            const std::vector<Group>& gs) {
    if (gs.empty()) return;
    const K24 ptr = mesh_object(mesh, ptr_suffix);
    const K24 coll = mesh_object(mesh, coll_suffix);
    const Int n = static_cast<Int>(gs.size());
    jecreo(ptr, "G N K24");
    jeecra(ptr, "NOMMAX", n);
    jecrec(coll, "G V I", std::string("NO ") + std::string(ptr.view()), "DISPERSE", "VARIABLE", n);
    for (const Group& g : gs) {
        const K24 gname(g.name);
        jecroc(jexnom(coll, gname));
        const Int len = static_cast<Int>(g.members.size());
        jeecra(jexnom(coll, gname), "LONMAX", len);
        jeecra(jexnom(coll, gname), "LONUTI", len);
        JvSpan<Int> v;
        jeveuo(jexnom(coll, gname), "E", v);
        for (Int i = 1; i <= len; ++i) v(i) = g.members[static_cast<std::size_t>(i - 1)];
    }
}

}  // namespace

void ensure_catalogue() {
    Int iret = 0;
    jeexin("&CATA.TM.NOMTM", iret);
    if (iret != 0) return;
    std::filesystem::copy_file(generated_catalogue_path(), "fort.41",
                               std::filesystem::copy_options::overwrite_existing);
    Int nerr = -1;
    ibcatc("CATAELEM", 41, nerr);
}

void destroy_mesh(std::string_view name) {
    // Names start with the 8-character mesh name, then '.' or blanks and a
    // suffix (.COORDO    .VALE, "           .TITR").
    jedetc("G", K8(name).view(), 1);
}

void make_mesh(std::string_view name, const MeshArrays& arrays) {
    ensure_catalogue();
    destroy_mesh(name);
    const Int nno = static_cast<Int>(arrays.coords.size() / 3);
    const Int nma = static_cast<Int>(arrays.cell_types.size());

    int_vector(mesh_object(name, MESH_DIME), {nno, 0, nma, 0, 0, arrays.dim});

    const K24 vale = mesh_object(name, MESH_COORDO_VALE);
    JvSpan<double> x;
    wkvect(vale, "G V R", 3 * nno, x);
    for (Int i = 1; i <= 3 * nno; ++i) x(i) = arrays.coords[static_cast<std::size_t>(i - 1)];
    jeecra(vale, "DOCU", std::to_string(arrays.dim));

    Int geom = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", "GEOM_R"), geom);
    const K24 desc = mesh_object(name, MESH_COORDO_DESC);
    int_vector(desc, {geom, -3, COORDO_CODED_XYZ});
    jeecra(desc, "DOCU", "CHGO");

    const K24 titr = mesh_object(name, MESH_TITR);
    JvSpan<K80> t;
    wkvect(titr, "G V K80", static_cast<Int>(arrays.title.size()), t);
    for (std::size_t i = 0; i < arrays.title.size(); ++i) t(static_cast<Int>(i) + 1) = std::string_view(arrays.title[i]);

    std::vector<Int> types;
    Int lont = 0;
    for (std::size_t c = 0; c < arrays.cell_types.size(); ++c) {
        types.push_back(cell_type_number(arrays.cell_types[c]));
        lont += static_cast<Int>(arrays.connectivity[c].size());
    }
    int_vector(mesh_object(name, MESH_TYPMAIL), types);

    const K24 connex = mesh_object(name, MESH_CONNEX);
    jecrec(connex, "G V I", "NU", "CONTIG", "VARIABLE", nma);
    jeecra(connex, "LONT", lont);
    for (Int c = 1; c <= nma; ++c) {
        const auto& nodes = arrays.connectivity[static_cast<std::size_t>(c - 1)];
        const Int len = static_cast<Int>(nodes.size());
        jecroc(jexnum(connex, c));
        jeecra(jexnum(connex, c), "LONMAX", len);
        jeecra(jexnum(connex, c), "LONUTI", len);
        JvSpan<Int> v;
        jeveuo(jexnum(connex, c), "E", v);
        for (Int i = 1; i <= len; ++i) v(i) = nodes[static_cast<std::size_t>(i - 1)];
    }

    groups(name, MESH_PTRNOMNOE, MESH_GROUPENO, arrays.node_groups);
    groups(name, MESH_PTRNOMMAI, MESH_GROUPEMA, arrays.cell_groups);
    int_vector(mesh_object(name, MESH_ADAPTATION), {0});
}

namespace {

bool exists(const K24& name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

// Text attribute, cut to its first word (ACCES of a collection named by
// another object's repertory is "NO <repertory>").
std::string attr(std::string_view name, std::string_view attribute) {
    FixedText<80> v;
    jelira(name, attribute, v);
    const std::string t = v.str();
    return t.substr(0, t.find(' '));
}

Int iattr(std::string_view name, std::string_view attribute) {
    Int v = 0;
    jelira(name, attribute, v);
    return v;
}

void check_groups(std::string_view mesh, std::string_view ptr_suffix, std::string_view coll_suffix, Int nmax,
                  std::vector<std::string>& problems) {
    const K24 ptr = mesh_object(mesh, ptr_suffix);
    const K24 coll = mesh_object(mesh, coll_suffix);
    if (exists(ptr) != exists(coll)) {
        problems.push_back(std::string(coll_suffix) + ": repertory and collection not together");
        return;
    }
    if (!exists(ptr)) return;
    if (attr(ptr, "GENR") != "N" || attr(ptr, "TYPE") != "K" || iattr(ptr, "LTYP") != 24)
        problems.push_back(std::string(ptr_suffix) + ": not a repertory of K24");
    if (attr(coll, "ACCES") != "NO" || attr(coll, "STOCKAGE") != "DISPERSE" || attr(coll, "TYPE") != "I")
        problems.push_back(std::string(coll_suffix) + ": not a named dispersed collection of I");
    const Int ngr = iattr(ptr, "NOMUTI");
    if (ngr < 1 || iattr(coll, "NUTIOC") != ngr) problems.push_back(std::string(coll_suffix) + ": group count");
    for (Int g = 1; g <= ngr; ++g) {
        K24 gname;
        jenuno(jexnum(ptr, g), gname);
        if (gname.trimmed().empty()) problems.push_back(std::string(coll_suffix) + ": blank group name");
        const Int len = iattr(jexnum(coll, g), "LONUTI");
        if (len < 1) problems.push_back(std::string(coll_suffix) + ": empty group " + gname.str());
        JvSpan<Int> v;
        jeveuo(jexnum(coll, g), "L", v);
        std::vector<bool> seen(static_cast<std::size_t>(nmax + 1), false);
        for (Int i = 1; i <= len; ++i) {
            const Int e = v(i);
            if (e < 1 || e > nmax) {
                problems.push_back(std::string(coll_suffix) + ": entry out of range in " + gname.str());
                break;
            }
            if (seen[static_cast<std::size_t>(e)]) problems.push_back(std::string(coll_suffix) + ": repeat in " + gname.str());
            seen[static_cast<std::size_t>(e)] = true;
        }
    }
}

}  // namespace

std::vector<std::string> layout_problems(std::string_view name) {
    std::vector<std::string> p;
    for (std::string_view suffix : {MESH_DIME, MESH_COORDO_VALE, MESH_COORDO_DESC, MESH_TITR, MESH_TYPMAIL,
                                    MESH_CONNEX, MESH_ADAPTATION}) {
        if (!exists(mesh_object(name, suffix))) p.push_back(std::string(suffix) + ": missing");
    }
    if (!p.empty()) return p;
    JvSpan<Int> dime;
    jeveuo(mesh_object(name, MESH_DIME), "L", dime);
    const Int nno = dime(DIME_NB_NODES), nma = dime(DIME_NB_CELLS), dim = dime(DIME_SPACE_DIM);
    if (dime.size() != 6) p.push_back(".DIME: length");
    if (dim < 1 || dim > 3) p.push_back(".DIME: space dimension");
    const K24 vale = mesh_object(name, MESH_COORDO_VALE);
    if (iattr(vale, "LONMAX") != 3 * nno || attr(vale, "TYPE") != "R") p.push_back(".COORDO .VALE: length or type");
    K8 docu;
    jelira(vale, "DOCU", docu);
    if (docu.sub(1, 4) != std::string(1, static_cast<char>('0' + dim)) + "   ")
        p.push_back(".COORDO .VALE: DOCU");
    const K24 desc = mesh_object(name, MESH_COORDO_DESC);
    jelira(desc, "DOCU", docu);
    Int geom = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", "GEOM_R"), geom);
    JvSpan<Int> d;
    jeveuo(desc, "L", d);
    if (!(docu.sub(1, 4) == "CHGO") || d.size() != 3 || d(1) != geom || d(2) != -3 || d(3) != COORDO_CODED_XYZ)
        p.push_back(".COORDO .DESC: content");
    const K24 titr = mesh_object(name, MESH_TITR);
    if (iattr(titr, "LONMAX") < 1 || attr(titr, "TYPE") != "K" || iattr(titr, "LTYP") != 80)
        p.push_back(".TITR: length or type");
    JvSpan<Int> typ;
    jeveuo(mesh_object(name, MESH_TYPMAIL), "L", typ);
    if (typ.size() != nma) p.push_back(".TYPMAIL: length");
    const K24 connex = mesh_object(name, MESH_CONNEX);
    if (attr(connex, "ACCES") != "NU" || attr(connex, "STOCKAGE") != "CONTIG" ||
        attr(connex, "MODELONG") != "VARIABLE" || iattr(connex, "NUTIOC") != nma)
        p.push_back(".CONNEX: genre or member count");
    Int lont = 0;
    for (Int c = 1; c <= nma && c <= typ.size(); ++c) {
        if (typ(c) < 1 || typ(c) > 99) {
            p.push_back(".TYPMAIL: type out of range");
            break;
        }
        JvSpan<Int> nodes;
        jeveuo(jexnum(connex, c), "L", nodes);
        lont += nodes.size();
        if (nodes.size() != cell_type_nb_nodes(typ(c))) p.push_back(".CONNEX: length of cell " + std::to_string(c));
        for (Int i = 1; i <= nodes.size(); ++i)
            if (nodes(i) < 1 || nodes(i) > nno) {
                p.push_back(".CONNEX: node out of range in cell " + std::to_string(c));
                break;
            }
    }
    if (iattr(connex, "LONT") != lont) p.push_back(".CONNEX: LONT");
    JvSpan<Int> adapt;
    jeveuo(mesh_object(name, MESH_ADAPTATION), "L", adapt);
    if (adapt.size() != 1) p.push_back(".ADAPTATION: length");
    check_groups(name, MESH_PTRNOMNOE, MESH_GROUPENO, nno, p);
    check_groups(name, MESH_PTRNOMMAI, MESH_GROUPEMA, nma, p);
    return p;
}

MeshArrays unit_cube() {
    MeshArrays s;
    s.coords = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    s.cell_types = {"HEXA8", "QUAD4", "QUAD4", "QUAD4", "QUAD4", "QUAD4", "QUAD4", "SEG2"};
    s.connectivity = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                      {2, 3, 7, 6},             {3, 4, 8, 7}, {1, 5, 8, 4}, {1, 2}};
    s.node_groups = {{"BOTTOM", {1, 2, 3, 4}}};
    s.cell_groups = {{"VOLUME", {1}}, {"FACES", {2, 3, 4, 5, 6, 7}}};
    return s;
}

std::string data_file(std::string_view file_name) {
    return std::string(VB_SOURCE_DIR) + "/tests/data/mesh/" + std::string(file_name);
}

}  // namespace meshfix
