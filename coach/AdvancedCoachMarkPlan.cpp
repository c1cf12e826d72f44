// AdvancedCoach: the marking planner for the opponents' set plays
// (sayNonPlayOnMark). The rest of the coach's per-cycle work is in
// AdvancedCoach.cpp.
//
// Frames: the coach model's whole field (the server's x, the program's y), so
// our goal is at x = -52.5 on the left side and at +52.5 on the right side.
// The plan is made in our own frame: on the right side the field is turned
// by 180 degrees (x and y negated) before any test against a fixed value, so
// that one situation gives one plan whichever side we play on.
#include "coach/AdvancedCoach.h"

#include "coach/CoachWorldModel.h"
#include "defence/DefendersArea.h"
#include "foundation/Logger.h"
#include "foundation/Rectangle.h"
#include "foundation/WeightedMatching.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int TEAM_SIZE = WorldModelBase::TEAM_SIZE;
constexpr int AREA_COUNT = DefendersArea::AREA_COUNT;
// The defensive marks (players 2 to 8) and the offensive ones (9 to 11).
constexpr int DEFENDER_COUNT = 7;
constexpr int FIRST_DEFENDER = 2;
constexpr int OFFENSIVE_COUNT = 3;
constexpr int FIRST_FORWARD = 9;
// Searches examine at most one team.
constexpr int MAX_EXAMINED = TEAM_SIZE;
// The planner's first cycle.
constexpr int FIRST_PLAN_CYCLE = 10;

constexpr float GOAL_X = 52.5f;
// The reference point lies this many times farther than our goal centre, so
// that the opponent nearest to it is the one deepest toward our goal line.
constexpr float REFERENCE_FACTOR = 1000;
// Far ahead: this far in front of the ball, or beyond this x, and outside
// our third.
constexpr float AHEAD_OF_BALL = 15;
constexpr float AHEAD_X = 10;
constexpr float THIRD_X = -24;
// Opponents farther than this from the ball (metres) are not marked.
constexpr float BALL_RANGE = 25;
// Weights: this minus a distance; a pair of the last plan weighs more.
constexpr float WEIGHT_BASE = 125;
constexpr float LAST_PAIR_BONUS = 5;
// Player 9 takes no opponent beyond this y, player 10 none below -y (our
// own frame).
constexpr float FORWARD_SIDE_Y = 7;

// The info text: one character per player 2 to 11. The server takes quoted
// strings of at most 8 characters in an info message: the text goes out as
// two of them.
constexpr std::size_t SAY_LENGTH = 10;
constexpr std::size_t FIRST_PART = 8;
const char NO_MARK = 'K';
const char MARK_TABLE_KIND = 'U';
const char AREA_KIND = 'A';

// The order in which areas are reserved for the markers, by the ball's side
// (y in our own frame).
const char RESERVE_ORDER_BALL_LOW[] = "6540312";
const char RESERVE_ORDER_BALL_HIGH[] = "5604132";

// Process-wide: the opponent (uniform number, 0 none) each of our players 2
// to 8 was given by the last defensive matching, and the cycle of the last
// run that passed the cycle checks.
std::map<int, int> lastMarkTable;
int lastMarkSayCycle = 0;

char playerCharacter(int unum)
{
    return unum <= 9 ? static_cast<char>('0' + unum) : static_cast<char>('A' + unum - 10);
}

int truncatedWeight(float weight)
{
    return static_cast<int>(weight);
}

// The opponents' set plays. After a fault of ours (offside, catch fault,
// free-kick fault, back pass, charge foul: the plain modes, we committed it)
// the server gives the opponents the free kick.
bool isOpponentsSetPlay(PlayMode mode)
{
    switch (mode) {
    case PM_FREE_KICK_OPP:
    case PM_KICK_IN_OPP:
    case PM_GOAL_KICK_OPP:
    case PM_CORNER_KICK_OPP:
    case PM_OFFSIDE:
    case PM_CATCH_FAULT:
    case PM_FREE_KICK_FAULT:
    case PM_BACK_PASS:
    case PM_FOUL_CHARGE:
        return true;
    default:
        return false;
    }
}

bool isQuietMode(PlayMode mode)
{
    switch (mode) {
    case PM_BEFORE_KICK_OFF:
    case PM_KICK_OFF_OPP:
    case PM_FREE_KICK:
    case PM_KICK_IN:
    case PM_OFFSIDE_OPP:
    case PM_GOAL:
    case PM_GOAL_OPP:
    case PM_GOAL_KICK:
    case PM_CORNER_KICK:
    case PM_FREE_KICK_FAULT_OPP:
    case PM_CATCH_FAULT_OPP:
    case PM_BACK_PASS_OPP:
    case PM_FOUL_CHARGE_OPP:
        return true;
    default:
        return false;
    }
}

void logWeights(const std::vector<std::vector<int>>& weights, const std::vector<int>& rowNames)
{
    LogStream& log = logger["MainLog"];
    log << "weights --------------------------------" << std::endl;
    for (std::size_t r = 0; r < weights.size(); ++r) {
        std::ostringstream row;
        row << rowNames[r] << " :";
        for (int w : weights[r])
            row << " " << w;
        log << row.str() << std::endl;
    }
    log << "----------------------------------------" << std::endl;
}

// One run of the planner.
class MarkPlan {
public:
    MarkPlan(CoachWorldModel& worldModel, bool mirrored)
        : model(worldModel), mirrored(mirrored), ball(worldModel.getBall()->getPos().asPoint()),
          say(SAY_LENGTH, NO_MARK)
    {
    }

    void findDangerousOpponents();
    void matchDefenders();
    void findOffensiveOpponents();
    void matchForwards();
    void assignAreas();
    const std::string& getSay() const { return say; }

private:
    Player& teammate(int unum) { return *model.fullPlayer(TID_TEAMMATE, unum - 1); }
    // x as seen from our side: mirrored on the right, so that our goal line
    // is always at -52.5.
    float ourX(float x) const { return mirrored ? -x : x; }
    float ourY(float y) const { return mirrored ? -y : y; }
    std::vector<Rectangle> calculateAreas() const;

    CoachWorldModel& model;
    const bool mirrored;
    const Point ball;
    std::vector<Player*> dangerousOpp;
    std::vector<Player*> offenseDangerousOpp;
    std::string defenseBlackList;
    std::string blackList;
    std::vector<int> marker;  // uniform numbers, one per dangerous opponent
    std::string say;
};

void MarkPlan::findDangerousOpponents()
{
    LogStream& log = logger["MainLog"];
    const Point reference(mirrored ? GOAL_X * REFERENCE_FACTOR : -GOAL_X * REFERENCE_FACTOR, 0);
    bool cut = false;
    for (int n = 0; n < MAX_EXAMINED; ++n) {
        Player* opponent = model.getNearestOpponentExcept(reference, defenseBlackList);
        if (opponent == nullptr)
            break;
        const int unum = static_cast<int>(opponent->getUniNum());
        defenseBlackList += playerCharacter(unum);
        if (cut) {
            log << "player : " << unum << " yeki ghablesh mark nashode, bikhialesh!" << std::endl;
            continue;
        }
        const float x = ourX(opponent->getPos().getX());
        if ((x - ourX(ball.x) > AHEAD_OF_BALL || x > AHEAD_X) && x > THIRD_X) {
            log << "player : " << unum << "bedaste defehaye ghayoor lazem nist mark she!" << std::endl;
            cut = true;
            continue;
        }
        blackList += playerCharacter(unum);
        if (opponent->getPos().getDistance(ball) > BALL_RANGE && x > THIRD_X) {
            log << "player : " << unum << "dar koll lazem nist mark she!" << std::endl;
            cut = true;
            continue;
        }
        dangerousOpp.push_back(opponent);
        if (static_cast<int>(dangerousOpp.size()) == DEFENDER_COUNT)
            break;
    }
    log << "blackList : " << blackList << std::endl;
    log << "defenseBlackList : " << defenseBlackList << std::endl;
    log << "dangerousOpp.size() : " << dangerousOpp.size() << std::endl;
    std::ostringstream list;
    for (const Player* opponent : dangerousOpp)
        list << " " << opponent->getUniNum();
    log << "dangerousOpp(s) : " << list.str() << std::endl;
}

void MarkPlan::matchDefenders()
{
    LogStream& log = logger["MainLog"];
    std::vector<std::vector<int>> weights(DEFENDER_COUNT, std::vector<int>(DEFENDER_COUNT, 0));
    std::vector<int> rowNames;
    for (int r = 0; r < DEFENDER_COUNT; ++r) {
        const int unum = r + FIRST_DEFENDER;
        rowNames.push_back(unum);
        for (std::size_t c = 0; c < dangerousOpp.size(); ++c) {
            const int opponent = static_cast<int>(dangerousOpp[c]->getUniNum());
            float weight = WEIGHT_BASE - teammate(unum).getDistance(*dangerousOpp[c]);
            if (lastMarkTable[unum] == opponent) {
                weight += LAST_PAIR_BONUS;
                log << "weight += 5" << std::endl;
                log << "lastMarkTable[defenders:" << unum << "] == dangerousOpp[number:" << opponent << "]"
                    << std::endl;
            }
            weights[r][c] = truncatedWeight(weight);
        }
    }
    logWeights(weights, rowNames);
    WeightedMatching matching(DEFENDER_COUNT, weights);
    matching.solve();

    for (int unum = FIRST_DEFENDER; unum < FIRST_DEFENDER + DEFENDER_COUNT; ++unum)
        lastMarkTable[unum] = 0;
    for (std::size_t c = 0; c < dangerousOpp.size(); ++c) {
        const int unum = matching.match[c] + FIRST_DEFENDER;
        lastMarkTable[unum] = static_cast<int>(dangerousOpp[c]->getUniNum());
        marker.push_back(unum);
        log << "marker[" << c << "].getUniNum() : " << unum << std::endl;
        say[static_cast<std::size_t>(unum - 2)] = playerCharacter(static_cast<int>(dangerousOpp[c]->getUniNum()));
    }
    log << "defenseSay : " << say << std::endl;
}

void MarkPlan::findOffensiveOpponents()
{
    LogStream& log = logger["MainLog"];
    for (int n = 0; n < MAX_EXAMINED; ++n) {
        if (static_cast<int>(offenseDangerousOpp.size()) == OFFENSIVE_COUNT)
            break;
        Player* opponent = model.getNearestOpponentExcept(ball, blackList);
        if (opponent == nullptr)
            break;
        const int unum = static_cast<int>(opponent->getUniNum());
        blackList += playerCharacter(unum);
        if (opponent->getPos().getDistance(ball) <= BALL_RANGE && !opponent->isGoalie() &&
            model.getPlayMode() != PM_GOAL_KICK_OPP) {
            offenseDangerousOpp.push_back(opponent);
        } else {
            log << "4" << std::endl;
            log << "player : " << unum << "lazem nist mark she!" << std::endl;
        }
    }
    log << "offenseDangerousOpp.size() : " << offenseDangerousOpp.size() << std::endl;
    std::ostringstream list;
    for (const Player* opponent : offenseDangerousOpp)
        list << " " << opponent->getUniNum();
    log << "offenseDangerousOpp(s) : " << list.str() << std::endl;
}

void MarkPlan::matchForwards()
{
    LogStream& log = logger["MainLog"];
    std::vector<std::vector<int>> weights(OFFENSIVE_COUNT, std::vector<int>(OFFENSIVE_COUNT, 0));
    std::vector<int> rowNames;
    for (int r = 0; r < OFFENSIVE_COUNT; ++r) {
        rowNames.push_back(r + FIRST_FORWARD);
        for (std::size_t c = 0; c < offenseDangerousOpp.size(); ++c) {
            const float y = ourY(offenseDangerousOpp[c]->getPos().getY());
            if ((r == 0 && y > FORWARD_SIDE_Y) || (r == 1 && y < -FORWARD_SIDE_Y))
                continue;
            weights[r][c] =
                truncatedWeight(WEIGHT_BASE - teammate(r + FIRST_FORWARD).getDistance(*offenseDangerousOpp[c]));
        }
    }
    logWeights(weights, rowNames);
    WeightedMatching matching(OFFENSIVE_COUNT, weights);
    matching.solve();
    for (std::size_t c = 0; c < offenseDangerousOpp.size(); ++c) {
        const int unum = matching.match[c] + FIRST_FORWARD;
        log << "marker[" << c << "].getUniNum() : " << unum << std::endl;
        say[static_cast<std::size_t>(unum - 2)] =
            playerCharacter(static_cast<int>(offenseDangerousOpp[c]->getUniNum()));
    }
    log << "defenseSay : " << say << std::endl;
    say[SAY_LENGTH - 1] = MARK_TABLE_KIND;
}

std::vector<Rectangle> MarkPlan::calculateAreas() const
{
    // The areas are laid out in our own frame (our goal line at x = -52.5):
    // on the right side from a model whose ball is turned into that frame,
    // and turned back into the coach's frame by the caller.
    std::unique_ptr<WorldModel> ourFrame;
    const WorldModel* areaModel = &model;
    if (mirrored) {
        ourFrame.reset(new WorldModel);
        ourFrame->getBall()->getPos() = Vector(-ball.x, -ball.y);
        areaModel = ourFrame.get();
    }
    DefendersArea areas(*areaModel, AREA_COUNT);
    areas.calculate();
    std::vector<Rectangle> rectangles;
    for (int k = 0; k < AREA_COUNT; ++k)
        rectangles.push_back(areas.getArea(k).value_or(Rectangle()));
    return rectangles;
}

void MarkPlan::assignAreas()
{
    LogStream& log = logger["MainLog"];
    log << "match areas" << std::endl;
    const int FREE = 0;
    const int RESERVED = -1;
    const std::vector<Rectangle> rectangles = calculateAreas();
    std::vector<int> owner(AREA_COUNT, FREE);
    std::vector<Point> centre;
    for (int k = 0; k < AREA_COUNT; ++k) {
        log << "defendersArea[" << k << "] : " << rectangles[k].getTopLeft() << ", " << rectangles[k].getBottomRight()
            << std::endl;
        const Point c = rectangles[k].getCenter();
        centre.push_back(mirrored ? Point(-c.x, -c.y) : c);
    }

    const char* order = ourY(ball.y) < 0 ? RESERVE_ORDER_BALL_LOW : RESERVE_ORDER_BALL_HIGH;
    const std::size_t n = dangerousOpp.size();
    for (std::size_t i = 0; i < n; ++i) {
        owner[order[i] - '0'] = RESERVED;
        log << "defendersArea[" << order[i] << "] deleted" << std::endl;
    }

    // The reserved areas to the marked opponents, and so to their markers.
    std::vector<std::vector<int>> weights(AREA_COUNT, std::vector<int>(AREA_COUNT, 0));
    std::vector<int> rowNames;
    for (int k = 0; k < AREA_COUNT; ++k) {
        rowNames.push_back(k);
        if (owner[k] != RESERVED)
            continue;
        for (std::size_t c = 0; c < n; ++c)
            weights[k][c] = truncatedWeight(WEIGHT_BASE - dangerousOpp[c]->getPos().getDistance(centre[k]));
    }
    logWeights(weights, rowNames);
    WeightedMatching reserved(AREA_COUNT, weights);
    reserved.solve();
    for (std::size_t c = 0; c < n; ++c)
        owner[reserved.match[c]] = marker[c];
    for (int k = 0; k < AREA_COUNT; ++k)
        log << "defendersArea " << k << " owner : " << owner[k] << std::endl;

    // The other defenders to the areas still without an owner: as many as
    // there are defenders, since each marker holds one area.
    std::vector<int> otherDefenders;
    for (int unum = FIRST_DEFENDER; unum < FIRST_DEFENDER + DEFENDER_COUNT; ++unum)
        if (std::find(marker.begin(), marker.end(), unum) == marker.end())
            otherDefenders.push_back(unum);
    for (std::size_t i = 0; i < otherDefenders.size(); ++i)
        log << "otherDefenders[" << i << "] : " << otherDefenders[i] << std::endl;
    std::vector<int> tmpAreas;
    for (int k = 0; k < AREA_COUNT; ++k)
        if (owner[k] == FREE || owner[k] == RESERVED)
            tmpAreas.push_back(k);
    log << "area haye bi sahab : " << tmpAreas.size() << std::endl;
    log << "defender haye allaf : " << otherDefenders.size() << std::endl;

    const int size = static_cast<int>(otherDefenders.size());
    std::vector<std::vector<int>> freeWeights(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size), 0));
    for (int a = 0; a < size && a < static_cast<int>(tmpAreas.size()); ++a)
        for (int m = 0; m < size; ++m)
            freeWeights[a][m] = truncatedWeight(
                WEIGHT_BASE - teammate(otherDefenders[m]).getPos().getDistance(centre[tmpAreas[a]]));
    WeightedMatching wmatch3(size, freeWeights);
    wmatch3.solve();
    for (int m = 0; m < size; ++m) {
        log << "wmatch3.match[i] : " << wmatch3.match[m] << std::endl;
        if (wmatch3.match[m] < static_cast<int>(tmpAreas.size()))
            owner[tmpAreas[wmatch3.match[m]]] = otherDefenders[m];
    }
    for (std::size_t i = 0; i < tmpAreas.size(); ++i)
        log << "tmpAreas " << i << " owner : " << owner[tmpAreas[i]] << std::endl;

    for (int k = 0; k < AREA_COUNT; ++k)
        if (owner[k] >= FIRST_DEFENDER)
            say[static_cast<std::size_t>(owner[k] - 2)] = static_cast<char>('0' + k);
    log << "defenseSay : " << say << std::endl;
    say[SAY_LENGTH - 1] = AREA_KIND;
}

}

void AdvancedCoach::resetMarkPlan()
{
    lastMarkTable.clear();
    lastMarkSayCycle = 0;
}

void AdvancedCoach::sayNonPlayOnMark()
{
    LogStream& log = logger["MainLog"];
    const PlayMode mode = worldModel->getPlayMode();
    const int cycle = worldModel->getCurCycle();
    if (mode == PM_PLAY_ON) {
        log << "PlayMode == PM_PLAY_ON" << std::endl;
        return;
    }
    if (isQuietMode(mode)) {
        log << "toop male mas" << std::endl;
        return;
    }
    if (cycle < FIRST_PLAN_CYCLE) {
        log << "don't sayNonPlayOnMark" << std::endl;
        return;
    }
    if (cycle == lastMarkSayCycle) {
        log << "i've say markTable in this cycle!!" << std::endl;
        return;
    }
    log << "execute sayNonPlayOnMark" << std::endl;
    lastMarkSayCycle = cycle;
    if (!isOpponentsSetPlay(mode))
        return;

    MarkPlan plan(*worldModel, worldModel->getSide() == SI_RIGHT);
    plan.findDangerousOpponents();
    plan.matchDefenders();
    plan.findOffensiveOpponents();
    plan.matchForwards();
    if (cycle % 2 == 1)
        plan.assignAreas();

    const std::string& say = plan.getSay();
    std::ostringstream text;
    text << "(say (info (" << cycle << " (true) \"" << say.substr(0, FIRST_PART) << "\" \""
         << say.substr(FIRST_PART) << "\")))";
    sendText(text.str());
}
