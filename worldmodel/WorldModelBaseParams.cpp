// The server's parameter messages in the world model: "server_param",
// "player_param", "player_type" and "change_player_type" stored as name and
// value pairs and loaded into the ball and the player objects, the groups of
// the player types, and the safe dash power that rests on the stamina
// parameters. The rest of the model is in WorldModelBase.cpp and
// WorldModelBaseSee.cpp.

#include "worldmodel/WorldModelBase.h"

#include "foundation/Assert.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Object.h"
#include "worldmodel/Player.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace {

// Element 0 of a parameter message must be the atom naming it.
void requireHead(const SExpression& msg, const char* head)
{
    if (msg.atomAt(0).asString() != head)
        throw MessageError(std::string("not a ") + head + " message: " + msg.atomAt(0).asString());
}

// Checks that every element from first on is a list whose elements 0 and 1
// are atoms, then stores each as a name and value pair. Nothing is stored
// when one pair is malformed.
void storePairs(const SExpression& msg, int first, ConfigGroup& group)
{
    for (int i = first; i < msg.size(); ++i) {
        const SExpression& pair = msg.listAt(static_cast<unsigned int>(i));
        pair.atomAt(0);
        pair.atomAt(1);
    }
    for (int i = first; i < msg.size(); ++i) {
        const SExpression& pair = msg.listAt(static_cast<unsigned int>(i));
        group.add(pair.atomAt(0).asString(), pair.atomAt(1).asString());
    }
}

// An integer parameter text as strtol with base 0 reads it (the reading of
// ConfigValue::asInt); false when it does not begin with a number.
bool readInteger(const std::string& text, long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtol(begin, &end, 0);
    return end != begin && errno == 0;
}

// A parameter value the motion and turn models can work with lies in
// [low, high]; the server's default stands in when no earlier value is kept.
struct CheckedValue {
    const char* name;
    float low;
    float high;
    const char* byDefault;
    const char* need;
};

constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();

// A negative inertia divides a moment by 1 + inertia x speed, which reaches 0;
// a decay outside [0, 1] makes a velocity grow or turn round every cycle (0
// and 1 are played in their limit forms).
constexpr CheckedValue CHECKED_VALUES[] = {
    {"inertia_moment", 0, NO_LIMIT, "5", "0 or more"},
    {"ball_decay", 0, 1, "0.94", "0 to 1"},
    {"player_decay", 0, 1, "0.4", "0 to 1"},
};

// A moment range min..max must hold 0 (so its minimum is not above its
// maximum): a turn of 0 is always possible, and the skills clip a turn to
// the bound on its own side.
struct CheckedRange {
    const char* minName;
    const char* maxName;
    const char* minByDefault;
    const char* maxByDefault;
};

constexpr CheckedRange CHECKED_RANGES[] = {
    {"minmoment", "maxmoment", "-180", "180"},
    {"minneckmoment", "maxneckmoment", "-180", "180"},
};

// A parameter's text as a finite number, read as the objects read it
// (strtof of its beginning); false when it begins with no such number.
bool finiteNumber(const std::string& text, float& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const float number = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

// Refuses the values of one parameter message that the models cannot work
// with: built on the group before the message's pairs are stored, it puts
// back what the group held after they are (the value it had; without one,
// the fallback group's, else the server's default), with one main-log line
// per refused value or range.
class UsableValues {
public:
    explicit UsableValues(const ConfigGroup& group)
    {
        for (const CheckedValue& checked : CHECKED_VALUES)
            keep(group, checked.name);
        for (const CheckedRange& range : CHECKED_RANGES) {
            keep(group, range.minName);
            keep(group, range.maxName);
        }
    }

    // where names the group in the log lines ("Server parameter", "Player
    // type 3 parameter").
    void refuseUnusable(ConfigGroup& group, const ConfigGroup* fallback, const std::string& where) const
    {
        for (const CheckedValue& checked : CHECKED_VALUES) {
            float value = 0;
            if (!group.has(checked.name)
                || (finiteNumber(group[checked.name].asString(), value) && value >= checked.low
                    && value <= checked.high))
                continue;
            const std::string refused = group[checked.name].asString();
            const std::string kept = earlierOf(checked.name, fallback, checked.byDefault);
            group.add(checked.name, kept);
            logger["MainLog"] << where << " " << checked.name << " " << refused
                              << " not taken, the models need a value of " << checked.need << "; kept " << kept
                              << std::endl;
        }
        for (const CheckedRange& range : CHECKED_RANGES) {
            if (!group.has(range.minName) && !group.has(range.maxName))
                continue;
            float low = 0;
            float high = 0;
            const std::string refusedLow = textOf(group, range.minName, fallback, range.minByDefault);
            const std::string refusedHigh = textOf(group, range.maxName, fallback, range.maxByDefault);
            if (finiteNumber(refusedLow, low) && finiteNumber(refusedHigh, high) && low <= 0 && high >= 0)
                continue;
            const std::string keptLow = earlierOf(range.minName, fallback, range.minByDefault);
            const std::string keptHigh = earlierOf(range.maxName, fallback, range.maxByDefault);
            group.add(range.minName, keptLow);
            group.add(range.maxName, keptHigh);
            logger["MainLog"] << where << "s " << range.minName << " " << refusedLow << ", " << range.maxName << " "
                              << refusedHigh << " not taken, the range must hold 0; kept " << keptLow << ", "
                              << keptHigh << std::endl;
        }
    }

private:
    void keep(const ConfigGroup& group, const char* name)
    {
        if (group.has(name))
            earlier[name] = group[name].asString();
    }

    // The fallback group's text under the name, else the default.
    static std::string fallbackOf(const char* name, const ConfigGroup* fallback, const char* byDefault)
    {
        if (fallback != nullptr && fallback->has(name))
            return (*fallback)[name].asString();
        return byDefault;
    }

    // The text a bound of a range stands at: the group's, else the
    // fallback's, else the default.
    static std::string textOf(const ConfigGroup& group, const char* name, const ConfigGroup* fallback,
                              const char* byDefault)
    {
        return group.has(name) ? group[name].asString() : fallbackOf(name, fallback, byDefault);
    }

    std::string earlierOf(const char* name, const ConfigGroup* fallback, const char* byDefault) const
    {
        const auto found = earlier.find(name);
        return found != earlier.end() ? found->second : fallbackOf(name, fallback, byDefault);
    }

    std::map<std::string, std::string> earlier;
};

// The last parameter revision handed out. Never reset: the numbers only tell
// the contents of parameter stores apart, so none may be handed out twice in
// a process.
std::uint64_t lastParameterRevision = 0;

// A dash never draws the stamina below the recovery-decrement threshold
// (recover_dec_thr times stamina_max) by more than this margin.
constexpr float SAFE_STAMINA_MARGIN = 3;

}

std::uint64_t WorldModelBase::nextParameterRevision()
{
    return ++lastParameterRevision;
}

template <typename Action>
void WorldModelBase::forEachPlayerObject(Action action)
{
    // The body is reached through its teammate slot once it is placed.
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
        for (int i = 0; i < TEAM_SIZE; ++i)
            action(*fullPlayers[team][i]);
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            action(*halfPlayers[team][i]);
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        action(*unknownPlayers[i]);
}

void WorldModelBase::initServerParam(const SExpression& msg)
{
    requireHead(msg, "server_param");
    parameterRevision = nextParameterRevision();
    const UsableValues usable(serverParam);
    storePairs(msg, 1, serverParam);
    usable.refuseUnusable(serverParam, nullptr, "Server parameter");
    ball->initServerParam(serverParam);
    forEachPlayerObject([this](Player& player) { player.initServerParam(serverParam); });
    Object::readParameter(serverParam, "recover_dec_thr", recoverDecThr);
    Object::readParameter(serverParam, "stamina_max", staminaMax);
}

void WorldModelBase::initPlayerParam(const SExpression& msg)
{
    requireHead(msg, "player_param");
    // The number of types this message leaves: its own player_types pair
    // (the later of two), else the value stored before.
    std::string typesText;
    bool found = false;
    for (int i = 1; i < msg.size(); ++i) {
        const SExpression& pair = msg.listAt(static_cast<unsigned int>(i));
        if (pair.atomAt(0).asString() == "player_types") {
            typesText = pair.atomAt(1).asString();
            found = true;
        }
    }
    if (!found && playerParam.has("player_types")) {
        typesText = playerParam["player_types"].asString();
        found = true;
    }
    long typeCount = 0;
    if (!found || !readInteger(typesText, typeCount) || typeCount < 0 || typeCount > MAX_PLAYER_TYPES)
        throw MessageError("player_param: no usable player_types value");
    parameterRevision = nextParameterRevision();
    storePairs(msg, 1, playerParam);
    playerTypes.assign(static_cast<std::size_t>(typeCount), ConfigGroup());
}

void WorldModelBase::initPlayerType(const SExpression& msg)
{
    requireHead(msg, "player_type");
    const int id = msg["id"].atomAt(1).asInt();
    if (id < 0 || id >= getPlayerTypeCount())
        throw MessageError("player_type: no group for type " + std::to_string(id));
    ConfigGroup& group = playerTypes[static_cast<std::size_t>(id)];
    parameterRevision = nextParameterRevision();
    const UsableValues usable(group);
    storePairs(msg, 2, group);
    usable.refuseUnusable(group, &serverParam, "Player type " + std::to_string(id) + " parameter");
    // Every player is of the default type until the server says otherwise.
    if (id == 0)
        forEachPlayerObject([&group](Player& player) { player.setPlayerType(0, group); });
}

void WorldModelBase::parseChangePlayerType(const SExpression& msg)
{
    // (change_player_type Unum) announces an opponent's change without its
    // type; only our own team's changes carry the type.
    if (msg.size() != 3)
        return;
    const int playerNum = msg.atomAt(1).asInt();
    const int playerType = msg.atomAt(2).asInt();
    if (playerNum < 1 || playerNum > TEAM_SIZE)
        throw MessageError("change_player_type: uniform number " + std::to_string(playerNum) + " outside 1.."
                           + std::to_string(TEAM_SIZE));
    if (playerType < 0 || playerType >= getPlayerTypeCount())
        throw MessageError("change_player_type: type " + std::to_string(playerType) + " outside the "
                           + std::to_string(getPlayerTypeCount()) + " player types");
    fullPlayers[TID_TEAMMATE][playerNum - 1]->setPlayerType(playerType,
                                                             playerTypes[static_cast<std::size_t>(playerType)]);
}

float WorldModelBase::getSafeDashPower(float power, float stamina) const
{
    // A backward dash costs twice its power.
    const float need = power > 0 ? power : -2 * power;
    float avail = stamina - recoverDecThr * staminaMax - SAFE_STAMINA_MARGIN;
    if (avail <= 0)
        avail = 0;
    float v = avail < need ? avail : need;
    if (power < 0)
        v = -0.5f * v;
    return std::fabs(v) > std::fabs(power) ? power : v;
}

const ConfigGroup& WorldModelBase::getPlayerTypeParam(int type) const
{
    ASSERT(type >= 0 && type < getPlayerTypeCount());
    return playerTypes[static_cast<std::size_t>(type)];
}
