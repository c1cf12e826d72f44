#include "worldmodel/Player.h"

#include "foundation/ConfigGroup.h"
#include "foundation/SExpression.h"

#include <cstddef>

namespace {

// Positions of the elements of a see entry, counted with the name list as 0.
constexpr unsigned int SEE_BODY_DIR = 5;
constexpr unsigned int SEE_HEAD_DIR = 6;
// A see entry carries the body and head directions from this many elements
// on (the name, distance, direction, the two changes, body and head), the
// flag not counted; a pointing direction makes the count even, and needs at
// least the name, distance and direction before it.
constexpr int SEE_WITH_BODY_DIR = 7;
constexpr int SEE_WITH_POINT_DIR = 4;

// Positions of the elements of a full-state entry.
constexpr unsigned int FULL_X = 1;
constexpr unsigned int FULL_Y = 2;
constexpr unsigned int FULL_VX = 3;
constexpr unsigned int FULL_VY = 4;
constexpr unsigned int FULL_BODY_DIR = 5;
constexpr unsigned int FULL_HEAD_DIR = 6;
constexpr unsigned int FULL_POINT_DIR_OR_FLAG = 7;
constexpr unsigned int FULL_FLAG = 8;

// An estimate is valid up to this many cycles since the player was last seen,
// heard or placed; a fully identified player is tracked a while longer.
constexpr unsigned int VALID_CYCLES = 5;
constexpr unsigned int TRACKED_CYCLES = 11;

// A float parameter of the server or a player type and the member it goes to.
struct FloatParameter {
    const char* name;
    float Player::*member;
};

// Reads each parameter of the table into its member of the player; one that
// the group lacks or holds as no number keeps its value (Object::readParameter).
template <std::size_t COUNT>
void readParameters(const ConfigGroup& group, const FloatParameter (&table)[COUNT], Player& player)
{
    for (const FloatParameter& parameter : table)
        Object::readParameter(group, parameter.name, player.*parameter.member);
}

// The trailing mark of a seen player: "t" tackling, "k" kicking.
struct PlayerFlag {
    bool tackling = false;
    bool kicking = false;

    // Reads the mark from an atom; false when the atom is no mark.
    bool read(const SExpAtomic& atom)
    {
        if (atom.asString() == "t")
            tackling = true;
        else if (atom.asString() == "k")
            kicking = true;
        else
            return false;
        return true;
    }
};

}

Player::Player(int identLevel)
    : seenCounter(0),
      goalie(false),
      tackling(false),
      kicking(false),
      stamina(0),
      bodyDir(0),
      headDir(0),
      pointDir(0),
      seenBodyDir(0),
      headAngle(0),
      seenPointDir(0),
      playerType(0),
      uniNum(0),
      teamId(TID_TEAMMATE),
      identLevel(identLevel),
      cardMark(0),
      lastNoTackleCycle(0),
      tackleRemainCycle(0),
      simCounter(NO_COUNT),
      lastRelPosTime(0),
      lastVelTime(0),
      bodyDirCounter(NO_COUNT),
      movingCountdown(0),
      staminaIncMax(0),
      inertiaMoment(0),
      dashPowerRate(0),
      kickableMargin(0),
      kickRand(0),
      extraStamina(0),
      effortMax(0),
      effortMin(0),
      staminaMax(0),
      effortDecThr(0),
      recoverDecThr(0),
      maxNeckAng(0),
      minNeckAng(0),
      maxNeckMoment(0),
      minNeckMoment(0),
      catchableAreaL(0),
      catchableAreaW(0),
      backDashRate(0),
      dashAngleStep(0),
      maxDashAngle(0),
      minDashAngle(0),
      maxDashPower(0),
      minDashPower(0),
      sideDashRate(0),
      staminaCapacity(0),
      updatedByHear(false)
{
}

void Player::reset()
{
    Object::reset();
    simCounter = NO_COUNT;
    bodyDirCounter = NO_COUNT;
}

void Player::initServerParam(const ConfigGroup& serverParam)
{
    static const FloatParameter parameters[] = {
        {"player_accel_max", &Player::accelMax},
        {"player_decay", &Player::decay},
        {"player_rand", &Player::rand},
        {"player_size", &Player::size},
        {"player_speed_max", &Player::speedMax},
        {"stamina_max", &Player::staminaMax},
        {"effort_dec_thr", &Player::effortDecThr},
        {"recover_dec_thr", &Player::recoverDecThr},
        {"maxneckang", &Player::maxNeckAng},
        {"minneckang", &Player::minNeckAng},
        {"catchable_area_l", &Player::catchableAreaL},
        {"catchable_area_w", &Player::catchableAreaW},
        {"back_dash_rate", &Player::backDashRate},
        {"dash_angle_step", &Player::dashAngleStep},
        {"max_dash_angle", &Player::maxDashAngle},
        {"min_dash_angle", &Player::minDashAngle},
        {"max_dash_power", &Player::maxDashPower},
        {"min_dash_power", &Player::minDashPower},
        {"side_dash_rate", &Player::sideDashRate},
        {"stamina_capacity", &Player::staminaCapacity},
    };
    Object::initServerParam(serverParam);
    readParameters(serverParam, parameters, *this);
    readMirroredRange(serverParam, "minneckmoment", "maxneckmoment", minNeckMoment, maxNeckMoment);
}

void Player::setPlayerType(int type, const ConfigGroup& playerTypeParam)
{
    static const FloatParameter parameters[] = {
        {"stamina_inc_max", &Player::staminaIncMax},
        {"inertia_moment", &Player::inertiaMoment},
        {"dash_power_rate", &Player::dashPowerRate},
        {"kickable_margin", &Player::kickableMargin},
        {"kick_rand", &Player::kickRand},
        {"extra_stamina", &Player::extraStamina},
        {"effort_max", &Player::effortMax},
        {"effort_min", &Player::effortMin},
        {"player_speed_max", &Player::speedMax},
        {"player_decay", &Player::decay},
        {"player_size", &Player::size},
    };
    playerType = type;
    readParameters(playerTypeParam, parameters, *this);
}

unsigned int Player::checkedUniNum(unsigned int number)
{
    return number >= 1 && number <= MAX_UNIFORM_NUMBER ? number : 0;
}

int Player::identLevelOf(TeamId team, unsigned int checkedNumber)
{
    if (team == TID_UNKNOWN)
        return IDENT_NONE;
    return checkedNumber > 0 ? IDENT_FULL : IDENT_TEAM;
}

void Player::parse(TeamId team, unsigned int number, bool isGoalie, const SExpression& entry, unsigned int time)
{
    // Everything is read before anything is stored, so that a bad entry
    // leaves the player as it was; Object::parse does the same for its part.
    const unsigned int last = static_cast<unsigned int>(entry.size() - 1);
    PlayerFlag flag;
    const bool hasFlag = flag.read(entry.atomAt(last));
    const int count = entry.size() - (hasFlag ? 1 : 0);
    float bodyDirSeen = -NO_VALUE;
    float headAngleSeen = -NO_VALUE;
    float pointDirSeen = -NO_VALUE;
    if (count >= SEE_WITH_BODY_DIR) {
        bodyDirSeen = entry.atomAt(SEE_BODY_DIR).asFloat();
        headAngleSeen = entry.atomAt(SEE_HEAD_DIR).asFloat();
    }
    if (count >= SEE_WITH_POINT_DIR && count % 2 == 0)
        pointDirSeen = entry.atomAt(static_cast<unsigned int>(count - 1)).asFloat();
    Object::parse(entry, time);

    teamId = team;
    goalie = isGoalie;
    uniNum = checkedUniNum(number);
    identLevel = identLevelOf(team, uniNum);
    if (count >= SEE_WITH_BODY_DIR)
        bodyDirCounter = 0;
    // Only a player whose team is known shows its tackle or kick.
    tackling = identLevel != IDENT_NONE && flag.tackling;
    kicking = identLevel != IDENT_NONE && flag.kicking;
    seenBodyDir = -bodyDirSeen;
    headAngle = -headAngleSeen;
    seenPointDir = -pointDirSeen;
}

void Player::parseFullState(TeamId team, unsigned int number, bool isGoalie, const SExpression& entry,
                            unsigned int time)
{
    const float x = entry.atomAt(FULL_X).asFloat();
    const float y = entry.atomAt(FULL_Y).asFloat();
    const float vx = entry.atomAt(FULL_VX).asFloat();
    const float vy = entry.atomAt(FULL_VY).asFloat();
    const float body = entry.atomAt(FULL_BODY_DIR).asFloat();
    const float head = entry.atomAt(FULL_HEAD_DIR).asFloat();
    checkFullState(x, y, vx, vy);
    PlayerFlag flag;
    // Without a pointing direction the full state stores 0.
    float point = 0;
    if (entry.size() > static_cast<int>(FULL_POINT_DIR_OR_FLAG)) {
        const SExpAtomic& atom = entry.atomAt(FULL_POINT_DIR_OR_FLAG);
        if (!flag.read(atom))
            point = -atom.asFloat();
    }
    if (entry.size() > static_cast<int>(FULL_FLAG))
        flag.read(entry.atomAt(FULL_FLAG));

    // The entry is exact: no relative sighting, no uncertainty.
    markNoRelativeSighting();
    teamId = team;
    uniNum = checkedUniNum(number);
    pos.setByCartesian(x, -y);
    vel.setByCartesian(vx, -vy);
    bodyDir = -body;
    bodyDirCounter = 0;
    tackling = flag.tackling;
    kicking = flag.kicking;
    pointDir = point;
    headDir = -head;
    posDeviation = 0;
    identLevel = identLevelOf(team, uniNum);
    goalie = isGoalie;
    seenTime = time;
}

bool Player::isValid() const
{
    return simCounter <= VALID_CYCLES;
}

bool Player::isTracked() const
{
    if (identLevel == IDENT_FULL)
        return simCounter == NO_COUNT || simCounter <= TRACKED_CYCLES;
    return isValid();
}

bool Player::operator==(const Player& other) const
{
    return teamId == other.teamId && uniNum == other.uniNum;
}

bool Player::operator!=(const Player& other) const
{
    return !(*this == other);
}

std::ostream& operator<<(std::ostream& out, const Player& player)
{
    return out << "Player Number: " << player.getUniNum() << " Team: " << player.getTeamId();
}
