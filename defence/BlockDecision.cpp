/*
 * Decides whether this defender blocks the fastest opponent this cycle and, if so, builds the
 * command through Block or, in the press, an interception. execute tries three cases in turn: the
 * classic block (marking the fastest opponent, or free near the home point of its own area), the
 * self-decided block, in which blockSelfDecision picks at most one free defender among numbers 2
 * to 8, and the area press inside PRESS_AREA. A case that fires stores the command, which
 * getCommand hands over; when no case fires execute returns false and stores none. The ball's
 * expected place comes from expectedBallPos, and the defenders' areas come from DefendersArea.
 */
#include "defence/BlockDecision.h"

#include "agent/DecideCommonTypes.h"
#include "defence/Block.h"
#include "defence/BlockOpponent.h"
#include "defence/DefendersArea.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <limits>
#include <optional>

// The press zone in front of our goal, x -53 to -34 and |y| up to 20, tested against the expected
// ball place rather than the ball's present one.
const Rectangle BlockDecision::PRESS_AREA(Point(-53, 20), Point(-34, -20));

namespace {

// The block area: the own area's topLeft and bottomRight corners moved by
// these (metres).
const Point BLOCK_AREA_TOP_LEFT_SHIFT(-2, 1.5f);
// Example: an own area from (-24, 18) to (-12, 4) grows to a block area from (-26, 19.5) to (-9.5,
// 2.5), that is 2 further back, 2.5 further forward and 1.5 wider on each side.
const Point BLOCK_AREA_BOTTOM_RIGHT_SHIFT(2.5f, -1.5f);
// The ball nearer than this to the home point counts as near (metres).
constexpr float NEAR_HOME = 5;
// The classic block of a free player with the ball deeper than this x.
constexpr float DEEP_BALL_X = -25;
// The self-decided block only with the ball below this x.
constexpr float SELF_BLOCK_BALL_X = 0;
// The press: the ball near the home point, and both blockers near their
// block points (metres).
constexpr float PRESS_NEAR_HOME = 10;
constexpr float PRESS_INTERCEPT_DISTANCE = 3;
// The defenders of the heard table.
constexpr int FIRST_DEFENDER = 2;
constexpr int LAST_DEFENDER = 8;
// The self decision's best distance before any candidate.
constexpr float NO_BEST_DISTANCE = 999;
// Tolerance of the self decision's comparison (metres).
constexpr float SELF_TOLERANCE = 2;
// The allowable area of a free defender around his area's home point:
// behind to our goal line (the midfield areas 10 behind the point), 15 in
// front of it; 8 to each side (10 for the midfield areas), the outer strips
// 20 toward their own touch line, not beyond it.
constexpr float GOAL_LINE_X = -52.5f;
constexpr float ALLOW_FRONT = 15;
constexpr float ALLOW_SIDE = 8;
constexpr float ALLOW_OUTER_SIDE = 20;
constexpr float ALLOW_MIDFIELD_BACK = 10;
constexpr float ALLOW_MIDFIELD_SIDE = 10;
constexpr float HALF_WIDTH = 34;
constexpr int LOW_OUTER_AREA = 0;
constexpr int HIGH_OUTER_AREA = 4;
constexpr int FIRST_MIDFIELD_AREA = 5;
// The bound of the free roll to the fastest player's reach cycle: beyond the
// fast intercept table's last cycle.
constexpr int MAX_ROLL_CYCLES = 200;

// A value in 1 to 11 names a player; any other value counts as nobody, both for a mark table
// target and for the teammate blocker.
bool isTeammateNumber(int unum)
{
    return unum >= 1 && unum <= 11;
}

// The middle of the area's goal-side edge.
Point homeOf(const Rectangle& area)
{
    // Averages the top-left and bottom-left corners; for an area from (-24, 18) to (-12, 4) the
    // home point is (-24, 11).
    const Point topLeft = area.getTopLeft();
    const Point bottomLeft = area.getBottomLeft();
    return Point((topLeft.x + bottomLeft.x) / 2, (topLeft.y + bottomLeft.y) / 2);
}

// For home (-24, 11) and index 2 the rectangle spans x -52.5 to -9 and y 3 to 19. Index 0 with
// home (-24, -26) spans y -34 to -18, its low edge stopped at the touch line. Index 5 or more
// starts 10 behind the home point and reaches 10 to each side. The first corner takes the larger
// y, as in the other rectangles of this file.
Rectangle allowableArea(int pairIndex, Point home)
{
    float xFrom = GOAL_LINE_X;
    const float xTo = home.x + ALLOW_FRONT;
    float yFrom = home.y - ALLOW_SIDE;
    float yTo = home.y + ALLOW_SIDE;
    if (pairIndex == LOW_OUTER_AREA) {
        yFrom = std::max(home.y - ALLOW_OUTER_SIDE, -HALF_WIDTH);
    } else if (pairIndex == HIGH_OUTER_AREA) {
        yTo = std::min(home.y + ALLOW_OUTER_SIDE, HALF_WIDTH);
    } else if (pairIndex >= FIRST_MIDFIELD_AREA) {
        xFrom = home.x - ALLOW_MIDFIELD_BACK;
        yFrom = home.y - ALLOW_MIDFIELD_SIDE;
        yTo = home.y + ALLOW_MIDFIELD_SIDE;
    }
    return Rectangle(Point(xFrom, yTo), Point(xTo, yFrom));
}

}

BlockDecision::BlockDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

BlockDecision::~BlockDecision() = default;

// Moves the command out, so a second call returns null.
std::unique_ptr<Command> BlockDecision::getCommand()
{
    return std::move(command);
}

// Seven fixed areas, each a rectangle paired with a uniform number, copied into fixedAreas in
// table order.
void BlockDecision::setFixedAreas()
{
    const FixedArea table[] = {
        {Rectangle(Point(-24, 34), Point(-12, 18)), 2},  {Rectangle(Point(-24, -34), Point(-12, -18)), 5},
        {Rectangle(Point(-24, 18), Point(-12, 4)), 3},   {Rectangle(Point(-24, -18), Point(-12, -4)), 4},
        {Rectangle(Point(-24, 4), Point(-12, -4)), 7},   {Rectangle(Point(-12, 24), Point(10, 0)), 6},
        {Rectangle(Point(-12, -24), Point(10, 0)), 8},
    };
    std::copy(std::begin(table), std::end(table), fixedAreas);
}

void BlockDecision::runBlock(DecideCommonTypes& form)
{
    // The side-dash mode is off for every block started from here.
    Block block(worldModel, false);
    block.decide(form);
    command = block.getCommand();
}

Point BlockDecision::expectedBallPos() const
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    const Player* fastest = fastIC.getFastestPlayer();
    // Without a fastest player, the answer is the ball's present place.
    if (fastest == nullptr)
        return worldModel.getBall()->getPos().asPoint();
    // A known player (non-zero uniform number and valid) is taken to stand where the ball will be;
    // otherwise the ball is rolled forward without a kick for the reach cycles.
    if (fastest->getUniNum() != 0 && fastest->isValid()) {
        log << "using fastestplayer pos" << std::endl;
        return fastest->getPos().asPoint();
    }
    log << "using fastestplayer receivePoint" << std::endl;
    Ball ball = *worldModel.getBall();
    const Body& body = *worldModel.getBody();
    // Capped at 200 so a huge reach cycle cannot make the roll run long; a reach cycle of 7 rolls
    // the ball seven times.
    const int cycles = std::min(fastIC.getFastestReachCycle(), MAX_ROLL_CYCLES);
    for (int i = 0; i < cycles; ++i)
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    return ball.getPos().asPoint();
}

bool BlockDecision::execute(DecideCommonTypes& form, bool isMarking, const Player* markTarget, int ownAreaNum,
                            int teammateBlocker)
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    log << "Entering BlockDecision::execute" << std::endl;

    // ballInBlockArea and the press test use this expected place, while homeDist and ballX below
    // use the ball's present place.
    const Point ballPos = expectedBallPos();
    const Player* fastestOpp = fastIC.getFastestOpponent();
    const int fastestOppUnum = fastestOpp != nullptr ? static_cast<int>(fastestOpp->getUniNum()) : NO_FASTEST_OPPONENT;
    const int markTargetUnum =
        isMarking && markTarget != nullptr ? static_cast<int>(markTarget->getUniNum()) : NO_MARK_TARGET;

    // The own area; a number that names no area has none.
    DefendersArea areas(worldModel, DefendersArea::AREA_COUNT);
    areas.calculate();
    const std::optional<Rectangle> ownArea = areas.getArea(ownAreaNum);
    bool ballInBlockArea = false;
    // Infinity keeps every near-home test false when ownAreaNum names no area.
    float homeDist = std::numeric_limits<float>::infinity();
    if (ownArea) {
        Point topLeft = ownArea->getTopLeft();
        Point bottomRight = ownArea->getBottomRight();
        topLeft += BLOCK_AREA_TOP_LEFT_SHIFT;
        bottomRight += BLOCK_AREA_BOTTOM_RIGHT_SHIFT;
        ballInBlockArea = Rectangle(topLeft, bottomRight).isInRectangle(ballPos);
        homeDist = homeOf(*ownArea).getDistance(ball.getPos().asPoint());
    }
    log << "blockArea.isInRectangle(ballPos) is " << (ballInBlockArea ? 1 : 0) << std::endl;
    log << "homePos.dist(ballPos) : " << homeDist << std::endl;

    // Our possession rules out the classic block and the press, but not the self-decided block.
    const bool ourBall = fastIC.isOurTeamBallPossessor();
    const float ballX = ball.getPos().getX();

    // The classic block.
    if (!ourBall
        && ((isMarking && markTargetUnum == fastestOppUnum)
            || (!isMarking && fastIC.isSelfFastestTeammate() && (ballInBlockArea || homeDist < NEAR_HOME))
            || (!isMarking && ballX < DEEP_BALL_X && homeDist < NEAR_HOME))) {
        // Fires when the opponents reach the ball first and this player either marks that very
        // opponent, or is free and is our fastest teammate with the ball in his block area or
        // within 5 of home, or is free with the ball deeper than x -25 and within 5 of home.
        log << "classic block value is true" << std::endl;
        runBlock(form);
        log << "Exiting BlockDecision::execute" << std::endl;
        return true;
    }

    // The self-decided block.
    if (blockSelfDecision(fastestOppUnum) && ballX < SELF_BLOCK_BALL_X) {
        // Reached only with the ball in our half (x below 0) and no defender marking the fastest
        // opponent.
        log << "block self decision is true" << std::endl;
        runBlock(form);
        log << "Exiting BlockDecision::execute" << std::endl;
        return true;
    }

    // The area block.
    const Vector oppPos = fastestOpp != nullptr ? fastestOpp->getPos() : ball.getPos();
    const int blockerArea = worldModel.getBlockerArea();
    log << "blockerArea (11 said) : " << blockerArea << std::endl;
    BlockOpponent blockOpponent(worldModel);
    // My distance to the point where BlockOpponent would place me against oppPos, which is the
    // fastest opponent, or the ball when there is none.
    const float distForBlock = body.getPos().getDistance(blockOpponent.getBlockPoint(body.getPos(), oppPos));
    // Stays 0 without a valid teammate blocker. That makes the marker-no-farther test below always
    // true, so the press then needs the ball within 10 of home.
    float markerDistForBlock = 0;
    if (isTeammateNumber(teammateBlocker)) {
        // Uniform number n sits at index n - 1 of the teammate table.
        const Player* marker = worldModel.fullPlayer(TID_TEAMMATE, teammateBlocker - 1);
        if (marker != nullptr && marker->isValid())
            markerDistForBlock = marker->getPos().getDistance(blockOpponent.getBlockPoint(marker->getPos(), oppPos));
    }
    log << "teammateBlocker : " << teammateBlocker << std::endl;
    log << "distForBlock : " << distForBlock << std::endl;
    log << "markerDistForBlock : " << markerDistForBlock << std::endl;
    // The press needs all of these: the opponents' ball, an own area equal to the heard blocker
    // area, a free player, the expected ball in PRESS_AREA, and either the ball within 10 of home
    // or the teammate blocker farther from his block point than this player.
    if (ourBall || !ownArea || blockerArea != ownAreaNum
        || (homeDist >= PRESS_NEAR_HOME && markerDistForBlock <= distForBlock) || isMarking
        || !PRESS_AREA.isInRectangle(ballPos)) {
        log << "Exiting BlockDecision::execute" << std::endl;
        return false;
    }
    log << "area block value is true, ** PRESS **" << std::endl;
    // When both are already within 3 of their block points, the ball is chased by interception;
    // distances 2.1 and 2.8 intercept, while 2.1 and 3.4 block.
    if (markerDistForBlock < PRESS_INTERCEPT_DISTANCE && distForBlock < PRESS_INTERCEPT_DISTANCE) {
        log << "use intercept for press" << std::endl;
        NewIntercept intercept(&worldModel);
        intercept.calculate();
        intercept.execute(form);
        command = intercept.getCommand();
    } else {
        log << "still use block" << std::endl;
        runBlock(form);
    }
    log << "Exiting BlockDecision::execute" << std::endl;
    return true;
}

bool BlockDecision::blockSelfDecision(int fastestOppUnum)
{
    LogStream& log = logger["MainLog"];
    const Vector& ballPos = worldModel.getBall()->getPos();
    // Reset first, so an early false leaves no blocker from an earlier call.
    selfBlocker = NO_SELF_BLOCKER;
    float bestDist = NO_BEST_DISTANCE;
    // Built once, at the first free defender: the areas are the same for all.
    std::optional<DefendersArea> areas;
    BlockOpponent blockOpponent(worldModel);
    for (int i = FIRST_DEFENDER; i <= LAST_DEFENDER; ++i) {
        const int target = worldModel.getMarkPairTarget(i);
        // A defender marking the fastest opponent ends the search with no self blocker.
        if (target == fastestOppUnum && fastestOppUnum != NO_FASTEST_OPPONENT)
            return false;
        // A target that names a player means this defender marks someone, so only free defenders
        // compete.
        if (isTeammateNumber(target)) {
            log << "player " << i << " is marker" << std::endl;
            continue;
        }
        const int pairIndex = worldModel.getMarkPairIndex(i);
        const Player* teammate = worldModel.fullPlayer(TID_TEAMMATE, i - 1);
        if (!DefendersArea::isArea(pairIndex) || teammate == nullptr || !teammate->isValid())
            continue;
        if (!areas) {
            areas.emplace(worldModel, DefendersArea::AREA_COUNT);
            areas->calculate();
        }
        const Point home = homeOf(*areas->getArea(pairIndex));
        // Each candidate's block point is taken against the ball's present place, not against the
        // opponent.
        const Point blockPoint = blockOpponent.getBlockPoint(teammate->getPos(), ballPos);
        log << "player " << i << " blockPoint : " << blockPoint << std::endl;
        const Rectangle allowed = allowableArea(pairIndex, home);
        log << "player " << i << " allowableArea : " << allowed.getTopLeft() << ", " << allowed.getBottomRight()
            << std::endl;
        // A later defender wins when his distance to his block point is below the best so far plus
        // 2 and the point lies in his allowable area. The best then becomes the home point's
        // distance to that block point. Example: with a best of 5, a teammate 6.5 from his point
        // passes, since 6.5 < 7.
        if (teammate->getPos().getDistance(blockPoint) < bestDist + SELF_TOLERANCE
            && allowed.isInRectangle(blockPoint)) {
            bestDist = home.getDistance(blockPoint);
            selfBlocker = i;
        }
    }
    log << "(11 marker say nakarde) blocker : " << selfBlocker << std::endl;
    // True only when this player's own uniform number is the chosen one; with no candidate,
    // selfBlocker stays NO_SELF_BLOCKER.
    return static_cast<int>(worldModel.getBody()->getUniNum()) == selfBlocker;
}
