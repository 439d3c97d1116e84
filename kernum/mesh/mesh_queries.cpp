// Small questions put to a mesh or to the keywords of the current command.
#include "mesh/mesh_queries.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculel/group_member.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "modelisa/group_utilities.h"
#include "modelisa/mesh.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/geometry.h"
#include "utilitai/text_coding.h"
#include "utilitai/vector_helpers.h"

namespace mesh_module {

namespace {

bool starts(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

// Cell types with their fixed numbers, class and order.
struct TypeRow {
    const char* name;
    Int number;
    const char* cls;
    Int order;
};
constexpr TypeRow kTypes[MT_NPHMAX] = {
    {"POI1", MT_POI1, "PONC", 0},       {"SEG2", MT_SEG2, "LINE", 1},       {"SEG3", MT_SEG3, "LINE", 2},
    {"SEG4", MT_SEG4, "LINE", 3},       {"TRIA3", MT_TRIA3, "SURF", 1},     {"TRIA6", MT_TRIA6, "SURF", 2},
    {"TRIA7", MT_TRIA7, "SURF", 2},     {"QUAD4", MT_QUAD4, "SURF", 1},     {"QUAD8", MT_QUAD8, "SURF", 2},
    {"QUAD9", MT_QUAD9, "SURF", 2},     {"TETRA4", MT_TETRA4, "VOLU", 1},   {"TETRA10", MT_TETRA10, "VOLU", 2},
    {"TETRA15", MT_TETRA15, "VOLU", 2}, {"PENTA6", MT_PENTA6, "VOLU", 1},   {"PENTA15", MT_PENTA15, "VOLU", 2},
    {"PENTA18", MT_PENTA18, "VOLU", 2}, {"PENTA21", MT_PENTA21, "VOLU", 2}, {"PYRAM5", MT_PYRAM5, "VOLU", 1},
    {"PYRAM13", MT_PYRAM13, "VOLU", 2}, {"PYRAM19", MT_PYRAM19, "VOLU", 2}, {"HEXA8", MT_HEXA8, "VOLU", 1},
    {"HEXA20", MT_HEXA20, "VOLU", 2},   {"HEXA27", MT_HEXA27, "VOLU", 2},   {"HEXA9", MT_HEXA9, "VOLU", 1},
    {"PENTA7", MT_PENTA7, "VOLU", 1},
};

// Connectivity of a mesh read through its cumulated lengths.
struct Connectivity {
    JvSpan<Int> loncum, values, types;
    explicit Connectivity(std::string_view mesh) {
        jeveuo(jexatr(mesh_object(mesh, MESH_CONNEX), "LONCUM"), "L", loncum);
        jeveuo(mesh_object(mesh, MESH_CONNEX), "L", values);
        jeveuo(mesh_object(mesh, MESH_TYPMAIL), "L", types);
    }
    Int node(Int cell, Int k) const { return values(loncum(cell) + k - 1); }
};

// Mean of the first n nodes of the cell at connectivity position pos.
void centre_of(JvSpan<const Int> connex, JvSpan<const double> coor, Int pos, Int n, Int dime, double* c) {
    for (Int i = 0; i < 3; ++i) c[i] = 0.0;
    for (Int k = 0; k < n; ++k)
        for (Int i = 0; i < dime; ++i) c[i] += coor(3 * (connex(pos + k) - 1) + i + 1);
    for (Int i = 0; i < dime; ++i) c[i] /= static_cast<double>(n);
}

void name_from_counter(TextOut name, std::string_view prefix, Int& counter) {
    K8 text;
    codent(counter, "G", text);
    counter += 1;
    const std::size_t lp = lxlgut_len(prefix), lt = text.lxlgut();
    if (lp + lt > 8) utmess("F", "MESH2_1");
    fassign(name, std::string(prefix.substr(0, lp)) + std::string(text.view().substr(0, lt)));
}

}  // namespace

void getskincell(std::string_view mesh, Int cellSkinDime, Int nbCell, JvSpan<const Int> listCell, Int& nbCellSkin,
                 std::vector<Int>& listCellSkin) {
    ASSERT_T(nbCell > 0, "nbCell .gt. 0");
    ASSERT_T(cellSkinDime >= 1, "cellSkinDime .ge. 1");
    Int nbType = 0;
    jelira("&CATA.TM.NOMTM", "NOMMAX", nbType);
    std::vector<Int> typeDime(static_cast<std::size_t>(nbType) + 1, -1);
    for (Int t = 1; t <= nbType; ++t)
        dismoi("DIM_TOPO", cell_type_name(t), "TYPE_MAILLE", {.repi = &typeDime[static_cast<std::size_t>(t)]});
    JvSpan<Int> types;
    jeveuo(mesh_object(mesh, MESH_TYPMAIL), "L", types);
    std::vector<Int> kept;
    for (Int i = 1; i <= nbCell; ++i)
        if (typeDime[static_cast<std::size_t>(types(listCell(i)))] == cellSkinDime) kept.push_back(listCell(i));
    if (kept.empty()) return;
    nbCellSkin = static_cast<Int>(kept.size());
    listCellSkin = std::move(kept);
}

void getcellsfromgroup(std::string_view mesh, std::string_view groupName, Int& nbCell, JvSpan<const Int>& listCell) {
    const K24 groups = mesh_object(mesh, MESH_GROUPEMA);
    Int exists = 0;
    jeexin(groups, exists);
    if (exists == 0) utmess("F", "MESH3_12");
    const K24 group(groupName);
    Int num = 0;
    jenonu(jexnom(groups, group), num);
    if (num == 0) utmess("F", "MESH3_11", {.sk = group});
    jelira(jexnum(groups, num), "LONMAX", nbCell);
    if (nbCell == 0) return;
    JvSpan<Int> values;
    jeveuo(jexnum(groups, num), "L", values);
    listCell = values;
}

void getlistofcellgroup(std::string_view mesh, std::string_view keywFact, Int iocc, Int& nbGroup,
                        std::vector<K24>& listGroup) {
    nbGroup = 0;
    getvem(mesh, "GROUP_MA", keywFact, "GROUP_MA", {.iocc = iocc, .nbval = 0, .nbret = &nbGroup});
    nbGroup = std::abs(nbGroup);
    if (nbGroup == 0) return;
    listGroup.assign(static_cast<std::size_t>(nbGroup), K24());
    Int nbRet = 0;
    getvem(mesh, "GROUP_MA", keywFact, "GROUP_MA",
           {.iocc = iocc, .nbval = nbGroup, .vect = TextTable::of(listGroup.data(), listGroup.size()), .nbret = &nbRet});
    ASSERT_T(nbRet == nbGroup, "nbRet .eq. nbGroup");
}

void getfirstnodefromnodegroup(std::string_view mesh, std::string_view groupName, TextOut nodeName, Int& nodeNume) {
    fassign(nodeName, " ");
    nodeNume = 0;
    Int iret = 0;
    utnono(" ", mesh, "NOEUD", groupName, nodeName, iret);
    const K24 group(groupName);
    if (iret == 0)
        nodeNume = char8_to_int(std::string_view(nodeName.data(), nodeName.size()));
    else if (iret == 1)
        utmess("A", "MESH3_2", {.sk = group});
    else if (iret == 10)
        utmess("F", "MESH3_1", {.sk = group});
    else
        ASSERT_T(false, ".false.");
}

void getgroupsfromcell(std::string_view mesh, Int cellNume, std::array<K24, 4>& groupName, Int& nbGroup) {
    groupName.fill(K24());
    nbGroup = 0;
    const K24 groups = mesh_object(mesh, MESH_GROUPEMA);
    Int exists = 0;
    jeexin(groups, exists);
    if (exists == 0) return;
    Int nbGroupMesh = 0;
    jelira(groups, "NMAXOC", nbGroupMesh);
    std::vector<Int> numbers(static_cast<std::size_t>(std::max<Int>(nbGroupMesh, 1)));
    Int count = 0, ier = 0;
    ingrma(mesh, int_to_char8(cellNume), {numbers.data(), static_cast<Int>(numbers.size())}, count, ier);
    for (Int k = 1; k <= count && nbGroup < 4; ++k)
        jenuno(jexnum(groups, numbers[static_cast<std::size_t>(k - 1)]), groupName[static_cast<std::size_t>(nbGroup++)]);
}

void getmeshdimension(std::string_view mesh, Int& dimeMesh) {
    K8 answer;
    dismoi("Z_CST", mesh, "MAILLAGE", {.repk = answer});
    dimeMesh = answer == "OUI" ? 2 : 3;
}

void compminmaxedges(std::string_view mesh, double& minEdge, double& maxEdge, const CompMinMaxEdgesOpt& opt) {
    minEdge = r8gaem();
    maxEdge = 0.0;
    const Int nbCellMesh = mesh_nb_cells(mesh);
    Int nbCell = nbCellMesh;
    if (opt.nbCell) {
        ASSERT_T(opt.listCell.data() != nullptr, "present(listCellNume_)");
        nbCell = *opt.nbCell;
        ASSERT_T(nbCell <= nbCellMesh, "nbCell .le. nbCellMesh");
    }
    JvSpan<double> coor;
    jeveuo(mesh_object(mesh, MESH_COORDO_VALE), "L", coor);
    const Connectivity cx(mesh);
    struct Edges {
        const char* prefix;
        std::initializer_list<std::array<Int, 2>> pairs;
    };
    static const Edges kEdges[] = {
        {"SEG", {{1, 2}}},
        {"TRIA", {{1, 2}, {2, 3}, {3, 1}}},
        {"QUAD", {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
        {"HEXA", {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}},
        {"PENTA", {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}, {1, 4}, {2, 5}, {3, 6}}},
        {"TETRA", {{1, 2}, {2, 3}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}},
        {"PYRA", {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
    };
    for (Int i = 1; i <= nbCell; ++i) {
        const Int cell = opt.nbCell ? opt.listCell(i) : i;
        ASSERT_T(cell <= nbCellMesh, "cellNume .le. nbCellMesh");
        const K8 type = cell_type_name(cx.types(cell));
        if (starts(type.view(), "POI")) continue;
        const Edges* edges = nullptr;
        for (const Edges& e : kEdges)
            if (starts(type.view(), e.prefix)) edges = &e;
        if (!edges) utmess("F", "MESH3_10", {.sk = type});
        for (const auto& [a, b] : edges->pairs) {
            double d2 = 0.0;
            for (Int k = 1; k <= 3; ++k) {
                const double d = coor(3 * (cx.node(cell, a) - 1) + k) - coor(3 * (cx.node(cell, b) - 1) + k);
                d2 += d * d;
            }
            minEdge = rminsp(minEdge, d2, 0.0, 0.0, 0.0);
            maxEdge = std::max(maxEdge, d2);
        }
    }
    if (isParallelMesh(mesh)) {
        vbmpi_comm_vect("MPI_MIN", "R", {.scr = &minEdge});
        vbmpi_comm_vect("MPI_MAX", "R", {.scr = &maxEdge});
    }
    minEdge = minEdge == r8gaem() ? 0.0 : std::sqrt(minEdge);
    maxEdge = std::sqrt(maxEdge);
}

void checkcellsareskin(std::string_view mesh, Int nbCell, JvSpan<const Int> listCell, bool lCell2dForbidden,
                       JvSpan<K8> cellTypeName, bool& lCell1d, bool& lCell2d) {
    lCell1d = lCell2d = false;
    JvSpan<Int> types;
    jeveuo(mesh_object(mesh, MESH_TYPMAIL), "L", types);
    for (Int i = 1; i <= nbCell; ++i) {
        const K8 name = cell_type_name(types(listCell(i)));
        cellTypeName(i) = name;
        if (starts(name.view(), "QUAD") || starts(name.view(), "TRIA"))
            lCell2d = true;
        else if (starts(name.view(), "SEG"))
            lCell1d = true;
        else
            utmess("F", "MESH3_94", {.sk = name});
        if (lCell1d && lCell2d) utmess("F", "MESH3_98");
    }
    if (lCell2dForbidden && lCell2d) utmess("F", "MESH3_92");
}

void checknormalonskincell(std::string_view mesh, Int modelDime, Int nbSkin, JvSpan<const Int> listSkin,
                           JvSpan<const Int> skinNbNode, JvSpan<const Int> skinNodeIndx,
                           JvSpan<const Int> cellSupp, bool& lMisoriented) {
    lMisoriented = false;
    JvSpan<double> coor;
    jeveuo(mesh_object(mesh, MESH_COORDO_VALE), "L", coor);
    const Connectivity cx(mesh);
    for (Int i = 1; i <= nbSkin; ++i) {
        const Int supp = cellSupp(i);
        if (supp == 0) {
            utmess("A", "FLUID1_3");
            continue;
        }
        const Int skin = listSkin(i);
        ASSERT_T(skinNbNode(i) <= 27, "skinNbNode .le. 27");
        const Int suppNbNode = cx.loncum(supp + 1) - cx.loncum(supp);
        ASSERT_T(suppNbNode <= 27, "suppNbNode .le. 27");
        const Int pos = skinNodeIndx(i);
        auto pt = [&](Int k, Int c) { return coor(3 * (cx.values(pos + k - 1) - 1) + c); };
        double normal[3] = {0, 0, 0};
        if (modelDime == 2) {
            normal[0] = pt(2, 2) - pt(1, 2);
            normal[1] = -(pt(2, 1) - pt(1, 1));
        } else if (modelDime == 3) {
            double a[3], b[3];
            for (Int c = 1; c <= 3; ++c) {
                a[c - 1] = pt(2, c) - pt(1, c);
                b[c - 1] = pt(3, c) - pt(1, c);
            }
            provec({a, 3}, {b, 3}, {normal, 3});
        } else {
            ASSERT_T(false, ".false.");
        }
        double norm = 0.0;
        normev({normal, 3}, norm);
        const K8 skinType = cell_type_name(cx.types(skin));
        Int nbSkinVertex = 0;
        if (starts(skinType.view(), "QUAD")) {
            nbSkinVertex = 4;
        } else if (starts(skinType.view(), "TRIA")) {
            nbSkinVertex = 3;
        } else if (starts(skinType.view(), "SEG")) {
            ASSERT_T(modelDime == 2, "modelDime .eq. 2");
            nbSkinVertex = 2;
        } else {
            ASSERT_T(false, ".false.");
        }
        const K8 suppType = cell_type_name(cx.types(supp));
        Int nbSuppVertex = 0;
        for (const auto& [prefix, n] : {std::pair<const char*, Int>{"HEXA", 8}, {"PENT", 6}, {"PYRA", 5},
                                         {"TETR", 4}, {"QUAD", 4}, {"TRIA", 3}})
            if (starts(suppType.view(), prefix)) nbSuppVertex = n;
        ASSERT_T(nbSuppVertex != 0, ".false.");
        double skinCentre[3], suppCentre[3];
        centre_of(cx.values, coor, pos, nbSkinVertex, modelDime, skinCentre);
        centre_of(cx.values, coor, cx.loncum(supp), nbSuppVertex, modelDime, suppCentre);
        double v[3] = {0, 0, 0};
        for (Int c = 0; c < modelDime; ++c) v[c] = suppCentre[c] - skinCentre[c];
        normev({v, 3}, norm);
        double dot = 0.0;
        for (Int c = 0; c < modelDime; ++c) dot += normal[c] * v[c];
        if (dot > 0.0) lMisoriented = true;
    }
}

void getpropertiesoflistofcells(std::string_view mesh, Int nbCell, JvSpan<const Int> listCell,
                                JvSpan<Int> cellNbNode, JvSpan<Int> cellNodeIndx, bool& lCell2d, bool& lCell1d) {
    lCell2d = lCell1d = false;
    const Connectivity cx(mesh);
    for (Int i = 1; i <= nbCell; ++i) {
        const Int cell = listCell(i);
        cellNbNode(i) = cx.loncum(cell + 1) - cx.loncum(cell);
        cellNodeIndx(i) = cx.loncum(cell);
        FixedText<4> cls;
        getpropertiesofcell(cell_type_name(cx.types(cell)), {.cellClass = &cls});
        if (cls == "SURF") lCell2d = true;
        if (cls == "LINE") lCell1d = true;
    }
}

void getpropertiesofcell(std::string_view cellTypeName, const CellPropertiesOut& out) {
    const TypeRow* row = nullptr;
    for (const TypeRow& r : kTypes)
        if (feq(cellTypeName, r.name)) row = &r;
    ASSERT_T(row != nullptr, ".false.");
    if (out.cellClass) *out.cellClass = std::string_view(row->cls);
    if (out.cellOrder) *out.cellOrder = row->order;
}

bool allcellsdefinedfromcmd(std::string_view keywFact, Int iocc) {
    Int n = 0;
    if (lxlgut_len(keywFact) == 0) {
        getvtx(keywFact, "TOUT", {.nbval = 0, .nbret = &n});
        return n != 0;
    }
    getvtx(keywFact, "TOUT", {.iocc = iocc, .nbval = 0, .nbret = &n});
    if (n == 0) return false;
    K8 answer;
    Int iret = 0;
    getvtx(keywFact, "TOUT", {.iocc = iocc, .scal = answer, .nbret = &iret});
    ASSERT_T(iret == 1, "iret .eq. 1");
    ASSERT_T(answer == "OUI", "answer .eq. 'OUI'");
    return true;
}

bool hascellsdefinedfromcmd(std::string_view keywFact, Int iocc) {
    Int n = 0;
    getvtx(keywFact, "GROUP_MA", {.iocc = iocc, .nbval = 0, .nbret = &n});
    return n != 0;
}

void getnodeoptionforname(bool& prefNodeName, K8& prefNode, Int& prefNodeNume) {
    prefNodeName = false;
    prefNode = K8();
    prefNodeNume = -1;
}

void getcelloptionforname(bool& prefCellName, bool& prefCellNume, K8& prefCell, Int& prefCellCounter) {
    prefCellName = false;
    prefCellNume = false;
    prefCell = K8();
    prefCellCounter = -1;
}

void createnameofnode(TextOut nodeName, bool prefNodeName, std::string_view prefNode, Int& prefNodeNume) {
    ASSERT_T(prefNodeName, "prefNodeName");
    name_from_counter(nodeName, prefNode, prefNodeNume);
}

void createnameofcell(TextOut cellName, std::string_view prefCell, Int& prefCellNume) {
    name_from_counter(cellName, prefCell, prefCellNume);
}

void checkinclude() {
    Int nbCell = 0;
    for (const TypeRow& r : kTypes) {
        const Int cellTypeNume = cell_type_number(r.name);
        const std::string text = std::string("cellTypeNume .eq. MT_") + r.name;
        ASSERT_T(cellTypeNume == r.number, text);
        ++nbCell;
    }
    ASSERT_T(nbCell == MT_NPHMAX, "nbCell .eq. MT_NPHMAX");
}

}  // namespace mesh_module
