/*
 * Decides each player's move during penalty kicks. decide sends every player to a place from
 * getPosition, the goalkeeper's depending on which side shoots, and uses the static lastKicker to
 * tell whose turn it is. Only that kicker during our kick, and the goalkeeper during the
 * opponents' kick, go on to decideKicker or decideGoalie, which replace the walk command.
 * lastKicker and kickerChangePending are registered with DecisionState and persist across
 * decisions, and the kicker moves on only on our setup after an opponents' setup. The kicking and
 * goalkeeping steps reuse the play_on shot, SRP, dribble, clear, tackle, intercept and block
 * skills.
 */
#include "decision/PenaltyDecision.h"

#include "agent/DecideCommonTypes.h"
#include "attack/Dribble.h"
#include "attack/NewClear.h"
#include "attack/SRP.h"
#include "attack/Shoot.h"
#include "attack/TackleShoot.h"
#include "decision/GoalieDecision.h"
#include "defence/Block.h"
#include "defence/TackleDecision.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/FastKickToPoint.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

// Static, so the kicker row outlives each short-lived PenaltyDecision; decide always takes the
// kicker of a cycle from getNextKicker, one after this value.
int PenaltyDecision::lastKicker = 200;
bool PenaltyDecision::kickerChangePending = false;

namespace {

// Hands both statics to DecisionState during static initialisation; the flag only exists to make
// that call.
[[maybe_unused]] const bool registered =
    DecisionState::add(PenaltyDecision::lastKicker) && DecisionState::add(PenaltyDecision::kickerChangePending);

// The line-up: players 2 to 11 at x unum - ROW_OFFSET, y +-ROW_Y.
constexpr float ROW_OFFSET = 6.5f;
constexpr float ROW_Y = 3;
// The goalkeeper's places: aside on our goal line during our kicks, before
// our goal during theirs, otherwise at the row's end.
const Point GOALIE_ASIDE(-52, -10);
const Point GOALIE_DEFENDING(-37, 0);
const Point GOALIE_WAITING(-5.5f, -3);
// The walk: the kicker saves his stamina near his place.
constexpr float WALK_THRESHOLD = 1.0f;
constexpr float WALK_ANGLE_TOLERANCE = 6.0f;
constexpr float FULL_POWER = 100;
constexpr float KICKER_POWER = 30;
constexpr float TIRED_KICKER_POWER = 10;
constexpr float TIRED_STAMINA = 7000;
constexpr float NEAR_PLACE = 5;
// The kicker's tackle shot needs more than this tackle probability.
constexpr float TACKLE_SHOOT_MIN_PROBABILITY = 0.1f;
// The dribble passes the goalkeeper this far to his side; without one it
// aims at the goal's centre.
constexpr float DRIBBLE_SIDE = 3;
const Point OPP_GOAL_CENTER(52, 0);
// The goalkeeper kicks toward the centre spot when no clear is found.
const Point CENTER_SPOT(0, 0);

}

PenaltyDecision::PenaltyDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

PenaltyDecision::~PenaltyDecision() = default;

std::unique_ptr<Command> PenaltyDecision::getCommand()
{
    return std::move(command);
}

int PenaltyDecision::getNextKicker()
{
    // Unsigned, so that a negative sum starts the row again too.
    const unsigned int next = static_cast<unsigned int>(lastKicker + 1);
    // Example: lastKicker 4 gives 5; a value at LAST_KICKER, or a negative sum wrapped by the
    // cast, gives FIRST_KICKER.
    return next > static_cast<unsigned int>(LAST_KICKER) ? FIRST_KICKER : static_cast<int>(next);
}

Point PenaltyDecision::getPosition(int unum) const
{
    // The goalkeeper has no row place; his place depends on which side is shooting, from setup
    // until the kick has been taken.
    if (unum == 1) {
        const PlayMode mode = worldModel.getPlayMode();
        const VirtualPlayMode virtualMode = worldModel.getVirtualPlayMode();
        if (mode == PM_PENALTY_READY || mode == PM_PENALTY_SETUP || virtualMode == VPM_PENALTY_TAKEN)
            return GOALIE_ASIDE;
        if (mode == PM_PENALTY_READY_OPP || mode == PM_PENALTY_SETUP_OPP || virtualMode == VPM_PENALTY_TAKEN_OPP)
            return GOALIE_DEFENDING;
        return GOALIE_WAITING;
    }
    return Point(static_cast<float>(unum) - ROW_OFFSET, unum % 2 == 0 ? ROW_Y : -ROW_Y);
}

void PenaltyDecision::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const int self = static_cast<int>(body.getUniNum());
    log << "ballPos : " << ball.getPos() << std::endl;
    log << "myPos : " << body.getPos() << std::endl;
    const Point target = getPosition(self);
    const int kicker = getNextKicker();
    log << "kicker : " << kicker << std::endl;

    float power = FULL_POWER;
    // The kicker walks slowly to save stamina: 30, or 10 below a stamina of 7000. Anyone more than
    // 5 m from his place runs at 100, the kicker included.
    if (self == kicker)
        power = body.getStamina() < TIRED_STAMINA ? TIRED_KICKER_POWER : KICKER_POWER;
    if (body.getDistance(target) > NEAR_PLACE)
        power = FULL_POWER;

    Point walkTo = target;
    switch (worldModel.getPlayMode()) {
    case PM_PENALTY_SETUP_OPP:
        // An opponents' setup arms the change, so our next setup advances the row once.
        kickerChangePending = true;
        break;
    case PM_PENALTY_SETUP:
        log << "change kicker!!" << std::endl;
        // On the first of our setup cycles after the opponents' one, lastKicker takes the current
        // kicker's number, and from the next cycle getNextKicker gives the number after it. This
        // cycle's kicker walks to the ball; everyone else walks to his place.
        if (kickerChangePending)
            lastKicker = kicker;
        kickerChangePending = false;
        if (self == kicker)
            walkTo = ball.getPos().asPoint();
        break;
    default:
        break;
    }
    // This walk is the default command; the kicker and goalkeeper branches below replace it when
    // they run.
    DashNormalGotoPoint walk(walkTo.x, walkTo.y, WALK_THRESHOLD, body, power, WALK_ANGLE_TOLERANCE);
    command = walk.getCommand();

    const VirtualPlayMode virtualMode = worldModel.getVirtualPlayMode();
    // The kicker acts from PM_PENALTY_READY on and once the virtual mode marks the kick as taken;
    // the goalkeeper acts only once the opponents' kick is taken.
    if ((virtualMode == VPM_PENALTY_TAKEN || worldModel.getPlayMode() == PM_PENALTY_READY) && self == kicker) {
        log << "i'm kicker and i've started penalty!" << std::endl;
        decideKicker(form);
    } else if (virtualMode == VPM_PENALTY_TAKEN_OPP && body.isGoalie()) {
        decideGoalie(form);
    }
}

void PenaltyDecision::decideKicker(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    Shoot shoot(worldModel);
    TackleShoot tackleShoot(worldModel);
    SRP srp(worldModel);
    Dribble dribble(worldModel);
    // Set before any choice, so the neck mode holds for every branch below, the intercept
    // included.
    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_GOALIE;
    const bool kickable = worldModel.isBallKickable();

    // The tries go in order, and the first that succeeds ends the method: shot, tackle shot, SRP,
    // dribble, and intercept when none of them applies. Only the tackle shot can happen without
    // the ball being kickable.
    if (kickable && shoot.getValue()) {
        shoot.execute(form);
        command = shoot.getCommand();
        return;
    }
    // The tackle shot needs a tackle probability above 0.1, and our team must not be the ball
    // possessor.
    if (worldModel.getTackleProbability(ball, body) > TACKLE_SHOOT_MIN_PROBABILITY
        && !worldModel.getFastIC().isOurTeamBallPossessor() && tackleShoot.decide()) {
        command = tackleShoot.getCommand();
        log << "TackleShoot bestDir is:\t\t" << tackleShoot.getBestDir() << std::endl;
        log << "TackleShoot bestVel is:\t\t" << tackleShoot.getBestVel() << std::endl;
        return;
    }
    if (kickable && srp.getValue()) {
        srp.getValue();
        srp.decide();
        command = srp.getCommand();
        log << "We must do TUSKE srp" << std::endl;
        return;
    }
    if (kickable) {
        const Point target = getDribbleTarget();
        dribble.setTarget(target.x, target.y);
        dribble.getValue();
        dribble.execute(form);
        command = dribble.getCommand();
        log << "Dribble is select for penalty\t" << std::endl;
        log << "Dribble target is:\t\t" << target << std::endl;
        return;
    }
    NewIntercept intercept(&worldModel);
    intercept.setBall(ball);
    intercept.setBody(body);
    intercept.calculate();
    intercept.execute(form);
    command = intercept.getCommand();
    log << "The Ball is not in our kickable\t\t" << std::endl;
    log << "We must intercept\t\t(NEW)\t" << std::endl;
    log << "Selection Point is:\t\t\t" << intercept.getInterceptPoint() << std::endl;
    log << "Selection Time is:\t\t\t" << intercept.getReachCycle() << std::endl;
}

// Example: the opponents' goalkeeper at (48, -2) gives (48, -5), and one at (48, 0) gives (48, 3).
// The dribble passes him on the side away from y 0, and on the positive side when he stands at y
// 0.
Point PenaltyDecision::getDribbleTarget() const
{
    const Player* goalie = worldModel.getOppGoalie();
    if (goalie == nullptr)
        return OPP_GOAL_CENTER;
    const float x = goalie->getPos().getX();
    const float y = goalie->getPos().getY();
    return Point(x, y >= 0 ? y + DRIBBLE_SIDE : y - DRIBBLE_SIDE);
}

void PenaltyDecision::decideGoalie(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    log << "i'm goalie" << std::endl;
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    // The catch rectangle and direction are the play_on goalkeeper's.
    const GoalieDecision goalie(worldModel);

    if (worldModel.isBallCatchable() && goalie.isBallInCatchArea()) {
        log << "ball is catchable" << std::endl;
        log << "ball is catchable, and !backPass. catch ball" << std::endl;
        command = std::make_unique<CatchCommand>(goalie.getCatchDirection());
        return;
    }
    // A kickable ball that was not caught is cleared when NewClear finds a value, else kicked fast
    // toward (0, 0).
    if (worldModel.isBallKickable()) {
        NewClear clear(worldModel);
        if (clear.getValue()) {
            log << "return clear" << std::endl;
            clear.execute(form);
            command = clear.getCommand();
        } else {
            log << "clear value is false" << std::endl;
            FastKickToPoint kick(CENTER_SPOT.x, CENTER_SPOT.y, ball, body);
            command = kick.getCommand();
        }
        return;
    }
    TackleDecision tackle(worldModel);
    if (tackle.decide(form)) {
        log << "Tackle Value is true, tackling" << std::endl;
        command = tackle.getCommand();
        return;
    }
    const FastIC& fastIC = worldModel.getFastIC();
    NewIntercept intercept(&worldModel);
    intercept.calculate();
    // A running intercept is kept while the goalkeeper's own reach cycle is at most one more than
    // the first result's. For example, with the first result at 6, a reach cycle of 7 keeps it and
    // 8 does not. Share::interceptInProgress is set when intercepting and cleared when blocking,
    // which carries this across cycles.
    const bool keepsIntercepting = !fastIC.getResults().empty()
                                   && fastIC.getSelfReachCycle() <= fastIC.getResults().front().reachCycle + 1
                                   && Share::interceptInProgress;
    if (fastIC.isSelfFastestPlayer() || keepsIntercepting) {
        log << "return intercept" << std::endl;
        intercept.execute(form);
        command = intercept.getCommand();
        Share::interceptInProgress = true;
        return;
    }
    log << "return block" << std::endl;
    log << "use standard block" << std::endl;
    Share::interceptInProgress = false;
    Block block(worldModel, true);
    block.decide(form);
    command = block.getCommand();
}
