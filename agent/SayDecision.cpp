/*
 * Encodes one cycle's say requests into a single number and then into say text. decide clears the
 * code number and the capacity product, then runs each requested encoder in order. Each encoder
 * quantises its form members into a SayCodec, packs it, and passes the payload and its wire flag
 * to add. add grows code and currentBase together, so each sub-message's position depends on which
 * encoders ran before it. After the loop decide turns a nonzero code into a SayCommand and builds
 * the attention command from attentionNum.
 */
#include "agent/SayDecision.h"

#include "agent/SayDecisionForm.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/SayCodec.h"
#include "worldmodel/WorldModel.h"

#include <cmath>
#include <iomanip>

// Static, so every instance shares it. It stays 0 until the first SayDecision is built, and until
// then add finds no room, because 0 / currentBase is never above a width.
uint64_t SayDecision::MAXBASE = 0;

namespace {

const uint64_t MAXBASE_VALUE = 4357315077338329282ULL; // 73 + 73^2 + ... + 73^10
// The say text is 10 characters over a 73-symbol alphabet; MAXBASE_VALUE is derived from these two
// numbers.
const int SAY_TEXT_LENGTH = 10;
const int SAY_TEXT_BASE = 73;
const int FLAG_COUNT = 20;                             // a wire flag is one base-20 digit
const int OUR_TEAM = 0;                                // team argument of AttentionToCommand
const int NO_MARK_TARGET = 99;                         // a mark pair without a target

// The largest magnitude an item value takes before the codec clamps it: far
// beyond every range and well inside int.
const float ITEM_LIMIT = 1e9f;

// The value truncated toward zero, after clamping it into int's reach (not a
// number gives 0).
int truncated(float value)
{
    // NaN compares false with every bound, so it must be caught first or it would slip past both
    // clamps into the int conversion.
    if (std::isnan(value))
        return 0;
    // Converting a float outside int's range to int is undefined in C++, hence the clamp before
    // static_cast; for example 3e9 becomes 1e9 and -2.7 becomes -2.
    if (value > ITEM_LIMIT)
        return static_cast<int>(ITEM_LIMIT);
    if (value < -ITEM_LIMIT)
        return -static_cast<int>(ITEM_LIMIT);
    return static_cast<int>(value);
}

// The greatest integer not above the value, clamped like truncated.
int floored(float value)
{
    // Flooring before the truncation makes negatives round down: -0.3 gives -1 here, but 0 through
    // truncated.
    return truncated(std::floor(value));
}

// Cycles travel modulo 20: the plain remainder of an unsigned cycle.
int cycleDigit(unsigned int cycle)
{
    return static_cast<int>(cycle % 20u);
}

// The remainder of a signed cycle keeps the cycle's sign (the codec then
// clamps a negative one to 0).
int cycleDigit(int cycle)
{
    // In C++ the remainder takes the dividend's sign, so -7 gives -7, not 13.
    return cycle % 20;
}

// The window message's grid: four columns of 26.25 m from the own goal line
// and four rows of 17 m from the right touch line.
const float WINDOW_COLUMN_WIDTH = 26.25f;
const float WINDOW_ROW_HEIGHT = 17;
const float FIELD_HALF_LENGTH = 52.5f;
const float FIELD_HALF_WIDTH = 34;
const int WINDOW_CELLS = 4;

// The start of the grid line segment [start, start + size) that holds the
// value, searched from first; false when none does.
bool cellStart(float value, float first, float size, float& start)
{
    // Only four cells are tried and each is half-open, so a value at or past the last cell's end
    // finds none; x = 52.5, for example, gives false.
    for (int i = 0; i < WINDOW_CELLS; ++i) {
        const float candidate = first + size * i;
        if (candidate <= value && value < candidate + size) {
            start = candidate;
            return true;
        }
    }
    return false;
}

// The start corner of the window cell that holds the position, or (0, 0).
Point windowCellCorner(Point pos)
{
    Point corner;
    // Both axes must hit a cell, otherwise the corner is (0, 0) and the raw position becomes the
    // offset. Example: (10, -20) lies in column [0, 26.25) and row [-34, -17), so the corner is
    // (0, -34) and the offset is (10, 14).
    if (cellStart(pos.x, -FIELD_HALF_LENGTH, WINDOW_COLUMN_WIDTH, corner.x) &&
        cellStart(pos.y, -FIELD_HALF_WIDTH, WINDOW_ROW_HEIGHT, corner.y))
        return corner;
    return Point();
}

// The main-log line of one radar entry: "Player (Tmm, 4). Pos = (x,y)".
void logRadarEntry(const SayDecisionForm::RadarPlayer& player, Point pos)
{
    logger["MainLog"] << "Player (" << (player.isTeammate ? "Tmm" : "Opp") << ", " << player.unum << "). Pos = " << pos
                      << std::endl;
}

} // namespace

SayDecision::SayDecision(WorldModel* worldModel)
    : worldModel(worldModel), code(0), currentBase(1)
{
    // Every construction rewrites the shared bound with the same value.
    MAXBASE = MAXBASE_VALUE;
}

SayDecision::~SayDecision() = default;

std::unique_ptr<Command> SayDecision::getSayCommand()
{
    return std::move(sayCommand);
}

std::unique_ptr<Command> SayDecision::getAttentionCommand()
{
    return std::move(attentionCommand);
}

void SayDecision::decide(const Command* bodyCommand, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::decide" << std::endl;
    log << "MAXBASE IS \t\t" << MAXBASE << std::endl;

    // Both restart on each decide, so no sub-message carries over from an earlier cycle;
    // currentBase starts at 1 as the empty product.
    code = 0;
    currentBase = 1;
    // Encoders run in request order, and each add spends part of the room left under MAXBASE, so a
    // large sub-message requested early can leave no room for later ones.
    for (int sayType : form.sayTypes) {
        switch (sayType) {
        case SAY_STRATEGY: sayStrategy(bodyCommand, form); break;
        case SAY_PASS: sayPass(bodyCommand, form); break;
        case SAY_RADAR: sayRadar(bodyCommand, form); break;
        case SAY_FAST_IC: sayFastIC(bodyCommand, form); break;
        case SAY_MARK: sayMark(bodyCommand, form); break;
        case SAY_GOAL_RADAR: sayGoalRadar(bodyCommand, form); break;
        case SAY_POSITIONING: sayPositioning(bodyCommand, form); break;
        case SAY_ATTENTION: sayAttention(bodyCommand, form); break;
        case SAY_DEFENSIVE_RADAR: sayDefensiveRadar(bodyCommand, form); break;
        case SAY_BALL_OWNER: sayBallOwner(bodyCommand, form); break;
        case SAY_VIRTUAL_PASS: sayVirtualPass(bodyCommand, form); break;
        case SAY_PLAY_MAKERS: sayPlayMakers(bodyCommand, form); break;
        case SAY_OFF_ATTENTION: sayOffAttention(bodyCommand, form); break;
        case SAY_ONLY_MARK: sayOnlyMark(bodyCommand, form); break;
        case SAY_WINDOW: sayWindow(bodyCommand, form); break;
        default: break; // 11 and unknown codes have no encoder
        }
        log << " Current Base = " << currentBase << std::endl;
    }
    log << "Code = " << code << "length = " << SayCodec::digitCount(code) << std::endl;

    // A code of 0 sends nothing; otherwise the number becomes SAY_TEXT_LENGTH characters in base
    // SAY_TEXT_BASE.
    if (code != 0)
        sayCommand.reset(new SayCommand(SayCodec::numberToText(code, SAY_TEXT_BASE, "", SAY_TEXT_LENGTH)));
    else
        sayCommand.reset(new EmptyCommand());

    // A form without an attention target turns attention off rather than leaving it as it was, so
    // every decide yields an attention command.
    if (form.attentionNum != 0)
        attentionCommand.reset(new AttentionToCommand(OUR_TEAM, form.attentionNum));
    else
        attentionCommand.reset(new AttentionOffCommand());
}

void SayDecision::add(uint64_t& payload, int flag)
{
    auto& log = logger["MainLog"];
    // base is the payload range of this flag, and width is that range after the flag digit is
    // appended.
    const uint64_t base = SayCodec::getSayBase(flag);
    const uint64_t width = base * FLAG_COUNT;
    // The test divides MAXBASE instead of multiplying currentBase by width, so the product is
    // never formed and cannot overflow 64 bits. It passes only while currentBase * width stays
    // below MAXBASE.
    if (MAXBASE / currentBase > width) {
        log << "Adding >> " << payload << " & " << base << std::endl;
        // Example: payload 7 with flag 3 becomes 143. The receiver then gets the flag as 143 % 20
        // and the payload as 143 / 20.
        payload = payload * FLAG_COUNT + static_cast<uint64_t>(flag);
        log << "Added " << payload << std::endl;
        // Shifts the earlier sub-messages up by this one's capacity and places it in the low part;
        // the value is below width because payload is below base.
        code = code * width + payload;
        currentBase *= width;
    } else {
        log << "Say message is POR!!! you can't add this message!" << std::endl;
        log << "max = " << MAXBASE << std::endl;
        log << "cur = " << currentBase << std::endl;
        log << "baghimande = " << MAXBASE / currentBase << std::endl;
        log << "oon = " << width << std::endl;
    }
}

void SayDecision::addPacked(SayCodec& codec, int flag)
{
    uint64_t payload = codec.pack();
    add(payload, flag);
}

void SayDecision::sayStrategy(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayStrategy" << std::endl;
    SayCodec codec;
    // Only 'd' is sent as 0; any other character, 0 included, is sent as 1.
    codec.add(2, form.strategyMode != 'd' ? 1 : 0);
    codec.add(20, cycleDigit(form.strategyCycle));
    addPacked(codec, SF_STRATEGY);
}

void SayDecision::sayPass(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayPass" << std::endl;
    const float speed = form.passBallVel.getMagnitude();
    const float direction = normalizeAngle360(form.passBallVel.getDirection());
    // Adding the half length and half width puts the origin at a field corner. Multiplying by 20
    // gives 5 cm steps, and +0.5 with floor rounds to nearest. For x = 10.03: 62.53 * 20 + 0.5 =
    // 1251.1, item 1251, read back as 10.05.
    const int xItem = floored((form.passBallPos.getX() + FIELD_HALF_LENGTH) * 20 + 0.5f);
    const int yItem = floored((form.passBallPos.getY() + FIELD_HALF_WIDTH) * 20 + 0.5f);
    // Direction rounds to whole degrees and speed to 0.01 m per cycle. Adding 0.5 and truncating
    // rounds to nearest here because both values are non-negative.
    const int directionItem = truncated(direction + 0.5f);
    const int speedItem = truncated(speed * 100 + 0.5f);

    SayCodec codec;
    codec.add(20, cycleDigit(form.passCycle));
    // Receivers 1 to 11 go out as 0 to 10; a receiver of 0 gives -1, which the codec clamps.
    codec.add(11, form.passReceiver - 1);
    codec.add(2104, xItem);
    codec.add(1364, yItem);
    codec.add(360, directionItem);
    codec.add(300, speedItem);

    log << "Saying Pass: " << std::endl << std::setprecision(6);
    log << "\tBall Pos = " << form.passBallPos << std::endl;
    log << "\tBall Vel = (" << speed << ", " << direction << ")" << std::endl;
    log << "\tSaid Ball Pos = " << Point(xItem / 20.0f - FIELD_HALF_LENGTH, yItem / 20.0f - FIELD_HALF_WIDTH)
        << std::endl;
    log << "\tSaid Ball Vel = (" << speedItem / 100.0f << ", " << static_cast<float>(directionItem) << ")"
        << std::endl;
    log << "\tCycle = " << cycleDigit(form.passCycle) << std::endl;
    // Setting precision back to 2 leaves the main log with that precision for the lines that
    // follow.
    log << "\tPure Cycle = " << form.passCycle << std::endl << std::setprecision(2);
    addPacked(codec, SF_PASS);
}

void SayDecision::sayRadar(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayRadar" << std::endl;
    SayCodec codec;
    // All four slots are always encoded, whatever the form holds in them.
    for (int i = 0; i < 4; ++i) {
        const Vector& rel = form.radarRelPos[i];
        codec.add(2, form.radarTeam[i] ? 1 : 0);
        codec.add(11, form.radarUnum[i] - 1);
        // Adding 3 centres the 6-degree sectors on multiples of 6. For example, 358 degrees
        // becomes 1 after normalising and falls in sector 0, and 10 degrees gives 13 / 6 + 0.1 =
        // 2.27, sector 2. Distance is sent in whole metres.
        codec.add(60, truncated(normalizeAngle360(rel.getDirection() + 3) / 6 + 0.1f));
        codec.add(15, truncated(rel.getMagnitude()));
    }
    addPacked(codec, SF_RADAR);
}

void SayDecision::sayFastIC(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayFastIC" << std::endl;
    const float direction = normalizeAngle360(form.fastICBallVel.getDirection());
    const float speed = form.fastICBallVel.getMagnitude();
    const int directionItem = floored(direction / 10);
    const int speedItem = floored(speed * 10);

    // The opponent comes before the teammate, as the teammates read it.
    SayCodec codec;
    // Quarter-metre steps from the field corner, y before x; direction falls into 10-degree
    // sectors and speed into 0.1 steps, both floored.
    codec.add(276, truncated((form.fastICBallPos.getY() + FIELD_HALF_WIDTH) * 4));
    codec.add(424, truncated((form.fastICBallPos.getX() + FIELD_HALF_LENGTH) * 4));
    codec.add(36, directionItem);
    codec.add(30, speedItem);
    codec.add(12, form.fastICOppUnum);
    codec.add(31, form.fastICOppCycles);
    codec.add(12, form.fastICTmmUnum);
    codec.add(31, form.fastICTmmCycles);
    codec.add(20, cycleDigit(form.fastICCycle));
    uint64_t payload = codec.pack();

    log << "Saying " << direction << " (" << directionItem << ")" << std::endl;
    log << "Saying " << speed << " (" << speedItem << ")" << std::endl;
    log << "saying c -> " << payload << std::endl;
    add(payload, SF_FAST_IC);
}

void SayDecision::sayMark(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayMark" << std::endl;
    log << "Saying Mark Table:" << std::endl;
    SayCodec codec;
    for (const SayDecisionForm::MarkPair& pair : form.markTable) {
        // Defenders 2 to 8 go out as 0 to 6, and the no-target mark 99 goes out as 0.
        codec.add(7, pair.unum - 2);
        codec.add(12, pair.target == NO_MARK_TARGET ? 0 : pair.target);
        log << "Player " << pair.unum << " Mark " << pair.target << std::endl;
    }
    codec.add(7, form.blockerArea);
    codec.add(2, form.markFromCommander ? 1 : 0);
    // The pairs come first, so the blocker area, commander bit and table age are the last items
    // given to the codec.
    codec.add(100, form.markTableAge);
    uint64_t payload = codec.pack();
    log << "Said Blocker Area = " << form.blockerArea << std::endl;
    log << "Inja -> " << payload << std::endl;
    add(payload, SF_MARK);
}

void SayDecision::sayGoalRadar(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayGoalRadar" << std::endl;
    SayCodec codec;
    // This is the only encoder that takes its cycle from the world model rather than from the
    // form.
    codec.add(20, cycleDigit(worldModel->getCurCycle()));
    for (int i = 0; i < 3; ++i) {
        const SayDecisionForm::RadarPlayer& player = form.goalRadarPlayers[i];
        const Point pos = form.goalRadarPos[i];
        codec.add(2, player.isTeammate ? 1 : 0);
        codec.add(12, player.unum);
        // Half-metre steps: x from the own goal line, y from -20. For example, (-45, 5) gives
        // items 15 and 50.
        codec.add(33, truncated((pos.x + FIELD_HALF_LENGTH) * 2));
        codec.add(81, truncated((pos.y + 20) * 2));
        codec.add(3, form.goalRadarSimCounter[i]);
        logRadarEntry(player, pos);
    }
    addPacked(codec, SF_GOAL_RADAR);
}

void SayDecision::sayPositioning(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayPositioning" << std::endl;
    const Point pos = form.positioningPos;
    SayCodec codec;
    // Decimetre steps rounded to nearest; for example, x = 0 gives 525.5, item 525.
    codec.add(1052, truncated((pos.x + FIELD_HALF_LENGTH) * 10 + 0.5f));
    codec.add(682, truncated((pos.y + FIELD_HALF_WIDTH) * 10 + 0.5f));
    codec.add(11, form.positioningUnum - 1);
    log << "Player " << form.positioningUnum - 1 << " pos = " << pos << std::endl;
    addPacked(codec, SF_POSITIONING);
}

void SayDecision::sayAttention(const Command*, const SayDecisionForm&)
{
    logger["MainLog"] << "SayDecision::sayAttention" << std::endl;
    SayCodec codec;
    // An attention request carries only its flag; the codec is packed with no items added.
    addPacked(codec, SF_ATTENTION);
}

void SayDecision::sayDefensiveRadar(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayDefensiveRadar" << std::endl;
    SayCodec codec;
    for (int i = 0; i < 3; ++i) {
        const SayDecisionForm::RadarPlayer& player = form.defRadarPlayers[i];
        const Point pos = form.defRadarPos[i];
        codec.add(2, player.isTeammate ? 1 : 0);
        codec.add(12, player.unum);
        // The x shift here is 52, with whole-metre steps; for example, x = -40.7 gives 11.3, item
        // 11.
        codec.add(56, truncated(pos.x + 52));
        codec.add(69, truncated(pos.y + FIELD_HALF_WIDTH));
        codec.add(3, form.defRadarSimCounter[i]);
        logRadarEntry(player, pos);
    }
    addPacked(codec, SF_DEFENSIVE_RADAR);
}

void SayDecision::sayBallOwner(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayBallOwner" << std::endl;
    const Point pos = form.ballOwnerBallPos;
    const float direction = normalizeAngle360(form.ballOwnerBallVel.getDirection());
    const float speed = form.ballOwnerBallVel.getMagnitude();
    SayCodec codec;
    codec.add(210, truncated((pos.x + FIELD_HALF_LENGTH) * 2));
    codec.add(136, truncated((pos.y + FIELD_HALF_WIDTH) * 2));
    // 5-degree sectors and 0.1 m per cycle steps, rounded by +0.5; for example, 100 degrees gives
    // 20.5, item 20.
    codec.add(72, truncated(direction / 5 + 0.5f));
    codec.add(31, truncated(speed * 10 + 0.5f));
    codec.add(12, form.ballOwnerUnum);
    log << "Said ball pos = " << pos << std::endl;
    log << "Said ball vel = " << direction << ", " << speed << std::endl;
    log << "Saying " << form.ballOwnerUnum << std::endl;
    addPacked(codec, SF_BALL_OWNER);
}

void SayDecision::sayVirtualPass(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayVirtualPass" << std::endl;
    SayCodec codec;
    for (int i = 0; i < 3; ++i) {
        const float direction = normalizeAngle360(form.virtualPassVel[i].getDirection());
        const float speed = form.virtualPassVel[i].getMagnitude();
        // 4-degree steps, speed in 0.1 steps, and the value shifted by 25 in steps of 10, so an
        // empty slot's -25 sends 0. For example, value 60 gives 8.5, item 8.
        codec.add(90, truncated(direction * 0.25f));
        codec.add(30, truncated(speed * 10));
        codec.add(15, truncated((form.virtualPassValue[i] + 25) / 10));
        codec.add(11, form.virtualPassTarget[i] - 1);
        log << "Virtual Pass: " << std::endl;
        log << "No." << i + 1 << " Direction = " << direction << " Vel = " << speed
            << "Target = " << form.virtualPassTarget[i] << std::endl;
    }
    addPacked(codec, SF_VIRTUAL_PASS);
}

void SayDecision::sayOffside(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayOffside" << std::endl;
    SayCodec codec;
    // Half-metre steps of x measured from the centre line, so a line in the own half gives a
    // negative item, which the codec clamps.
    codec.add(106, truncated(form.offsideLineX * 2 + 0.5f));
    addPacked(codec, SF_OFFSIDE);
}

void SayDecision::sayPlayMakers(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayPlayMakers" << std::endl;
    SayCodec codec;
    constexpr int first = SayDecisionForm::MIN_PLAY_MAKER_UNUM;
    // The range is 8 - 2 + 1 = 7, so number 2 goes out as 0 and 8 as 6; isSayablePlayMaker tells a
    // decider which numbers survive without clamping.
    constexpr int count = SayDecisionForm::MAX_PLAY_MAKER_UNUM - first + 1;
    codec.add(count, form.playMakers[0] - first);
    codec.add(count, form.playMakers[1] - first);
    addPacked(codec, SF_PLAY_MAKERS);
}

void SayDecision::sayOffAttention(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayOffAttention" << std::endl;
    SayCodec codec;
    codec.add(20, cycleDigit(form.offAttentionCycle));
    codec.add(11, form.offAttentionUnum - 1);
    addPacked(codec, SF_OFF_ATTENTION);
}

void SayDecision::sayOnlyMark(const Command*, const SayDecisionForm& form)
{
    logger["MainLog"] << "SayDecision::sayOnlyMark" << std::endl;
    SayCodec codec;
    // Each of the seven targets is sent unchanged in a range of 12, so numbers 0 to 11 travel as
    // they are.
    for (int target : form.onlyMarkTargets)
        codec.add(12, target);
    addPacked(codec, SF_ONLY_MARK);
}

void SayDecision::sayWindow(const Command*, const SayDecisionForm& form)
{
    auto& log = logger["MainLog"];
    log << "SayDecision::sayWindow" << std::endl;
    SayCodec codec;
    for (int i = 0; i < 3; ++i) {
        const Point pos = form.windowPos[i];
        // Only the offset inside the player's grid cell is sent, in 0.2 m steps. Example: (10,
        // -20) has the offset (10, 14), giving items 50 and 70.
        const Point corner = windowCellCorner(pos);
        const Point offset(pos.x - corner.x, pos.y - corner.y);
        codec.add(12, form.windowUnums[i]);
        codec.add(131, truncated(offset.x * 5 + 0.5f));
        codec.add(86, truncated(offset.y * 5 + 0.5f));
        log << "Player " << form.windowUnums[i] << " pos = " << offset << std::endl;
    }
    addPacked(codec, SF_WINDOW);
}
