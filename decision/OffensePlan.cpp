// The attackers' play-on decision; its kick choice (doKick) is in
// OffensePlanKick.cpp.

#include "decision/OffensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "attack/TackleShoot.h"
#include "attack/VirtualPass.h"
#include "decision/OffensePositioning.h"
#include "decision/Strategy.h"
#include "defence/Commander.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Segment.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Player 11 takes the turn toward our goal in positioning, says the window on every third cycle,
// and may say the play makers whatever its post.
const int COMMANDER_UNUM = 11;
const int TEAM_SIZE = 11;
// Posts of the play makers, and uniform numbers of the forwards.
const int LEFT_PLAY_MAKER_POST = 6;
const int RIGHT_PLAY_MAKER_POST = 8;
// These posts must match LEFT_PLAY_MAKER_POST and RIGHT_PLAY_MAKER_POST, because positioning tests
// the numbers while sayPlayMakers and getDashPower test this list.
const char* const PLAY_MAKER_POSTS = "68";
const char* const FORWARDS = "9AB";

// Nearer than this (metres) to the opponents' goal mouth the neck looks at
// the goalkeeper and the goal.
const float NEAR_OPP_GOAL = 18;
// The goal mouth as a segment; decide measures the body's distance to it, not to the goal centre.
const Point OPP_GOAL_TOP(52.5f, -7);
const Point OPP_GOAL_BOTTOM(52.5f, 7);
// Body decisions after our kick-off during which the neck follows the ball.
const int KICK_OFF_LOOK_CYCLES = 14;
// Interception of the fastest teammate: the lead over the fastest opponent
// (cycles) and the ball's x it needs.
const int INTERCEPT_MAX_LAG = 14;
// This bound and INTERCEPT_MAX_LAG apply only when we are the fastest teammate; the fastest player
// of all intercepts anywhere.
const float INTERCEPT_MIN_BALL_X = -10;
// Cycles after a pass during which the passer reports or watches the ball.
const int AFTER_PASS_CYCLES = 14;
// Player 11 at home turns to our goal: ball x limits, home distances.
const float COMMANDER_TURN_BALL_X = -15;
// Below this ball x, player 11 turns even while we hold the ball.
const float COMMANDER_TURN_DEEP_BALL_X = -30;
const float HOME_REACHED = 1.5f;
// When the player stands behind home, only its y must lie within this band for it to count as
// reached.
const float HOME_Y_REACHED = 5;
const Point OUR_GOAL_CENTRE(-52, 0);
const float COMMANDER_TURN_TOLERANCE = 5;
// Reach cycle of the fastest teammate up to which he counts as having the ball.
const int BALL_HOLDER_REACH = 2;
// Ball sim counters of the says.
const unsigned int FRESH_BALL = 1;
// FRESH_BALL gates the ball-owner say and the virtual pass, KNOWN_BALL gates the attention say,
// and WINDOW_MAX_SIM limits how stale a windowed opponent may be.
const unsigned int KNOWN_BALL = 3;
const unsigned int WINDOW_MAX_SIM = 2;
const int WINDOW_SLOTS = 3;
// Tackle probability above which a tackle shot is considered.
const float TACKLE_SHOOT_MIN_PROBABILITY = 0.01f;

// Keeps the fastest teammate's number within 1..TEAM_SIZE before sayTail writes it into the say
// form.
bool isSayableUnum(int unum)
{
    return unum >= 1 && unum <= TEAM_SIZE;
}

}

// Only a reference is stored, so the world model must outlive the plan.
OffensePlan::OffensePlan(const WorldModel& worldModel) : worldModel(worldModel) {}

OffensePlan::~OffensePlan() = default;

// The command is moved out, so a second call returns null until decide runs again.
std::unique_ptr<Command> OffensePlan::getCommand()
{
    return std::move(command);
}

// Every path first leaves an EmptyCommand, so a caller always gets some command. Neck modes are
// set in sequence and the last assignment wins: the kick-off ball look overrides the goal-mouth
// look. The kickable and tackle-shoot paths return before sayTail, so only the intercept and
// positioning paths send the tail's says.
void OffensePlan::decide(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int cycle = worldModel.getCurCycle();

    command = std::make_unique<EmptyCommand>();
    form.headForm.tnMode = TNM_LOOK_CAREFULLY;

    Strategy strategy(worldModel);
    bool commanderRan = false;
    if (strategy.shouldCommand()) {
        log << "execute Commander" << std::endl;
        Commander commander(worldModel);
        commander.execute(form);
        commanderRan = true;
    }

    // Clears the say form before the attention say, which removes anything added to it earlier in
    // this cycle.
    if (strategy.shouldSayAttentionChange()) {
        form.sayForm.reset();
        log << "bayad begam attention avaz she" << std::endl;
        form.sayForm.addSayType(SAY_ATTENTION);
    }

    // On one cycle in three the neck watches the opponents' goalkeeper; on the other two it uses
    // the offensive look.
    if (Segment(OPP_GOAL_TOP, OPP_GOAL_BOTTOM).getDistance(body.getPos().asPoint()) < NEAR_OPP_GOAL)
        form.headForm.tnMode = cycle % 3 == 0 ? TNM_LOOK_CAREFULLY_TO_OPP_GOALIE : TNM_OFFENSIVE_LOOK;

    bool kickable = worldModel.isBallKickable();
    if (Share::cyclesSinceKickOff <= KICK_OFF_LOOK_CYCLES) {
        log << "Now looking for ball!" << std::endl;
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    }

    // When a teammate can also kick the ball, the one with the lower number keeps it. For example,
    // if we are 9 and the nearest teammate is 7, we leave the kick to 7.
    if (kickable && worldModel.isBallKickableForTeammate()) {
        log << "we have another TmmKickable" << std::endl;
        const Player* other = worldModel.getNearestTeammate(ball.getPos().asPoint(), false);
        if (other != nullptr && other->getUniNum() < body.getUniNum())
            kickable = false;
    }

    if (kickable) {
        log << "ball is in my kickable, so Kick" << std::endl;
        doKick(form);
        return;
    }

    if (chooseTackleShoot(form)) {
        log << "The ball is in my tackleable" << std::endl;
        return;
    }

    // Example: our reach is 20 cycles and the fastest opponent's is 8, so the lag is 12, within
    // 14. With the ball at x 0 we intercept; with the ball at x -12 we position instead.
    const bool intercept =
        fastIC.isSelfFastestPlayer()
        || (fastIC.isSelfFastestTeammate()
            && fastIC.getSelfReachCycle() - fastIC.getFastestOpponentReachCycle() <= INTERCEPT_MAX_LAG
            && ball.getPos().getX() > INTERCEPT_MIN_BALL_X);
    if (intercept) {
        log << "Intercept selected!" << std::endl;
        NewIntercept newIntercept(&worldModel);
        newIntercept.calculate();
        newIntercept.execute(form);
        command = newIntercept.getCommand();
    } else {
        positioning(form);
    }
    sayTail(form, commanderRan);
}

void OffensePlan::positioning(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int cycle = worldModel.getCurCycle();
    const bool ourPossession = fastIC.isOurTeamBallPossessor();
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(body.getUniNum()));

    log << "Positioning selected!" << std::endl;
    OffensePositioning offensePositioning(worldModel);
    // The home point is read before execute and is used below for player 11's turn test.
    const Point home = offensePositioning.getHomePos();
    offensePositioning.execute();
    command = offensePositioning.getCommand();

    const Point self = body.getPos().asPoint();
    const float ballX = ball.getPos().getX();
    // Player 11 turns to face our goal once near home. The ball must be behind x -15, and if we
    // hold it, behind x -30. Example: ball at -20 in our possession gives no turn; ball at -35
    // gives a turn.
    if (body.getUniNum() == COMMANDER_UNUM && ballX < COMMANDER_TURN_BALL_X
        && (!ourPossession || ballX < COMMANDER_TURN_DEEP_BALL_X)
        && (self.getDistance(home) < HOME_REACHED || (self.x < home.x && std::fabs(self.y - home.y) < HOME_Y_REACHED))) {
        log << "execute turn" << std::endl;
        command = TurnToPoint(OUR_GOAL_CENTRE.x, OUR_GOAL_CENTRE.y, body, COMMANDER_TURN_TOLERANCE).getCommand();
    }

    form.headForm.tnMode = TNM_OFFENSIVE_LOOK;
    const bool oddCycle = cycle % 2 != 0;
    // The play makers share the work by cycle parity. Post 8 looks at the ball on odd cycles and
    // post 6 on even ones. In the virtual-pass branch each resets the say form on its other
    // parity.
    if (ourPossession && ((post == RIGHT_PLAY_MAKER_POST && oddCycle) || (post == LEFT_PLAY_MAKER_POST && !oddCycle))) {
        form.headForm.tnMode = TNM_LOOK_TO_DIR;
        form.headForm.direction = (ball.getPos() - body.getPos()).getDirection();
    }

    const bool teammateKickable = worldModel.isBallKickableForTeammate();
    // A pass counts as recent while no teammate can kick yet and at most 14 cycles have passed
    // since it.
    const bool recentPass = Share::passChosen && !teammateKickable && cycle - Share::lastPassCycle <= AFTER_PASS_CYCLES;
    VirtualPass virtualPass(worldModel);
    // On even cycles with a fresh ball, the say names the pass receiver as owner with the current
    // ball position and velocity. On odd cycles the neck looks at the ball instead, so the next
    // even cycle has fresh data.
    if (recentPass && !oddCycle && ball.getSimCounter() <= FRESH_BALL) {
        SayDecisionForm& say = form.sayForm;
        say.ballOwnerBallPos = ball.getPos().asPoint();
        say.ballOwnerBallVel = ball.getVel();
        say.ballOwnerUnum = Share::lastPassReceiver;
        say.addSayType(SAY_BALL_OWNER);
    } else if (virtualPass.getValue() && ball.getSimCounter() <= FRESH_BALL
               && fastIC.getFastestTeammateReachCycle(true) <= BALL_HOLDER_REACH) {
        if (ourPossession
            && ((post == RIGHT_PLAY_MAKER_POST && !oddCycle) || (post == LEFT_PLAY_MAKER_POST && oddCycle)))
            form.sayForm.reset();
        log << "executing Vir Pass" << std::endl;
        virtualPass.decide(form);
    }

    if (recentPass && oddCycle && ball.getSimCounter() != 0) {
        log << "Niga kon be toop ke cycle ba'd say koni" << std::endl;
        form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    }
}

void OffensePlan::sayTail(DecideCommonTypes& form, bool commanderRan)
{
    auto& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int cycle = worldModel.getCurCycle();
    const bool ourPossession = fastIC.isOurTeamBallPossessor();
    const int unum = static_cast<int>(body.getUniNum());

    // Overrides every earlier neck mode whenever Commander ran this cycle.
    if (commanderRan)
        form.headForm.tnMode = TNM_LOOK_NORMALLY_TO_OUR_GOALIE;

    if (isInPlayerList(body.getUniNum(), FORWARDS)
        && ((ourPossession && fastIC.getFastestTeammateReachCycle(true) <= BALL_HOLDER_REACH)
            || worldModel.isBallKickableForTeammate())) {
        // A say form filled by Commander is kept; otherwise it is cleared before the forward's
        // say.
        if (!commanderRan)
            form.sayForm.reset();
        // Example: on cycle 12 players 11 and 9 say the window. On cycle 15 players 11 and 10 say
        // it. On cycle 13 every forward says its positioning.
        const bool windowTurn = cycle % 3 == 0
                                && (unum == COMMANDER_UNUM || (unum == 9 && cycle % 6 == 0) || (unum == 10 && cycle % 6 == 3));
        if (windowTurn) {
            log << "Saying Window Players" << std::endl;
            sayWindow(form);
        } else {
            log << "Say Positioning" << std::endl;
            sayPositioning(form);
        }
    }

    const Player* fastest = fastIC.getFastestTeammate(true);
    // The cycle said is the last one the ball was seen. Example: cycle 300 with a sim counter of 2
    // gives 298.
    if (ball.getSimCounter() <= KNOWN_BALL && ourPossession && fastest != nullptr
        && isSayableUnum(static_cast<int>(fastest->getUniNum()))) {
        SayDecisionForm& say = form.sayForm;
        say.offAttentionUnum = static_cast<int>(fastest->getUniNum());
        say.offAttentionCycle = static_cast<unsigned int>(cycle - static_cast<int>(ball.getSimCounter()));
        say.addSayType(SAY_OFF_ATTENTION);
    }

    sayPlayMakers(form);
}

void OffensePlan::sayWindow(DecideCommonTypes& form) const
{
    std::vector<WindowPlayer> window;
    // Only opponents seen within two cycles are used, never hearsay ones. Array index i is uniform
    // number i+1.
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, i);
        if (opponent->isValid() && opponent->getSimCounter() <= WINDOW_MAX_SIM && !opponent->isUpdatedByHear())
            window.push_back({i + 1, opponent->getPos().getX(), opponent->getPos().getY()});
    }
    // The first three entries after the sort fill the slots; empty slots carry number 0 at the
    // origin.
    std::stable_sort(window.begin(), window.end(), windowPlayerLess);
    SayDecisionForm& say = form.sayForm;
    for (int slot = 0; slot < WINDOW_SLOTS; ++slot) {
        if (slot < static_cast<int>(window.size())) {
            say.windowUnums[slot] = window[slot].unum;
            say.windowPos[slot] = Point(window[slot].x, window[slot].y);
        } else {
            say.windowUnums[slot] = 0;
            say.windowPos[slot] = Point(0, 0);
        }
    }
    say.addSayType(SAY_WINDOW);
}

void OffensePlan::sayPositioning(DecideCommonTypes& form) const
{
    // Predicts next cycle's position by applying the current command and then the dynamics, so
    // sayTail must run after the command has been chosen.
    Body next = *worldModel.getBody();
    next.simulateByAction(command.get(), false);
    next.simulateByDynamics(false);
    SayDecisionForm& say = form.sayForm;
    say.positioningUnum = static_cast<int>(worldModel.getBody()->getUniNum());
    say.positioningPos = next.getPos().asPoint();
    say.addSayType(SAY_POSITIONING);
}

bool OffensePlan::chooseTackleShoot(DecideCommonTypes& form)
{
    (void)form;
    // Nothing is tried while we possess the ball, and the tackle probability must exceed 0.01
    // before TackleShoot decides.
    TackleShoot tackleShoot(worldModel);
    if (worldModel.getFastIC().isOurTeamBallPossessor())
        return false;
    const float probability = worldModel.getTackleProbability(*worldModel.getBall(), *worldModel.getBody());
    if (probability > TACKLE_SHOOT_MIN_PROBABILITY && tackleShoot.decide()) {
        logger["MainLog"] << "TackleShoot selected" << std::endl;
        command = tackleShoot.getCommand();
        return true;
    }
    return false;
}

void OffensePlan::sayPlayMakers(DecideCommonTypes& form)
{
    const int unum = static_cast<int>(worldModel.getBody()->getUniNum());
    const int post = WorldModelUtilities::getPostNum(unum);
    // Only player 11 and the holders of posts 6 and 8 say the play makers.
    if (unum != COMMANDER_UNUM && !isInPlayerList(static_cast<unsigned>(post), PLAY_MAKER_POSTS))
        return;
    const int left = WorldModelUtilities::getUnumOfPost(LEFT_PLAY_MAKER_POST);
    const int right = WorldModelUtilities::getUnumOfPost(RIGHT_PLAY_MAKER_POST);
    // A post held by nobody (NO_UNUM) cannot be said.
    if (!SayDecisionForm::isSayablePlayMaker(left) || !SayDecisionForm::isSayablePlayMaker(right))
        return;
    form.sayForm.playMakers = {left, right};
    form.sayForm.addSayType(SAY_PLAY_MAKERS);
}

// Later rules override earlier ones. Within 4 m the power is 25 per metre, clamped to 50..100 and
// truncated: at 3 m it is 75 and at 1 m it is 50. A target more than 2 m ahead, or beyond x 36,
// gives 100. A target more than 2 m back while we are onside gives 40.
float OffensePlan::getDashPower(Point target) const
{
    const Body& body = *worldModel.getBody();
    const Point self = body.getPos().asPoint();
    float power = 100;
    const float distance = self.getDistance(target);
    if (distance < 4)
        power = std::trunc(std::min(100.0f, std::max(50.0f, 25 * distance)));
    if (target.x > self.x + 2)
        power = 100;
    const float offsideLine = worldModel.getOffsideLine(true);
    if (target.x < self.x - 2 && self.x < offsideLine)
        power = 40;
    if (target.x > 36)
        power = 100;
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(body.getUniNum()));
    // For play makers, low stamina lowers the power to 50 or 60. The power is then capped at 75,
    // and it is set to 75 whenever we stand beyond the offside line, even if stamina had lowered
    // it to 50.
    if (isInPlayerList(static_cast<unsigned>(post), PLAY_MAKER_POSTS)) {
        if (body.getStamina() < 5000)
            power = 50;
        else if (body.getStamina() < 6000)
            power = 60;
        if (offsideLine < self.x || power > 75)
            power = 75;
    }
    return power;
}
