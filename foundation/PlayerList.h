#ifndef FOUNDATION_PLAYERLIST_H
#define FOUNDATION_PLAYERLIST_H

#include <string>

// Whether a uniform number or post number occurs in a role string such as
// "9AB" or "23457  ": '1' to '9' stand for 1 to 9, 'A' for 10 and 'B' for 11;
// blanks are fillers. The number's character is '0' + number up to 9, else
// the low byte of number + 55 (so 12 is 'C', which no role string holds).
bool isInPlayerList(unsigned number, const std::string& list);

#endif
