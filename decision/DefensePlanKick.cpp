// The defenders' kick choice (DefensePlan::doKick); the rest of the
// defenders' plan is in DefensePlan.cpp and DefensePlanPositioning.cpp.

#include "decision/DefensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "attack/Dribble.h"
#include "attack/NewClear.h"
#include "attack/Pass.h"
#include "attack/SRP.h"
#include "attack/Shoot.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/KickPlanner.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

namespace {

// The pass's bonus over the other skills' values.
constexpr float PASS_BONUS = 15;
// A clear is taken while the pass (with its bonus) is worth less than this.
constexpr float CLEAR_UNDER_PASS = 50;
// Beyond this x the back line's dribble counts half.
constexpr float HALF_DRIBBLE_BALL_X = 10;
constexpr float BACK_LINE_DRIBBLE_FACTOR = 0.5f;
// Areas up to this number are the back line's; SRP is for the others.
constexpr int LAST_BACK_LINE_AREA = 4;

}

void DefensePlan::doKick(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Ball& ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();

    Shoot shoot(worldModel);
    Dribble dribble(worldModel);
    SRP srp(worldModel);
    Pass pass(worldModel);

    const float passValue = pass.getValue() + PASS_BONUS;
    float dribbleValue = dribble.getValue();
    log << "dribble value : " << dribbleValue << std::endl;
    log << "[FINAL]pass value : " << passValue << std::endl;
    if (ball.getPos().getX() > HALF_DRIBBLE_BALL_X && areaNumber <= LAST_BACK_LINE_AREA)
        dribbleValue *= BACK_LINE_DRIBBLE_FACTOR;
    log << "[FINAL]dribble value : " << dribbleValue << std::endl;

    NewClear clear(worldModel);
    if (clear.getValue() && passValue < CLEAR_UNDER_PASS) {
        log << "return clear" << std::endl;
        clear.execute(form);
        command = clear.getCommand();
        return;
    }

    if (shoot.getValue()) {
        log << "return Shoot" << std::endl;
        shoot.execute(form);
        command = shoot.getCommand();
    } else if (areaNumber > LAST_BACK_LINE_AREA && srp.getValue()) {
        log << "return SRP" << std::endl;
        srp.decide();
        command = srp.getCommand();
    } else if (dribbleValue > passValue) {
        log << "return Dribble" << std::endl;
        dribble.execute(form);
        command = dribble.getCommand();
    } else if (passValue > Pass::PLAYABLE) {
        log << "return Pass" << std::endl;
        pass.execute(form);
        command = pass.getCommand();
    } else {
        log << "Holding ball!" << std::endl;
        Point chosen;
        command = KickPlanner::holdBall(&worldModel, body, ball, &chosen, KickPlanner::NO_DIRECTION);
    }

    if (requestBallOwner(worldModel, form.sayForm))
        log << "Inja say shod!" << std::endl;
}
