// The world model's state and its life: construction and copy, the per-cycle
// bookkeeping (counters, side, body placement, direction sectors), the
// one-cycle prediction after "sense_body", the "ok" message and the state
// dump to the main log. The see processing is in WorldModelBaseSee.cpp, the
// parameter messages in WorldModelBaseParams.cpp.

#include "worldmodel/WorldModelBase.h"

#include "foundation/Angle.h"
#include "foundation/Assert.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/OnlineTimer.h"
#include "foundation/SExpression.h"
#include "foundation/VirtualTimer.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldGoal.h"
#include "worldmodel/FieldLine.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The sector of a direction: floor(d * 0.2) of the direction in [0, 360), the
// product in single precision; a direction that rounds up to 360 is taken as
// the last sector.
int sectorIndex(float dir)
{
    const float d = normalizeAngle360(dir);
    // Example: -2.5 normalises to 357.5, and 357.5 x 0.2 = 71.5 gives index 71; a direction of 12
    // gives 2.4, index 2.
    int index = static_cast<int>(std::floor(d * 0.2f));
    // A single-precision product at the top of the range can reach 72, which becomes the last
    // sector; the lower clamp keeps the index at 0 or above.
    if (index >= WorldModelBase::SECTOR_COUNT)
        index = WorldModelBase::SECTOR_COUNT - 1;
    if (index < 0)
        index = 0;
    return index;
}

void logPlayerItems(LogStream& log, const Player& player)
{
    // Body and head direction are packed into one Point only so that they print as a pair.
    log << " Pos" << player.getPos() << " Vel" << player.getVel() << " Ang"
        << Point(player.getBodyDir(), player.getHeadDir()) << " PoD" << player.getPosDeviation() << " Poi"
        << player.getPointDir() << " Sta" << player.getStamina();
}

}

WorldModelBase::WorldModelBase()
    : refereeCycleCount(0),
      playModeRemainCycle(0),
      playOnStartCount(0),
      playOnStartCycle(0),
      playModeBeforePlayOn(PM_BEFORE_KICK_OFF),
      virtualPlayModeBeforePlayOn(VPM_NONE),
      playMode(PM_BEFORE_KICK_OFF),
      virtualPlayMode(VPM_NONE),
      seeSynch(false),
      bodyPlaced(false),
      seeTime(0),
      seeCycleCount(0),
      curCycle(0),
      cycleCount(0),
      side(SI_LEFT),
      seenFlagCount(0),
      seenGoalCount(0),
      seenLineCount(0),
      lastGoalieSeeCounter(0)
{
    // A fresh revision differs from every other model's, so the first assignment from another
    // model always copies its parameter stores.
    parameterRevision = nextParameterRevision();
    if (config["Agent"]["Server"]["Offline"].asBool())
        timer = std::make_unique<VirtualTimer>();
    else
        timer = std::make_unique<OnlineTimer>();
    initSectorDirs();
    resetSectorAges();

    // Each view entry points at the object owned in the same index, so the views never own
    // anything.
    for (int i = 0; i < FieldData::FLAG_COUNT; ++i) {
        flags[i] = std::make_unique<FieldFlag>();
        flagView[i] = flags[i].get();
    }
    for (int i = 0; i < FieldData::GOAL_COUNT; ++i) {
        goals[i] = std::make_unique<FieldGoal>();
        goalView[i] = goals[i].get();
    }
    for (int i = 0; i < FieldData::LINE_COUNT; ++i) {
        lines[i] = std::make_unique<FieldLine>();
        lineView[i] = lines[i].get();
    }
    ball = std::make_unique<Ball>();
    body = std::make_unique<Body>();
    // The slot index i holds uniform number i + 1, which unplaceBody and bodySlot rely on.
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team)
        for (int i = 0; i < TEAM_SIZE; ++i) {
            fullPlayerObjects[team][i] = std::make_unique<Player>(Player::IDENT_FULL);
            fullPlayerObjects[team][i]->setUniNum(static_cast<unsigned int>(i + 1));
            fullPlayers[team][i] = fullPlayerObjects[team][i].get();
        }
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team)
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            halfPlayers[team][i] = std::make_unique<Player>(Player::IDENT_TEAM);
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        unknownPlayers[i] = std::make_unique<Player>(Player::IDENT_NONE);
    saveSeeBackup();
}

WorldModelBase::~WorldModelBase() = default;

void WorldModelBase::copy(const WorldModelBase& other)
{
    // The clock: kept and assigned when it is of the other's kind, so that
    // readers holding its pointer (the log streams) keep a live clock.
    if (const auto* online = dynamic_cast<const OnlineTimer*>(other.timer.get())) {
        // An existing clock of the same kind is assigned in place, so pointers to it stay valid.
        if (auto* own = dynamic_cast<OnlineTimer*>(timer.get()))
            *own = *online;
        else
            timer = std::make_unique<OnlineTimer>(*online);
    } else {
        // Any other clock is rebuilt as a virtual one from the other's cycle and elapsed
        // milliseconds, read through the Timer interface.
        auto* own = dynamic_cast<VirtualTimer*>(timer.get());
        if (own == nullptr) {
            timer = std::make_unique<VirtualTimer>();
            own = static_cast<VirtualTimer*>(timer.get());
        }
        own->reset(other.timer->getCycle());
        own->setElapsedMs(other.timer->getElapsedMs());
    }

    for (int i = 0; i < FieldData::FLAG_COUNT; ++i)
        *flags[i] = *other.flags[i];
    for (int i = 0; i < FieldData::GOAL_COUNT; ++i)
        *goals[i] = *other.goals[i];
    for (int i = 0; i < FieldData::LINE_COUNT; ++i)
        *lines[i] = *other.lines[i];

    // The body is taken out of its slot first; otherwise the teammate loop below would write the
    // other's slot player through the pointer into this body.
    if (bodyPlaced)
        unplaceBody();
    *ball = *other.ball;
    *body = *other.body;
    // Player's assignment takes the player part of the other's body when it
    // stands in the other's teammate slot.
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team) {
        for (int i = 0; i < TEAM_SIZE; ++i)
            *fullPlayers[team][i] = *other.fullPlayers[team][i];
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            *halfPlayers[team][i] = *other.halfPlayers[team][i];
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        *unknownPlayers[i] = *other.unknownPlayers[i];
    // The slot index is turned back into a uniform number; placing the body deletes the
    // placeholder that was just assigned into that slot.
    if (other.bodyPlaced)
        setBodyAsTeammate(other.bodySlot() + 1);
}

WorldModelBase& WorldModelBase::operator=(const WorldModelBase& other)
{
    if (this == &other)
        return *this;
    // The qualified call runs this class's copy even when a derived class overrides it, so the
    // layers above copy their own parts separately.
    WorldModelBase::copy(other);
    refereeCycleCount = other.refereeCycleCount;
    playModeRemainCycle = other.playModeRemainCycle;
    playOnStartCount = other.playOnStartCount;
    playOnStartCycle = other.playOnStartCycle;
    playModeBeforePlayOn = other.playModeBeforePlayOn;
    virtualPlayModeBeforePlayOn = other.virtualPlayModeBeforePlayOn;
    playMode = other.playMode;
    virtualPlayMode = other.virtualPlayMode;
    seeSynch = other.seeSynch;
    fieldData = other.fieldData;
    // Equal revisions mean equal stores, so restoring a snapshot of the same model skips copying
    // them; the derived recoverDecThr and staminaMax below are copied in every case.
    if (parameterRevision != other.parameterRevision) {
        serverParam = other.serverParam;
        playerParam = other.playerParam;
        playerTypes = other.playerTypes;
        parameterRevision = other.parameterRevision;
    }
    recoverDecThr = other.recoverDecThr;
    staminaMax = other.staminaMax;
    seeTime = other.seeTime;
    seeCycleCount = other.seeCycleCount;
    curCycle = other.curCycle;
    cycleCount = other.cycleCount;
    side = other.side;
    std::copy(std::begin(other.sectorDirs), std::end(other.sectorDirs), std::begin(sectorDirs));
    std::copy(std::begin(other.sectorAges), std::end(other.sectorAges), std::begin(sectorAges));
    seenFlagCount = other.seenFlagCount;
    seenGoalCount = other.seenGoalCount;
    seenLineCount = other.seenLineCount;
    lastGoalieSeeCounter = other.lastGoalieSeeCounter;
    oppTeamName = other.oppTeamName;
    // The see backup is scratch storage of one see; it is not part of the state.
    return *this;
}

// ----------------------------------------------------------- bookkeeping

void WorldModelBase::decPlayModeRemainCycle()
{
    // The countdown stops at 0 and never goes negative.
    if (playModeRemainCycle != 0)
        --playModeRemainCycle;
}

void WorldModelBase::setSide(Side newSide)
{
    side = newSide;
    fieldData.setSideSign(newSide == SI_LEFT ? 1 : -1);
}

int WorldModelBase::bodySlot() const
{
    // The body is found by pointer identity, not by uniform number; -1 when no slot shows it.
    for (int i = 0; i < TEAM_SIZE; ++i)
        if (fullPlayers[TID_TEAMMATE][i] == body.get())
            return i;
    return -1;
}

void WorldModelBase::unplaceBody()
{
    // The new placeholder starts empty, with only the slot's uniform number set; whatever that
    // teammate slot held while showing the body does not carry over.
    const int slot = bodySlot();
    if (slot >= 0) {
        fullPlayerObjects[TID_TEAMMATE][slot] = std::make_unique<Player>(Player::IDENT_FULL);
        fullPlayerObjects[TID_TEAMMATE][slot]->setUniNum(static_cast<unsigned int>(slot + 1));
        fullPlayers[TID_TEAMMATE][slot] = fullPlayerObjects[TID_TEAMMATE][slot].get();
    }
    bodyPlaced = false;
}

void WorldModelBase::setBodyPlaced(bool placed)
{
    if (!placed) {
        if (bodyPlaced)
            unplaceBody();
        return;
    }
    // A number outside 1..11 leaves the placement as it is.
    const int uniNum = static_cast<int>(body->getUniNum());
    if (uniNum >= 1 && uniNum <= TEAM_SIZE)
        setBodyAsTeammate(uniNum);
}

void WorldModelBase::setBodyAsTeammate(int uniNum)
{
    ASSERT(uniNum >= 1 && uniNum <= TEAM_SIZE);
    // Unplacing first gives the old slot a placeholder back, so no slot keeps pointing at the body
    // twice.
    if (bodyPlaced)
        unplaceBody();
    // The placeholder is deleted, so the slot's owner array is empty while the body stands in it.
    fullPlayerObjects[TID_TEAMMATE][uniNum - 1].reset();
    fullPlayers[TID_TEAMMATE][uniNum - 1] = body.get();
    bodyPlaced = true;
}

void WorldModelBase::simulateByAction(BallStatus kickState, const Body& bodyBefore, const Command* lastBodyCommand)
{
    // While our goalie holds the ball in a goalie-catch free kick, the ball's action step is told
    // so.
    const bool goalieHolds =
        playMode == PM_FREE_KICK && virtualPlayMode == VPM_GOALIE_CATCH_BALL && body->isGoalie();
    ball->simulateByAction(bodyBefore, lastBodyCommand, goalieHolds);
    ball->simulateByDynamics(*body, 1, kickState, static_cast<unsigned int>(cycleCount));
    for (int i = 0; i < TEAM_SIZE; ++i) {
        Player* teammate = fullPlayers[TID_TEAMMATE][i];
        // The body is skipped by uniform number; untracked fully known players are left where they
        // were.
        if (static_cast<unsigned int>(i + 1) != body->getUniNum() && teammate->isTracked())
            teammate->simulateByDynamics(*body);
    }
    for (int i = 0; i < TEAM_SIZE; ++i)
        if (fullPlayers[TID_OPPONENT][i]->isTracked())
            fullPlayers[TID_OPPONENT][i]->simulateByDynamics(*body);
    // Half-known and unknown players advance only while valid.
    for (int team = TID_TEAMMATE; team <= TID_OPPONENT; ++team)
        for (int i = 0; i < HALF_PLAYER_COUNT; ++i)
            if (halfPlayers[team][i]->isValid())
                halfPlayers[team][i]->simulateByDynamics(*body);
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i)
        if (unknownPlayers[i]->isValid())
            unknownPlayers[i]->simulateByDynamics(*body);
}

void WorldModelBase::parseOk(const SExpression& msg)
{
    // Only a two-element message is read; anything longer or shorter is logged and ignored.
    if (msg.size() != 2) {
        logger["MainLog"] << "Unkown ok header" << std::endl;
        return;
    }
    // Any word other than synch_see changes nothing.
    if (msg.atomAt(1).asString() == "synch_see") {
        logger["MainLog"] << "SeeSynch system started" << std::endl;
        seeSynch = true;
        body->setSeeSynch(true);
    }
}

// --------------------------------------------------------------- sectors

void WorldModelBase::initSectorDirs()
{
    // Sector directions run 0, 5, ..., 355.
    for (int i = 0; i < SECTOR_COUNT; ++i)
        sectorDirs[i] = SECTOR_WIDTH * static_cast<float>(i);
}

void WorldModelBase::resetSectorAges()
{
    for (int& age : sectorAges)
        age = MAX_SECTOR_AGE;
}

void WorldModelBase::incSectorAges()
{
    // Ages stop at 50, so a sector never in view stays at the ceiling.
    for (int& age : sectorAges)
        if (age < MAX_SECTOR_AGE)
            ++age;
}

void WorldModelBase::refreshVisibleSectors()
{
    // The test is strict: with a view angle of 45, reach is 42.5, so a sector 40 degrees from the
    // head direction gets age 0 and one 45 degrees away does not.
    const float reach = body->getViewAngle() - 2.5f;
    for (int i = 0; i < SECTOR_COUNT; ++i)
        if (reach > std::fabs(angleDifference(sectorDirs[i], body->getHeadDir())))
            sectorAges[i] = 0;
}

float WorldModelBase::getDirAge(float dir) const
{
    return static_cast<float>(sectorAges[sectorIndex(dir)]);
}

float WorldModelBase::getDirRangeAge(float dir, float width) const
{
    // Example with width 25 and d = 2, s0 = 10: b = 27 adds whole sectors 10 to 30 and 35 at
    // weight 2/5; u = -18 adds 5, 0 and -5 whole and -10 at weight -3/5; count ends at 10.
    const float s0 = sectorDirs[sectorIndex(dir)];
    const float d = angleDifference(s0, dir);
    // Upper side: whole sectors while 5 degrees remain, then the part.
    float b = width + d;
    float s = s0;
    float sum = 0;
    // The count starts at 2 for the two partial end sectors and grows by one per whole sector.
    int count = 2;
    while (b >= SECTOR_WIDTH) {
        sum += getDirAge(s);
        b -= SECTOR_WIDTH;
        s += SECTOR_WIDTH;
        ++count;
    }
    sum += getDirAge(s) * b / SECTOR_WIDTH;
    // Lower side: whole sectors, then the last one with the weight u / 5,
    // which lies between -1 and 0.
    float u = d - width + SECTOR_WIDTH;
    s = s0 - SECTOR_WIDTH;
    while (u <= -SECTOR_WIDTH) {
        sum += getDirAge(s);
        u += SECTOR_WIDTH;
        s -= SECTOR_WIDTH;
        ++count;
    }
    return (sum + getDirAge(s) * u / SECTOR_WIDTH) / static_cast<float>(count);
}

// ------------------------------------------------------------ state dump

void WorldModelBase::logState()
{
    LogStream& log = logger["MainLog"];
    // With the main log inactive nothing is formatted.
    if (!log.isActive())
        return;
    log << "Body" << " Pos" << body->getPos() << " Vel" << body->getVel() << " Ang"
        << Point(body->getBodyDir(), body->getHeadDir()) << " Poi" << body->getPointDir() << std::endl;
    log << "Ball" << " Pos" << ball->getPos() << " Vel" << ball->getVel() << " Ang"
        << Point(ball->getBodyRelPos().getDirection(), ball->getHeadRelPos().getDirection()) << " Len"
        << ball->getRelPos().getMagnitude() << " PoD" << ball->getPosDeviation() << std::endl;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player* teammate = fullPlayers[TID_TEAMMATE][i];
        // The body is skipped by pointer, since it may stand in a teammate slot.
        if (teammate->isValid() && teammate != body.get()) {
            log << "OurF" << i + 1;
            logPlayerItems(log, *teammate);
            log << std::endl;
        }
    }
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player* opponent = fullPlayers[TID_OPPONENT][i];
        if (opponent->isValid()) {
            log << "OppF" << i + 1;
            logPlayerItems(log, *opponent);
            // Only fully known opponents print the goalie flag; labels number the slots from 1.
            log << " Goa" << (opponent->isGoalie() ? "True" : "False") << " Sim" << opponent->getSimCounter()
                << std::endl;
        }
    }
    for (int i = 0; i < HALF_PLAYER_COUNT; ++i) {
        const Player* teammate = halfPlayers[TID_TEAMMATE][i].get();
        if (teammate->isValid()) {
            log << "OurH" << i + 1;
            logPlayerItems(log, *teammate);
            log << std::endl;
        }
    }
    for (int i = 0; i < HALF_PLAYER_COUNT; ++i) {
        const Player* opponent = halfPlayers[TID_OPPONENT][i].get();
        if (opponent->isValid()) {
            log << "OppH" << i + 1;
            logPlayerItems(log, *opponent);
            // Half-known opponents print their simulation counter, half-known teammates do not.
            log << " Sim" << opponent->getSimCounter() << std::endl;
        }
    }
    for (int i = 0; i < UNKNOWN_PLAYER_COUNT; ++i) {
        const Player* player = unknownPlayers[i].get();
        if (player->isValid()) {
            // Unknown players are labelled by slot, as they have neither team nor number.
            log << "Quar" << i + 1;
            logPlayerItems(log, *player);
            log << std::endl;
        }
    }
}
