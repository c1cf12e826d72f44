// The defenders' play_on decision: the order of choices, the neck rules, and
// the small operations (area, play-makers, ball-owner and fast intercept
// says, the mark-target search). The positioning step is in
// DefensePlanPositioning.cpp.

#include "decision/DefensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "defence/BlockDecision.h"
#include "defence/DefendersArea.h"
#include "defence/MarkDecision.h"
#include "defence/TackleDecision.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cstdint>

namespace {

// The field in front of our goal where the neck keeps to the ball.
const Rectangle DANGER_FIELD(Point(-53, 34), Point(-34, -34));
// 0.5 m in front of the middle of our goal line.
const Point GOAL_FRONT(-52, 0);
// The posts of the play-makers.
constexpr int PLAY_MAKER_POST_A = 6;
constexpr int PLAY_MAKER_POST_B = 8;
// The turn of the searches, degrees.
constexpr float SEARCH_TURN = 100;
// Neck rules: the ball nearer than this is watched (metres); ball sim
// counters above which it is watched, above which it is searched for, and
// above which it is searched for near our goal; the distance from the goal
// front of that rule; how far behind the body a briefly unseen ball is
// watched (metres).
constexpr float NEAR_BALL_DISTANCE = 15;
constexpr unsigned int WATCH_SIM_COUNT = 2;
constexpr unsigned int WATCH_BEHIND_SIM_COUNT = 1;
constexpr float WATCH_BEHIND_MARGIN = 10;
constexpr unsigned int SEARCH_SIM_COUNT = 8;
constexpr unsigned int SEARCH_NEAR_GOAL_SIM_COUNT = 4;
constexpr float SEARCH_NEAR_GOAL_DISTANCE = 20;
// The ball-owner report: the ball seen within this many cycles, and not set
// from a heard message within this many cycles from now on.
constexpr unsigned int OWNER_SEEN_LIMIT = 1;
constexpr uint32_t OWNER_HEAR_GAP = 2;
// The fast intercept say: reach cycles above the first are sent as the
// second; an unknown player is sent with the third.
constexpr int SAY_REACH_LIMIT = 28;
constexpr int SAY_REACH_CAP = 29;
constexpr int SAY_REACH_NONE = 30;
// The search area of the previous mark target grows (x) and shrinks (y) by this.
constexpr float MARK_MARGIN = 3;

bool isOddCycle(int cycle)
{
    return cycle % 2 != 0;
}

}

DefensePlan::DefensePlan(const WorldModel& worldModel)
    : worldModel(worldModel),
      markTarget(nullptr),
      areaNumber(DefendersArea::NO_AREA),
      tiredTeammate(NO_TIRED_TEAMMATE)
{
}

DefensePlan::~DefensePlan() = default;

std::unique_ptr<Command> DefensePlan::getCommand()
{
    return std::move(command);
}

int DefensePlan::getAreaNumber() const
{
    return DefendersArea::getAreaOfUniformNumber(static_cast<int>(worldModel.getBody()->getUniNum()));
}

void DefensePlan::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    log << "Entering DefensePlan::decide()" << std::endl;
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int unum = static_cast<int>(body.getUniNum());
    // 1. Attention and radar says.
    tiredTeammate = NO_TIRED_TEAMMATE;
    const int attention = decideAttention(form);
    if (attention != -1)
        form.sayForm.attentionNum = attention;

    // 2 to 4. The area: the own one, or that of the heard mark table's pair.
    DefendersArea areas(worldModel, DefendersArea::AREA_COUNT);
    areas.calculate();
    areaNumber = getAreaNumber();
    const int pairIndex = worldModel.getMarkPairIndex(unum);
    if (DefendersArea::isArea(pairIndex))
        areaNumber = pairIndex;
    const std::optional<Rectangle> area = areas.getArea(areaNumber);
    std::optional<Point> homePos;
    if (area) {
        const Point topLeft = area->getTopLeft();
        const Point bottomLeft = area->getBottomLeft();
        homePos = Point((topLeft.x + bottomLeft.x) / 2, (topLeft.y + bottomLeft.y) / 2);
        log << "area " << areaNumber << " : " << topLeft << " " << area->getBottomRight() << " HomePos : " << *homePos
            << std::endl;
    } else {
        log << "no area (" << areaNumber << "), no HomePos" << std::endl;
    }

    // 5 and 6. The kick, unless a teammate with a smaller number nearer to
    // the ball can kick it too.
    const bool kickable = worldModel.isBallKickable();
    form.headForm.tnMode = TNM_LOOK_CAREFULLY;
    bool leaveToTeammate = false;
    if (worldModel.isBallKickableForTeammate()) {
        const Player* nearest = worldModel.getNearestTeammate(ball.getPos().asPoint(), false);
        leaveToTeammate = nearest != nullptr && static_cast<int>(nearest->getUniNum()) < unum;
    }
    if (!leaveToTeammate && kickable) {
        log << "ball is in my kickable, so return doKick" << std::endl;
        requestPlayMakers(form);
        doKick(form);
        return;
    }

    // 8. Tackle, unless a teammate can kick the ball.
    TackleDecision tackle(worldModel);
    if (tackle.decide(form) && !worldModel.isBallKickableForTeammate()) {
        log << "Tackle Value is true, tackling" << std::endl;
        command = tackle.getCommand();
        return;
    }

    // 7 and 9. Intercept when fastest, or while intercepting and within one
    // cycle of the fastest player.
    const std::vector<FastICResult>& results = fastIC.getResults();
    const bool keepIntercepting = !results.empty() && fastIC.getSelfReachCycle() <= results.front().reachCycle + 1
                                  && Share::interceptInProgress;
    if (fastIC.isSelfFastestPlayer() || keepIntercepting) {
        NewIntercept intercept(&worldModel);
        intercept.calculate();
        log << "intercept reach cycle : " << intercept.getReachCycle() << std::endl;
        log << "return intercept" << std::endl;
        intercept.execute(form);
        command = intercept.getCommand();
        Share::interceptInProgress = true;
        requestPlayMakers(form);
        return;
    }

    // 10. Mark, or search for a lost mark target.
    Share::interceptInProgress = false;
    MarkDecision mark(worldModel);
    if (!mark.decide(area.value_or(Rectangle()), areaNumber)) {
        searchLostMark(form);
        return;
    }

    // 11. What the mark decision found.
    bool markFlag = false;
    bool engaged = false;
    if (mark.getMarkValue()) {
        markTarget = mark.getMarkTarget();
        markFlag = true;
        engaged = true;
        log << "markValue is true" << std::endl;
    } else if (mark.getBlockMarkValue()) {
        markTarget = mark.getMarkTarget();
        engaged = true;
        log << "only blockMarkValue is true" << std::endl;
    }

    // 12. Block.
    BlockDecision block(worldModel);
    if (block.execute(form, engaged, markTarget, areaNumber, mark.getBlocker())) {
        log << "Defense Blocking" << std::endl;
        command = block.getCommand();
        requestPlayMakers(form);
        return;
    }

    // 13. Position, or stay and turn to the ball.
    if (!doPositioning(markFlag, homePos, form)) {
        log << "doPositioning value is false, use turn command" << std::endl;
        lookAndAnnounce(form);
        TurnToPoint turn(ball.getPos().getX(), ball.getPos().getY(), body, 0);
        command = turn.getCommand();
    }

    // 14. The neck rules and the says.
    applyNeckRules(markFlag, engaged, form);
}

void DefensePlan::searchLostMark(DecideCommonTypes& form)
{
    logger["MainLog"] << "vaghti mige search yani search!" << std::endl;
    form.headForm.tnMode = TNM_KEEP_NECK;
    if (isOddCycle(worldModel.getCurCycle()))
        command = std::make_unique<TurnCommand>(SEARCH_TURN);
    else
        command = std::make_unique<EmptyCommand>();
    requestPlayMakers(form);
}

void DefensePlan::applyNeckRules(bool markFlag, bool engaged, DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const Point ballPos = ball.getPos().asPoint();
    const unsigned int ballCount = ball.getSimCounter();
    HeadDecisionForm& head = form.headForm;

    if (body.getDistance(ball) < NEAR_BALL_DISTANCE)
        head.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    if (DANGER_FIELD.isInRectangle(ballPos))
        head.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    if (ballCount > WATCH_SIM_COUNT)
        head.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;
    if (ballCount > WATCH_BEHIND_SIM_COUNT && ballPos.x < body.getPos().getX() + WATCH_BEHIND_MARGIN)
        head.tnMode = TNM_LOOK_CAREFULLY_TO_BALL;

    const bool lostLong = ballCount > SEARCH_SIM_COUNT;
    const bool lostNearGoal =
        ball.getDistance(GOAL_FRONT) < SEARCH_NEAR_GOAL_DISTANCE && ballCount > SEARCH_NEAR_GOAL_SIM_COUNT;
    if ((lostLong || lostNearGoal) && !markFlag) {
        log << "ballCount ziade, search Ball" << std::endl;
        head.tnMode = TNM_KEEP_NECK;
        if (isOddCycle(worldModel.getCurCycle()))
            command = std::make_unique<EmptyCommand>();
        else
            command = std::make_unique<TurnCommand>(SEARCH_TURN);
    }

    if (engaged && markTarget != nullptr) {
        const int target = static_cast<int>(markTarget->getUniNum());
        // Only a fully known opponent has a record to look up.
        if (target >= 1 && target <= WorldModelBase::TEAM_SIZE
            && worldModel.fullPlayer(TID_OPPONENT, target - 1)->isValid()) {
            head.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL;
            head.targetNum = target;
        }
    }
    if (tiredTeammate != NO_TIRED_TEAMMATE && !markFlag) {
        head.tnMode = TNM_LOOK_TO_TMM_AND_BALL;
        head.targetNum = tiredTeammate;
    }

    if (requestBallOwner(worldModel, form.sayForm))
        log << "ball owner said" << std::endl;
    requestPlayMakers(form);
}

void DefensePlan::requestPlayMakers(DecideCommonTypes& form) const
{
    const int postA = WorldModelUtilities::getUnumOfPost(PLAY_MAKER_POST_A);
    const int postB = WorldModelUtilities::getUnumOfPost(PLAY_MAKER_POST_B);
    // A post held by nobody (NO_UNUM) or by a forward cannot be said: the
    // encoder would turn it into number 8.
    if (!SayDecisionForm::isSayablePlayMaker(postA) || !SayDecisionForm::isSayablePlayMaker(postB))
        return;
    form.sayForm.addSayType(SAY_PLAY_MAKERS);
    form.sayForm.playMakers[0] = postA;
    form.sayForm.playMakers[1] = postB;
}

bool DefensePlan::requestBallOwner(const WorldModel& worldModel, SayDecisionForm& sayForm)
{
    const Ball& ball = *worldModel.getBall();
    if (ball.getSeenCounter() > OWNER_SEEN_LIMIT)
        return false;
    // Taken as an unsigned number: only a heard update in this cycle or the
    // next two fails.
    const uint32_t sinceHeard = static_cast<uint32_t>(static_cast<int64_t>(worldModel.getBallHearUpdateCycle())
                                                      - static_cast<int64_t>(worldModel.getCurCycle()));
    if (sinceHeard <= OWNER_HEAR_GAP)
        return false;
    sayForm.addSayType(SAY_BALL_OWNER);
    sayForm.ballOwnerBallPos = ball.getPos().asPoint();
    sayForm.ballOwnerBallVel = ball.getVel();
    int owner = 0;
    const FastIC& fastIC = worldModel.getFastIC();
    if (fastIC.isOurTeamBallPossessor()) {
        const Player* teammate = fastIC.getFastestTeammate(true);
        if (teammate != nullptr)
            owner = static_cast<int>(teammate->getUniNum());
    }
    sayForm.ballOwnerUnum = owner;
    return true;
}

void DefensePlan::requestFastIC(DecideCommonTypes& form) const
{
    const Ball& ball = *worldModel.getBall();
    if (ball.getSimCounter() != 0)
        return;
    const FastIC& fastIC = worldModel.getFastIC();
    SayDecisionForm& say = form.sayForm;
    say.fastICCycle = static_cast<unsigned int>(worldModel.getCurCycle());
    say.fastICBallPos = Vector(ball.getPos().getX(), ball.getPos().getY());
    say.fastICBallVel.setByPolar(ball.getVel().getMagnitude(), ball.getVel().getDirection());
    const auto sayReach = [](int reach) { return reach > SAY_REACH_LIMIT ? SAY_REACH_CAP : reach; };
    if (const Player* opponent = fastIC.getFastestOpponent()) {
        say.fastICOppUnum = static_cast<int>(opponent->getUniNum());
        say.fastICOppCycles = sayReach(fastIC.getFastestOpponentReachCycle());
    } else {
        say.fastICOppUnum = 0;
        say.fastICOppCycles = SAY_REACH_NONE;
    }
    if (const Player* teammate = fastIC.getFastestTeammate(true)) {
        say.fastICTmmUnum = static_cast<int>(teammate->getUniNum());
        say.fastICTmmCycles = sayReach(fastIC.getFastestTeammateReachCycle(true));
    } else {
        say.fastICTmmUnum = 0;
        say.fastICTmmCycles = SAY_REACH_NONE;
    }
    say.addSayType(SAY_FAST_IC);
}

bool DefensePlan::findMarkTarget(const Rectangle& area)
{
    const Point topLeft = area.getTopLeft();
    const Point bottomRight = area.getBottomRight();
    const Rectangle nearArea(Point(topLeft.x - MARK_MARGIN, topLeft.y + MARK_MARGIN),
                             Point(bottomRight.x + MARK_MARGIN, bottomRight.y - MARK_MARGIN));
    const bool markedLastCycle = worldModel.getCurCycle() == Share::lastMarkCycle + 1;
    for (int unum = 1; unum <= WorldModelBase::TEAM_SIZE; ++unum) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, unum - 1);
        if (!opponent->isValid())
            continue;
        const Point pos = opponent->getPos().asPoint();
        if (area.isInRectangle(pos)
            || (markedLastCycle && nearArea.isInRectangle(pos) && unum == Share::lastMarkTarget))
            targets.push_back(opponent);
    }
    if (!targets.empty() && !worldModel.getFastIC().isOurTeamBallPossessor()) {
        markTarget = targets.front();
        return true;
    }
    return false;
}
