// Nodes designated by the keywords of an occurrence (groups of cells and of
// nodes, names, TOUT, exclusions, the suffix, the node keywords alone), the
// keys of an empty selection and of an unknown group, and the set operations
// on lists of integers.
#include "../sys/sys_support.h"
// (Python.h first)
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "designation_command.h"
#include "message_history.h"
#include "utilitai/cell_selection.h"
#include "zones_support.h"

using namespace zonetest;
using vbtest::CurrentCommand;
using vbtest::py_exec;

namespace {

void zone_command(const std::string& var, const std::string& zone) {
    vbtest::designation_command(var, zone);
}

std::vector<std::string> keys_since(std::size_t mark) {
    std::vector<std::string> k;
    const auto log = logged_messages();
    for (std::size_t i = mark; i < log.size(); ++i) k.push_back(log[i].kind + " " + log[i].key);
    return k;
}

class Selections : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        meshfix::make_mesh("ZSEL", row());
    }
};

}  // namespace

TEST_F(Selections, NodesOfAnOccurrence) {
    struct Case {
        const char* what;
        const char* zone;
        GetnodeOpt opt;
        std::vector<Int> nodes;
    };
    const std::vector<Case> cases = {
        {"nodes of a group of cells, each once", "{'GROUP_MA': 'RIGHT'}", {}, {3, 4, 5}},
        {"a group of nodes", "{'GROUP_NO': 'ENDS'}", {}, {1, 5}},
        {"everything", "{'TOUT': 'OUI'}", {}, {1, 2, 3, 4, 5}},
        {"cells and named nodes together", "{'MAILLE': '1', 'NOEUD': ('5', '4')}", {}, {1, 2, 4, 5}},
        {"a group of cells less a group of nodes", "{'GROUP_MA': 'LEFT', 'SANS_GROUP_NO': 'ENDS'}", {}, {2, 3}},
        {"less a group of cells", "{'TOUT': 'OUI', 'SANS_GROUP_MA': 'LEFT'}", {}, {4, 5}},
        {"an excluded node not read changes nothing", "{'GROUP_NO': 'ENDS', 'SANS_NOEUD': '3'}", {}, {1, 5}},
        {"node keywords only", "{'GROUP_MA': 'RIGHT', 'GROUP_NO': 'ENDS', 'SANS_GROUP_MA': 'LEFT'}",
         {.onlyNode = true}, {1, 5}},
        {"the suffix", "{'GROUP_MA_1': 'LEFT', 'GROUP_MA': 'RIGHT', 'SANS_NOEUD_1': '1'}", {.suffix = "_1"}, {2, 3}},
        {"the same group read and excluded", "{'GROUP_NO': 'ENDS', 'SANS_GROUP_NO': 'ENDS'}", {}, {}},
        {"nothing designated", "{}", {}, {}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string var = "N" + std::to_string(++k);
        zone_command(var, c.zone);
        CurrentCommand cmd(var);
        // A list of that name from an earlier call is replaced, and kept
        // when nothing is selected.
        JvSpan<Int> old;
        wkvect("&&TEST.NODES", "V V I", 1, old);
        old(1) = -9;
        const std::size_t mark = logged_messages().size();
        Int nb = -1;
        getnode("ZSEL", "ZONE", 1, "A", "&&TEST.NODES", nb, c.opt);
        EXPECT_EQ(nb, Int(c.nodes.size()));
        if (c.nodes.empty()) {
            EXPECT_EQ(ints("&&TEST.NODES"), (std::vector<Int>{-9}));
            EXPECT_EQ(keys_since(mark), (std::vector<std::string>{"A UTILITY_4"}));
            EXPECT_EQ(logged_messages().back().texts, (std::vector<std::string>{"ZONE"}));
        } else {
            EXPECT_EQ(ints("&&TEST.NODES"), c.nodes);
            EXPECT_TRUE(keys_since(mark).empty());
        }
        EXPECT_FALSE(exists("&&LIST_LECT"));
        EXPECT_FALSE(exists("&&LIST_EXCL"));
        jedetr("&&TEST.NODES");
    }
    // No message without a severity; the empty selection as an error.
    zone_command("NE", "{'GROUP_NO': 'ENDS', 'SANS_GROUP_NO': 'ENDS'}");
    CurrentCommand cmd("NE");
    const std::size_t mark = logged_messages().size();
    Int nb = -1;
    getnode("ZSEL", "ZONE", 1, " ", "&&TEST.NODES", nb);
    EXPECT_EQ(nb, 0);
    EXPECT_TRUE(keys_since(mark).empty());
    EXPECT_FALSE(exists("&&TEST.NODES"));
    EXPECT_FATAL_KEY(getnode("ZSEL", "ZONE", 1, "F", "&&TEST.NODES", nb), "UTILITY_4");
    EXPECT_FATAL_KEY(getelem("ZSEL", "ZONE", 1, "F", "&&TEST.CELLS", nb), "UTILITY_3");
}

TEST_F(Selections, UnknownGroupIsRefused) {
    // The group and the mesh; MODELISA7_77 for cells, MODELISA7_75 for nodes.
    struct Case {
        const char* var;
        const char* zone;
        const char* key;
    };
    const Case cases[] = {{"U1", "{'GROUP_MA': 'NOPE'}", "MODELISA7_77"},
                          {"U2", "{'GROUP_NO': 'NOPE'}", "MODELISA7_75"},
                          {"U3", "{'TOUT': 'OUI', 'SANS_GROUP_NO': 'NOPE'}", "MODELISA7_75"}};
    for (const auto& [var, zone, key] : cases) {
        SCOPED_TRACE(zone);
        zone_command(var, zone);
        CurrentCommand cmd(var);
        Int nb = 0;
        const FatalSeen seen = run_expecting_fatal([&] { getnode("ZSEL", "ZONE", 1, " ", "&&TEST.NODES", nb); });
        EXPECT_EQ(seen.key, key);
        EXPECT_EQ(logged_messages().back().texts, (std::vector<std::string>{"NOPE", "ZSEL"}));
        EXPECT_FALSE(exists("&&TEST.NODES"));
    }
    zone_command("U4", "{'GROUP_MA': 'NOPE'}");
    CurrentCommand cmd("U4");
    Int nb = 0;
    EXPECT_FATAL_KEY(getelem("ZSEL", "ZONE", 1, " ", "&&TEST.CELLS", nb), "MODELISA7_77");
}

TEST_F(Selections, SetOperationsOnIntegerLists) {
    struct Case {
        const char* op;
        Int capacity;
        std::vector<Int> written;
        Int count;
    };
    const std::vector<Int> a = {3, 1, 3}, b = {1, 5, 5};
    const std::vector<Case> cases = {
        {"UNION", 10, {3, 1, 3, 5, 5}, 5}, {"SINGL", 10, {3, 1}, 2},     {"INTER", 10, {1}, 1},
        {"DIFFE", 10, {3, 3}, 2},          {"UNION", 2, {3, 1}, -5},     {"SINGLE", 10, {3, 1}, 2},
        {"INTER", 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.capacity));
        std::vector<Int> out(10, -1);
        Int n = 99;
        utlisi(c.op, {a.data(), 3}, 3, {b.data(), 3}, 3, {out.data(), c.capacity}, c.capacity, n);
        EXPECT_EQ(n, c.count);
        EXPECT_EQ(std::vector<Int>(out.begin(), out.begin() + Int(c.written.size())), c.written);
        EXPECT_EQ(out[c.written.size()], -1);  // nothing written past the results or the capacity
    }
    Int n = 0;
    std::vector<Int> out(3);
    EXPECT_FATAL_KEY(utlisi("MERGE", {a.data(), 3}, 3, {b.data(), 3}, 3, {out.data(), 3}, 3, n), "UTILITAI5_47");
    EXPECT_EQ(logged_messages().back().texts, (std::vector<std::string>{"MERGE"}));
}
