/*
 * Holds the process-wide mode, pending flag and defenders string, registers them with
 * DecisionState, and runs the per-cycle switch. decide tests the present mode's MUST condition
 * first, then its SHOULD condition. A SHOULD marks the change pending and stamps
 * Share::strategyChangeStartCycle. A later SHOULD switches once more than MIN_CYCLE cycles have
 * passed. switchTo, used by both paths, sets the mode and its string, clears the pending flag and
 * stamps the cycle again.
 */
#include "decision/Strategy.h"

#include "foundation/Logger.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

namespace {

// Both strings have the same length: the offensive one drops 6 and 8 and pads with two blanks, so
// those posts stop counting as defenders.
const char* const DEFENSIVE_DEFENDERS = "2345678";
const char* const OFFENSIVE_DEFENDERS = "23457  ";

// The commander's uniform number.
const unsigned int COMMANDER_UNUM = 11;

}

bool Strategy::offensive = false;
bool Strategy::changePending = false;
std::string Strategy::defendersString = DEFENSIVE_DEFENDERS;

namespace {

// Runs at static initialisation, after the three definitions above in this translation unit; &&
// stops at the first add that returns false, so later members stay unregistered.
[[maybe_unused]] const bool registered = DecisionState::add(Strategy::offensive)
                                         && DecisionState::add(Strategy::changePending)
                                         && DecisionState::add(Strategy::defendersString);

}

Strategy::Strategy(const WorldModel& worldModel) : worldModel(worldModel) {}

void Strategy::reset()
{
    offensive = false;
    changePending = false;
    defendersString = DEFENSIVE_DEFENDERS;
}

void Strategy::setOffensiveMode()
{
    offensive = true;
    defendersString = OFFENSIVE_DEFENDERS;
}

void Strategy::setDefensiveMode()
{
    offensive = false;
    defendersString = DEFENSIVE_DEFENDERS;
}

// Example: a first result reaching (-12, 4) gives bx -12 whatever the ball's x; only an empty
// table falls back to the ball.
float Strategy::getReferenceX() const
{
    const auto& results = worldModel.getFastIC().getResults();
    if (!results.empty())
        return results.front().reachPoint.x;
    return worldModel.getBall()->getPos().getX();
}

bool Strategy::isOurPossession() const
{
    return worldModel.getFastIC().isOurTeamBallPossessor();
}

bool Strategy::isKickableForUs() const
{
    return worldModel.isBallKickableForTeammate() || worldModel.isBallKickable();
}

bool Strategy::mustChangeToDefensive() const
{
    const float bx = getReferenceX();
    const float ownX = worldModel.getBody()->getPos().getX();
    // Example: bx -5, not our possession, own x 8: 8 - 10 = -2 > -5, so a player well ahead of the
    // ball must switch to defence.
    return bx < -20 || (!isOurPossession() && (bx < -10 || ownX - 10 > bx));
}

bool Strategy::shouldChangeToDefensive() const
{
    return getReferenceX() < -10 || !isOurPossession();
}

bool Strategy::mustChangeToOffensive() const
{
    const float bx = getReferenceX();
    return (isKickableForUs() && bx > 20) || bx > 30;
}

bool Strategy::shouldChangeToOffensive() const
{
    const float bx = getReferenceX();
    return bx > 20 || (bx > -10 && isKickableForUs());
}

bool Strategy::shouldCommand() const
{
    if (worldModel.getBody()->getUniNum() != COMMANDER_UNUM)
        return false;
    const float ballX = worldModel.getBall()->getPos().getX();
    // Example: ball x -25, our possession, streak 3 gives true; streak 6 gives false, and so does
    // any ball x of 0 or more.
    return ballX < 0 && (!isOurPossession() || (ballX < -20 && Share::ourTeamBallPossessorCount <= 5));
}

bool Strategy::shouldSayAttentionChange() const
{
    if (worldModel.getBody()->getUniNum() != COMMANDER_UNUM)
        return false;
    const float bx = getReferenceX();
    return (isOurPossession() && bx > -10) || bx > 10 || Share::ourTeamBallPossessorCount > 10;
}

void Strategy::switchTo(bool toOffensive)
{
    if (toOffensive)
        setOffensiveMode();
    else
        setDefensiveMode();
    changePending = false;
    // Stamping here makes pendingFor count from the switch until a new SHOULD mark stamps it
    // again.
    Share::strategyChangeStartCycle = worldModel.getCurCycle();
}

void Strategy::decide()
{
    auto& log = logger["MainLog"];
    log << "Entering Strategy::decide" << std::endl;
    const int cycle = worldModel.getCurCycle();
    const int pendingFor = cycle - Share::strategyChangeStartCycle;
    if (offensive) {
        log << "mode is Offensive" << std::endl;
        if (mustChangeToDefensive()) {
            log << "we **MUST** change strategy to defensiveMode" << std::endl;
            switchTo(false);
        } else if (shouldChangeToDefensive()) {
            log << "we **SHOULD** change strategy to defensiveMode" << std::endl;
            // A mark at cycle 100 first allows the switch at cycle 126, where pendingFor is 26.
            // changePending is not cleared when the condition lapses, so a SHOULD that returns
            // after that switches at once; a pending mark not yet old enough does nothing.
            if (changePending && pendingFor > MIN_CYCLE) {
                switchTo(false);
            } else if (!changePending) {
                log << pendingFor << " < MIN_CYCLE" << std::endl;
                changePending = true;
                Share::strategyChangeStartCycle = cycle;
            }
        }
    } else {
        log << "mode is Defensive" << std::endl;
        if (mustChangeToOffensive()) {
            log << "we **MUST** change strategy to offensiveMode" << std::endl;
            switchTo(true);
        } else if (shouldChangeToOffensive()) {
            log << "we **SHOULD** change strategy to offensiveMode" << std::endl;
            if (changePending && pendingFor > MIN_CYCLE) {
                switchTo(true);
            } else if (!changePending) {
                log << "inertia cycle : " << pendingFor << " < MIN_CYCLE" << std::endl;
                changePending = true;
                Share::strategyChangeStartCycle = cycle;
            }
        }
    }
    log << "Exiting Strategy::decide" << std::endl;
}
