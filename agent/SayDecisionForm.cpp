#include "agent/SayDecisionForm.h"

namespace {

// Cycles since seen that a goal-radar entry carries until a decider fills it.
const int GOAL_RADAR_UNSEEN_COUNTER = 5;

}

SayDecisionForm::SayDecisionForm()
{
    reset();
}

void SayDecisionForm::reset()
{
    sayTypes.clear();
    strategyMode = 'd';
    strategyCycle = 0;
    passCycle = 0;
    passReceiver = 0;
    passBallPos = Vector();
    passBallVel = Vector();
    passCycleSpan = 0;
    goalRadarPlayers.fill(RadarPlayer());
    goalRadarPos.fill(Point());
    goalRadarSimCounter.fill(GOAL_RADAR_UNSEEN_COUNTER);
}

void SayDecisionForm::addSayType(int code)
{
    sayTypes.push_back(code);
}
