// The commander's cycle: the areas handed to the defenders, the said mark
// table or defensive radar, the neck mode and the attention. Who marks whom
// is in Commander.cpp.

#include "defence/Commander.h"

#include "agent/DecideCommonTypes.h"
#include "defence/BlockOpponent.h"
#include "defence/DefendersArea.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "foundation/WeightedMatching.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>

namespace {

// The defenders' uniform numbers.
const std::string DEFENDERS = "2345678";
// The uniform-number range that isDefenderNumber accepts as a real area owner.
constexpr int FIRST_DEFENDER = 2;
constexpr int LAST_DEFENDER = 8;
// The order in which areas are kept for the markers, by the ball's side.
const std::string RESERVE_LOWER_Y = "6540312";
// Each character is an area index 0 to 6 (areaOf). reserveAreas reserves from the front, one area
// per dangerous opponent, and searches for the blocker area from the back; reservationOrder picks
// the string by the ball's y.
const std::string RESERVE_UPPER_Y = "5604132";
// The post the owner of each area gets when the table is said.
const int AREA_POSTS[Commander::DEFENDER_COUNT] = {5, 4, 7, 3, 2, 8, 6};
// The say form's "marks none".
constexpr int SAID_NO_TARGET = 99;
// The table is said while player 11 stands behind this x, and then only
// with the ball in front of the second x or on two cycles of four.
constexpr float SAY_TABLE_SELF_X = -8;
// Example: with player 11 behind x -8 and the ball behind x -20, the table is said on cycles 400
// and 401, while cycles 402 and 403 say the radar.
constexpr float SAY_TABLE_BALL_X = -20;
constexpr int SAY_TABLE_PERIOD = 4;
// Weight of an area for a player: this less the distance, metres.
constexpr float BASE_WEIGHT = 125;
// The defensive radar: opponents behind the first x or less than the
// second ahead of the ball, three of them by number in turn.
constexpr float RADAR_DEEP_X = -20;
constexpr float RADAR_AHEAD_OF_BALL = 15;
constexpr int RADAR_SIZE = 3;
// Radar numbers run 1 to 11; after 11 the goalkeeper may take a place, and the count starts again
// at 1.
constexpr int LAST_UNUM = 11;
// Two passes over the numbers and the goalkeeper: more than one pass ever
// needs.
constexpr int RADAR_SEARCH_BOUND = 2 * (LAST_UNUM + 1);
// goaliePlace while the goalkeeper is not among the picked players; it matches no radar slot.
constexpr int NO_PLACE = 99;
// Attention: the post wanted on odd and on even cycles; longer possession
// than this leaves the attention alone.
constexpr int ODD_CYCLE_POST = 6;
constexpr int EVEN_CYCLE_POST = 8;
constexpr int POSSESSION_KEEPS_ATTENTION = 10;

// Same encoding as in Commander.cpp, so the owners strings built here work with isInPlayerList: 7
// gives '7', 10 gives 'A', 11 gives 'B'.
char playerCharacter(int unum)
{
    return unum <= 9 ? static_cast<char>('0' + unum) : static_cast<char>('A' + unum - 10);
}

// Reads one digit of a reservation string as an area index; only '0' to '6' occur.
int areaOf(char character)
{
    return character - '0';
}

// An area's owner that is a defender's uniform number, 2 to 8 (not
// NO_OWNER, RESERVED or any other number).
bool isDefenderNumber(int owner)
{
    return owner >= FIRST_DEFENDER && owner <= LAST_DEFENDER;
}

}

// The order matters: the mark table needs the areas and the dangerous opponents, reserveAreas
// marks the areas that assignReservedAreas weighs, assignFreeAreas needs generateMarkTable's
// markTargets, and buildMarkTable needs every owner set. With fewer than seven defenders the cycle
// ends after the radar, and lastMarkTableCycle is left as it was.
void Commander::execute(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    log << "Entering Commander::execute" << std::endl;
    form.headForm.tnMode = TNM_LOOK_NORMALLY_TO_OUR_GOALIE;
    const int attention = chooseAttention();
    if (attention != KEEP_ATTENTION)
        form.sayForm.attentionNum = attention;

    DefendersArea areas(worldModel, DefendersArea::AREA_COUNT);
    areas.calculate();
    defendersArea.clear();
    for (int i = 0; i < DefendersArea::AREA_COUNT; ++i) {
        // An area that DefendersArea cannot give becomes a default Rectangle, so the vector still
        // has one entry per area index.
        const Rectangle area = areas.getArea(i).value_or(Rectangle());
        defendersArea.push_back(DefenderArea{NO_OWNER, area});
        log << "defendersArea[" << i << "] : " << area.getTopLeft() << ", " << area.getBottomRight() << std::endl;
    }

    findDangerousOpponents();

    defenders.clear();
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* teammate = worldModel.fullPlayer(TID_TEAMMATE, i);
        // Defenders keep the world model's full-player order; generateMarkTable's rows and the
        // repair in assignFreeAreas follow it.
        if (teammate->isValid() && isInPlayerList(teammate->getUniNum(), DEFENDERS)) {
            defenders.push_back(teammate);
            log << "pushing back defense : " << teammate->getUniNum() << std::endl;
        }
    }
    log << "heardMarkCount : " << worldModel.getMarkTableAge() << std::endl;
    log << "lastMarkTableCycle : " << lastMarkTableCycle << std::endl;

    const int cycle = worldModel.getCurCycle();
    if (defenders.size() < DEFENDER_COUNT) {
        log << "cycle pish vision nadashtam" << std::endl;
        const int sinceTable = cycle - lastMarkTableCycle;
        // Both branches say the radar; the test only chooses the log line.
        if (sinceTable == 0 || sinceTable == 1)
            log << "markTableCount < 2, sayRadar" << std::endl;
        else
            log << "i dont have data about markTable, sayRadar" << std::endl;
        sayRadar(form);
        log << "Exiting Commander::execute" << std::endl;
        return;
    }

    // Example: on cycle 300 a heard table 2 cycles old gives 298. With lastMarkTableCycle at 297
    // the heard table is newer, so every defender's mark is cleared and generateMarkTable gives no
    // keep bonus this cycle.
    const int heardTableCycle = cycle - worldModel.getMarkTableAge();
    // operator[] adds a none entry for a defender not yet in the map, so the first table of the
    // game also clears the marks.
    const LastMark& first = lastMarkTable[defenders.front()];
    const bool firstHasNone = !first.cleared && first.opponent == nullptr;
    if (firstHasNone || heardTableCycle > lastMarkTableCycle) {
        log << "bikhial ghabli ha shan" << std::endl;
        for (const Player* defender : defenders)
            lastMarkTable[defender] = LastMark{true, nullptr};
    }
    log << "dangerousOpponents.size : " << dangerousOpponents.size() << std::endl;
    log << "defenders.size : " << defenders.size() << std::endl;
    log << "opp ha avaz shodan" << std::endl;

    generateMarkTable();

    for (const Player* defender : defenders) {
        log << "defender : " << defender->getUniNum() << "  target : ";
        const auto target = markTargets.find(defender);
        if (target == markTargets.end())
            log << "null";
        else
            log << target->second->getUniNum();
        log << std::endl;
    }
    log << "===================================== Marktable generated ==================================="
        << std::endl;

    // reserveAreas must run first: it marks the RESERVED areas that assignReservedAreas weighs and
    // assignFreeAreas skips.
    form.sayForm.blockerArea = reserveAreas();
    // One reserved area per dangerous opponent; inside, the count is capped again by the area
    // count and by the size of marker.
    assignReservedAreas(static_cast<int>(dangerousOpponents.size()));
    assignFreeAreas();
    buildMarkTable();
    // Recorded even when the radar is said below, so a table counts as built although it was not
    // said.
    lastMarkTableCycle = cycle;

    const float selfX = worldModel.getBody()->getPos().getX();
    const float ballX = worldModel.getBall()->getPos().getX();
    const int phase = cycle % SAY_TABLE_PERIOD;
    if (selfX < SAY_TABLE_SELF_X && (ballX > SAY_TABLE_BALL_X || phase == 0 || phase == 1)) {
        sayTable(form);
    } else {
        log << "my data is like last data, say radar" << std::endl;
        sayRadar(form);
    }
    log << "Exiting Commander::execute" << std::endl;
}

std::string Commander::reservationOrder() const
{
    return worldModel.getBall()->getPos().getY() < 0 ? RESERVE_LOWER_Y : RESERVE_UPPER_Y;
}

int Commander::reserveAreas()
{
    LogStream& log = logger["MainLog"];
    const std::string erase = reservationOrder();
    // findDangerousOpponents keeps at most six opponents against seven characters, so at least one
    // area stays unreserved for the blocker search below.
    const std::size_t reserved = std::min(dangerousOpponents.size(), erase.size());
    for (std::size_t p = 0; p < reserved; ++p)
        defendersArea[static_cast<std::size_t>(areaOf(erase[p]))].owner = RESERVED;
    for (std::size_t i = 0; i < defendersArea.size(); ++i)
        if (defendersArea[i].owner == RESERVED)
            log << "defendersArea[" << i << "] deleted" << std::endl;

    const Point ball = worldModel.getBall()->getPos().asPoint();
    // Larger than any distance on the field, so the first unreserved area with a finite distance
    // replaces it.
    float bestDistance = 1000;
    int blocker = NO_BLOCKER_AREA;
    // Because the search starts at the string's end and uses a strict comparison, a tie keeps the
    // area that comes later in the reservation order.
    for (int p = static_cast<int>(erase.size()) - 1; p >= 0; --p) {
        const int i = areaOf(erase[static_cast<std::size_t>(p)]);
        log << "erase[i] : " << erase[static_cast<std::size_t>(p)] << "   \t erase[i] - 48 : " << i
            << "\t \t \t i = " << p << std::endl;
        const DefenderArea& area = defendersArea[static_cast<std::size_t>(i)];
        if (area.owner == RESERVED)
            continue;
        const float distance = area.area.getCenter().getDistance(ball);
        if (distance < bestDistance) {
            bestDistance = distance;
            blocker = i;
        }
    }
    log << "blocker Area : " << blocker << std::endl;
    return blocker;
}

// Rows are areas and columns are the dangerous opponents in findDangerousOpponents' order, the
// same order in which generateMarkTable filled marker, so match[c] is the area for the marker of
// opponent c. Weights are measured from the area's centre, not from the marker, and the rows of
// unreserved areas stay 0.
void Commander::assignReservedAreas(int reserved)
{
    LogStream& log = logger["MainLog"];
    const int size = static_cast<int>(defendersArea.size());
    std::vector<std::vector<int>> weights(defendersArea.size(), std::vector<int>(defendersArea.size(), 0));
    const BlockOpponent block(worldModel);
    for (int r = 0; r < size; ++r) {
        if (defendersArea[static_cast<std::size_t>(r)].owner != RESERVED)
            continue;
        const Point centre = defendersArea[static_cast<std::size_t>(r)].area.getCenter();
        for (int c = 0; c < reserved && c < size; ++c) {
            const Point blockPoint =
                block.getBlockPoint(Vector(centre), dangerousOpponents[static_cast<std::size_t>(c)]->getPos());
            weights[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                truncatedWeight(BASE_WEIGHT - centre.getDistance(blockPoint));
        }
    }

    log << "dangerousOpp String : " << dangerousOpp << std::endl;
    log << "weights --------------------------------" << std::endl;
    for (int c = 0; c < size; ++c)
        log << c << " ";
    log << std::endl << "----------------------------------------" << std::endl;
    for (int r = 0; r < size; ++r) {
        log << "area " << r << " : ";
        for (int weight : weights[static_cast<std::size_t>(r)])
            log << weight << " ";
        log << std::endl;
    }

    WeightedMatching matching(size, weights);
    matching.solve();
    // Should the matching give an opponent an unreserved row, that area takes the marker and a
    // reserved area keeps RESERVED; the last loop of assignFreeAreas then gives that area to a
    // defender.
    for (int c = 0; c < reserved && c < size && c < static_cast<int>(marker.size()); ++c)
        defendersArea[static_cast<std::size_t>(matching.match[c])].owner =
            static_cast<int>(marker[static_cast<std::size_t>(c)]->getUniNum());
    for (int i = 0; i < size; ++i)
        log << "defendersArea " << i << " owner : " << defendersArea[static_cast<std::size_t>(i)].owner << std::endl;
    log << "======================================== starting final matching ======================================="
        << std::endl;
}

// Pairs the free areas with the defenders who mark nobody, by how near each defender is to an
// area's centre, then fills any area that still has no defender owner.
void Commander::assignFreeAreas()
{
    LogStream& log = logger["MainLog"];
    std::vector<const Player*> otherDefenders;
    for (const Player* defender : defenders)
        if (markTargets.find(defender) == markTargets.end())
            otherDefenders.push_back(defender);
    for (std::size_t i = 0; i < otherDefenders.size(); ++i)
        log << "otherDefenders[" << i << "] : " << otherDefenders[i]->getUniNum() << std::endl;

    std::vector<FreeArea> tmpAreas;
    // Only NO_OWNER areas are free; reserved areas and areas held by markers are left out.
    for (std::size_t i = 0; i < defendersArea.size(); ++i)
        if (defendersArea[i].owner == NO_OWNER)
            tmpAreas.push_back(FreeArea{static_cast<int>(i), NO_OWNER, defendersArea[i].area});
    log << "area haye bi sahab : " << tmpAreas.size() << std::endl;
    log << "defender haye allaf : " << otherDefenders.size() << std::endl;

    // One free area per defender without a mark; should the counts ever
    // differ, the matrix is filled up to a square with weights of 0 and
    // whatever is matched to a filler is dropped.
    const std::size_t size = std::max(tmpAreas.size(), otherDefenders.size());
    std::vector<std::vector<int>> weights(size, std::vector<int>(size, 0));
    for (std::size_t r = 0; r < tmpAreas.size(); ++r) {
        const Point centre = tmpAreas[r].area.getCenter();
        for (std::size_t c = 0; c < otherDefenders.size(); ++c)
            weights[r][c] = truncatedWeight(BASE_WEIGHT - otherDefenders[c]->getPos().getDistance(centre));
    }
    log << "weights --------------------------------" << std::endl;
    for (std::size_t c = 0; c < otherDefenders.size(); ++c)
        log << c << " ";
    log << std::endl << "----------------------------------------" << std::endl;
    for (std::size_t r = 0; r < tmpAreas.size(); ++r) {
        log << "area" << r << " : ";
        for (std::size_t c = 0; c < otherDefenders.size(); ++c)
            log << weights[r][c] << " ";
        log << std::endl;
    }

    WeightedMatching matching(static_cast<int>(size), weights);
    matching.solve();
    for (std::size_t c = 0; c < otherDefenders.size(); ++c) {
        const int row = matching.match[c];
        log << "wmatch3.match[i] : " << row << std::endl;
        // A row at or beyond tmpAreas.size() is a filler row, so that defender gets no area here.
        if (static_cast<std::size_t>(row) < tmpAreas.size())
            tmpAreas[static_cast<std::size_t>(row)].owner = static_cast<int>(otherDefenders[c]->getUniNum());
    }
    for (std::size_t r = 0; r < tmpAreas.size(); ++r)
        log << "tmpAreas " << r << " owner : " << tmpAreas[r].owner << std::endl;
    // An area matched to a filler column keeps NO_OWNER and is filled by the loop below.
    for (const FreeArea& free : tmpAreas)
        defendersArea[static_cast<std::size_t>(free.index)].owner = free.owner;

    // An area nobody holds, or still reserved because its marker was matched
    // to a free area, goes to a defender who holds none (one the padded
    // matching left out), so that every owner said is a defender.
    for (DefenderArea& area : defendersArea) {
        if (isDefenderNumber(area.owner))
            continue;
        // owners is rebuilt for each area, so a defender given an area by this loop is not given a
        // second one.
        std::string owners;
        for (const DefenderArea& other : defendersArea)
            if (isDefenderNumber(other.owner))
                owners += playerCharacter(other.owner);
        // The loop has no break: the last defender in defenders' order who holds no area takes
        // this one. When every defender already holds an area, the owner stays as it is.
        for (const Player* defender : defenders)
            if (!isInPlayerList(defender->getUniNum(), owners))
                area.owner = static_cast<int>(defender->getUniNum());
    }
    for (std::size_t i = 0; i < defendersArea.size(); ++i)
        log << "defendersArea " << i << " owner : " << defendersArea[i].owner << std::endl;
}

// marker[j] marks dangerousOpponents[j] because generateMarkTable pushes both in the same order,
// so an owner found at j marks that opponent; an owner who is no marker gets target 0.
void Commander::buildMarkTable()
{
    LogStream& log = logger["MainLog"];
    for (std::size_t i = 0; i < markTable.size() && i < defendersArea.size(); ++i) {
        const int owner = defendersArea[i].owner;
        int target = 0;
        for (std::size_t j = 0; j < marker.size(); ++j)
            if (static_cast<int>(marker[j]->getUniNum()) == owner) {
                target = static_cast<int>(dangerousOpponents[j]->getUniNum());
                break;
            }
        markTable[i] = MarkPair{owner, target};
    }
    // Comparing with the last said table only chooses the log line; execute decides on its own
    // whether the table is said.
    std::size_t differing = 0;
    while (differing < markTable.size() && markTable[differing] == lastCycleMarkTable[differing])
        ++differing;
    if (differing == markTable.size()) {
        log << "markTable is like lastCycle markTable" << std::endl;
    } else {
        log << "area number " << differing << " data is diffrent" << std::endl;
        log << "i've generate new markTable" << std::endl;
    }
}

void Commander::sayTable(DecideCommonTypes& form)
{
    logger["MainLog"] << "i want say about areas and markers" << std::endl;
    SayDecisionForm& say = form.sayForm;
    // Starts from a reset say form, as sayRadar does; execute calls only one of the two in a
    // cycle.
    say.reset();
    say.addSayType(SAY_MARK);
    for (std::size_t i = 0; i < markTable.size(); ++i) {
        const MarkPair& pair = markTable[i];
        // Target 0 (the owner marks nobody) is said as SAID_NO_TARGET.
        say.markTable[i] = SayDecisionForm::MarkPair{pair.owner, pair.target == 0 ? SAID_NO_TARGET : pair.target};
        // lastCycleMarkTable follows only tables that were actually said, so buildMarkTable
        // compares with the last said table, not the last built one.
        lastCycleMarkTable[i] = pair;
    }
    rewritePosts(markTable);
    say.markFromCommander = true;
    say.markTableAge = 0;
}

void Commander::rewritePosts(const MarkTable& table)
{
    // Example: markTable[2].owner 6 calls setPostNum(6, 7); an owner of NO_OWNER or RESERVED is
    // skipped.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (isDefenderNumber(table[i].owner))
            WorldModelUtilities::setPostNum(table[i].owner, AREA_POSTS[i]);
}

void Commander::sayRadar(DecideCommonTypes& form) const
{
    LogStream& log = logger["MainLog"];
    SayDecisionForm& say = form.sayForm;
    say.reset();
    const float ballX = worldModel.getBall()->getPos().getX();
    std::vector<const Player*> radarOpponents;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, i);
        if (!opponent->isValid())
            continue;
        const float x = opponent->getPos().getX();
        // An opponent qualifies when he is deep in our half or less than 15 m ahead of the ball:
        // with the ball at x 0, opponents at x 10 and x -30 qualify, and one at x 20 does not.
        if (x < RADAR_DEEP_X || x - ballX < RADAR_AHEAD_OF_BALL)
            radarOpponents.push_back(opponent);
    }
    const int wanted = std::min(RADAR_SIZE, static_cast<int>(radarOpponents.size()));
    log << "min(3, (int)radarOpponents.size()) : " << wanted << std::endl;

    std::vector<const Player*> picked;
    int goaliePlace = NO_PLACE;
    // radarNextNumber outlives the call, so each call goes on from the number where the last one
    // stopped, and a number with no qualifying opponent is skipped. Example: next number 10 with
    // opponents 10 and 4 qualifying (wanted 2): step 0 picks 10, then step 1 finds no 11, wraps,
    // and adds the goalkeeper as the second player.
    for (int step = 0; static_cast<int>(picked.size()) < wanted && step < RADAR_SEARCH_BOUND; ++step) {
        log << "j : " << picked.size() << std::endl;
        for (const Player* opponent : radarOpponents)
            if (static_cast<int>(opponent->getUniNum()) == radarNextNumber) {
                picked.push_back(opponent);
                break;
            }
        ++radarNextNumber;
        if (radarNextNumber > LAST_UNUM) {
            const Player* goalie = worldModel.getOurGoalie();
            // The goalkeeper takes a place only while places remain, and at most once per wrap.
            if (goalie != nullptr && goalie->isValid() && static_cast<int>(picked.size()) < wanted) {
                goaliePlace = static_cast<int>(picked.size());
                picked.push_back(goalie);
                log << "say Our goalie pos, cycle : " << worldModel.getCurCycle() << std::endl;
            }
            radarNextNumber = 1;
        }
    }

    log << "radar players :" << std::endl;
    for (std::size_t j = 0; j < picked.size() && j < say.defRadarPlayers.size(); ++j) {
        const Player* player = picked[j];
        // Only the goalkeeper's slot is marked as a teammate; every other slot holds an opponent.
        const bool teammate = static_cast<int>(j) == goaliePlace;
        log << (teammate ? "player (Tmm, " : "player (Opp, ") << player->getUniNum() << ") added for say" << std::endl;
        say.defRadarPlayers[j] = SayDecisionForm::RadarPlayer{teammate, static_cast<int>(player->getUniNum())};
        say.defRadarPos[j] = player->getPos().asPoint();
        say.defRadarSimCounter[j] = static_cast<int>(player->getSimCounter());
    }
    // With fewer than three picked, the slots are still written but no radar say type is added.
    if (picked.size() == RADAR_SIZE)
        say.addSayType(SAY_DEFENSIVE_RADAR);
}

int Commander::chooseAttention() const
{
    LogStream& log = logger["MainLog"];
    int attention = 1;
    // Example: on cycle 101 the wanted teammate is the one holding post 6, on cycle 102 the one
    // holding post 8; the lowest such number from 2 to 8 wins.
    const int wantedPost = worldModel.getCurCycle() % 2 != 0 ? ODD_CYCLE_POST : EVEN_CYCLE_POST;
    for (int unum = 2; unum <= 8; ++unum)
        if (WorldModelUtilities::getPostNum(unum) == wantedPost) {
            attention = unum;
            break;
        }
    log << "attention to : " << attention << std::endl;
    log << "ourTeamBallPossessorCount : " << Share::ourTeamBallPossessorCount << std::endl;
    // While our team has held the ball for more than 10 cycles, the teammate found is dropped and
    // the attention stays as it is.
    return Share::ourTeamBallPossessorCount > POSSESSION_KEEPS_ATTENTION ? KEEP_ATTENTION : attention;
}
