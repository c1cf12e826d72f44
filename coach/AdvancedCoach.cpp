#include "coach/AdvancedCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Object.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// Substitutions the coach has left; only logged.
const int remainSubstitutes = 3;

// The logo sender's attempts in one server cycle: at most this many, counted
// from the last cycle in which it tried.
const int MAX_TILE_ATTEMPTS = 2048;
// Tiles sent by one run of the coach's work: the server's socket holds only
// so many datagrams at once; a burst of all 256 tiles loses some of them and
// the commands sent right after them.
const int MAX_TILES_PER_RUN = 32;
int tileAttemptCycle = -1;
int tileAttempts = 0;

// The say budget grows by say_coach_cnt_max every this many cycles.
const float SAY_BUDGET_CYCLES = 6000;

// Picks of the type choice: the fast types for players 9 to 11, the enduring
// ones for players 2 to 8.
const int FAST_TYPE_COUNT = 3;
const int ENDURING_TYPE_COUNT = 7;
// The type asked for the goalkeeper.
const int DEFAULT_TYPE = 0;
const int GOALIE_UNUM = 1;

// The values of one player type that the choice reads.
struct TypeValues {
    float dashPowerRate;
    float effortMax;
    float playerDecay;
    float staminaIncMax;
};

const char* const TYPE_KEYS[] = {"dash_power_rate", "effort_max", "player_decay", "stamina_inc_max"};

bool hasTypeValues(const ConfigGroup& group)
{
    for (const char* key : TYPE_KEYS)
        if (!group.has(key))
            return false;
    return true;
}

TypeValues readTypeValues(const ConfigGroup& group)
{
    TypeValues values = {0, 0, 0, 0};
    Object::readParameter(group, "dash_power_rate", values.dashPowerRate);
    Object::readParameter(group, "effort_max", values.effortMax);
    Object::readParameter(group, "player_decay", values.playerDecay);
    Object::readParameter(group, "stamina_inc_max", values.staminaIncMax);
    return values;
}


// How many players the server lets a team ask one player type for: pt_max
// of player_param; the default type 0 without a limit when
// allow_mult_default_type is set. -1: no limit known (player_param has not
// said).
int typeLimit(const ConfigGroup& playerParam, int type)
{
    int ptMax = 0;
    if (!Object::readPresentParameter(playerParam, "pt_max", ptMax))
        return -1;
    int allowMult = 0;
    if (type == DEFAULT_TYPE && Object::readPresentParameter(playerParam, "allow_mult_default_type", allowMult)
        && allowMult != 0)
        return -1;
    return std::max(ptMax, 0);
}

// Takes `count` candidates with the largest value out of `candidates` (or
// as many as there are), ties to the lower id; returns them in ascending id.
template <typename Value>
std::vector<int> takeBest(std::vector<int>& candidates, int count, Value value)
{
    std::vector<int> taken;
    for (int n = 0; n < count && !candidates.empty(); ++n) {
        std::size_t best = 0;
        float bestValue = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const float v = value(candidates[i]);
            if (i == 0 || v > bestValue) {
                best = i;
                bestValue = v;
            }
        }
        taken.push_back(candidates[best]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

}

AdvancedCoach::AdvancedCoach(int argc, char** argv)
    : SyncedCoach(argc, argv),
      typeDetector(worldModel.get()),
      freeformCount(0),
      typesSent(false),
      substituteIndex(SUBSTITUTE_GOALIE_STEP),
      substituteTypes()
{
    teamGraphic.loadXpm(TeamGraphic::getTeamLogo());
}

void AdvancedCoach::resetProcessState()
{
    tileAttemptCycle = -1;
    tileAttempts = 0;
    resetMarkPlan();
    PlayerTypeDetector::resetProcessState();
}

AdvancedCoach::~AdvancedCoach() = default;

void AdvancedCoach::changePlayerType(const SExpression& msg)
{
    SyncedCoach::changePlayerType(msg);
}

std::string AdvancedCoach::playerTypeText(int type)
{
    if (type >= 0 && type <= 9)
        return std::string(1, static_cast<char>('0' + type));
    if (type >= 10 && type <= 17)
        return std::string(1, static_cast<char>('A' + type - 10));
    return std::to_string(type);
}

bool AdvancedCoach::arePlayerTypesKnown() const
{
    const int count = worldModel->getPlayerTypeCount();
    if (count < 1 || !worldModel->getServerParam().has("maxpower"))
        return false;
    for (int type = 0; type < count; ++type)
        if (!hasTypeValues(worldModel->getPlayerTypeParam(type)))
            return false;
    return true;
}

bool AdvancedCoach::isGoalieTypeAllowed() const
{
    return typeLimit(worldModel->getPlayerParam(), DEFAULT_TYPE) != 0;
}

void AdvancedCoach::chooseSubstituteTypes()
{
    float maxPower = 0;
    Object::readParameter(worldModel->getServerParam(), "maxpower", maxPower);
    // Each type is chosen for one player at most, so a type is a candidate
    // when the server lets us ask it for one more player: the default type
    // is asked for the goalkeeper already.
    const ConfigGroup& playerParam = worldModel->getPlayerParam();
    std::vector<TypeValues> values;
    std::vector<int> candidates;
    for (int type = 0; type < worldModel->getPlayerTypeCount(); ++type) {
        values.push_back(readTypeValues(worldModel->getPlayerTypeParam(type)));
        const int limit = typeLimit(playerParam, type);
        const int asked = type == DEFAULT_TYPE && isGoalieTypeAllowed() ? 1 : 0;
        if (limit < 0 || asked < limit)
            candidates.push_back(type);
    }

    const std::vector<int> fast = takeBest(candidates, FAST_TYPE_COUNT, [&](int type) {
        const TypeValues& v = values[static_cast<std::size_t>(type)];
        return maxPower * v.dashPowerRate * v.effortMax / (1 - v.playerDecay);
    });
    const std::vector<int> enduring = takeBest(candidates, ENDURING_TYPE_COUNT, [&](int type) {
        const TypeValues& v = values[static_cast<std::size_t>(type)];
        return v.dashPowerRate * 500 + v.staminaIncMax / 500 - v.playerDecay;
    });

    std::fill(std::begin(substituteTypes), std::end(substituteTypes), NO_TYPE);
    // The slowest of the fast types to player 11, the fastest to player 9.
    for (std::size_t i = 0; i < fast.size(); ++i)
        substituteTypes[SUBSTITUTE_COUNT - 1 - static_cast<int>(i)] = fast[i];
    logger["MainLog"] << "Player 11 Type = " << substituteTypes[9] << std::endl;
    logger["MainLog"] << "Player 10 Type = " << substituteTypes[8] << std::endl;
    logger["MainLog"] << "Player 9 Type = " << substituteTypes[7] << std::endl;
    for (std::size_t i = 0; i < enduring.size(); ++i)
        substituteTypes[i] = enduring[i];
}

bool AdvancedCoach::isInFreeformWindow() const
{
    if (worldModel->getPlayMode() != PM_PLAY_ON)
        return true;
    int waitPeriod = 0;
    int sendPeriod = 0;
    const ConfigGroup& serverParam = worldModel->getServerParam();
    if (!Object::readPresentParameter(serverParam, "freeform_wait_period", waitPeriod) ||
        !Object::readPresentParameter(serverParam, "freeform_send_period", sendPeriod) || sendPeriod <= 0)
        return false;
    // Cycles of play on, taken as unsigned as the server counts them.
    const long long playOn = static_cast<unsigned int>(worldModel->getPlayOnCycles());
    return playOn > waitPeriod && playOn % sendPeriod <= waitPeriod;
}

bool AdvancedCoach::isOverBudget() const
{
    int sayMax = 0;
    if (!Object::readPresentParameter(worldModel->getServerParam(), "say_coach_cnt_max", sayMax))
        return true;
    return freeformCount > sayMax * (static_cast<float>(worldModel->getCurCycle()) / SAY_BUDGET_CYCLES);
}

void AdvancedCoach::askType(int unum, int type)
{
    // The server answers a type for a player who is not connected with
    // "(warning no_such_player)": ask only for those on the field.
    if (!worldModel->isShown(TID_TEAMMATE, unum))
        logger["MainLog"] << "No type to ask for player " << unum << ": not on the field" << std::endl;
    else if (type == NO_TYPE)
        logger["MainLog"] << "No type to ask for player " << unum << std::endl;
    else {
        message += ChangePlayerCommand(unum, type).toString();
        logger["MainLog"] << "Change: " << message << std::endl;
    }
}

void AdvancedCoach::substitute()
{
    if (substituteIndex == SUBSTITUTE_GOALIE_STEP) {
        askType(GOALIE_UNUM, isGoalieTypeAllowed() ? DEFAULT_TYPE : NO_TYPE);
        substituteIndex = 0;
    }
    chooseSubstituteTypes();
    askType(substituteIndex + 2, substituteTypes[substituteIndex]);
    ++substituteIndex;
}

bool AdvancedCoach::process()
{
    if (worldModel->getCurCycle() == 0 && useTeamGraphic &&
        static_cast<int>(acknowledgedTiles.size()) != teamGraphic.getTileCount())
        sendTeamGraphic();

    bool allTracked = true;
    for (int i = 0; i < CoachWorldModel::TEAM_SIZE; ++i)
        allTracked = allTracked && worldModel->fullPlayer(TID_TEAMMATE, i)->isTracked();

    logger["MainLog"] << "i'm coach! ballPos : " << worldModel->getBall()->getPos() << std::endl;
    sayNonPlayOnMark();

    logger["MainLog"] << "AdvancedCoach::process" << std::endl;
    message.clear();
    std::string freeform;

    bool canSay = isInFreeformWindow();
    const bool overBudget = isOverBudget();
    if (overBudget)
        canSay = false;

    if (!overBudget && canSay && allTracked && substituteIndex < SUBSTITUTES_DONE && arePlayerTypesKnown())
        substitute();

    logger["MainLog"] << "remainSubstitutes : " << remainSubstitutes << std::endl;
    if (canSay && worldModel->getPlayMode() != PM_PLAY_ON && worldModel->getCurCycle() > 10 &&
        remainSubstitutes != 0)
        logger["MainLog"] << "i can substitute a player!" << std::endl;

    if (worldModel->getPlayMode() == PM_PLAY_ON) {
        logger["MainLog"] << "Analyzing!!!" << std::endl;
        typeDetector.analyze();
    }

    if (canSay && allTracked && typeDetector.isAllTypesKnown() && !typesSent) {
        freeform = "T";
        for (int i = 0; i < CoachWorldModel::TEAM_SIZE; ++i)
            freeform += playerTypeText(worldModel->fullPlayer(TID_OPPONENT, i)->getPlayerType());
        typesSent = true;
        logger["MainLog"] << "Queue = " << freeform << std::endl;
    }
    if (canSay && !freeform.empty()) {
        ++freeformCount;
        command.reset(new FreeFormCommand(freeform));
    } else {
        command.reset(new EmptyCommand);
    }
    return true;
}

void AdvancedCoach::sendTeamGraphic()
{
    const TeamGraphic::TileMap& tiles = teamGraphic.getTiles();
    int sent = 0;
    for (TeamGraphic::TileMap::const_reverse_iterator tile = tiles.rbegin();
         tile != tiles.rend() && sent < MAX_TILES_PER_RUN; ++tile) {
        if (acknowledgedTiles.count(tile->first) != 0)
            continue;
        if (!sendTeamGraphicTile(tile->first.first, tile->first.second, teamGraphic))
            break;
        ++sent;
    }
}

bool AdvancedCoach::sendTeamGraphicTile(int x, int y, const TeamGraphic& graphic)
{
    const int cycle = worldModel->getCurCycle();
    if (cycle != tileAttemptCycle)
        tileAttempts = 0;
    tileAttemptCycle = cycle;
    if (++tileAttempts > MAX_TILE_ATTEMPTS)
        return false;
    const TeamGraphic::XpmTile* tile = graphic.getTile(x, y);
    if (tile == nullptr) {
        std::cerr << " ORVANTI" << " coach: " << " ***WARNING*** The xpm tile (" << x << "," << y
                  << ") does not found in the team graphic." << std::endl;
        return false;
    }
    std::ostringstream text;
    text << "(team_graphic (" << x << " " << y << " ";
    tile->print(text);
    text << "))";
    sendText(text.str());
    return true;
}
