/*
 * Defines the Share members with their start values and registers every member but headDecided
 * with DecisionState, so a repeated body decision gets them back. It also gives tests reset(),
 * which writes the start values back by hand.
 */
#include "sharedstate/Share.h"

#include "sharedstate/DecisionState.h"

int Share::ourTeamBallPossessorCount = 0;
int Share::oppTeamBallPossessorCount = 0;
// 1000 keeps the kick-off rules off until the first kick-off reset; reset() must give the same
// value.
int Share::cyclesSinceKickOff = 1000;
int Share::ourTeamBallPossessorInOffensiveMode = 0;
bool Share::srpInProgress = false;
bool Share::passChosen = false;
int Share::lastPassCycle = 0;
int Share::lastPassReceiver = 0;
int Share::lastNonPlayOnCycleWithMyKick = 0;
int Share::strategyChangeStartCycle = 0;
int Share::lastMarkCycle = 0;
// -1 stands for no mark target yet.
int Share::lastMarkTarget = -1;
bool Share::interceptInProgress = false;
bool Share::attentionToCommander = false;
Vector2D Share::lastOppRoutePoint{0, 0};
int Share::lastOppRouteCycle = 0;
int Share::lastInterceptBlockCycle = 0;
bool Share::physicalMarkFollowing = false;
bool Share::headDecided = false;

namespace {

// Runs during dynamic initialisation, after this file's definitions above it, so each slot records
// the value set there as its start value. add always returns true, so the && chain never
// short-circuits and every listed member is registered; headDecided is left out.
[[maybe_unused]] const bool registered = DecisionState::add(Share::ourTeamBallPossessorCount)
                        && DecisionState::add(Share::oppTeamBallPossessorCount)
                        && DecisionState::add(Share::cyclesSinceKickOff)
                        && DecisionState::add(Share::ourTeamBallPossessorInOffensiveMode)
                        && DecisionState::add(Share::srpInProgress) && DecisionState::add(Share::passChosen)
                        && DecisionState::add(Share::lastPassCycle) && DecisionState::add(Share::lastPassReceiver)
                        && DecisionState::add(Share::lastNonPlayOnCycleWithMyKick)
                        && DecisionState::add(Share::strategyChangeStartCycle)
                        && DecisionState::add(Share::lastMarkCycle) && DecisionState::add(Share::lastMarkTarget)
                        && DecisionState::add(Share::interceptInProgress)
                        && DecisionState::add(Share::attentionToCommander)
                        && DecisionState::add(Share::lastOppRoutePoint)
                        && DecisionState::add(Share::lastOppRouteCycle)
                        && DecisionState::add(Share::lastInterceptBlockCycle)
                        && DecisionState::add(Share::physicalMarkFollowing);

}

// Assigns directly instead of calling DecisionState::reset, so it also covers headDecided; a start
// value changed above must be changed here too.
void Share::reset()
{
    ourTeamBallPossessorCount = 0;
    oppTeamBallPossessorCount = 0;
    cyclesSinceKickOff = 1000;
    ourTeamBallPossessorInOffensiveMode = 0;
    srpInProgress = false;
    passChosen = false;
    lastPassCycle = 0;
    lastPassReceiver = 0;
    lastNonPlayOnCycleWithMyKick = 0;
    strategyChangeStartCycle = 0;
    lastMarkCycle = 0;
    lastMarkTarget = -1;
    interceptInProgress = false;
    attentionToCommander = false;
    lastOppRoutePoint = Vector2D(0, 0);
    lastOppRouteCycle = 0;
    lastInterceptBlockCycle = 0;
    physicalMarkFollowing = false;
    headDecided = false;
}
