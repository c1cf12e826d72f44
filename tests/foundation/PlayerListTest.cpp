/*
 * Checks isInPlayerList, which looks for a player number written as one character of a list
 * string; in the cases 9 is '9' and 10 to 12 are 'A' to 'C'.
 */
#include "foundation/PlayerList.h"

#include <gtest/gtest.h>

TEST(IsInPlayerList, FindsTheNumbersCharacter)
{
    struct Case { unsigned number; const char* list; bool found; };
    // An empty list finds nothing, and trailing blanks in a list do not stop a match.
    for (const Case& c : {Case{10, "9AB", true}, Case{11, "9AB", true}, Case{9, "9AB", true},
                          Case{1, "9AB", false}, Case{5, "23457  ", true}, Case{0, "23457  ", false},
                          Case{2, "2345678", true}, Case{12, "9ABC", true}, Case{12, "9AB", false},
                          Case{3, "", false}, Case{0, "0", true},
                          // 0xFFFFFFFF + 55 wraps to 54, the character '6'.
                          Case{0xFFFFFFFFu, "6", true}, Case{0xFFFFFFFFu, "9AB", false},
                          // 0x10A + 55 has the low byte 0x41, the character 'A'.
                          Case{0x10A, "A", true}})
        EXPECT_EQ(isInPlayerList(c.number, c.list), c.found) << c.number << " in \"" << c.list << "\"";
}
