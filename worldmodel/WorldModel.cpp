/*
 * Loads the process-wide positioning tables on the first construction of a model, guarded by a
 * file-scope flag, and holds the player's global fast intercept table. The table is created on the
 * first updateFastIC and refilled and recalculated on every call. Assignment drops it, so it is
 * rebuilt against the assigned model. Heard-mark expiry is left to the hearing layer.
 */
#include "worldmodel/WorldModel.h"

#include "foundation/Logger.h"
#include "foundation/Point.h"
#include "worldmodel/PositioningTable.h"

namespace {

const char* const PLAY_ON_FILE = "./Configs/PlayOnPositioning.conf";
const char* const BEFORE_KICK_OFF_FILE = "./Configs/BeforeKickOffPositioning.conf";
const char* const NON_PLAY_ON_FILE = "./Configs/NonPlayOnPositioning.conf";
const char* const OFFENSE_FILE = "./Configs/OffensePositioning.conf";

// The ball position whose nearest before-kick-off place of the goalkeeper is
// logged at start-up.
const Point PEXUN_BALL(100, 100);
const int PEXUN_UNUM = 1;

// Horizon of the global table, cycles.
constexpr unsigned int GLOBAL_MAX_CYCLE = 60;

// The positioning tables and the post defaults are set up.
bool processSetUp = false;

} // namespace

WorldModel::WorldModel() : fastICBuilt(false)
{
    // Only the first model of the process, or the first after resetSetUp, loads the tables and
    // posts.
    if (!processSetUp)
        setUpProcess();
}

WorldModel::~WorldModel() = default;

WorldModel& WorldModel::operator=(const WorldModel& other)
{
    if (this == &other)
        return *this;
    WorldModelHear::operator=(other);
    // The table is reset and the flag cleared rather than copied, so the next updateFastIC
    // constructs a table bound to this model and not to the other.
    fastIC = FastIC();
    fastICBuilt = false;
    return *this;
}

void WorldModel::setUpProcess()
{
    playOnPositioning = PositioningTable::readRequired(PLAY_ON_FILE);
    beforeKickOffPositioning = PositioningTable::readRequired(BEFORE_KICK_OFF_FILE);
    nonPlayOnPositioning = PositioningTable::readRequired(NON_PLAY_ON_FILE);
    offensePositioning = PositioningTable::readRequired(OFFENSE_FILE);
    const Point p = beforeKickOffPositioning.getNearestPos(PEXUN_UNUM, PEXUN_BALL);
    logger["MainLog"] << "PEXUN: " << p << std::endl;
    // The flag is set only after all four tables have loaded.
    processSetUp = true;
    initPostNums();
}

void WorldModel::resetSetUp()
{
    processSetUp = false;
}

void WorldModel::updateFastIC()
{
    LogStream& log = logger["MainLog"];
    log << "Updating global fastIC" << std::endl;
    // Constructed once; later calls only refill and recalculate the existing table.
    if (!fastICBuilt) {
        fastIC = FastIC(this, true);
        fastICBuilt = true;
    }
    log << "FFIRST" << std::endl;
    fastIC.addAllPlayers();
    log << "FFSECOND" << std::endl;
    fastIC.setUntilSelfReaches(true);
    log << "FFTHIRD" << std::endl;
    fastIC.refreshEntries();
    log << "FF4THIRD" << std::endl;
    fastIC.setMaxCycle(GLOBAL_MAX_CYCLE);
    log << "FF5THIRD" << std::endl;
    fastIC.calculate();
    log << "FF6THIRD" << std::endl;
}

void WorldModel::updateHeardMarks()
{
    expireHeardMarks();
}
