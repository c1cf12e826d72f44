// The hearing layer, part two: the own online coach's messages (the
// opponents' player types, the coach's marking table and defensive areas).
#include "worldmodel/WorldModelHear.h"

#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <cstdint>

namespace {

// A freeform player-type text: 'T' and one character per opponent 1 to 11.
constexpr std::size_t TYPE_TEXT_LENGTH = 12;
// An info text: 9 characters per teammate and the kind.
constexpr std::size_t INFO_TEXT_LENGTH = 10;
constexpr std::size_t KIND_INDEX = 9;
// An info message older than this (in cycles) is dropped.
constexpr std::int64_t MAX_INFO_AGE = 5;
// Teammate 11 marks only opponents this close to the ball (metres).
constexpr float TARGET_BALL_DISTANCE = 25;
constexpr float NO_DISTANCE = 999;

// The text of a quoted atom without its quotes; false when it is not quoted.
bool unquote(const std::string& atom, std::string& text)
{
    if (atom.size() < 2 || atom.front() != '"' || atom.back() != '"')
        return false;
    text = atom.substr(1, atom.size() - 2);
    return true;
}

// A player type character: '0' to '9' for 0 to 9, 'A', 'B', ... for 10, 11,
// ...; -1 for any other character.
int typeOfCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

// A mark target character of the coach's table: 'K' none (0), '1' to '9',
// 'A' for 10, 'B' for 11; -1 for any other character.
int targetOfCharacter(char c)
{
    if (c == 'K')
        return 0;
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c == 'A' || c == 'B')
        return c - 'A' + 10;
    return -1;
}

void drop(const std::string& why, const std::string& message)
{
    logger["MainLog"] << "coach message dropped, " << why << ": " << message << std::endl;
}

} // namespace

void WorldModelHear::parseTeammateCoachHear(const SExpression& msg)
{
    logger["MainLog"] << "WorldModelHear::parseTeammateCoachHear" << std::endl;
    const std::string& name = msg.atomAt(0).asString();
    if (name == "freeform")
        parseCoachFreeform(msg.atomAt(1).asString());
    else if (name == "info") {
        logger["MainLog"] << "KORVELT : " << name << std::endl;
        logger["MainLog"] << "size : " << msg.size() << std::endl;
        logger["MainLog"] << "KORVELT2 : " << msg.listAt(1).toString() << std::endl;
        parseCoachInfo(msg.listAt(1));
    }
}

void WorldModelHear::parseCoachFreeform(const std::string& atom)
{
    std::string text;
    if (!unquote(atom, text) || text.empty() || text[0] != 'T')
        return;
    if (text.size() != TYPE_TEXT_LENGTH) {
        drop("a player-type text is not 12 characters long", atom);
        return;
    }
    for (std::size_t i = 1; i < TYPE_TEXT_LENGTH; ++i) {
        const int type = typeOfCharacter(text[i]);
        if (type < 0 || type >= getPlayerTypeCount()) {
            drop("player type not announced", atom);
            return;
        }
    }
    for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
        const int type = typeOfCharacter(text[unum]);
        fullPlayer(TID_OPPONENT, unum - 1)->setPlayerType(type, getPlayerTypeParam(type));
        logger["MainLog"] << "\tAOTR: Opp Num " << unum << " setted to type " << type << std::endl;
    }
}

void WorldModelHear::parseCoachInfo(const SExpression& info)
{
    const std::string form = info.toString();
    const std::string& cycleAtom = info.atomAt(0).asString();
    // The text may come in pieces, one quoted string after the other: the
    // server takes strings of at most 8 characters in an info message.
    std::string text;
    bool quoted = unquote(info.atomAt(2).asString(), text);
    for (int i = 3; quoted && i < info.size(); ++i) {
        std::string piece;
        quoted = unquote(info.atomAt(static_cast<unsigned int>(i)).asString(), piece);
        text += piece;
    }
    if (!quoted || text.size() != INFO_TEXT_LENGTH) {
        drop("the info text is not 10 characters in quotes", form);
        return;
    }
    logger["MainLog"] << "****** Coach marktable heard" << std::endl;
    int hearCycle = 0;
    if (!readWholeInt(cycleAtom, hearCycle) || hearCycle < 0) {
        drop("the cycle is no cycle", form);
        return;
    }
    logger["MainLog"] << "hearCycle : " << hearCycle << std::endl;
    // Signed, so that messages sent while the clock stands at 0 to 4 count.
    if (static_cast<std::int64_t>(getCurCycle()) - hearCycle > MAX_INFO_AGE) {
        logger["MainLog"] << "\t ** tuvanesh say male ghable enghelabe!! i deny!!" << std::endl;
        return;
    }

    const char kind = text[KIND_INDEX];
    if (kind == 'U') {
        for (std::size_t i = 0; i < KIND_INDEX; ++i)
            if (targetOfCharacter(text[i]) < 0) {
                drop("unknown mark target", form);
                return;
            }
    }
    else if (kind == 'A') {
        for (int i = 0; i < MARK_PAIR_COUNT; ++i)
            if (text[i] < '0' || text[i] >= '0' + MARK_PAIR_COUNT) {
                drop("area out of range", form);
                return;
            }
    }
    else {
        drop("unknown kind", form);
        return;
    }

    const unsigned int ownUnum = getBody()->getUniNum();
    if (!getBody()->isGoalie()) {
        if (kind == 'U') {
            parseCoachMarkTable(text);
            if (ownUnum >= 2 && ownUnum <= static_cast<unsigned int>(TEAM_SIZE))
                logger["MainLog"] << "my MarkTarget : " << coachMarkTargets[ownUnum - 2] << std::endl;
        }
        else {
            logger["MainLog"] << "parse area message" << std::endl;
            for (int i = 0; i < MARK_PAIR_COUNT; ++i)
                coachAreaNums[i] = text[i] - '0';
            if (ownUnum >= 2 && ownUnum < 2u + MARK_PAIR_COUNT)
                logger["MainLog"] << "my AreaNum : " << coachAreaNums[ownUnum - 2] << std::endl;
            // From the table as it stands: the new areas reach the posts
            // with the next reassignment.
            reassignPostNumbers();
        }
    }
    markTableCycle = getCurCycle();
    rebuildMarkPairsFromCoach();
    logger["MainLog"] << "myPostNum : " << getPostNum(static_cast<int>(ownUnum)) << std::endl;
}

void WorldModelHear::parseCoachMarkTable(const std::string& text)
{
    logger["MainLog"] << "parse markTable" << std::endl;
    for (int unum = 2; unum <= TEAM_SIZE - 1; ++unum) {
        logger["MainLog"] << "parse for player : " << unum << std::endl;
        coachMarkTargets[unum - 2] = targetOfCharacter(text[unum - 2]);
    }
    logger["MainLog"] << "parse for player : " << TEAM_SIZE << std::endl;
    if (fullPlayer(TID_TEAMMATE, TEAM_SIZE - 1)->isValid())
        coachMarkTargets[TEAM_SIZE - 2] = chooseTargetOfTeammate11(text);
}

int WorldModelHear::chooseTargetOfTeammate11(const std::string& text) const
{
    const Player& teammate = *fullPlayer(TID_TEAMMATE, TEAM_SIZE - 1);
    const Point ball = getBall()->getPos().asPoint();
    int target = 0;
    float best = NO_DISTANCE;
    for (int unum = 3; unum <= TEAM_SIZE; ++unum) {
        const Player& opponent = *fullPlayer(TID_OPPONENT, unum - 1);
        if (!opponent.isValid() || isInPlayerList(static_cast<unsigned int>(unum), text))
            continue;
        const float distance = teammate.getPos().getDistance(opponent.getPos().asPoint());
        if (distance < best && opponent.getPos().getDistance(ball) < TARGET_BALL_DISTANCE) {
            target = unum;
            best = distance;
        }
    }
    return target;
}

void WorldModelHear::rebuildMarkPairsFromCoach()
{
    for (int area = 0; area < MARK_PAIR_COUNT; ++area) {
        int defender = 0;
        for (int unum = 2; unum < 2 + MARK_PAIR_COUNT && defender == 0; ++unum)
            if (coachAreaNums[unum - 2] == area)
                defender = unum;
        // An area nobody holds repeats the previous pair; area 0 falls back
        // to its default defender.
        if (defender == 0)
            defender = area == 0 ? 2 : markPairs[area - 1].unum;
        markPairs[area] = MarkPair{defender, coachMarkTargets[defender - 2]};
    }
}
