// Teammates' say messages: parseTeammateHear splits a heard say text into its
// sub-messages and the decoders (one per SayFlag) read each payload into the
// heard state of WorldModelHear; heard ball and player data that are newer
// than the model's own estimates replace them.
//
// Every decoder declares its payload's items (least significant first) on a
// SayCodec and reads them back; these layouts are the wire format the say
// decision writes. Cycles travel modulo 20 and are put back within 10 cycles
// of the current cycle.
#include "worldmodel/WorldModelHear.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/SayCodec.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <algorithm>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// The items of one payload, each within its range (the top item too, which
// SayCodec::unpack leaves unreduced).
class Payload {
public:
    // Builds a codec from the ranges alone and unpacks the payload into one item per range, in the
    // order the ranges are given; the -1 values passed to add are not read back here.
    Payload(uint64_t payload, const std::vector<int>& ranges)
    {
        SayCodec codec;
        for (int range : ranges)
            codec.add(range, -1);
        items = codec.unpack(payload);
        // The top item is reduced here: a top value of 23 with range 20 becomes 3, so every index
        // reads a number below its own range.
        if (!items.empty() && items.back().range > 0)
            items.back().value = static_cast<int64_t>(static_cast<uint64_t>(items.back().value) %
                                                      static_cast<uint64_t>(items.back().range));
    }
    // There is no bounds check, so the index must be below the count of ranges given to the
    // constructor.
    int operator[](size_t index) const { return static_cast<int>(items[index].value); }

private:
    std::vector<SayItem> items;
};

// The ranges of a layout made of count equal entries between a head and a
// tail.
std::vector<int> repeated(std::initializer_list<int> head, std::initializer_list<int> entry, int count,
                          std::initializer_list<int> tail = {})
{
    // Example: repeated({20}, {2, 12, 33, 81, 3}, 3) gives 16 ranges: 20, then the five entry
    // ranges three times. This is why goalRadarHear's entry j starts at item 5*j+1.
    std::vector<int> ranges(head);
    for (int i = 0; i < count; ++i)
        ranges.insert(ranges.end(), entry);
    ranges.insert(ranges.end(), tail);
    return ranges;
}

int floorDiv20(int cycle)
{
    // Rounds toward minus infinity, unlike plain int division: 45 gives 2, -1 gives -1, -20 gives
    // -1 and -21 gives -2. A negative cycle therefore still falls in the right twenty.
    return cycle >= 0 ? cycle / 20 : -((-cycle + 19) / 20);
}

// The cycle of the same value modulo 20 as cycle that lies within 10 cycles of
// cur (up to 10 cycles ahead; exactly 10 cycles ago stays in the past).
int nearCurrent(int cur, int cycle)
{
    // Example: cur 41 and cycle 30 differ by 11, so 50 is returned; cycle 31 differs by 10 and
    // stays.
    if (cur - cycle > 10)
        return cycle + 20;
    if (cur - cycle < -10)
        return cycle - 20;
    return cycle;
}

// A cycle heard modulo 20, in the current cycle's twenty.
int inCurrentTwenty(int cur, int cycleMod20)
{
    // Example: cur 41 and value 17 give 40 + 17 = 57, which can lie ahead of cur; nearCurrent then
    // moves it into range.
    return 20 * floorDiv20(cur) + cycleMod20;
}

int anchor(int cur, int cycleMod20)
{
    // Continuing the example, nearCurrent(41, 57) sees a difference of -16 and returns 37, the
    // cycle with value 17 that lies nearest to 41.
    return nearCurrent(cur, inCurrentTwenty(cur, cycleMod20));
}

bool isValidUnum(int unum)
{
    return unum >= 1 && unum <= WorldModelBase::TEAM_SIZE;
}

const char* teamWord(bool isOpponent)
{
    return isOpponent ? "Opp" : "Tmm";
}

// "(speed,direction)"
std::string polarText(const Vector& v)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "(" << v.getMagnitude() << "," << v.getDirection() << ")";
    return out.str();
}

} // namespace

// The direction is not read. The speaker's number and then the text are checked before any state
// changes, so a rejected message leaves heardSender and the heard state as they were.
void WorldModelHear::parseTeammateHear(float, int unum, const std::string& quoted)
{
    auto& log = logger["MainLog"];
    if (!isValidUnum(unum)) {
        log << "say message: teammate number " << unum << " out of range, message ignored" << std::endl;
        return;
    }
    if (quoted.size() < 2) {
        log << "say message of teammate " << unum << " too short, ignored: " << quoted << std::endl;
        return;
    }
    // Drops the first and last characters; only the length is checked, not that they really are
    // quotes.
    const std::string text = quoted.substr(1, quoted.size() - 2);
    if (text.find_first_not_of(sayAlphabet) != std::string::npos) {
        log << "say message of teammate " << unum << " holds a character outside the say alphabet, ignored: "
            << quoted << std::endl;
        return;
    }

    // Set before decoding because passHear copies heardSender into heardPassSender.
    heardSender = unum;
    heardSayCycle = getCurCycle();
    // The whole text becomes one number, and its sub-messages are read off from the low end.
    uint64_t number = SayCodec::textToNumber(text, 73);
    log << "Message = " << text << " Code = " << number << std::endl;
    while (number != 0) {
        // Each sub-message is a base-20 flag digit followed by a payload digit of base
        // getSayBase(flag); the two divisions consume both. The loop stops when nothing is left.
        const int flag = static_cast<int>(number % 20);
        number /= 20;
        log << "heard --> flag = " << flag << std::endl;
        if (flag == 11 || flag > SF_WINDOW) {
            // Returning here keeps whatever earlier sub-messages of the same text already wrote,
            // but skips logState.
            log << "Invalid message????" << std::endl;
            return;
        }
        const uint64_t payload = number % SayCodec::getSayBase(flag);
        switch (flag) {
        case SF_STRATEGY: strategyHear(payload); break;
        case SF_PASS: passHear(payload); break;
        case SF_RADAR: radarHear(payload); break;
        case SF_FAST_IC: fastICHear(payload); break;
        case SF_MARK: markHear(payload); break;
        case SF_GOAL_RADAR: goalRadarHear(payload); break;
        case SF_POSITIONING: positioningHear(payload); break;
        case SF_ATTENTION: attentionHear(); break;
        case SF_DEFENSIVE_RADAR: defensiveRadarHear(payload); break;
        case SF_BALL_OWNER: ballOwnerHear(payload); break;
        case SF_VIRTUAL_PASS: virtualPassHear(payload); break;
        case SF_OFFSIDE: offsideHear(payload); break;
        case SF_PLAY_MAKERS: playMakersHear(payload); break;
        case SF_OFF_ATTENTION: offAttentionHear(payload); break;
        case SF_ONLY_MARK: onlyMarkHear(payload); break;
        case SF_WINDOW: windowHear(payload); break;
        default: break; // 16: no sub-message, its all-ones base ends the message
        }
        number /= SayCodec::getSayBase(flag);
    }
    logState();
}

// Works on a copy so that the model's ball gets a single hear update carrying the state already
// advanced by the ball's own dynamics, with no kick; for example, cycles 2 steps the copy twice.
void WorldModelHear::setBallFromHeard(float x, float y, float speed, float direction, int cycles)
{
    const Body& body = *getBody();
    Ball heard(*getBall());
    heard.updateByHear(x, y, speed, direction, body);
    for (int i = 0; i < cycles; ++i)
        heard.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    getBall()->updateByHear(heard.getPos().getX(), heard.getPos().getY(), heard.getVel().getMagnitude(),
                            heard.getVel().getDirection(), body);
}

void WorldModelHear::strategyHear(uint64_t payload)
{
    const Payload items(payload, {2, 20});
    heardStrategy = items[0] == 1 ? 'o' : 'd';
    heardStrategyCycle = anchor(getCurCycle(), items[1]);
    logger["MainLog"] << "WorldModelHear : strategy decoded. strategy = " << heardStrategy
                      << " cycle =  " << heardStrategyCycle << std::endl;
}

void WorldModelHear::passHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    // Items: pass cycle modulo 20, receiver - 1, x and y in 0.05 m steps from the field's
    // lower-left corner, direction in whole degrees, and speed in 0.01 steps.
    const Payload items(payload, {20, 11, 2104, 1364, 360, 300});
    const int cur = getCurCycle();
    heardPassSender = heardSender;
    passHearCycle = cur;
    // Example: cur 100 and value 18 give 118, which nearCurrent turns into 98, so the age below is
    // 2.
    heardPassCycle = inCurrentTwenty(cur, items[0]);
    log << "heardPassCycle = " << heardPassCycle << " test = " << cur - heardPassCycle << std::endl;
    heardPassCycle = nearCurrent(cur, heardPassCycle);

    heardPassReceiver = items[1] + 1;
    const float x = items[2] / 20.0f - 52.5f;
    const float y = items[3] / 20.0f - 34;
    heardPassBallPos = Vector(x, y);
    heardPassBallVel.setByPolar(items[5] / 100.0f, static_cast<float>(items[4]));

    const int age = cur - heardPassCycle;
    // A pass heard for the current cycle counts as kicked only for its receiver. The ball is
    // replaced only when the kick is no older than the model's own ball information (the sim
    // counter), and it is advanced by age cycles.
    const bool kicked = age > 0 || (age == 0 && heardPassReceiver == static_cast<int>(getBody()->getUniNum()));
    if (kicked && static_cast<int64_t>(age) <= static_cast<int64_t>(getBall()->getSimCounter())) {
        setBallFromHeard(x, y, heardPassBallVel.getMagnitude(), heardPassBallVel.getDirection(), age);
        log << "setting Ball by pass hear." << std::endl;
    }
    log << "WorldModelHear : pass decoded. cycle = " << heardPassCycle << " receiver =  " << heardPassReceiver
        << " PURE -> ball pos = " << heardPassBallPos << " ball vel = " << polarText(heardPassBallVel)
        << " SIM  -> ball pos = " << getBall()->getPos() << " ball vel = " << polarText(getBall()->getVel())
        << std::endl;
}

void WorldModelHear::radarHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    // Four entries, each holding a team bit (1 teammate), the number - 1, a direction in 6-degree
    // steps and a distance of 0 to 14 m. The vectors are only stored; no player is updated.
    const Payload items(payload, repeated({}, {2, 11, 60, 15}, 4));
    log << "WorldModelHear : radar decoded." << std::endl;
    for (int j = 0; j < 4; ++j) {
        radarTeam[j] = items[4 * j] == 1 ? TID_TEAMMATE : TID_OPPONENT;
        radarUnum[j] = items[4 * j + 1] + 1;
        radarVec[j].setByPolar(static_cast<float>(items[4 * j + 3]), 6.0f * items[4 * j + 2]);
        log << "\tUniNum = " << radarUnum[j] << " \tTeam = " << radarTeam[j] << " \tPos = " << radarVec[j]
            << std::endl;
    }
}

void WorldModelHear::fastICHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    // y comes first here (0.25 m steps), then x, then direction in 10-degree steps, speed in 0.1
    // steps, the opponent's and the teammate's number and reach cycles, and the cycle modulo 20
    // last.
    const Payload items(payload, {276, 424, 36, 30, 12, 31, 12, 31, 20});
    const int cur = getCurCycle();
    fastICHearCycle = cur;
    heardFastICCycle = anchor(cur, items[8]);
    log << "f = " << items[2] << std::endl;

    const float x = items[1] / 4.0f - 52.5f;
    const float y = items[0] / 4.0f - 34;
    heardFastICBallPos = Vector(x, y);
    heardFastICBallVel.setByPolar(items[3] / 10.0f, 10.0f * items[2]);
    heardFastICOppUnum = items[4];
    heardFastICOppReachCycle = items[5];
    heardFastICTmmUnum = items[6];
    heardFastICTmmReachCycle = items[7];

    // A ball never seen has a sim counter above the current cycle: its
    // "last known" cycle would lie before the match and is not compared.
    const int64_t simCounter = getBall()->getSimCounter();
    const bool known = simCounter <= cur;
    // cur - simCounter is the cycle of the model's last ball information. The heard state wins
    // only when its cycle is later and isBallKickable is false; the sim counter then takes the
    // heard age, so a state heard 2 cycles ago gives 2.
    if (known && cur - simCounter < heardFastICCycle && !isBallKickable()) {
        const int age = std::max(0, cur - heardFastICCycle);
        setBallFromHeard(x, y, heardFastICBallVel.getMagnitude(), heardFastICBallVel.getDirection(), age);
        getBall()->setSimCounter(static_cast<unsigned int>(age));
    }
    log << "WorldModelHear: fastIC decoded. ballPos = " << heardFastICBallPos
        << " ballVel = " << polarText(heardFastICBallVel) << " Opp Num = " << heardFastICOppUnum
        << " Opp Reach = " << heardFastICOppReachCycle << " Tmm Num = " << heardFastICTmmUnum
        << " Tmm Reach = " << heardFastICTmmReachCycle << " Cycle = " << heardFastICCycle << std::endl;
}

void WorldModelHear::markHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    // Seven pairs of (defender - 2, target 0 to 11), then the blocker area, a fresh flag and the
    // age of the sender's table.
    const Payload items(payload, repeated({}, {7, 12}, MARK_PAIR_COUNT, {7, 2, 100}));
    log << "WorldModelHear : Mark decoded. Pairs = " << std::endl;
    const bool fresh = items[15] == 1;
    const int age = items[16];
    // A table that is not fresh is taken only when it is younger than ours. Example: ours was set
    // 5 cycles ago; a heard age of 4 gives 5 >= 5 and is ignored, while a heard age of 3 gives 4 <
    // 5 and is taken.
    if (!fresh && age + 1 >= getCurCycle() - markTableCycle)
        return;
    for (int j = 0; j < MARK_PAIR_COUNT; ++j) {
        markPairs[j] = MarkPair{items[2 * j] + 2, items[2 * j + 1]};
        log << "\tPair " << j << " : (" << markPairs[j].unum << ", " << markPairs[j].target << ")" << std::endl;
    }
    blockerArea = items[14];
    log << "Blocker Area = " << blockerArea << std::endl;
    markTableCycle = getCurCycle();
    // Runs after the pairs are written, so the posts follow the heard table.
    reassignPostNumbers();
}

void WorldModelHear::updatePlayerFromRadar(bool isOpponent, int unum, Point pos, int age)
{
    if (!isValidUnum(unum))
        return;
    auto& log = logger["MainLog"];
    Player* player = fullPlayer(isOpponent ? TID_OPPONENT : TID_TEAMMATE, unum - 1);
    // A negative age counts as 0. The heard entry wins only when the player's sim counter is above
    // it; the counter then takes the heard age, and the velocity is set to zero.
    const unsigned int heardAge = static_cast<unsigned int>(std::max(0, age));
    const unsigned int before = player->getSimCounter();
    const bool isNew = before > heardAge;
    log << "Player (" << teamWord(isOpponent) << ", " << unum << "). Pos = " << pos << " Info is "
        << (isNew ? "NEW" : "OLD") << std::endl;
    if (isNew) {
        player->updateByHear(pos.x, pos.y, 0, 0, *getBody());
        player->setSimCounter(heardAge);
    }
    log << "Before = " << before << " After = " << player->getSimCounter() << std::endl;
}

void WorldModelHear::goalRadarHear(uint64_t payload)
{
    const Payload items(payload, repeated({20}, {2, 12, 33, 81, 3}, 3));
    const int cur = getCurCycle();
    goalRadarCycle = anchor(cur, items[0]);
    logger["MainLog"] << "WorldModelHear : Goal Radar decoded. Players = " << std::endl;
    for (int j = 0; j < 3; ++j) {
        const int base = 5 * j + 1;
        // Team bit 0 is an opponent. Number 0 marks an empty entry, which is stored but updates
        // nobody.
        goalRadarPlayers[j] = RadarPlayer{items[base] == 0, items[base + 1]};
        // 0.5 m steps covering x from -52.5 to -12.5 and y from -20 to 20.
        goalRadarPos[j] = Point(items[base + 2] / 2.0f - 52.5f, items[base + 3] / 2.0f - 20);
        // The entry's own age plus the cycles since the anchored message cycle: an anchor 2 cycles
        // back and an entry age of 1 give 3.
        goalRadarAge[j] = items[base + 4] + cur - goalRadarCycle;
        if (goalRadarPlayers[j].unum != 0)
            updatePlayerFromRadar(goalRadarPlayers[j].isOpponent, goalRadarPlayers[j].unum, goalRadarPos[j],
                                  goalRadarAge[j]);
    }
}

void WorldModelHear::positioningHear(uint64_t payload)
{
    const Payload items(payload, {1052, 682, 11});
    // Taken as heard one cycle ago. The index is the teammate's number - 1 (0 to 10) and is used
    // directly as fullPlayer's index.
    positioningHearCycle = getCurCycle() - 1;
    positioningHearPos = Vector(items[0] / 10.0f - 52.5f, items[1] / 10.0f - 34);
    positioningHearIndex = items[2];
    logger["MainLog"] << "WorldModelHear : Positioning decoded. Cycle = " << positioningHearCycle
                      << " Player = " << positioningHearIndex + 1 << " Point = " << positioningHearPos << std::endl;
    Player* teammate = fullPlayer(TID_TEAMMATE, positioningHearIndex);
    // Overwrites the estimate, with zero velocity, only for a teammate not updated for more than 3
    // cycles; his sim counter is left as it was.
    if (teammate->getSimCounter() > 3)
        teammate->updateByHear(positioningHearPos.getX(), positioningHearPos.getY(), 0, 0, *getBody());
}

void WorldModelHear::attentionHear()
{
    defenseAttentionCycle = getCurCycle();
    logger["MainLog"] << "WorldModelHear : Defense attention refreshed!" << std::endl;
}

void WorldModelHear::defensiveRadarHear(uint64_t payload)
{
    // Like goalRadarHear, but with 1 m steps over x from -52 to 3 and y from -34 to 34, no message
    // cycle, and the entry age used as heard.
    const Payload items(payload, repeated({}, {2, 12, 56, 69, 3}, 3));
    defensiveRadarCycle = getCurCycle();
    logger["MainLog"] << "WorldModelHear : Defensive Radar decoded. Players = " << std::endl;
    for (int j = 0; j < 3; ++j) {
        const int base = 5 * j;
        defensiveRadarPlayers[j] = RadarPlayer{items[base] == 0, items[base + 1]};
        defensiveRadarPos[j] = Point(static_cast<float>(items[base + 2] - 52), static_cast<float>(items[base + 3] - 34));
        defensiveRadarAge[j] = items[base + 4];
        if (defensiveRadarPlayers[j].unum != 0)
            updatePlayerFromRadar(defensiveRadarPlayers[j].isOpponent, defensiveRadarPlayers[j].unum,
                                  defensiveRadarPos[j], defensiveRadarAge[j]);
    }
}

void WorldModelHear::ballOwnerHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    const Payload items(payload, {210, 136, 72, 31, 12});
    const int cur = getCurCycle();
    heardBallCycle = cur - 1;

    Vector heardVel;
    heardVel.setByPolar(items[3] / 10.0f, 5.0f * items[2]);
    // Items: position in 0.5 m steps, direction in 5-degree steps, speed in 0.1 steps, and the
    // owner. The heard state is one cycle old, so adding the velocity and multiplying it by the
    // ball's decay moves both forward one cycle.
    const Vector heardPos = Vector(items[0] / 2.0f - 52.5f, items[1] / 2.0f - 34) + heardVel;
    heardBallPos = heardPos.asPoint();
    heardBallVel = heardVel * getBall()->getDecay();
    log << "mag = " << heardVel.getMagnitude() << " dir = " << heardVel.getDirection() << std::endl;
    // This is always 1 because heardBallCycle is cur - 1, so the model's ball is replaced whenever
    // its sim counter is above 1.
    const int heardCount = cur - heardBallCycle;
    log << "Heard Ball Count = " << heardCount << " Ball Sim Counter = " << getBall()->getSimCounter() << std::endl;

    if (static_cast<int64_t>(heardCount) < static_cast<int64_t>(getBall()->getSimCounter())) {
        log << "Ball Pos updated to " << heardBallPos << std::endl;
        log << "Ball Vel updated to " << heardBallVel << std::endl;
        ballHearUpdateCycle = cur;
        getBall()->updateByHear(heardBallPos.x, heardBallPos.y, heardBallVel.getMagnitude(),
                                heardBallVel.getDirection(), *getBody());
        getBall()->setSimCounter(static_cast<unsigned int>(heardCount));
    }
    // Stored even when the ball itself was not replaced.
    heardBallOwner = items[4];
    log << "Ball Owner " << heardBallOwner << std::endl;
}

void WorldModelHear::virtualPassHear(uint64_t payload)
{
    const Payload items(payload, repeated({}, {90, 30, 15, 11}, 3));
    virtualPassCycle = getCurCycle() - 1;
    for (int j = 0; j < 3; ++j) {
        // Direction in 4-degree steps, passed through normalizeAngle; speed in 0.1 steps; value in
        // steps of 10 from -20 (0 gives -20, 14 gives 120); target number from 1 to 11.
        virtualPassVel[j].setByPolar(items[4 * j + 1] / 10.0f, normalizeAngle(4.0f * items[4 * j]));
        virtualPassValue[j] = 10.0f * items[4 * j + 2] - 20;
        virtualPassTarget[j] = items[4 * j + 3] + 1;
        logger["MainLog"] << "Virtual Pass Vel[" << j << "] Vel Dir = " << virtualPassVel[j].getDirection()
                          << " Mag = " << virtualPassVel[j].getMagnitude() << " Value = " << virtualPassValue[j]
                          << " Target = " << virtualPassTarget[j] << std::endl;
    }
}

void WorldModelHear::offsideHear(uint64_t payload)
{
    const Payload items(payload, {106});
    offsideLineCycle = getCurCycle() - 1;
    // 0.5 m steps from 0 to 52.5.
    offsideLineX = items[0] / 2.0f;
    logger["MainLog"] << "Offside Line Heard => " << offsideLineX << std::endl;
}

void WorldModelHear::playMakersHear(uint64_t payload)
{
    const Payload items(payload, {7, 7});
    playMarkersCycle = getCurCycle();
    playMarker6 = items[0] + 2;
    playMarker8 = items[1] + 2;
    logger["MainLog"] << "PlayMarkers heard : " << " 6 = " << playMarker6 << " 8 = " << playMarker8 << std::endl;
}

void WorldModelHear::offAttentionHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    const Payload items(payload, {20, 11});
    const int cur = getCurCycle();
    // The same two-step cycle recovery as in passHear, with the intermediate value logged.
    heardAttentionCycle = inCurrentTwenty(cur, items[0]);
    log << "heardAttentionCycle = " << heardAttentionCycle << " test = " << cur - heardAttentionCycle << std::endl;
    heardAttentionCycle = nearCurrent(cur, heardAttentionCycle);
    heardAttentionPlayer = static_cast<float>(items[1] + 1);
    log << "Attention Hear. Cycle = " << heardAttentionCycle << " Player = " << heardAttentionPlayer << std::endl;
}

void WorldModelHear::onlyMarkHear(uint64_t payload)
{
    // Seven targets (0 to 11), with item unum - 2 for numbers 2 to 8. A number that no pair holds
    // is skipped, and the pairs' defenders are left unchanged.
    const Payload items(payload, std::vector<int>(7, 12));
    for (int unum = 2; unum <= 8; ++unum) {
        const int index = getMarkPairIndex(unum);
        if (index == NO_MARK_PAIR)
            continue;
        markPairs[index].target = items[unum - 2];
        logger["MainLog"] << "Only Mark Hear [" << unum << "] = " << markPairs[index].target << std::endl;
    }
}

void WorldModelHear::windowHear(uint64_t payload)
{
    auto& log = logger["MainLog"];
    // Three entries of opponent number (0 for none), then x and y offsets in 0.2 m steps.
    const Payload items(payload, repeated({}, {12, 131, 86}, 3));
    log << "WorldModelHear::windowHear" << std::endl;
    for (int j = 0; j < 3; ++j) {
        const int unum = items[3 * j];
        Player* opponent = unum != 0 ? fullPlayer(TID_OPPONENT, unum - 1) : nullptr;
        // An opponent with a sim counter of 2 or less keeps his own estimate.
        if (opponent == nullptr || opponent->getSimCounter() <= 2) {
            log << "In Playere Khoonb nist!" << std::endl;
            continue;
        }
        const float offsetX = items[3 * j + 1] / 5.0f;
        const float offsetY = items[3 * j + 2] / 5.0f;
        const Point estimate = opponent->getPos().asPoint();
        Point best;
        float bestDistance = 1000;
        // The offset is applied inside each of 4 by 4 cells of 26.25 by 17 m, and the candidate
        // nearest to the current estimate wins. Example: offsets (10, 5) and estimate (-5, 0) give
        // (-16.25, 5).
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 4; ++k) {
                const Point candidate(26.25f * i - 52.5f + offsetX, 17.0f * k - 34 + offsetY);
                const float distance = candidate.getDistance(estimate);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = candidate;
                }
            }
        }
        opponent->updateByHear(best.x, best.y, 0, 0, *getBody());
        log << "Player " << unum << " decoded " << best << std::endl;
    }
}
