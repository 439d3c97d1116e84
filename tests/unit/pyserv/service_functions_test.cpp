// Service functions of module vimbo: logical units opened and released by
// Python reach the kernel's unit table unchanged; placeholders answer None.
#include "pyserv_support.h"
#include "supervis/logical_units.h"

using pstest::call_repr;

TEST(ServiceFunctions, UnitsOpenedAndReleasedFromPython) {
    ulinit();  // as the start of a run does
    EXPECT_EQ(call_repr("vimbo", "ulopen", "('f.txt', 'LOG', 'N', 'O', 30)"), "None");
    EXPECT_EQ(iunifi("LOG"), 30);
    K80 fname;
    char state = ' ';
    ulisog(30, fname, state);
    EXPECT_EQ(fname, "f.txt");
    EXPECT_EQ(call_repr("vimbo", "fclose", "(30,)"), "None");
    EXPECT_EQ(call_repr("vimbo", "ulopen", "(' ', ' ', ' ', ' ', -30)"), "None");
    EXPECT_EQ(iunifi("LOG"), 0);
    EXPECT_EQ(call_repr("vimbo", "ulopen", "('f.txt', 'LOG', 'N', 'O')"), "<TypeError>");
    EXPECT_EQ(call_repr("vimbo", "fclose", "('30',)"), "<TypeError>");
    EXPECT_EQ(call_repr("vimbo", "affiche", "('MESSAGE',)"), "<TypeError>");
}

TEST(ServiceFunctions, PlaceholdersAnswerNone) {
    EXPECT_EQ(call_repr("vimbo", "argv", "()"), "None");
    EXPECT_EQ(call_repr("vimbo", "argv", "(1, 'a', None)"), "None");
    EXPECT_EQ(call_repr("vimbo", "impers", "('anything', 2)"), "None");
}
