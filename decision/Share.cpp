#include "decision/Share.h"

int Share::ourTeamBallPossessorCount = 0;
int Share::ourTeamBallPossessorInOffensiveMode = 0;
bool Share::srpInProgress = false;

void Share::reset()
{
    ourTeamBallPossessorCount = 0;
    ourTeamBallPossessorInOffensiveMode = 0;
    srpInProgress = false;
}
