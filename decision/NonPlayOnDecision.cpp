// The set-play decision's frame: the play-mode groups and the dispatch, the
// eleven set-play targets, the kicker and the receiver, the goal-kick and
// goal-line places and the readiness tests. The branches are in
// NonPlayOnDecisionOurs.cpp and NonPlayOnDecisionTheirs.cpp.

#include "decision/NonPlayOnDecision.h"

#include "agent/DecideCommonTypes.h"
#include "decision/GoalieDecision.h"
#include "decision/PenaltyDecision.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// Uniform numbers: 1 is the goalkeeper, 2 to 8 take the goal-kick and goal-line places, and 9 to
// 11 take the hold-back spots.
constexpr int GOALIE_UNUM = 1;
constexpr int FIRST_FIELD_UNUM = 2;
constexpr int LAST_DEFENDER_UNUM = 8;
constexpr int FIRST_FORWARD_UNUM = 9;
// The lowest play-mode value that is no play mode.
constexpr int PLAY_MODE_COUNT = 30;

// Power of the weighted lookup of the set-play table.
constexpr float TABLE_WEIGHT_POWER = 1.0f;

// The forwards' places (9, 10, 11) while the opponents restart near their
// own goal, and the ball x beyond which they hold back there.
const Point FORWARD_HOLD_BACK_SPOTS[3] = {Point(20, -15), Point(20, 15), Point(20, 0)};
// Only the opponents' restarts listed in isForwardHoldBackMode use this x. PM_GOAL_KICK_OPP holds
// the forwards back at any ball x.
constexpr float FORWARD_HOLD_BACK_BALL_X = 30;

// The goalkeeper's place for its free kick after a catch (y by the ball's
// side).
constexpr float GOALIE_FREE_KICK_X = -38;
// The y takes the ball's side. A ball at y = 0 counts as the positive side, giving (-38, 10).
constexpr float GOALIE_FREE_KICK_Y = 10;

// A free kick of the opponents this near our goal puts players 1 to 8 on
// the goal line.
const Point GOAL_LINE_REFERENCE(-52, 0);
constexpr float GOAL_LINE_DANGER_DISTANCE = 13.5f;
constexpr float GOAL_LINE_X = -51.5f;
// Index 1 goes to y = -6.5 and index 7 to y = 5.5, in steps of 2 between them. Index 0 (the
// goalkeeper at a back pass) stands at y = 0 instead.
constexpr float GOAL_LINE_FIRST_Y = -8.5f;
constexpr float GOAL_LINE_STEP = 2;

// The receiver's target is drawn a third of the way to the ball when it is
// farther than this from it.
constexpr float RECEIVER_CLOSE_DISTANCE = 8;
// The first receiver of our goal kick (y by the ball's side).
constexpr float GOAL_KICK_RECEIVER_X = -40;
// As with the goalkeeper's free kick, a ball at y = 0 sends the receiver to (-40, 15).
constexpr float GOAL_KICK_RECEIVER_Y = 15;
// Two targets this near in distance to the ball make the lower number kick.
constexpr float SWAP_DISTANCE = 1;

// The places at our goal kick by defensive area 0 to 6 (area 2 takes half
// the ball's y), and of any other area.
const Point GOAL_KICK_PLACES[7] = {Point(-34, -25), Point(-34, -8), Point(-31, 0), Point(-34, 8),
                                   Point(-34, 25),  Point(-29, -15), Point(-29, 15)};
// For area 2 the x comes from the table and the y from the ball. A ball at y = 20 gives (-31, 10).
constexpr int GOAL_KICK_CENTRE_AREA = 2;
const Point GOAL_KICK_OTHER_PLACE(-34, 0);

// The defensive area of uniform numbers 0 to 11.
const int AREA_OF_UNUM[NonPlayOnDecision::TEAM_SIZE + 1] = {10, 10, 0, 1, 3, 4, 5, 2, 6, 10, 10, 10};
// Also the table's entry for 0, 1, 9, 10 and 11. No goal-kick place has this index, so those
// numbers fall to GOAL_KICK_OTHER_PLACE.
constexpr int NO_AREA = 10;

bool isForwardHoldBackMode(PlayMode mode)
{
    // The opponents' restarts but the goal kick (which holds the forwards
    // back wherever the ball is). After our offside or catch fault the
    // opponents take the free kick.
    switch (mode) {
    case PM_KICK_IN_OPP:
    case PM_OFFSIDE:
    case PM_CATCH_FAULT:
    case PM_FREE_KICK_OPP:
    case PM_FOUL_CHARGE:
        return true;
    default:
        return false;
    }
}

} // namespace

// Zeroed so that getTargetPoint before any decide() returns the origin, not garbage.
NonPlayOnDecision::NonPlayOnDecision(const WorldModel& worldModel) : worldModel(worldModel)
{
    targetPoints.fill(Vector(0, 0));
}

NonPlayOnDecision::~NonPlayOnDecision() = default;

// Moves the command out, so a second call without a new decide() yields null.
std::unique_ptr<Command> NonPlayOnDecision::getCommand()
{
    return std::move(command);
}

NonPlayOnDecision::PlayModeGroup NonPlayOnDecision::getPlayModeGroup(PlayMode mode)
{
    switch (mode) {
    case PM_BEFORE_KICK_OFF:
    case PM_KICK_OFF_OPP:
    case PM_GOAL:
    case PM_GOAL_OPP:
        return PlayModeGroup::BEFORE_KICK_OFF;
    case PM_KICK_OFF:
        return PlayModeGroup::OUR_KICK_OFF;
    case PM_FREE_KICK:
    case PM_KICK_IN:
    case PM_OFFSIDE_OPP:
    case PM_GOAL_KICK:
    case PM_CORNER_KICK:
    case PM_FREE_KICK_FAULT_OPP:
    case PM_CATCH_FAULT_OPP:
    case PM_BACK_PASS_OPP:
    case PM_FOUL_CHARGE_OPP:
        return PlayModeGroup::OUR_SET_PLAY;
    case PM_FREE_KICK_OPP:
    case PM_KICK_IN_OPP:
    case PM_OFFSIDE:
    case PM_GOAL_KICK_OPP:
    case PM_CORNER_KICK_OPP:
    case PM_FREE_KICK_FAULT:
    case PM_CATCH_FAULT:
    case PM_BACK_PASS:
    case PM_FOUL_CHARGE:
        return PlayModeGroup::THEIR_SET_PLAY;
    case PM_PENALTY_SETUP:
    case PM_PENALTY_SETUP_OPP:
    case PM_PENALTY_READY:
    case PM_PENALTY_READY_OPP:
        return PlayModeGroup::PENALTY;
    default:
        // Time up, play on, and any value from PLAY_MODE_COUNT up.
        return PlayModeGroup::NOTHING;
    }
}

// Resets the command first, so the NOTHING group and any branch that sets no command leave an
// EmptyCommand. The targets must be computed before chooseReceiver, which skips the kicker and
// rewrites the receiver's target in targetPoints.
void NonPlayOnDecision::decide(DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    command = std::make_unique<EmptyCommand>();
    playMode = worldModel.getPlayMode();
    virtualPlayMode = worldModel.getVirtualPlayMode();
    remainCycle = worldModel.getPlayModeRemainCycle();
    setPlayCycles = worldModel.getSetPlayCycles();
    log << "PlayMode is " << static_cast<int>(playMode) << std::endl;
    log << "Virtual PlayMode is " << static_cast<int>(virtualPlayMode) << std::endl;
    log << "RemainCycle : " << remainCycle << std::endl;

    computeTargets();
    chooseReceiver();

    // Play-mode values from PLAY_MODE_COUNT up go straight to NOTHING without entering the group
    // switch.
    const PlayModeGroup group =
        static_cast<int>(playMode) >= PLAY_MODE_COUNT ? PlayModeGroup::NOTHING : getPlayModeGroup(playMode);
    switch (group) {
    case PlayModeGroup::NOTHING:
        break;
    case PlayModeGroup::BEFORE_KICK_OFF:
        beforeKickOff();
        break;
    case PlayModeGroup::OUR_KICK_OFF:
        ourKickOff(form);
        break;
    case PlayModeGroup::OUR_SET_PLAY:
        ourSetPlay(form);
        break;
    case PlayModeGroup::THEIR_SET_PLAY:
        theirSetPlay(form);
        break;
    case PlayModeGroup::PENALTY: {
        PenaltyDecision penalty(worldModel);
        penalty.decide(form);
        // The penalty branch hands over PenaltyDecision's command in place of the EmptyCommand.
        command = penalty.getCommand();
        break;
    }
    }
}

bool NonPlayOnDecision::isGoalieFreeKick() const
{
    return playMode == PM_FREE_KICK && virtualPlayMode == VPM_GOALIE_CATCH_BALL;
}

int NonPlayOnDecision::tableColumn(int unum)
{
    // A post outside 1 to 11 means no field post. The goalkeeper and invalid numbers then use
    // column 1, and any other number uses its own number as the column.
    const int post = WorldModelUtilities::getPostNum(unum);
    // The goalkeeper has no field post: its own column.
    if (post < 1 || post > TEAM_SIZE)
        return unum == GOALIE_UNUM || unum < 1 || unum > TEAM_SIZE ? GOALIE_UNUM : unum;
    return post;
}

Point NonPlayOnDecision::goalieTarget() const
{
    const Point ball = worldModel.getBall()->getPos().asPoint();
    // After a catch the goalkeeper's target does not depend on GoalieDecision: it is (-38, ±10) by
    // the ball's side.
    if (isGoalieFreeKick())
        return Point(GOALIE_FREE_KICK_X, ball.y < 0 ? -GOALIE_FREE_KICK_Y : GOALIE_FREE_KICK_Y);
    GoalieDecision goalie(worldModel);
    // getGoalieLine stores the line that getGoalieY reads. It is called in its own statement so it
    // runs before getGoalieY, since the order in which constructor arguments are evaluated is
    // unspecified.
    const float x = goalie.getGoalieLine();
    const Point target(x, goalie.getGoalieY());
    logger["MainLog"] << "goalie pos : " << target << std::endl;
    return target;
}

void NonPlayOnDecision::computeTargets()
{
    auto& log = logger["MainLog"];
    const Point ball = worldModel.getBall()->getPos().asPoint();
    const PositioningTable& table = WorldModelUtilities::getNonPlayOnPositioning();
    // PM_GOAL_KICK_OPP always holds the forwards back. The other listed restarts do so only with
    // the ball beyond x = 30.
    const bool forwardsHoldBack =
        playMode == PM_GOAL_KICK_OPP || (isForwardHoldBackMode(playMode) && ball.x > FORWARD_HOLD_BACK_BALL_X);
    const bool nearOurGoal = ball.getDistance(GOAL_LINE_REFERENCE) < GOAL_LINE_DANGER_DISTANCE;
    // Players go to the goal line at any back pass. They also go there at an opponents' free kick
    // that is indirect or lies within 13.5 m of (-52, 0), and at a foul charge that lies within
    // that distance.
    const bool goalLine = playMode == PM_BACK_PASS
                          || (playMode == PM_FREE_KICK_OPP
                              && (virtualPlayMode == VPM_INDIRECT_FREE_KICK_OPP || nearOurGoal))
                          || (playMode == PM_FOUL_CHARGE && nearOurGoal);
    const bool goalKick = playMode == PM_GOAL_KICK || isGoalieFreeKick();

    kicker = NOBODY;
    float kickerDistance = TARGET_SEARCH_LIMIT;
    for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
        Point target = table.getWeightedPos(tableColumn(unum), ball, TABLE_WEIGHT_POWER);
        if (unum >= FIRST_FORWARD_UNUM && forwardsHoldBack)
            target = FORWARD_HOLD_BACK_SPOTS[unum - FIRST_FORWARD_UNUM];

        // The overrides are tried in order: goalkeeper, then goal kick (2 to 8), then goal line (1
        // to 8). At PM_BACK_PASS the goalkeeper skips its own branch and falls to the goal line at
        // index 0.
        if (unum == GOALIE_UNUM && playMode != PM_BACK_PASS) {
            target = goalieTarget();
        } else if (unum >= FIRST_FIELD_UNUM && unum <= LAST_DEFENDER_UNUM && goalKick) {
            target = GoalKickPositioning(unum - 1);
            log << "GoalKick" << std::endl;
        } else if (unum <= LAST_DEFENDER_UNUM && goalLine) {
            target = BackPassOppPositioning(static_cast<unsigned>(unum - 1));
            log << "Back Pass" << std::endl;
        }
        targetPoints[unum - 1] = Vector(target);

        const float distance = target.getDistance(ball);
        // Field players only, with a strict comparison, so on equal distances the lower number
        // stays kicker. If no target is nearer than TARGET_SEARCH_LIMIT, the kicker stays NOBODY.
        if (unum >= FIRST_FIELD_UNUM && distance < kickerDistance) {
            kicker = unum;
            kickerDistance = distance;
        }
    }
    // The catch's free kick always goes to the goalkeeper, whatever the distances.
    if (isGoalieFreeKick())
        kicker = GOALIE_UNUM;
}

void NonPlayOnDecision::chooseReceiver()
{
    auto& log = logger["MainLog"];
    const Point ball = worldModel.getBall()->getPos().asPoint();
    receiver = NOBODY;
    float receiverDistance = TARGET_SEARCH_LIMIT;
    for (int unum = FIRST_FIELD_UNUM; unum <= TEAM_SIZE; ++unum) {
        // Reads the targets already written by computeTargets. The goalkeeper is never a
        // candidate, so a goalkeeper kicker is never swapped.
        if (unum == kicker)
            continue;
        const float distance = getTargetPoint(unum).getDistance(ball);
        if (distance < receiverDistance) {
            receiver = unum;
            receiverDistance = distance;
        }
    }

    if (kicker != NOBODY && receiver != NOBODY) {
        const float kickerDistance = getTargetPoint(kicker).getDistance(ball);
        // Near-ties are settled toward the lower number. For example, kicker 6 at 3.4 m and
        // receiver 4 at 3.9 m differ by 0.5 m, so 4 kicks and 6 receives.
        if (std::fabs(kickerDistance - receiverDistance) < SWAP_DISTANCE && receiver < kicker) {
            std::swap(kicker, receiver);
            log << "swap kicker and receiver :D" << std::endl;
        }
    }
    log << "kicker : " << kicker << std::endl;
    log << "receiver : " << receiver << std::endl;
    if (kicker == NOBODY)
        log << "no set-play target near the ball: nobody kicks" << std::endl;
    if (receiver == NOBODY) {
        log << "no set-play target near the ball: nobody receives" << std::endl;
        return;
    }

    // A reference into targetPoints: the changes below become the receiver's reported target.
    Vector& target = targetPoints[receiver - 1];
    if (target.getDistance(ball) > RECEIVER_CLOSE_DISTANCE && playMode != PM_GOAL_KICK && !isGoalieFreeKick()) {
        // Moves the target a third of the way toward the ball. For example, a target (30, 0) with
        // the ball at (0, 0) lies 30 m away, beyond 8 m, so it becomes (20, 0).
        target = Vector((target.getX() * 2 + ball.x) / 3, (target.getY() * 2 + ball.y) / 3);
        log << "receiver should close to ball" << std::endl;
    }
    if (playMode == PM_GOAL_KICK) {
        // At our goal kick the receiver's target is replaced outright, whatever the steps above
        // gave.
        target = Vector(GOAL_KICK_RECEIVER_X, ball.y < 0 ? -GOAL_KICK_RECEIVER_Y : GOAL_KICK_RECEIVER_Y);
        log << "prepare first receiver to receiver, going to new pos" << std::endl;
    }
}

Point NonPlayOnDecision::getTargetPoint(int unum) const
{
    // Numbers outside 1 to 11, NOBODY included, give a default Point rather than reading past the
    // array.
    if (unum < 1 || unum > TEAM_SIZE)
        return Point();
    return targetPoints[unum - 1].asPoint();
}

int NonPlayOnDecision::getAreaIndex(int unum)
{
    // Accepts 0 to 11, because the table has an entry for index 0. Any other value gives NO_AREA.
    if (unum < 0 || unum > TEAM_SIZE)
        return NO_AREA;
    return AREA_OF_UNUM[unum];
}

Point NonPlayOnDecision::GoalKickPositioning(int index) const
{
    auto& log = logger["MainLog"];
    log << "NonPlayOnDecision::GoalKickPositioning" << std::endl;
    const int unum = index + 1;
    int area = getAreaIndex(unum);
    const int heardArea = worldModel.getMarkPairIndex(unum);
    // A marking pair heard from the world model replaces the fixed area.
    if (heardArea != WorldModelHear::NO_MARK_PAIR)
        area = heardArea;

    Point place = GOAL_KICK_OTHER_PLACE;
    // Areas outside 0 to 6, NO_AREA and any heard index beyond the table included, keep the
    // default place (-34, 0).
    if (area >= 0 && area < static_cast<int>(sizeof GOAL_KICK_PLACES / sizeof GOAL_KICK_PLACES[0]))
        place = GOAL_KICK_PLACES[area];
    if (area == GOAL_KICK_CENTRE_AREA)
        place.y = worldModel.getBall()->getPos().getY() / 2;
    log << "nonPlayOn x : " << place.x << std::endl;
    log << "nonPlayOn y : " << place.y << std::endl;
    return place;
}

Point NonPlayOnDecision::BackPassOppPositioning(unsigned index) const
{
    logger["MainLog"] << "NonPlayOnDecision::BackPassOppPositioning" << std::endl;
    if (index == 0)
        return Point(GOAL_LINE_X, 0);
    return Point(GOAL_LINE_X, GOAL_LINE_STEP * static_cast<float>(index) + GOAL_LINE_FIRST_Y);
}

bool NonPlayOnDecision::isStaminaReady() const
{
    for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
        // Goes through uniform numbers 1 to 11 as teammate slots 0 to 10. Players that are not
        // valid are never counted.
        const Player& teammate = *worldModel.fullPlayer(TID_TEAMMATE, unum - 1);
        if (teammate.isValid() && teammate.getStamina() < READY_STAMINA) {
            logger["MainLog"] << "Bad Stamina Player: " << unum << " D: " << teammate.getStaminaMax() << std::endl;
            return false;
        }
    }
    return true;
}

bool NonPlayOnDecision::isAllPlayersReady() const
{
    if (!isStaminaReady())
        return false;
    const Body& body = *worldModel.getBody();
    const int ownUnum = static_cast<int>(body.getUniNum());
    // Skips this player. A teammate holds the kick up only while it is away from its target and
    // that target lies within READY_RANGE of this player's own body.
    for (int unum = FIRST_FIELD_UNUM; unum <= TEAM_SIZE; ++unum) {
        if (unum == ownUnum)
            continue;
        const Point target = getTargetPoint(unum);
        const float distance = worldModel.fullPlayer(TID_TEAMMATE, unum - 1)->getDistance(target);
        if (distance > READY_DISTANCE && body.getDistance(target) < READY_RANGE) {
            logger["MainLog"] << "Bad Player: " << unum << " Distance: " << distance << std::endl;
            return false;
        }
    }
    return true;
}
