// The store in a run whose error mode is "EXCEPTION": a fatal message of a
// store routine raises to the caller, the store's levels are back to the
// caller's, and the next operations run normally. Also the store's refusals
// that keep an object as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Supervis/Exceptions.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"

namespace {

using jv::jvs;

struct Raised {
    std::string key;
    std::vector<std::string> valk;
    std::vector<Int> vali;
};

// Runs f, which must raise; answers the key and arguments ("" when nothing was raised).
Raised raised_by(const std::function<void()>& f) {
    try {
        f();
    } catch (const AbstractErrorCpp& e) {
        return {e.idmess(), e.valk(), e.vali()};
    }
    return {};
}

// A command after the failure: a mark, a work object written and read, the mark closed.
void next_command_runs() {
    jemarq();
    JvSpan<double> w;
    wkvect("&&NEXT.WORK", "V V R", 5, w);
    w(5) = 2.5;
    JvSpan<double> r;
    jeveuo("&&NEXT.WORK", "L", r);
    EXPECT_EQ(r(5), 2.5);
    jedetr("&&NEXT.WORK");
    jedema();
}

// Objects shared by the cases: a repertory of names, a named collection of
// variable length and a numbered one of constant length, a vector.
void make_objects() {
    static bool done = false;
    if (done) return;
    done = true;
    jecreo("RUN.REPE", "G N K8");
    jeecra("RUN.REPE", "NOMMAX", 4);
    jecroc(jexnom("RUN.REPE", "ALPHA"));
    jecrec("RUN.NOMS", "G V I", "NO", "DISPERSE", "VARIABLE", 3);
    jecroc(jexnom("RUN.NOMS", "UN"));
    jeecra(jexnom("RUN.NOMS", "UN"), "LONMAX", 4);
    jeecra(jexnom("RUN.NOMS", "UN"), "LONUTI", 3);
    jecrec("RUN.NUMS", "G V R", "NU", "CONTIG", "CONSTANT", 2);
    jeecra("RUN.NUMS", "LONMAX", 3);
    jecroc(jexnum("RUN.NUMS", 1));
    JvSpan<Int> v;
    wkvect("RUN.VECT", "G V I", 6, v);
    v(1) = 11;
}

struct ErrorCase {
    const char* what;
    std::function<void()> call;
    const char* key;
};

// Fatal messages raised inside store routines that hold the store's level
// for the time of their call, and around them.
TEST(StoreErrorExits, RaiseAndLeaveTheLevelsAsTheyWere) {
    make_objects();
    Int n = 0;
    K8 t;
    K24 name;
    const std::vector<ErrorCase> cases = {
        {"jelira of an absent member", [&] { jelira(jexnom("RUN.NOMS", "ABSENT"), "LONMAX", n); }, "JEVEUX_30"},
        {"jelira LONMAX of a whole collection of variable length",
         [&] { jelira("RUN.NOMS", "LONMAX", n); }, "JEVEUX1_04"},
        {"jelira NOMMAX of a collection of values", [&] { jelira("RUN.NUMS", "NOMMAX", n); }, "JEVEUX1_10"},
        {"jelira of an unknown attribute of a member",
         [&] { jelira(jexnum("RUN.NUMS", 1), "NOTHING", t); }, "JEVEUX1_04"},
        {"jenuno of number 0 of a repertory", [&] { jenuno(jexnum("RUN.REPE", 0), name); }, "JEVEUX1_13"},
        {"jenuno beyond the names of a collection", [&] { jenuno(jexnum("RUN.NOMS", 2), name); }, "JEVEUX1_13"},
        {"jenuno of a vector", [&] { jenuno(jexnum("RUN.VECT", 1), name); }, "JEVEUX1_68"},
        {"jenuno of a numbered collection", [&] { jenuno(jexnum("RUN.NUMS", 1), name); }, "JEVEUX1_14"},
        {"jenonu of an absent repertory", [&] { jenonu(jexnom("RUN.ABSENT", "A"), n); }, "JEVEUX_23"},
        {"jenonu beyond a numbered collection", [&] { jenonu(jexnum("RUN.NUMS", 7), n); }, "JEVEUX_38"},
        {"jgetlmx of an absent member", [&] { jgetlmx(jexnom("RUN.NOMS", "ABSENT"), n); }, "JEVEUX_30"},
        {"jeimpa of an absent member", [&] { jeimpa(0, jexnom("RUN.NOMS", "ABSENT"), " "); }, "JEVEUX_30"},
        {"jeveuo of an absent object", [&] { jeveuo("RUN.ABSENT", "L", n); }, "JEVEUX_26"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(jvs().mk.ipgc, 0);
        EXPECT_EQ(raised_by(c.call).key, c.key);
        EXPECT_EQ(jvs().mk.ipgc, 0);
        next_command_runs();
        EXPECT_EQ(jvs().mk.ipgc, 0);
    }
}

// The same under open marks: the failure closes them all, the next command
// opens its own.
TEST(StoreErrorExits, UnderOpenMarks) {
    make_objects();
    jemarq();
    jemarq();
    Int n = 0;
    EXPECT_EQ(raised_by([&] { jelira(jexnom("RUN.NOMS", "ABSENT"), "LONUTI", n); }).key, "JEVEUX_30");
    EXPECT_EQ(jvs().mk.ipgc, 0);
    next_command_runs();
}

struct RefusalCase {
    const char* what;
    std::function<void()> call;
    Raised expected;
};

// Refusals that leave the objects as they were.
TEST(StoreRefusals, KeyArgumentsAndObjectKept) {
    make_objects();
    const std::vector<RefusalCase> cases = {
        {"length in use above the length of a vector", [] { jeecra("RUN.VECT", "LONUTI", 7); },
         {"JEVEUX1_84", {"RUN.VECT"}, {7, 6}}},
        {"length in use above the length of a member", [] { jeecra(jexnom("RUN.NOMS", "UN"), "LONUTI", 5); },
         {"JEVEUX1_84", {"RUN.NOMS"}, {5, 4}}},
        {"copy of a vector onto itself", [] { jedupo("RUN.VECT", "G", "RUN.VECT", false); },
         {"JEVEUX1_85", {"RUN.VECT"}, {}}},
        {"copy of a collection onto itself", [] { jedupo("RUN.NOMS", "V", "RUN.NOMS", false); },
         {"JEVEUX1_85", {"RUN.NOMS"}, {}}},
        {"zeroing an absent member", [] { jerazo(jexnom("RUN.NOMS", "ABSENT"), 1, 1); },
         {"JEVEUX_30", {"RUN.NOMS"}, {}}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Raised r = raised_by(c.call);
        EXPECT_EQ(r.key, c.expected.key);
        EXPECT_EQ(r.valk, c.expected.valk);
        if (!c.expected.vali.empty()) {
            EXPECT_EQ(r.vali, c.expected.vali);
        }
        Int n = 0;
        jelira("RUN.VECT", "LONUTI", n);
        EXPECT_EQ(n, 6);
        JvSpan<Int> v;
        jeveuo("RUN.VECT", "L", v);
        EXPECT_EQ(v(1), 11);
        jelira(jexnom("RUN.NOMS", "UN"), "LONUTI", n);
        EXPECT_EQ(n, 3);
        jelira("RUN.NOMS", "NUTIOC", n);
        EXPECT_EQ(n, 1);
    }
    // The limits themselves are accepted.
    jeecra("RUN.VECT", "LONUTI", 6);
    jeecra(jexnom("RUN.NOMS", "UN"), "LONUTI", 4);
}

}  // namespace
