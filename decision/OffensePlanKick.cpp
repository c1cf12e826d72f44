// The attackers' kick choice (OffensePlan::doKick); the rest of the
// attackers' plan is in OffensePlan.cpp.

#include "decision/OffensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "attack/Dribble.h"
#include "attack/Pass.h"
#include "attack/SRP.h"
#include "attack/Shoot.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "skills/KickPlanner.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cstdint>

namespace {

// The pass's bonus over the other skills' values.
const float PASS_BONUS = 15;
// SRP is looked at only with the ball short of this x.
const float SRP_MAX_BALL_X = 43;
// A pass worth less than this gives way to an SRP.
const float SRP_OVER_PASS = 70;
// The ball's seen counter up to which the ball owner is said, and the
// cycles after a heard ball within which it is not.
const unsigned int OWNER_MAX_SEEN = 1;
const uint32_t HEARD_BALL_CYCLES = 2;

const int LEFT_PLAY_MAKER_POST = 6;
const int RIGHT_PLAY_MAKER_POST = 8;
const int LEFT_FORWARD = 9;
const int RIGHT_FORWARD = 10;
const int CENTRE_FORWARD = 11;
const int TEAM_SIZE = 11;
// A forward not seen or heard for more than this many cycles draws the
// attention.
const unsigned int STALE_FORWARD = 2;

// An attention target the server accepts: a teammate's uniform number, or 0
// (none).
int validAttention(int unum, int ownUnum)
{
    return unum == ownUnum || unum < 1 || unum > TEAM_SIZE ? 0 : unum;
}

} // namespace

void OffensePlan::doKick(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    const int cycle = worldModel.getCurCycle();

    Dribble dribble(worldModel);
    const float dribbleValue = dribble.getValue();
    Pass pass(worldModel);
    const float passValue = pass.getValue() + PASS_BONUS;
    log << "Dribble value = " << dribbleValue << std::endl;
    log << "Pass value = " << passValue << std::endl;

    SRP srp(worldModel);
    bool srpOk = false;
    if (ball.getPos().getX() < SRP_MAX_BALL_X) {
        srpOk = srp.getValue();
        log << "SRP Value = " << srpOk << std::endl;
        log << "Is SRP Better = " << srp.isBetter() << std::endl;
    }

    Shoot shoot(worldModel);
    const bool safeShot = srpOk && srp.isBetter();
    shoot.setSafeMode(safeShot);
    if (shoot.getValue()) {
        if (safeShot) {
            log << "Dobare check mikonam dar halate unsafe!" << std::endl;
            shoot.setSafeMode(false);
            shoot.getValue();
        }
        log << "SHOOT selected!!!" << std::endl;
        shoot.execute(form);
        command = shoot.getCommand();
        Share::passChosen = false;
    } else if (srpOk && (passValue < SRP_OVER_PASS || pass.isWingPass())) {
        log << "SRP selected!!!" << std::endl;
        srp.decide();
        command = srp.getCommand();
        Share::passChosen = false;
    } else if (dribbleValue > passValue) {
        log << "DRIBBLE selected!!!" << std::endl;
        dribble.execute(form);
        command = dribble.getCommand();
        Share::passChosen = false;
    } else if (passValue > Pass::PLAYABLE) {
        log << "PASS selected!!!" << std::endl;
        pass.execute(form);
        command = pass.getCommand();
        Share::passChosen = true;
        Share::lastPassCycle = cycle;
        Share::lastPassReceiver = form.sayForm.passReceiver;
    } else {
        log << "NOTHING selected!!!" << std::endl;
        command = KickPlanner::holdBall(&worldModel, body, ball, nullptr, KickPlanner::NO_DIRECTION);
        Share::passChosen = false;
    }

    // The ball owner, when the ball was seen last cycle and was not set from
    // a heard message this cycle.
    const uint32_t sinceHeard =
        static_cast<uint32_t>(worldModel.getBallHearUpdateCycle()) - static_cast<uint32_t>(cycle);
    if (ball.getSeenCounter() <= OWNER_MAX_SEEN && sinceHeard > HEARD_BALL_CYCLES) {
        const FastIC& fastIC = worldModel.getFastIC();
        const Player* owner = fastIC.getFastestTeammate(true);
        SayDecisionForm& say = form.sayForm;
        say.ballOwnerBallPos = ball.getPos().asPoint();
        say.ballOwnerBallVel = ball.getVel();
        say.ballOwnerUnum =
            fastIC.isOurTeamBallPossessor() && owner != nullptr ? static_cast<int>(owner->getUniNum()) : 0;
        say.addSayType(SAY_BALL_OWNER);
    }

    // Whom to listen to: a play maker, a forward by turns, or the forward
    // heard from least recently.
    const bool even = cycle % 2 == 0;
    int attention = WorldModelUtilities::getUnumOfPost(even ? RIGHT_PLAY_MAKER_POST : LEFT_PLAY_MAKER_POST);
    if (worldModel.getPlayMarkersCycle() > worldModel.getMarkTableCycle())
        attention = even ? worldModel.getPlayMarker8() : worldModel.getPlayMarker6();
    log << "attNum = " << attention << std::endl;
    const int ownUnum = static_cast<int>(body.getUniNum());
    if (cycle % 3 == 0) {
        if (ownUnum == CENTRE_FORWARD)
            attention = cycle % 6 == 0 ? LEFT_FORWARD : RIGHT_FORWARD;
        else
            attention = CENTRE_FORWARD;
    } else {
        int stalest = 0;
        unsigned int stalestSim = 0;
        for (int unum : {LEFT_FORWARD, RIGHT_FORWARD, CENTRE_FORWARD}) {
            const unsigned int sim = worldModel.fullPlayer(TID_TEAMMATE, unum - 1)->getSimCounter();
            if (stalest == 0 || sim >= stalestSim) {
                stalest = unum;
                stalestSim = sim;
            }
        }
        if (stalestSim > STALE_FORWARD)
            attention = stalest;
    }
    log << "attention mikonam be " << attention << std::endl;
    form.sayForm.attentionNum = validAttention(attention, ownUnum);

    sayPlayMakers(form);
}
