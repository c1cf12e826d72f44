#include "defence/MarkDecision.h"

#include "defence/DefendersArea.h"
#include "foundation/Logger.h"
#include "foundation/Rectangle.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <string>

namespace {

// An announced target deeper than this is marked physically (metres).
constexpr float MARK_X = -24;
// ... and deeper than this too while the player marked in the previous cycle.
constexpr float KEEP_MARK_X = -18;
// A lost target is searched for while the ball is below this x.
constexpr float SEARCH_BALL_X = -5;
// The possession counter counts while the ball is beyond this x; above the
// limit the physical mark is dropped.
constexpr float OFFENSIVE_BALL_X = -5;
constexpr int OFFENSIVE_POSSESSION_LIMIT = 10;
// The fastest opponent's number when the table has no opponent result.
constexpr int NO_FASTEST_OPPONENT = 33;
// The defenders who hold the table's pairs.
constexpr int FIRST_DEFENDER = 2;
constexpr int LAST_DEFENDER = 8;
// The self-decision area: behind and in front of the area's goal-side edge,
// and the margin beside it (metres).
constexpr float SELF_AREA_BACK = 2;
constexpr float SELF_AREA_FRONT = 11;
constexpr float SELF_AREA_SIDE = 1;
// The outer back-line strips reach further back, forward, toward their own
// touch line and toward the middle (metres).
constexpr int LOW_OUTER_AREA = 0;
constexpr int HIGH_OUTER_AREA = 4;
constexpr float OUTER_BACK = 1.5f;
constexpr float OUTER_FRONT = 3;
constexpr float OUTER_TOUCH_LINE = 7;
constexpr float OUTER_MIDDLE = 1.5f;
// The nearest opponents the self decision looks at.
constexpr int SELF_DECISION_PASSES = 2;
// Best x of the self decision before any candidate.
constexpr float NO_BEST_X = 1000;

// A uniform number as a player-list character: '1' to '9', 'A' for 10,
// 'B' for 11.
char playerCharacter(unsigned int unum)
{
    return unum < 10 ? static_cast<char>('0' + unum) : static_cast<char>('A' + (unum - 10));
}

}

MarkDecision::MarkDecision(const WorldModel& worldModel) : worldModel(worldModel) {}

MarkDecision::~MarkDecision() = default;

const Player* MarkDecision::getBlockerPlayer() const
{
    if (blocker < FIRST_DEFENDER || blocker > LAST_DEFENDER)
        return nullptr;
    return worldModel.fullPlayer(TID_TEAMMATE, blocker - 1);
}

void MarkDecision::getSelfDecisionArea(const Rectangle& area, int areaNumber, Point& topLeft, Point& bottomRight)
{
    const Point corner = area.getTopLeft();
    const Point bottomLeft = area.getBottomLeft();
    const Point centre((corner.x + bottomLeft.x) / 2, (corner.y + bottomLeft.y) / 2);
    const float halfWidth = (area.getBottomRight().y - corner.y) / 2 + SELF_AREA_SIDE;
    topLeft = Point(centre.x - SELF_AREA_BACK, centre.y + halfWidth);
    bottomRight = Point(centre.x + SELF_AREA_FRONT, centre.y - halfWidth);
    if (areaNumber == LOW_OUTER_AREA) {
        topLeft += Point(-OUTER_BACK, OUTER_MIDDLE);
        bottomRight += Point(OUTER_FRONT, -OUTER_TOUCH_LINE);
    } else if (areaNumber == HIGH_OUTER_AREA) {
        topLeft += Point(-OUTER_BACK, OUTER_TOUCH_LINE);
        bottomRight += Point(OUTER_FRONT, -OUTER_MIDDLE);
    }
}

bool MarkDecision::decide(const Rectangle& area, int areaNumber)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const int cycle = worldModel.getCurCycle();
    log << "Entering MarkDecision::decide" << std::endl;
    markValue = false;
    blockMarkValue = false;
    blocker = NO_BLOCKER;
    targetOpponent = nullptr;

    // The announced target.
    const int target = worldModel.getMarkPairTarget(static_cast<int>(body.getUniNum()));
    if (isTarget(target)) {
        markValue = true;
        blockMarkValue = true;
        log << "**** im marker" << std::endl;
        log << "my target : " << target << std::endl;
        const Player* candidate = worldModel.fullPlayer(TID_OPPONENT, target - 1);
        if (candidate->isValid()) {
            const float x = candidate->getPos().getX();
            if (x < MARK_X || (x < KEEP_MARK_X && cycle == Share::lastMarkCycle + 1)) {
                log << "mark is best idea" << std::endl;
            } else {
                log << "targetOpponent.getPos().getX() > -24" << std::endl;
                markValue = false;
            }
            targetOpponent = candidate;
        } else {
            log << "my target is not valid" << std::endl;
            markValue = false;
            blockMarkValue = false;
            if (ball.getPos().getX() < SEARCH_BALL_X) {
                log << "i'll find my target!! search" << std::endl;
                log << "Exiting MarkDecision::decide" << std::endl;
                return false;
            }
            log << "my target is not important!!" << std::endl;
        }
    } else {
        log << "**** im not marker" << std::endl;
    }

    // The regular blocker: the first defender the table gives the fastest
    // opponent. An opponent whose number was never seen (0) meets the first
    // defender without a target.
    const Player* fastestOpponent = fastIC.getFastestOpponent();
    const int fastest = fastestOpponent != nullptr ? static_cast<int>(fastestOpponent->getUniNum()) : NO_FASTEST_OPPONENT;
    if (fastest != NO_FASTEST_OPPONENT) {
        for (int i = FIRST_DEFENDER; i <= LAST_DEFENDER; ++i) {
            if (worldModel.getMarkPairTarget(i) == fastest) {
                log << "regular blocker determine by normal system! he is " << i << std::endl;
                blocker = i;
                break;
            }
        }
    }

    log << "my Area num : " << areaNumber << std::endl;
    // A player without an area has no self-decision area either.
    const bool hasArea = DefendersArea::isArea(areaNumber);
    Point selfTopLeft;
    Point selfBottomRight;
    if (hasArea) {
        getSelfDecisionArea(area, -1, selfTopLeft, selfBottomRight);
        log << "area for self decision : " << selfTopLeft << ", " << selfBottomRight << std::endl;
        getSelfDecisionArea(area, areaNumber, selfTopLeft, selfBottomRight);
        log << "area for self decision : " << selfTopLeft << ", " << selfBottomRight << std::endl;
    }
    const Rectangle selfArea(selfTopLeft, selfBottomRight);

    // The self decision: of the two nearest opponents, one that nobody marks
    // and that stands in the self-decision area, the one nearest our goal.
    if (!blockMarkValue && hasArea) {
        std::string excluded;
        float bestX = NO_BEST_X;
        for (int pass = 0; pass < SELF_DECISION_PASSES; ++pass) {
            const Player* opponent = worldModel.getNearestOpponentExcept(body.getPos().asPoint(), excluded);
            if (opponent == nullptr)
                break;
            const int unum = static_cast<int>(opponent->getUniNum());
            excluded += playerCharacter(opponent->getUniNum());
            bool markedByTeammate = false;
            for (int i = FIRST_DEFENDER; i <= LAST_DEFENDER && !markedByTeammate; ++i)
                markedByTeammate = worldModel.getMarkPairTarget(i) == unum;
            const float x = opponent->getPos().getX();
            if (markedByTeammate || !selfArea.isInRectangle(opponent->getPos().asPoint()) || !(x < bestX))
                continue;
            log << "11 say nakarde, im marker" << std::endl;
            targetOpponent = opponent;
            bestX = x;
            blockMarkValue = true;
            log << "my mark target : " << unum << std::endl;
            if (x < MARK_X)
                markValue = true;
        }
    }

    // Possession damping, with the counter as the previous runs left it.
    if (markValue && Share::ourTeamBallPossessorInOffensiveMode > OFFENSIVE_POSSESSION_LIMIT) {
        log << "markValue changed to false //bikhial shodane mark! bekhatere (BallPos or "
               "ourTeamBallPossessorCount)"
            << std::endl;
        markValue = false;
    }
    if (fastIC.isOurTeamBallPossessor() && ball.getPos().getX() > OFFENSIVE_BALL_X)
        ++Share::ourTeamBallPossessorInOffensiveMode;
    else
        Share::ourTeamBallPossessorInOffensiveMode = 0;

    log << "Exiting MarkDecision::decide" << std::endl;
    return true;
}
