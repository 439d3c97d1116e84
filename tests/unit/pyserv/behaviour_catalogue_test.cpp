// Behaviour-catalogue bridge: the stand-in's catalogue answers for ELAS;
// a recording catalogue shows the forms of the arguments handed over; the
// catalogue's failures end the run.
#include "behaviour_catalogue.h"
#include "pyserv_support.h"

using vbtest::py_exec;
using vbtest::py_str;

namespace {

// Puts a recording catalogue in place of the options object's for the scope.
class RecordingCatalogue {
  public:
    RecordingCatalogue() {
        py_exec(R"(
import code_vimbo.testing as _t
class _Recorder:
    def __init__(self):
        self.calls = []
    def __getattr__(self, name):
        def method(*args):
            self.calls.append((name,) + args)
            return self.answers[name]
        return method
_rec = _Recorder()
_rec.answers = {"create": "A_VERY_LONG_IDENTIFIER_OF_30_CH", "get_vari": ("V1", "V2", "V3", "V4", "V5"),
                "get_kit": ("R1", "R2", "R3", "R4"), "discard": None, "get_info": (1, 2, 3),
                "get_type": "SHORT"}
_saved_catalc = _t.OPTIONS.catalc
_t.OPTIONS.catalc = _rec
)");
    }
    ~RecordingCatalogue() { py_exec("_t.OPTIONS.catalc = _saved_catalc"); }
    RecordingCatalogue(const RecordingCatalogue&) = delete;
    RecordingCatalogue& operator=(const RecordingCatalogue&) = delete;
};

}  // namespace

TEST(BehaviourCatalogue, AnswersForElas) {
    py_exec("import code_vimbo.testing as _t");
    K16 names[1] = {K16("ELAS")};
    K16 id;
    lccree(1, TextTable::of(names, 1), id);
    EXPECT_NE(id.trimmed(), "");
    K16 text;
    lcalgo(id, text);
    EXPECT_EQ(text, "ANALYTIQUE");
    Int numlc = 0, nbvari = 0, nbexte = -1;
    lcinfo(id, numlc, nbvari, nbexte);
    EXPECT_EQ(numlc, 1);
    EXPECT_EQ(nbvari, 1);
    EXPECT_EQ(nbexte, 0);
    K16 vari[1];
    lcvari(id, nbvari, TextTable::of(vari, 1));
    EXPECT_EQ(vari[0], "VIDE");
    Int holds = -1;
    lctest(id, K16("DEFORMATION"), K16("PETIT"), holds);
    EXPECT_NE(holds, 0);
    lctest(id, K16("DEFORMATION"), K16("SIMO_MIEHE"), holds);
    EXPECT_EQ(holds, 0);
    lctype(id, text);
    EXPECT_EQ(text, "MECANIQUE");
    lcsymb(id, text);
    EXPECT_EQ(text, "lc0001");
    lcsymm(id, text);
    EXPECT_EQ(text, "Symmetric");
    lcdeformldc(id, text);
    EXPECT_EQ(text, "MECANIQUE");
    lcreguvisc(id, text);
    EXPECT_EQ(text, "VIDE");
    FixedText<64> exte[1];
    lcextevari(id, 0, TextTable::of(exte, 1));
    lcdiscard(id);
    EXPECT_EQ(py_str("len(_t.OPTIONS.catalc._objects)"), "0");
}

TEST(BehaviourCatalogue, ArgumentsAndAnswersTakeTheKernelForms) {
    py_exec("import code_vimbo.testing as _t");
    RecordingCatalogue rec;
    K16 names[2] = {K16("VMIS_ISOT_LINE"), K16("")};
    K16 id;
    lccree(2, TextTable::of(names, 2), id);
    EXPECT_EQ(id.view(), "A_VERY_LONG_IDEN");  // cut to the output's width
    K24 type;
    lctype(id, type);
    EXPECT_EQ(type.view(), "SHORT" + std::string(19, ' '));  // blank-padded
    Int a = 0, b = 0, c = 0;
    lcinfo(K16("COMPOR"), a, b, c);
    EXPECT_EQ(c, 3);
    K16 vari[3];
    lcvari(K16("COMPOR"), 3, TextTable::of(vari, 3));
    EXPECT_EQ(vari[2], "V3");
    lcdiscard(K16(""));
    lcdiscard(K16("COMPOR"));
    K16 kit[5] = {K16("KIT_DDI"), K16("ELAS"), K16(""), K16(""), K16("")};
    K16 rela[4];
    lckitread(5, TextTable::of(kit, 5), TextTable::of(rela, 4));
    EXPECT_EQ(rela[3], "R4");
    EXPECT_EQ(py_str("_rec.calls"),
              "[('create', ('VMIS_ISOT_LINE', '')), ('get_type', 'A_VERY_LONG_IDEN'), "
              "('get_info', 'COMPOR          '), ('get_vari', 'COMPOR          '), ('discard',), "
              "('discard', 'COMPOR          '), ('get_kit', ('KIT_DDI', 'ELAS', '', '', ''))]");
}

TEST(BehaviourCatalogueDeath, FailuresEndTheRun) {
    py_exec("import code_vimbo.testing as _t");
    K16 kit[4] = {K16("KIT_DDI"), K16("ELAS"), K16(""), K16("")};
    K16 rela[4];
    {
        RecordingCatalogue rec;
        // Four names: get_kit is called, then the count is refused.
        EXPECT_SYSTEM_ABORT(lckitread(4, TextTable::of(kit, 4), TextTable::of(rela, 4)),
                            "lckitread/get_kit(.|\n)*");
        // An answer of two names where three are needed.
        py_exec("_rec.answers['get_vari'] = ('V1', 'V2')");
        K16 vari[3];
        EXPECT_SYSTEM_ABORT(lcvari(K16("COMPOR"), 3, TextTable::of(vari, 3)), "devrait etre une string");
        // A one-text answer that is not a text counts as no answer.
        py_exec("_rec.answers['create'] = 12");
        K16 names[1] = {K16("ELAS")};
        K16 id;
        EXPECT_SYSTEM_ABORT(lccree(1, TextTable::of(names, 1), id), "lccree/create");
    }
    // The stand-in's catalogue refuses an unknown law.
    K16 unknown[1] = {K16("NO_SUCH_LAW")};
    K16 id;
    EXPECT_SYSTEM_ABORT(lccree(1, TextTable::of(unknown, 1), id), "lccree/create(.|\n)*KeyError");
    K16 text;
    EXPECT_SYSTEM_ABORT(lcalgo(K16("NOT_CREATED"), text), "lcalgo/get_algo");
}
