// Small data structures made with the store's own calls for the tests of the
// data-structure services: a hand-made element catalogue, a mesh, a model,
// fields, a numbering and a matrix.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "utilitai/data_structures.h"

namespace dst {

// Objects on class G (or another class letter).
void vec_i(const std::string& name, std::initializer_list<Int> v, std::string_view cl = "G");
void vec_r(const std::string& name, std::initializer_list<double> v, std::string_view cl = "G");
void vec_k8(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl = "G");
void vec_k16(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl = "G");
void vec_k24(const std::string& name, std::initializer_list<std::string_view> v, std::string_view cl = "G");
// Repertory of names (width: 8, 16 or 24).
void repertory(const std::string& name, int width, std::initializer_list<std::string_view> names, std::string_view cl = "G");
// Numbered collection of integer members, dispersed or contiguous.
void coll_i(const std::string& name, const std::vector<std::vector<Int>>& members, bool contiguous = false,
            std::string_view cl = "G");
void coll_k16(const std::string& name, const std::vector<std::vector<std::string_view>>& members);
void set_docu(const std::string& name, std::string_view docu);

// The hand-made catalogue (made once).
void ensure_catalogue();
Int te_number(std::string_view te);
Int cell_number(std::string_view cell);
Int gd_number(std::string_view gd);

// Objects left in the store whose names begin with prefix (classes G and V).
std::vector<std::string> objects_with_prefix(std::string_view prefix);

// Mesh "name": 8 nodes, cells HEXA8 (1-8), SEG2 (1 2), TRIA3 (1 2 3); its
// CARA_GEOM table gives z in [zmin, zmax]; node z from zc.
void make_mesh(const std::string& name, double zmin = 0.0, double zmax = 1.0);
// Model on the mesh with the element types of the groups (cells 1, 2, 3
// in turn); its LIGREL is "name.MODELE".
void make_model(const std::string& name, const std::string& mesh, std::initializer_list<std::string_view> tes);
// Equation numbering (19) on quantity DEPL_R with .DELG.
void make_nume_equa(const std::string& name, const std::string& mesh, std::initializer_list<Int> delg,
                    const std::string& model = "");
// Nodal field on a numbering.
void make_cham_no(const std::string& name, const std::string& nume, std::initializer_list<double> vals);
// Cell field of quantity DEPL_R on a LIGREL with state "MPI_COMPLET"/"MPI_INCOMPLET".
void make_cham_elem(const std::string& name, const std::string& ligrel, std::initializer_list<double> vals,
                    std::string_view state = "MPI_COMPLET");
// DOF numbering (14) and assembled matrix (19) on it.
void make_nume_ddl(const std::string& name, const std::string& mesh, std::initializer_list<Int> delg);
void make_matrix(const std::string& name, const std::string& nume_ddl, const std::string& mesh,
                 std::string_view sym = "MS", std::string_view state = "MPI_COMPLET");

// One zone of a constant field by zone: code (1 all cells, 3 the listed
// cells, -1 the late cells of the model "MOR"), coded components (bit j:
// component j of the quantity), the values of the present components in
// order (reals or texts, by the quantity's type), the cells of a code 3.
struct MapZone {
    Int code;
    Int coded;
    std::vector<double> reals;
    std::vector<std::string_view> texts;
    std::vector<Int> cells = {};
};
// Constant field by zone "name" on the mesh for quantity gd (real or K16),
// zones in the order given; a field of that name is replaced.
void make_map(const std::string& name, const std::string& mesh, std::string_view gd, const std::vector<MapZone>& zones);

// Text and integer answers of one question (stop mode "C").
struct Ans {
    std::string k;
    Int i = 0;
    Int ier = 0;
};
Ans ask(std::string_view q, std::string_view name, std::string_view type);

// Base of the test suites: the catalogue, the suite's own data structures
// made once (make_once), and a store mark around each test.
template <typename Suite>
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_catalogue();
        static bool made = false;
        if (!made) {
            made = true;
            static_cast<Suite*>(this)->make_once();
        }
        jemarq();
    }
    void TearDown() override { jedema(); }
};

}  // namespace dst
