/*
 * Maps a number to its role-string character and searches the string for it.
 */
#include "foundation/PlayerList.h"

bool isInPlayerList(unsigned number, const std::string& list)
{
    char wanted = number <= 9 ? static_cast<char>('0' + number) : static_cast<char>((number + 55) & 0xff);
    return list.find(wanted) != std::string::npos;
}
