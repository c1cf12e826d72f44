// The see processing of the world model: whether a "see" is applied, the
// parse of its entries into the flag, goal, line, ball and player objects (with
// the backup that undoes a parse that fails half way), the completion of the
// model after the parse (self-localisation, motion estimates), the merging of
// estimates that describe one player and the corrections of the objects that
// no see of the cycle named.

#include "worldmodel/WorldModelBase.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldGoal.h"
#include "worldmodel/FieldLine.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <vector>

namespace {

// Players seen tackling stay bound for this many cycles after they were last
// seen not tackling.
constexpr int TACKLE_CYCLES = 10;
// Unseen objects are moved this far beyond the visible distance, and this
// many degrees beyond the edge of the view cone.
constexpr float OUT_OF_SENSE_MARGIN = 0.2f;
constexpr float OUT_OF_VIEW_MARGIN = 5;
// Unseen fully known players farther than this are not rotated out of the
// view cone (they may have been in view without being recognised), nor
// half-known ones farther than the second.
constexpr float FULL_RECOGNITION_DISTANCE = 18;
constexpr float HALF_RECOGNITION_DISTANCE = 38;
// The opponent goalie's position deviation may reach this much further into
// the visible distance.
constexpr float GOALIE_DEVIATION_ALLOWANCE = 1.5f;
// Close unknown players: nearer to the body than the first distance, merged
// into an unseen fully known player not farther than the second.
constexpr float CLOSE_UNKNOWN_DISTANCE = 3;
constexpr float CLOSE_FULL_DISTANCE = 3.5f;
constexpr float CLOSE_MERGE_MARGIN = 0.5f;

// Two estimates may describe one player: their distance is within the sum of
// their position deviations plus 1.
bool areNear(const Player& a, const Player& b)
{
    return a.getDistance(b) <= a.getPosDeviation() + b.getPosDeviation() + 1;
}

// The player among those offered, when exactly one was.
class OnlyMatch {
public:
    void offer(Player& player)
    {
        last = &player;
        ++count;
    }
    Player* only() const { return count == 1 ? last : nullptr; }

private:
    Player* last = nullptr;
    int count = 0;
};

// Each player of a row of slots (owning or plain pointers), in order.
template <typename Slot, std::size_t N, typename Visit>
void eachOf(Slot (&slots)[N], Visit visit)
{
    for (Slot& slot : slots)
        visit(*slot);
}

// Each player of the two teams' rows, slot by slot, teammate before opponent.
template <typename Slot, std::size_t N, typename Visit>
void slotBySlot(Slot (&slots)[2][N], Visit visit)
{
    for (std::size_t i = 0; i < N; ++i)
        for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team)
            visit(*slots[team][i]);
}

// Whether a player of the row other than except passes the test.
template <typename Slot, std::size_t N, typename Test>
bool anyOther(Slot (&slots)[N], const Player& except, Test test)
{
    for (Slot& slot : slots)
        if (&*slot != &except && test(*slot))
            return true;
    return false;
}

// Parses a marker entry into the next of the slots and counts it; an entry
// beyond the last slot is dropped.
template <typename Marker, std::size_t N>
void storeMarker(std::unique_ptr<Marker> (&slots)[N], unsigned int& filled, int id, const SExpression& entry,
                 int cycleCount)
{
    if (filled >= N)
        return;
    slots[filled]->parse(id, entry, static_cast<unsigned int>(cycleCount));
    ++filled;
}

// The three relative vectors keep their directions and take the length.
void setRelativeLength(Object& object, float length)
{
    object.getRelPos().setByPolar(length, object.getRelPos().getDirection());
    object.getBodyRelPos().setByPolar(length, object.getBodyRelPos().getDirection());
    object.getHeadRelPos().setByPolar(length, object.getHeadRelPos().getDirection());
}

}

// Everything the parse of a see may change, as values; made once with the
// model and overwritten before every applied see.
struct WorldModelBase::SeeBackup {
    std::vector<FieldFlag> flags;
    std::vector<FieldGoal> goals;
    std::vector<FieldLine> lines;
    std::vector<Player> fullPlayers;
    std::vector<Player> halfPlayers;
    std::vector<Player> unknownPlayers;
    Ball ball;
    Body body;
    unsigned int seenFlagCount = 0;
    unsigned int seenGoalCount = 0;
    unsigned int seenLineCount = 0;
    int seeTime = 0;
    int seeCycleCount = 0;
    int lastGoalieSeeCounter = 0;
    std::string oppTeamName;
};

void WorldModelBase::SeeBackupDeleter::operator()(SeeBackup* backup) const
{
    delete backup;
}

void WorldModelBase::saveSeeBackup()
{
    if (!seeBackup) {
        seeBackup.reset(new SeeBackup());
        seeBackup->flags.resize(FieldData::FLAG_COUNT);
        seeBackup->goals.resize(FieldData::GOAL_COUNT);
        seeBackup->lines.resize(FieldData::LINE_COUNT);
        seeBackup->fullPlayers.assign(2 * TEAM_SIZE, Player(Player::IDENT_FULL));
        seeBackup->halfPlayers.assign(2 * HALF_PLAYER_COUNT, Player(Player::IDENT_TEAM));
        seeBackup->unknownPlayers.assign(UNKNOWN_PLAYER_COUNT, Player(Player::IDENT_NONE));
        seeBackup->oppTeamName.reserve(64);
    }
    SeeBackup& saved = *seeBackup;
    for (int i = 0; i < FieldData::FLAG_COUNT; ++i)
        saved.flags[i] = *flags[i];
    for (int i = 0; i < FieldData::GOAL_COUNT; ++i)
        saved.goals[i] = *goals[i];
    for (int i = 0; i < FieldData::LINE_COUNT; ++i)
        saved.lines[i] = *lines[i];
    // The body is saved on its own; its teammate slot is skipped.
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
        for (int i = 0; i < TEAM_SIZE; ++i)
            if (fullPlayers[team][i] != body.get())
                saved.fullPlayers[team * TEAM_SIZE + i] = *fullPlayers[team][i];
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            saved.halfPlayers[team * HALF_PLAYER_COUNT + i] = *halfPlayers[team][i];
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        saved.unknownPlayers[i] = *unknownPlayers[i];
    saved.ball = *ball;
    saved.body = *body;
    saved.seenFlagCount = seenFlagCount;
    saved.seenGoalCount = seenGoalCount;
    saved.seenLineCount = seenLineCount;
    saved.seeTime = seeTime;
    saved.seeCycleCount = seeCycleCount;
    saved.lastGoalieSeeCounter = lastGoalieSeeCounter;
    saved.oppTeamName = oppTeamName;
}

void WorldModelBase::restoreSeeBackup()
{
    const SeeBackup& saved = *seeBackup;
    for (int i = 0; i < FieldData::FLAG_COUNT; ++i)
        *flags[i] = saved.flags[i];
    for (int i = 0; i < FieldData::GOAL_COUNT; ++i)
        *goals[i] = saved.goals[i];
    for (int i = 0; i < FieldData::LINE_COUNT; ++i)
        *lines[i] = saved.lines[i];
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
        for (int i = 0; i < TEAM_SIZE; ++i)
            if (fullPlayers[team][i] != body.get())
                *fullPlayers[team][i] = saved.fullPlayers[team * TEAM_SIZE + i];
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            *halfPlayers[team][i] = saved.halfPlayers[team * HALF_PLAYER_COUNT + i];
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        *unknownPlayers[i] = saved.unknownPlayers[i];
    *ball = saved.ball;
    *body = saved.body;
    seenFlagCount = saved.seenFlagCount;
    seenGoalCount = saved.seenGoalCount;
    seenLineCount = saved.seenLineCount;
    seeTime = saved.seeTime;
    seeCycleCount = saved.seeCycleCount;
    lastGoalieSeeCounter = saved.lastGoalieSeeCounter;
    oppTeamName = saved.oppTeamName;
}

// ------------------------------------------------------- applying a see

void WorldModelBase::updateBySee(const SExpression& see)
{
    // A see whose time is no cycle is refused in either view quality.
    see.atomAt(1).asCycle();
    if (body->getViewQuality() == VQ_HIGH) {
        saveSeeBackup();
        try {
            resetSeeState();
            parseSee(see);
        } catch (const MessageError&) {
            restoreSeeBackup();
            throw;
        }
        updateAfterSee();
        logState();
    } else {
        logger["MainLog"] << "LOW QUALITY: see will not be applied." << std::endl;
    }
    refreshVisibleSectors();
}

void WorldModelBase::resetSeeState()
{
    seenFlagCount = 0;
    seenGoalCount = 0;
    seenLineCount = 0;
    ball->setSeen(false);
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
        for (int i = 0; i < TEAM_SIZE; ++i)
            fullPlayers[team][i]->setSeen(false);
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            halfPlayers[team][i]->setSeen(false);
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i) {
        unknownPlayers[i]->setSeen(false);
        unknownPlayers[i]->reset();
    }
    slotBySlot(halfPlayers, [this](Player& player) {
        if (player.isTracked() && player.shouldBeSeen(body->getPos(), body->getViewAngle(), body->getVisibleDistance()))
            player.reset();
    });
}

// --------------------------------------------------------------- parsing

void WorldModelBase::parseSee(const SExpression& see)
{
    if (see.atomAt(0).asString() != "see")
        throw MessageError("not a see message: " + see.atomAt(0).asString());
    seeTime = see.atomAt(1).asCycle();
    seeCycleCount = cycleCount;
    for (int i = 2; i < see.size(); ++i) {
        const SExpression& entry = see.listAt(static_cast<unsigned int>(i));
        const SExpression& name = entry.listAt(0);
        const std::string& kind = name.atomAt(0).asString();
        switch (kind.empty() ? '\0' : kind[0]) {
        case 'f':
            parseFlag(entry);
            break;
        case 'g':
            parseGoal(entry);
            break;
        case 'l':
            parseLine(entry);
            break;
        case 'b':
        case 'B':
            parseBall(entry);
            break;
        case 'p':
        case 'P':
            parsePlayer(entry);
            break;
        case 'F':
        case 'G':
        case 'L':
            break;
        default:
            throw MessageError("see: unknown object " + name.toString());
        }
    }
}

void WorldModelBase::parseFlag(const SExpression& entry)
{
    storeMarker(flags, seenFlagCount, fieldData.getFlagId(entry.listAt(0)), entry, cycleCount);
}

void WorldModelBase::parseGoal(const SExpression& entry)
{
    storeMarker(goals, seenGoalCount, fieldData.getGoalId(entry.listAt(0)), entry, cycleCount);
}

void WorldModelBase::parseLine(const SExpression& entry)
{
    storeMarker(lines, seenLineCount, fieldData.getLineId(entry.listAt(0)), entry, cycleCount);
}

void WorldModelBase::parseBall(const SExpression& entry)
{
    ball->parse(entry, static_cast<unsigned int>(cycleCount));
}

template <int N>
Player* WorldModelBase::firstFreeSlot(const std::unique_ptr<Player> (&slots)[N])
{
    for (const std::unique_ptr<Player>& slot : slots)
        if (!slot->isValid() && !slot->isSeen())
            return slot.get();
    return nullptr;
}

void WorldModelBase::parsePlayer(const SExpression& entry)
{
    const SExpression& name = entry.listAt(0);
    // The name is read whole before anything is stored.
    TeamId team = TID_UNKNOWN;
    const std::string* teamText = nullptr;
    if (name.size() >= 2) {
        teamText = &name.atomAt(1).asString();
        const std::string ourTeam = "\"" + config["Agent"]["Public"]["TeamName"].asString() + "\"";
        team = *teamText == ourTeam ? TID_TEAMMATE : TID_OPPONENT;
    }
    unsigned int number = 0;
    if (name.size() >= 3) {
        // A number the server cannot send (0, negative, above 11) reads as no
        // number: it never becomes an index.
        const int seenNumber = name.atomAt(2).asInt();
        if (seenNumber >= 1 && seenNumber <= TEAM_SIZE)
            number = static_cast<unsigned int>(seenNumber);
    }
    bool goalie = false;
    if (name.size() > 3) {
        if (name.atomAt(3).asString() != "goalie")
            throw MessageError("see: player name " + name.toString());
        goalie = true;
    }

    if (team == TID_OPPONENT && oppTeamName.empty())
        oppTeamName = *teamText;
    if (goalie && team == TID_OPPONENT)
        lastGoalieSeeCounter = 0;

    Player* player = nullptr;
    if (team == TID_UNKNOWN)
        player = firstFreeSlot(unknownPlayers);
    else if (number > 0)
        player = fullPlayers[team][number - 1];
    else
        player = firstFreeSlot(halfPlayers[team]);
    if (player == nullptr)
        return;
    player->parse(team, number, goalie, entry, static_cast<unsigned int>(cycleCount));

    if (team == TID_UNKNOWN || number == 0)
        return;
    if (player->isTackling()) {
        int remain = player->getLastNoTackleCycle() + TACKLE_CYCLES - curCycle;
        if (remain <= 0)
            remain = 1;
        player->setTackleRemainCycle(remain + 1);
        logger["MainLog"] << "player " << number << " isTackling, tackleRemainCycle : " << remain << std::endl;
    } else {
        player->setLastNoTackleCycle(curCycle);
    }
}

// ------------------------------------------------- completing the model

void WorldModelBase::updateAfterSee()
{
    for (unsigned int i = 0; i < seenFlagCount; ++i)
        flags[i]->updateBySee(fieldData);
    for (unsigned int i = 0; i < seenGoalCount; ++i)
        goals[i]->updateBySee(fieldData);
    for (unsigned int i = 0; i < seenLineCount; ++i)
        lines[i]->updateBySee(fieldData);

    LogStream& log = logger["MainLog"];
    log << "body coll = " << (body->isCollided() ? 1 : 0) << std::endl;
    body->localize(flagView, goalView, lineView, seenFlagCount, seenGoalCount, seenLineCount);
    log << "body coll = " << (body->isCollided() ? 1 : 0) << std::endl;

    if (ball->isSeen())
        ball->updateBySee(*body, playMode != PM_FREE_KICK, static_cast<unsigned int>(curCycle));
    else if (ball->isValid())
        ball->updateRelPos(*body);

    for (int i = 0; i < TEAM_SIZE; ++i) {
        Player& teammate = *fullPlayers[TID_TEAMMATE][i];
        if (teammate.isSeen())
            teammate.updateBySee(*body, playMode);
        else if (static_cast<unsigned int>(i + 1) != body->getUniNum() && teammate.isTracked())
            teammate.setPosByRelPos(*body);
    }
    for (int i = 0; i < TEAM_SIZE; ++i) {
        Player& opponent = *fullPlayers[TID_OPPONENT][i];
        if (opponent.isSeen())
            opponent.updateBySee(*body, playMode);
        else if (opponent.isTracked())
            opponent.setPosByRelPos(*body);
    }

    const char* const teamWords[2] = {"teammate ", "opponent "};
    for (int team : {TID_OPPONENT, TID_TEAMMATE})
        for (int i = 0; i < TEAM_SIZE; ++i) {
            Player& player = *fullPlayers[team][i];
            player.setTackleRemainCycle(std::max(player.getTackleRemainCycle() - 1, 0));
            log << teamWords[team] << i + 1 << " tackleRemainCycle : " << player.getTackleRemainCycle() << std::endl;
        }

    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team)
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i) {
            Player& player = *halfPlayers[team][i];
            if (player.isSeen())
                player.updateBySee(*body, playMode);
            else if (player.isValid())
                player.setPosByRelPos(*body);
        }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i) {
        Player& player = *unknownPlayers[i];
        if (player.isSeen())
            player.updateBySee(*body, playMode);
        else if (player.isValid())
            player.setPosByRelPos(*body);
    }

    completeUpdates();

    ++lastGoalieSeeCounter;
    log << "lastGoalieSeeCounter = " << lastGoalieSeeCounter << " cycle " << curCycle << std::endl;
}

bool WorldModelBase::isStamped(const Object& object) const
{
    return object.getSeenTime() == static_cast<unsigned int>(cycleCount);
}

// ------------------------------------------------------------- merging

void WorldModelBase::completeUpdates()
{
    mergeStaleHalfPlayers();
    mergeUnknownIntoHalfPlayers();
    mergeUnknownIntoFullPlayers();
    mergeHalfIntoFullPlayers();
    mergeCloseUnknownPlayers();

    slotBySlot(fullPlayers, [this](Player& player) {
        if (player.isTracked() && &player != body.get())
            correctUnseenPlayer(&player, FULL_RECOGNITION_DISTANCE);
    });
    slotBySlot(halfPlayers, [this](Player& player) {
        if (player.isValid())
            correctUnseenPlayer(&player, HALF_RECOGNITION_DISTANCE);
    });
    if (ball->isValid() && !isStamped(*ball)) {
        putOutOfSenseArea(ball.get());
        limitUnseenDeviation(ball.get());
    }
}

// A half-known estimate that no see of this cycle named is dropped when
// exactly one new half-known sighting of its team lies near it and no other
// unseen half-known estimate of the team lies near that sighting.
void WorldModelBase::mergeStaleHalfPlayers()
{
    for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
        for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
            Player& stale = *halfPlayers[team][i];
            if (!stale.isValid() || isStamped(stale))
                continue;
            OnlyMatch sighting;
            eachOf(halfPlayers[team], [&](Player& other) {
                if (other.isValid() && isStamped(other) && areNear(other, stale))
                    sighting.offer(other);
            });
            if (sighting.only() == nullptr)
                continue;
            const bool rival = anyOther(halfPlayers[team], stale, [&](const Player& other) {
                return other.isValid() && !isStamped(other) && areNear(other, *sighting.only());
            });
            if (!rival)
                stale.reset();
        }
}

// An unknown sighting near exactly one unseen half-known estimate (of either
// team), with no other unknown sighting near that estimate, updates it.
void WorldModelBase::mergeUnknownIntoHalfPlayers()
{
    eachOf(unknownPlayers, [this](Player& unknown) {
        if (!unknown.isValid())
            return;
        OnlyMatch half;
        slotBySlot(halfPlayers, [&](Player& candidate) {
            if (candidate.isValid() && !isStamped(candidate) && areNear(candidate, unknown))
                half.offer(candidate);
        });
        mergeWithoutRival(half.only(), unknown, unknownPlayers);
    });
}

// An unknown sighting near exactly one tracked, unseen fully known estimate,
// with no other unknown sighting near that estimate, updates it.
void WorldModelBase::mergeUnknownIntoFullPlayers()
{
    eachOf(unknownPlayers, [this](Player& unknown) {
        if (!unknown.isValid())
            return;
        OnlyMatch full;
        slotBySlot(fullPlayers, [&](Player& candidate) {
            if (isUnseenTrackedPlayer(candidate) && areNear(candidate, unknown))
                full.offer(candidate);
        });
        mergeWithoutRival(full.only(), unknown, unknownPlayers);
    });
}

// A half-known estimate seen or heard this cycle, near exactly one tracked,
// unseen fully known player of its team, with no other half-known estimate of
// the team near that player, updates it.
void WorldModelBase::mergeHalfIntoFullPlayers()
{
    for (int k = 0; k < HALF_PLAYER_COUNT; ++k)
        for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
            Player& half = *halfPlayers[team][k];
            if (!half.isValid() || half.getSimCounter() != 0)
                continue;
            OnlyMatch full;
            eachOf(fullPlayers[team], [&](Player& candidate) {
                if (isUnseenTrackedPlayer(candidate) && areNear(candidate, half))
                    full.offer(candidate);
            });
            mergeWithoutRival(full.only(), half, halfPlayers[team]);
        }
}

template <typename Slots>
void WorldModelBase::mergeWithoutRival(Player* target, Player& sighting, Slots& sightings)
{
    if (target == nullptr)
        return;
    const bool rival = anyOther(sightings, sighting,
                                [&](const Player& other) { return other.isValid() && areNear(other, *target); });
    if (!rival) {
        target->copyFrom(sighting, *body);
        sighting.reset();
    }
}

bool WorldModelBase::isUnseenTrackedPlayer(const Player& player) const
{
    return player.isTracked() && &player != body.get() && !isStamped(player);
}

// An unknown sighting close to the body is the nearest tracked, unseen fully
// known player close to the body within the sum of both deviations plus 0.5.
void WorldModelBase::mergeCloseUnknownPlayers()
{
    for (int u = 0; u < UNKNOWN_PLAYER_COUNT; ++u) {
        Player& unknown = *unknownPlayers[u];
        if (!unknown.isValid() || !(unknown.getRelPos().getMagnitude() < CLOSE_UNKNOWN_DISTANCE))
            continue;
        Player* nearest = nullptr;
        float nearestDistance = 0;
        slotBySlot(fullPlayers, [&](Player& full) {
            if (!isUnseenTrackedPlayer(full) || full.getRelPos().getMagnitude() > CLOSE_FULL_DISTANCE)
                return;
            const float distance = full.getDistance(unknown);
            if (distance > unknown.getPosDeviation() + full.getPosDeviation() + CLOSE_MERGE_MARGIN)
                return;
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = &full;
                nearestDistance = distance;
            }
        });
        if (nearest != nullptr) {
            nearest->copyFrom(unknown, *body);
            unknown.reset();
        }
    }
}

// ---------------------------------------------------- unseen objects

void WorldModelBase::correctUnseenPlayer(Player* player, float recognitionDistance)
{
    if (isStamped(*player))
        return;
    putOutOfSenseArea(player);
    const Vector& headRelPos = player->getHeadRelPos();
    if (body->getViewAngle() - OUT_OF_VIEW_MARGIN > std::fabs(headRelPos.getDirection()) &&
        headRelPos.getMagnitude() < recognitionDistance)
        putOutOfVisibleAngle(player);
    limitUnseenDeviation(player);
}

void WorldModelBase::logCorrection(const Object& object, const char* what) const
{
    LogStream& log = logger["MainLog"];
    if (const Player* player = dynamic_cast<const Player*>(&object))
        log << "Complete updates: player " << player->getTeamId() << " " << player->getUniNum() << " putted out of "
            << what << "." << std::endl;
    else
        log << "Complete updates: ball putted out of " << what << "." << std::endl;
}

void WorldModelBase::putOutOfSenseArea(Object* object)
{
    const float visibleDistance = body->getVisibleDistance();
    if (!(visibleDistance > object->getRelPos().getMagnitude()))
        return;
    setRelativeLength(*object, visibleDistance + OUT_OF_SENSE_MARGIN);
    object->getPos() = body->getPos() + object->getRelPos();
    logCorrection(*object, "sense area");
}

void WorldModelBase::putOutOfVisibleAngle(Object* object)
{
    const float c = object->getHeadRelPos().getDirection();
    const float h = body->getViewAngle();
    const float rotation = c > 0 ? h - c + OUT_OF_VIEW_MARGIN : -c - h - OUT_OF_VIEW_MARGIN;
    object->getRelPos().rotate(rotation);
    object->getBodyRelPos().rotate(rotation);
    object->getHeadRelPos().rotate(rotation);
    object->getPos() = body->getPos() + object->getRelPos();
    logCorrection(*object, "visible angle");
}

void WorldModelBase::limitUnseenDeviation(Object* object)
{
    const float distance = object->getRelPos().getMagnitude();
    const float visibleDistance = body->getVisibleDistance();
    float limit = distance - visibleDistance + OUT_OF_SENSE_MARGIN;
    const Player* player = dynamic_cast<const Player*>(object);
    if (player != nullptr && player->isGoalie() && player->getTeamId() == TID_OPPONENT)
        limit = distance - visibleDistance - GOALIE_DEVIATION_ALLOWANCE + OUT_OF_SENSE_MARGIN;
    if (object->getPosDeviation() > limit)
        object->setPosDeviation(limit);
}
