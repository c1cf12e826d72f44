/*
 * Each play-on cycle, rules out the player types that cannot explain an opponent's motion between
 * the stored snapshot and the coach's current model. analyze runs only when the cycle directly
 * follows the last analysed one. It reloads the announced types, then runs testTurn and
 * markCollisions first, because later tests read their turned and collided flags. Next come
 * testDecay, testKick (which sets possibleKicker for testDash), testDash and chooseTypes, and a
 * new snapshot is taken at the end. Exclusions, decay sums and found types stay in the
 * per-opponent records across cycles. The last analysed cycle and the completion flag are static
 * and shared by every detector in the process.
 */
#include "coach/PlayerTypeDetector.h"

#include "foundation/Angle.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>
#include <limits>

namespace {

// Local copy of the team size, used to size every per-player loop.
constexpr int TEAM_SIZE = WorldModelBase::TEAM_SIZE;

// A body direction that changed by more than this (degrees) counts as a turn.
constexpr float TURN_THRESHOLD = 0.5f;
// The largest turn moment, degrees.
constexpr float MAX_MOMENT = 180;
// Two bodies closer than their sizes and this much touch (metres).
constexpr float COLLISION_MARGIN = 0.02f;
// Moves shorter than this give no decay sample (metres).
constexpr float MIN_DECAY_DISTANCE = 0.01f;
// Decay samples: each of the first ones alone with a wide tolerance, from
// this count on their mean with a narrow one.
constexpr unsigned int MEAN_SAMPLES = 40;
constexpr float SAMPLE_TOLERANCE = 0.0005f;
constexpr float MEAN_TOLERANCE = 0.0001f;
// A decay this far or farther from every type's matches none.
constexpr float DECAY_MATCH_LIMIT = 1;
// After this cycle every unknown opponent is narrowed to his nearest type.
constexpr int FORCED_CHOICE_CYCLE = 500;
// Dash test: moves shorter than this and moves within this angle of the
// body direction are not tested; the dash power that the largest gain
// stands for.
constexpr float MIN_DASH_DISTANCE = 0.1f;
// In degrees.
constexpr float DASH_DIRECTION_TOLERANCE = 1;
// The full dash power; the largest speed gain a type allows is this times dash_power_rate times
// effort_max.
constexpr float DASH_POWER = 100;

}

// Static, so shared by every detector; resetProcessState sets both back to their starting values.
int PlayerTypeDetector::lastAnalysedCycle = 0;
bool PlayerTypeDetector::allTypesKnown = false;

// A type of -1 marks an unknown opponent. excluded stays empty until readTypes sizes it.
PlayerSnapshot::PlayerSnapshot()
    : pos(0, 0),
      vel(0, 0),
      bodyDir(0),
      type(-1),
      possibleKicker(false),
      turned(false),
      collided(false),
      decaySum(0),
      decaySamples(0)
{
}

// Taking the first snapshot here gives the first analysis something to compare with. With
// lastAnalysedCycle at 0, an analysis in cycle 1 already runs the tests.
PlayerTypeDetector::PlayerTypeDetector(WorldModel* worldModel) : worldModel(worldModel)
{
    takeSnapshot();
}

void PlayerTypeDetector::resetProcessState()
{
    lastAnalysedCycle = 0;
    allTypesKnown = false;
}

bool PlayerTypeDetector::isAllTypesKnown() const
{
    return allTypesKnown;
}

// Types beyond the vector count as not excluded. Before any readTypes the vector is empty, so
// every type answers false.
bool PlayerTypeDetector::isExcluded(int index, int type) const
{
    const std::vector<bool>& excluded = opponents[index].excluded;
    return type >= 0 && static_cast<std::size_t>(type) < excluded.size() && excluded[type];
}

// Opponents' types are not copied, because record.type for an opponent holds the detector's own
// result.
void PlayerTypeDetector::takeSnapshot()
{
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player& teammate = *worldModel->fullPlayer(TID_TEAMMATE, i);
        teammates[i].pos = teammate.getPos();
        teammates[i].vel = teammate.getVel();
        teammates[i].bodyDir = teammate.getBodyDir();
        teammates[i].type = teammate.getPlayerType();
        const Player& opponent = *worldModel->fullPlayer(TID_OPPONENT, i);
        opponents[i].pos = opponent.getPos();
        opponents[i].vel = opponent.getVel();
        opponents[i].bodyDir = opponent.getBodyDir();
        for (PlayerSnapshot* record : {&teammates[i], &opponents[i]})
            record->possibleKicker = record->turned = record->collided = false;
    }
    ballPos = worldModel->getBall()->getPos();
    ballVel = worldModel->getBall()->getVel();
}

// The value starts at 0, so whatever readParameter does not write stays 0.
float PlayerTypeDetector::serverParameter(const char* name) const
{
    float value = 0;
    Object::readParameter(worldModel->getServerParam(), name, value);
    return value;
}

// Types are reread at every analysis. resize keeps the existing flags and adds false for new
// types, so earlier exclusions survive.
void PlayerTypeDetector::readTypes()
{
    types.clear();
    for (int t = 0; t < worldModel->getPlayerTypeCount(); ++t) {
        const ConfigGroup& group = worldModel->getPlayerTypeParam(t);
        TypeValues v = {0, 0, 0, 0, 0, 0};
        Object::readParameter(group, "player_decay", v.playerDecay);
        Object::readParameter(group, "inertia_moment", v.inertiaMoment);
        Object::readParameter(group, "kickable_margin", v.kickableMargin);
        Object::readParameter(group, "player_size", v.playerSize);
        Object::readParameter(group, "dash_power_rate", v.dashPowerRate);
        Object::readParameter(group, "effort_max", v.effortMax);
        types.push_back(v);
    }
    for (PlayerSnapshot& record : opponents)
        record.excluded.resize(types.size(), false);
}

void PlayerTypeDetector::exclude(PlayerSnapshot& record, int type)
{
    record.excluded[static_cast<std::size_t>(type)] = true;
}

void PlayerTypeDetector::analyze()
{
    // Once all types are known, each call only logs; no snapshot is taken any more.
    if (allTypesKnown) {
        logger["MainLog"] << "Types OK!" << std::endl;
        return;
    }
    const int cycle = worldModel->getCurCycle();
    // For example, with the last analysed cycle 41, cycle 42 follows. A second call in cycle 42
    // sees 41 != 42 and only takes the snapshot.
    const bool follows = cycle - 1 == lastAnalysedCycle;
    lastAnalysedCycle = cycle;
    // The stored cycle is updated even when the tests are skipped, so the next cycle follows this
    // one.
    if (follows && worldModel->getPlayerTypeCount() > 0) {
        readTypes();
        testTurn();
        markCollisions();
        testDecay();
        testKick();
        testDash();
        chooseTypes();
    }
    takeSnapshot();
}

void PlayerTypeDetector::chooseTypes()
{
    const int typeCount = static_cast<int>(types.size());
    int known = 0;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        PlayerSnapshot& record = opponents[i];
        // known counts only opponents typed before this pass, so a type found in this pass sets
        // allTypesKnown on the next analysis.
        if (record.type != -1) {
            ++known;
            continue;
        }
        int excludedCount = 0;
        int remaining = -1;
        // remaining ends as the last type not excluded; it matters only when exactly one is left.
        for (int t = 0; t < typeCount; ++t) {
            if (record.excluded[static_cast<std::size_t>(t)])
                ++excludedCount;
            else
                remaining = t;
        }
        Player& opponent = *worldModel->fullPlayer(TID_OPPONENT, i);
        // Every type is ruled out, so the exclusions restart. record.type stays -1, so detection
        // goes on while the model uses type 0.
        if (excludedCount == typeCount) {
            // Nothing explains what he did: start again, the default type
            // meanwhile.
            record.excluded.assign(types.size(), false);
            opponent.setPlayerType(0, worldModel->getPlayerTypeParam(0));
        } else if (excludedCount == typeCount - 1) {
            // For example, with 7 types and 6 excluded, remaining 3 is set on the model and ruled
            // out for the ten other opponents.
            opponent.setPlayerType(remaining, worldModel->getPlayerTypeParam(remaining));
            record.type = remaining;
            logger["MainLog"] << "Opponent " << i + 1 << " is of type " << remaining << std::endl;
            // A type other than the default one plays once per team.
            if (remaining != 0)
                for (int j = 0; j < TEAM_SIZE; ++j)
                    if (j != i)
                        exclude(opponents[j], remaining);
        }
    }
    if (known == TEAM_SIZE)
        allTypesKnown = true;
}

// A teammate's turn only sets his flag, which testKick reads. An opponent's turn is also tested
// against each type's largest turn.
void PlayerTypeDetector::testTurn()
{
    const float playerRand = serverParameter("player_rand");
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const float ourTurn =
            std::fabs(angleDifference(teammates[i].bodyDir, worldModel->fullPlayer(TID_TEAMMATE, i)->getBodyDir()));
        if (ourTurn > TURN_THRESHOLD)
            teammates[i].turned = true;

        PlayerSnapshot& record = opponents[i];
        const float turn =
            std::fabs(angleDifference(record.bodyDir, worldModel->fullPlayer(TID_OPPONENT, i)->getBodyDir()));
        if (turn <= TURN_THRESHOLD)
            continue;
        for (std::size_t t = 0; t < types.size(); ++t) {
            // The speed is the snapshot's, from before the turn. For example, with player_rand
            // 0.1, speed 1 and inertia_moment 5, the limit is 1.1 * 180 / 6 = 33 degrees, so a
            // 40-degree turn rules that type out.
            const float maxTurn =
                (playerRand + 1) * MAX_MOMENT / (record.vel.getMagnitude() * types[t].inertiaMoment + 1);
            if (turn > maxTurn)
                record.excluded[t] = true;
        }
        record.turned = true;
    }
}

// Marks opponents touching the ball, another opponent or one of our players; testDecay, testKick
// and testDash then skip those records.
void PlayerTypeDetector::markCollisions()
{
    // Teammate 0's size stands for every player's size in these distances.
    const float playerSize = worldModel->fullPlayer(TID_TEAMMATE, 0)->getSize();
    const Ball& ball = *worldModel->getBall();
    const float touch = 2 * playerSize + COLLISION_MARGIN;
    for (int i = 0; i < TEAM_SIZE; ++i) {
        const Player& opponent = *worldModel->fullPlayer(TID_OPPONENT, i);
        if (opponent.getDistance(ball) < playerSize + ball.getSize() + COLLISION_MARGIN) {
            opponents[i].collided = true;
            continue;
        }
        for (int j = 0; j < TEAM_SIZE; ++j) {
            if (j != i && worldModel->fullPlayer(TID_OPPONENT, j)->getDistance(opponent) < touch) {
                // Touching another opponent marks both records, so neither is tested this cycle.
                opponents[i].collided = opponents[j].collided = true;
                break;
            }
            if (worldModel->fullPlayer(TID_TEAMMATE, j)->getDistance(opponent) < touch) {
                opponents[i].collided = true;
                break;
            }
        }
    }
}

// Starting at the limit means a difference of 1 or more is never chosen. The strict < keeps the
// first of equals, and a NaN v matches nothing, giving type 0.
int PlayerTypeDetector::bestDecayType(float v) const
{
    int best = 0;
    float bestDifference = DECAY_MATCH_LIMIT;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const float difference = std::fabs(types[t].playerDecay - v);
        if (difference < bestDifference) {
            best = static_cast<int>(t);
            bestDifference = difference;
        }
    }
    return best;
}

// All types are ruled out first, then the chosen one is cleared.
void PlayerTypeDetector::narrowTo(PlayerSnapshot& record, int type)
{
    record.excluded.assign(types.size(), true);
    record.excluded[static_cast<std::size_t>(type)] = false;
}

void PlayerTypeDetector::testDecay()
{
    const int cycle = worldModel->getCurCycle();
    for (int i = 0; i < TEAM_SIZE; ++i) {
        PlayerSnapshot& record = opponents[i];
        const Player& opponent = *worldModel->fullPlayer(TID_OPPONENT, i);
        const float moved = opponent.getDistance(record.pos.asPoint());
        const float speed = opponent.getVel().getMagnitude();
        // A player who turned did not dash: his speed is what his decay
        // left of the move.
        if (!record.collided && record.turned && moved >= MIN_DECAY_DISTANCE) {
            // A player who did not dash moves by his old speed and keeps old speed times decay, so
            // this ratio estimates his player_decay. For example, a move of 0.5 m and a speed of
            // 0.2 give 0.4.
            const float sample = speed / moved;
            record.decaySum += sample;
            ++record.decaySamples;
            float v = sample;
            float tolerance = SAMPLE_TOLERANCE;
            // From 40 samples on, the mean replaces the single sample. The record is narrowed to
            // the nearest type, and the tighter tolerance can then rule out that type as well.
            if (record.decaySamples >= MEAN_SAMPLES) {
                v = record.decaySum / static_cast<float>(record.decaySamples);
                narrowTo(record, bestDecayType(v));
                tolerance = MEAN_TOLERANCE;
            }
            for (std::size_t t = 0; t < types.size(); ++t)
                if (std::fabs(types[t].playerDecay - v) > tolerance)
                    record.excluded[t] = true;
        }
        // After cycle 500, any move of at least 0.01 m adds a sample, whether or not he turned or
        // collided, and the record is narrowed again every cycle.
        if (cycle > FORCED_CHOICE_CYCLE) {
            if (moved >= MIN_DECAY_DISTANCE) {
                record.decaySum += speed / moved;
                ++record.decaySamples;
            }
            // Without any sample there is no mean: no type matches, and the
            // default one is taken.
            const float mean = record.decaySamples > 0 ? record.decaySum / static_cast<float>(record.decaySamples)
                                                       : std::numeric_limits<float>::quiet_NaN();
            // A NaN mean makes bestDecayType return type 0.
            narrowTo(record, bestDecayType(mean));
        }
    }
}

void PlayerTypeDetector::testKick()
{
    const Ball& ball = *worldModel->getBall();
    const float ballSize = ball.getSize();
    // maxKick ends as the largest kickable distance (margin, size and ball size) of any announced
    // type.
    float maxKick = types.empty() ? 0 : types[0].kickableMargin;
    for (const TypeValues& type : types)
        if (type.kickableMargin + type.playerSize + ballSize > maxKick)
            maxKick = type.kickableMargin + type.playerSize + ballSize;

    const Vector predictedPos = ballPos + ballVel;
    const Vector predictedVel = ballVel * ball.getDecay();
    // For example, a ball speed of 2 with a ball rand of 0.05 gives a noise of 0.1. A ball found
    // within 0.1 of the predicted position on both axes counts as not kicked.
    const float noise = ballVel.getMagnitude() * ball.getRand();
    const Vector& pos = ball.getPos();
    const Vector& vel = ball.getVel();
    if (std::fabs(pos.getX() - predictedPos.getX()) <= noise && std::fabs(pos.getY() - predictedPos.getY()) <= noise)
        return;
    const float velNoise = ball.getDecay() * noise;
    // Both velocity components must also differ from the prediction by more than the decayed
    // noise; otherwise no kick is assumed.
    if (!(std::fabs(vel.getX() - predictedVel.getX()) > velNoise &&
          std::fabs(vel.getY() - predictedVel.getY()) > velNoise))
        return;

    int count = 0;
    int kicker = -1;
    const Point snapshotBall = ballPos.asPoint();
    // Candidates are players who did not turn and stood within kickable reach at the snapshot: our
    // players within their own reach, opponents within the widest reach of any type.
    for (int j = 0; j < TEAM_SIZE; ++j) {
        if (!teammates[j].turned) {
            const Player& teammate = *worldModel->fullPlayer(TID_TEAMMATE, j);
            if (teammates[j].pos.getDistance(snapshotBall) <
                teammate.getKickableMargin() + teammate.getSize() + ballSize) {
                ++count;
                teammates[j].possibleKicker = true;
            }
        }
        if (!opponents[j].turned && opponents[j].pos.getDistance(snapshotBall) < maxKick) {
            kicker = j;
            ++count;
            opponents[j].possibleKicker = true;
        }
    }
    // Only a single candidate, who must be an opponent and must not have collided, tells which
    // types were close enough.
    if (kicker < 0 || count != 1 || opponents[kicker].collided)
        return;
    const float distance = opponents[kicker].pos.getDistance(snapshotBall);
    // The distance test uses the server's player_size, not each type's size.
    const float playerSize = serverParameter("player_size");
    for (std::size_t t = 0; t < types.size(); ++t)
        if (distance > types[t].kickableMargin + playerSize + ballSize)
            opponents[kicker].excluded[t] = true;
}

// Tests only opponents who neither collided, turned nor could have kicked, since their speed gain
// can only come from a dash.
void PlayerTypeDetector::testDash()
{
    const float playerRand = serverParameter("player_rand");
    for (int i = 0; i < TEAM_SIZE; ++i) {
        PlayerSnapshot& record = opponents[i];
        if (record.collided || record.turned || record.possibleKicker)
            continue;
        const Player& opponent = *worldModel->fullPlayer(TID_OPPONENT, i);
        const Vector move = opponent.getPos() - record.pos;
        const float moved = move.getMagnitude();
        if (moved < MIN_DASH_DISTANCE)
            continue;
        // Moves within 1 degree of the body direction are skipped.
        if (std::fabs(angleDifference(move.getDirection(), opponent.getBodyDir())) < DASH_DIRECTION_TOLERANCE)
            continue;
        const float noise = playerRand * moved;
        // For example, moving 1.2 m with an old speed of 0.6 gives a gain of 0.6. With
        // dash_power_rate 0.004 and effort_max 1, a dash gives 0.4, and 0.2 exceeds a noise of 0.1
        // * 1.2 = 0.12, so the type is ruled out.
        const float gain = moved - record.vel.getMagnitude();
        for (std::size_t t = 0; t < types.size(); ++t)
            if (gain - DASH_POWER * types[t].dashPowerRate * types[t].effortMax > noise)
                record.excluded[t] = true;
    }
}
