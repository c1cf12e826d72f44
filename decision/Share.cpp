/*
 * Defines the shared members with their program-start values, and reset puts every one of them
 * back to those values.
 */
#include "decision/Share.h"

int Share::ourTeamBallPossessorCount = 0;
int Share::ourTeamBallPossessorInOffensiveMode = 0;
bool Share::srpInProgress = false;
bool Share::headDecided = false;

void Share::reset()
{
    ourTeamBallPossessorCount = 0;
    ourTeamBallPossessorInOffensiveMode = 0;
    srpInProgress = false;
    headDecided = false;
}
