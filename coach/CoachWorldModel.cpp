/*
 * Reads the coach's see_global and hear messages into the inherited world model, and answers a
 * nearest-opponent query over what it read. parseSeeGlobal sends each entry to parseGoal,
 * parsePlayer or parseBall by the first letter of its kind; each of these stamps its object with
 * the cycle count. A MessageError in one entry is logged, and the loop goes on to the next entry.
 * parsePlayer also fills the shown table, which isShown reads and getNearestOpponentExcept uses to
 * skip slots that no message has filled. The seen-goal count must be reset before each see_global,
 * because parseGoal uses it as the next free slot.
 */
#include "coach/CoachWorldModel.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/PlayerList.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/FieldGoal.h"
#include "worldmodel/Player.h"

namespace {

// Both team names hold this value from construction until a setter replaces it.
const char NO_TEAM_NAME[] = "NULL";

// The name list's element holding the goalkeeper mark, when present.
const int GOALIE_MARK = 3;

// Writes one main-log line for a player: the label and uniform number, then position, velocity,
// body, head and pointing directions, the tackle flag as 0 or 1, and " G" for a goalkeeper.
void logPlayerLine(const char* label, int unum, const Player& player)
{
    logger["MainLog"] << label << unum << " Pos" << player.getPos() << " Vel" << player.getVel() << " Bod"
                      << player.getBodyDir() << " Hed" << player.getHeadDir() << " Nec" << player.getPointDir()
                      << " Tac" << (player.isTackling() ? 1 : 0) << (player.isGoalie() ? " G" : "") << std::endl;
}

}

// shown() value-initialises all 22 flags to false, so isShown answers false until a see_global
// shows a player.
CoachWorldModel::CoachWorldModel() : leftTeamName(NO_TEAM_NAME), rightTeamName(NO_TEAM_NAME), shown() {}

CoachWorldModel::~CoachWorldModel() = default;

void CoachWorldModel::parseSeeGlobal(const SExpression& msg)
{
    // The head is checked before any entry is read, so a message of another kind throws and
    // changes nothing.
    if (msg.atomAt(0).asString() != "see_global")
        throw MessageError("not a see_global message: " + msg.atomAt(0).asString());
    // The time atom is only read, not kept, so that a message without a readable time fails before
    // any entry changes the model.
    msg.atomAt(1);
    for (int i = 2; i < msg.size(); ++i) {
        // The raw element is taken outside the try, so the catch can log it even when listAt fails
        // because the entry is an atom.
        const SExpElement* element = msg[static_cast<unsigned int>(i)];
        try {
            const SExpression& entry = msg.listAt(static_cast<unsigned int>(i));
            const std::string& kind = entry.listAt(0).atomAt(0).asString();
            // Only the first character decides. For example, ((g r) 52.5 0) goes to parseGoal. An
            // empty kind gives '\0' and reaches the default branch.
            switch (kind[0]) {
            case 'g':
                parseGoal(entry);
                break;
            case 'p':
                parsePlayer(entry);
                break;
            case 'b':
                parseBall(entry);
                break;
            default:
                throw MessageError("unknown object " + kind);
            }
        } catch (const MessageError& error) {
            // Only MessageError is caught. Entries already parsed keep their effect, and the loop
            // continues with the next index.
            logger["MainLog"] << "Skipping see_global entry " << element->toString() << ": " << error.what()
                              << std::endl;
        }
    }
}

void CoachWorldModel::parseGoal(const SExpression& entry)
{
    // The slot is the number of goals read so far in this message. With two goals on the field, a
    // third goal gets slot 2 and throws.
    const unsigned int slot = getSeenGoalCount();
    if (slot >= static_cast<unsigned int>(FieldData::GOAL_COUNT))
        throw MessageError("more goals than the field has");
    const int id = getFieldData().getGoalId(entry.listAt(0));
    getGoal(static_cast<int>(slot))->parseFullState(id, entry, static_cast<unsigned int>(getCycleCount()));
    // The count advances only after a successful parse, so a goal entry that fails does not use up
    // a slot.
    setSeenGoalCount(slot + 1);
}

void CoachWorldModel::parseBall(const SExpression& entry)
{
    getBall()->parseFullState(entry, static_cast<unsigned int>(getCycleCount()));
}

void CoachWorldModel::parsePlayer(const SExpression& entry)
{
    const SExpression& name = entry.listAt(0);
    // The server sends the team name in double quotes, so the configured name is wrapped in quotes
    // before the comparison. Every other team name is filed as an opponent.
    const bool ours = name.atomAt(1).asString() == "\"" + config["Agent"]["Public"]["TeamName"].asString() + "\"";
    const int unum = name.atomAt(2).asInt();
    bool goalie = false;
    // The mark is optional; only one whose first character is 'g' makes the player a goalkeeper.
    if (name.size() > GOALIE_MARK) {
        const std::string& mark = name.atomAt(GOALIE_MARK).asString();
        goalie = !mark.empty() && mark[0] == 'g';
    }
    // The range is checked before any write, so unum - 1 always indexes 0 to 10.
    if (unum < 1 || unum > TEAM_SIZE)
        throw MessageError("uniform number out of range: " + std::to_string(unum));
    const TeamId team = ours ? TID_TEAMMATE : TID_OPPONENT;
    Player* player = fullPlayer(team, unum - 1);
    player->parseFullState(team, static_cast<unsigned int>(unum), goalie, entry,
                           static_cast<unsigned int>(getCycleCount()));
    player->setSimCounter(0);
    player->setSeen(true);
    // A flag is set only here and is never cleared afterwards; row 0 holds our team.
    shown[ours ? 0 : 1][unum - 1] = true;
}

void CoachWorldModel::parseHear(const SExpression& msg)
{
    // The sender is reset first, so a sender from an earlier message does not carry over when this
    // one is ignored or throws.
    resetHeardSender();
    msg.atomAt(1).asCycle(); // the time; not kept
    const SExpElement* sender = msg[2];
    if (sender->getType() == 0) {
        // The referee is named by a bare atom; a player's message names its sender with a list
        // instead, which listAt reads below.
        if (msg.atomAt(2).asString() == "referee") {
            parseRefereeHear(msg);
            return;
        }
        logger["MainLog"] << "hear: unknown sender " << sender->toString() << ", message ignored" << std::endl;
        return;
    }
    // A player's say message: who spoke is all there is to read; the coach
    // takes nothing from it.
    const SExpression& player = msg.listAt(2);
    // The number is optional in the sender list; when present it is read but its value is not
    // used.
    if (player.size() > 2)
        player.atomAt(2).asInt();
}

// The ball comes first, then our players and then the opponents, each team in uniform-number
// order, skipping slots that are not valid.
void CoachWorldModel::logState()
{
    const Ball* ball = getBall();
    logger["MainLog"] << "Ball Pos" << ball->getPos() << " Vel" << ball->getVel() << std::endl;
    for (int i = 0; i < TEAM_SIZE; ++i)
        if (fullPlayer(TID_TEAMMATE, i)->isValid())
            logPlayerLine("OurF", i + 1, *fullPlayer(TID_TEAMMATE, i));
    for (int i = 0; i < TEAM_SIZE; ++i)
        if (fullPlayer(TID_OPPONENT, i)->isValid())
            logPlayerLine("OppF", i + 1, *fullPlayer(TID_OPPONENT, i));
}

// A team or number outside the table returns false instead of indexing. For example,
// isShown(TID_OPPONENT, 12) is false.
bool CoachWorldModel::isShown(TeamId team, int unum) const
{
    if ((team != TID_TEAMMATE && team != TID_OPPONENT) || unum < 1 || unum > TEAM_SIZE)
        return false;
    return shown[team == TID_TEAMMATE ? 0 : 1][unum - 1];
}

// A linear scan over the 11 opponents. The strict < keeps the first minimum, so a tie goes to the
// lower uniform number.
Player* CoachWorldModel::getNearestOpponentExcept(const Point& point, const std::string& except)
{
    Player* nearest = nullptr;
    float nearestDistance = 0;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        Player* opponent = fullPlayer(TID_OPPONENT, i);
        // A slot no see_global has filled is no opponent on the field,
        // although it counts as tracked.
        if (!isShown(TID_OPPONENT, i + 1) || !opponent->isTracked() ||
            isInPlayerList(static_cast<unsigned int>(i + 1), except))
            continue;
        // Euclidean distance from the opponent's current position, as read by the last see_global.
        const float distance = opponent->getPos().asPoint().getDistance(point);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = opponent;
            nearestDistance = distance;
        }
    }
    return nearest;
}
