// The hearing layer: the heard state, the "hear" message and the referee's
// words, the marking table's posts and the forgetting of heard marks. The own
// coach's messages are read in WorldModelHearCoach.cpp, teammates' say
// messages in WorldModelHearSay.cpp.
#include "worldmodel/WorldModelHear.h"

#include "foundation/Assert.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The default marking table: the defender of each defensive area 0 to 6.
const int DEFAULT_MARK_UNUMS[WorldModelHear::MARK_PAIR_COUNT] = {2, 3, 7, 4, 5, 6, 8};
// The post of the defender of each defensive area 0 to 6.
const int AREA_POSTS[WorldModelHear::MARK_PAIR_COUNT] = {5, 4, 7, 3, 2, 8, 6};

// Set-play countdowns in cycles. SET_PLAY_CYCLES marks the words whose
// countdown is the server's drop time (getSetPlayCycles).
constexpr int SET_PLAY_CYCLES = WorldModelHear::DEFAULT_SET_PLAY_CYCLES;
constexpr int PENALTY_SETUP_CYCLES = 100;
constexpr int SHORT_STOP_CYCLES = 50;
constexpr int FAULT_CYCLES = 30;

// Commander and offence thresholds.
constexpr float COMMANDER_BALL_X = 15;
constexpr int COMMANDER_POSSESSION_CYCLES = 20;
constexpr int OFFENSIVE_POSSESSION_COUNT = 10;
constexpr float OFFENSIVE_BALL_X = 25;

// Which referee words change what. A word with a side carries "_l" or "_r"
// after its stem; when the side is ours the plain enumerator is set, the
// _OPP one (the next value) otherwise.
enum class WordForm { EXACT, SIDED, SIDED_PREFIX };
enum class Effect { NONE, PLAY_ON, KICK_OFF, DROP_BALL };

struct RefereeWord {
    const char* word;
    WordForm form;
    bool setsPlayMode;
    PlayMode playMode;
    bool setsEvent;
    VirtualPlayMode event;
    int countdown;
    Effect effect;
};

constexpr bool KEEP = false;
constexpr bool SET = true;

// First match wins: the goal-kick words come before the goal words.
const RefereeWord REFEREE_WORDS[] = {
    {"before_kick_off", WordForm::EXACT, SET, PM_BEFORE_KICK_OFF, KEEP, VPM_NONE, 0, Effect::NONE},
    {"play_on", WordForm::EXACT, SET, PM_PLAY_ON, SET, VPM_NONE, 0, Effect::PLAY_ON},
    {"kick_off", WordForm::SIDED, SET, PM_KICK_OFF, KEEP, VPM_NONE, SET_PLAY_CYCLES, Effect::KICK_OFF},
    {"free_kick", WordForm::SIDED, SET, PM_FREE_KICK, KEEP, VPM_NONE, SET_PLAY_CYCLES, Effect::NONE},
    {"indirect_free_kick", WordForm::SIDED, SET, PM_FREE_KICK, SET, VPM_INDIRECT_FREE_KICK, SET_PLAY_CYCLES,
     Effect::NONE},
    {"kick_in", WordForm::SIDED, SET, PM_KICK_IN, KEEP, VPM_NONE, SET_PLAY_CYCLES, Effect::NONE},
    {"offside", WordForm::SIDED, SET, PM_OFFSIDE, KEEP, VPM_NONE, FAULT_CYCLES, Effect::NONE},
    {"foul_charge", WordForm::SIDED, SET, PM_FOUL_CHARGE, KEEP, VPM_NONE, 0, Effect::NONE},
    {"goal_kick", WordForm::SIDED, SET, PM_GOAL_KICK, SET, VPM_NONE, SET_PLAY_CYCLES, Effect::NONE},
    {"corner_kick", WordForm::SIDED, SET, PM_CORNER_KICK, KEEP, VPM_NONE, SET_PLAY_CYCLES, Effect::NONE},
    {"free_kick_fault", WordForm::SIDED, SET, PM_FREE_KICK_FAULT, KEEP, VPM_NONE, FAULT_CYCLES, Effect::NONE},
    {"catch_fault", WordForm::SIDED, SET, PM_CATCH_FAULT, KEEP, VPM_NONE, FAULT_CYCLES, Effect::NONE},
    {"penalty_setup", WordForm::SIDED, SET, PM_PENALTY_SETUP, SET, VPM_NONE, PENALTY_SETUP_CYCLES, Effect::NONE},
    {"penalty_ready", WordForm::SIDED, SET, PM_PENALTY_READY, SET, VPM_NONE, SHORT_STOP_CYCLES, Effect::NONE},
    // The server appends the score: "goal_l_1".
    {"goal", WordForm::SIDED_PREFIX, SET, PM_GOAL, KEEP, VPM_NONE, SHORT_STOP_CYCLES, Effect::NONE},
    {"drop_ball", WordForm::EXACT, KEEP, PM_PLAY_ON, SET, VPM_DROP_BALL, 0, Effect::DROP_BALL},
    {"time_up_without_a_team", WordForm::EXACT, SET, PM_TIME_UP_WITHOUT_A_TEAM, KEEP, VPM_NONE, 0, Effect::NONE},
    {"time_up", WordForm::EXACT, SET, PM_TIME_UP, KEEP, VPM_NONE, 0, Effect::NONE},
    {"time_over", WordForm::EXACT, SET, PM_TIME_UP, KEEP, VPM_NONE, 0, Effect::NONE},
    {"half_time", WordForm::EXACT, KEEP, PM_PLAY_ON, SET, VPM_HALF_TIME, 0, Effect::NONE},
    {"time_extended", WordForm::EXACT, KEEP, PM_PLAY_ON, SET, VPM_TIME_EXTENDED, 0, Effect::NONE},
    {"penalty_draw", WordForm::EXACT, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_DRAW, 0, Effect::NONE},
    {"goalie_catch_ball", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_GOALIE_CATCH_BALL, 0, Effect::NONE},
    {"foul", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_FOUL, 0, Effect::NONE},
    {"back_pass", WordForm::SIDED, SET, PM_BACK_PASS, KEEP, VPM_NONE, 0, Effect::NONE},
    {"penalty_onfield", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_ONFIELD, 0, Effect::NONE},
    {"penalty_miss", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_MISS, 0, Effect::NONE},
    {"penalty_score", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_SCORE, 0, Effect::NONE},
    {"penalty_winner", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_WINNER, 0, Effect::NONE},
    {"penalty_foul", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_FOUL, 0, Effect::NONE},
    {"penalty_taken", WordForm::SIDED, KEEP, PM_PLAY_ON, SET, VPM_PENALTY_TAKEN, 0, Effect::NONE},
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    // compare limits the range to the text's length, so a text shorter than the prefix compares
    // unequal and gives false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether the word is the entry's word; sideLetter gets 'l' or 'r' for a
// word with a side.
bool matches(const RefereeWord& entry, const std::string& word, char& sideLetter)
{
    // An EXACT word must equal the entry's word. SIDED needs the stem plus "_l" or "_r" and
    // nothing more, so "free_kick_fault_l" does not match the free_kick entry. SIDED_PREFIX also
    // allows a tail after the side letter, so "goal_l_1" matches goal with sideLetter 'l'.
    if (entry.form == WordForm::EXACT)
        return word == entry.word;
    const std::string stem = std::string(entry.word) + "_";
    for (char letter : {'l', 'r'}) {
        const std::string sided = stem + letter;
        if (entry.form == WordForm::SIDED ? word == sided : startsWith(word, sided)) {
            sideLetter = letter;
            return true;
        }
    }
    return false;
}

} // namespace

// Accepts only a base-10 number that strtol consumes entirely and that fits in an int. "12x" and
// "" fail. A leading sign or leading spaces, as in "+5" or " 5", pass. On failure value is left
// unchanged.
bool WorldModelHear::readWholeInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // Cleared first so that a stale ERANGE from an earlier call is not taken as overflow of this
    // one.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // long can be wider than int, so an in-range long can still lie outside int; those values are
    // refused instead of being truncated.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The cycle fields start at NEVER_CYCLE, meaning nothing has been heard yet. The four radar slots
// start as teammates with number 0.
WorldModelHear::WorldModelHear()
    : heardSayCycle(0),
      heardSender(0),
      heardStrategyCycle(NEVER_CYCLE),
      heardStrategy('d'),
      passHearCycle(NEVER_CYCLE),
      heardPassCycle(0),
      heardPassReceiver(0),
      heardPassSender(0),
      radarUnum{},
      radarTeam{TID_TEAMMATE, TID_TEAMMATE, TID_TEAMMATE, TID_TEAMMATE},
      fastICHearCycle(100000),
      heardFastICCycle(NEVER_CYCLE),
      heardFastICOppUnum(0),
      heardFastICOppReachCycle(0),
      heardFastICTmmUnum(0),
      heardFastICTmmReachCycle(0),
      markTableCycle(0),
      markPairs{},
      blockerArea(0),
      goalRadarPlayers{},
      goalRadarAge{},
      goalRadarCycle(NEVER_CYCLE),
      positioningHearCycle(NEVER_CYCLE),
      positioningHearIndex(0),
      defenseAttentionCycle(NEVER_CYCLE),
      coachMarkTargets{},
      coachAreaNums{},
      defensiveRadarPlayers{},
      defensiveRadarAge{},
      defensiveRadarCycle(NEVER_CYCLE),
      heardBallCycle(NEVER_CYCLE),
      ballHearUpdateCycle(NEVER_CYCLE),
      heardBallOwner(0),
      virtualPassCycle(NEVER_CYCLE),
      virtualPassValue{},
      virtualPassTarget{},
      offsideLineCycle(NEVER_CYCLE),
      offsideLineX(0),
      playMarkersCycle(0),
      playMarker6(0),
      playMarker8(0),
      heardAttentionCycle(NEVER_CYCLE),
      heardAttentionPlayer(0)
{
    for (int j = 0; j < MARK_PAIR_COUNT; ++j) {
        // Each area starts with its default defender and target 0, which getMarkPairTarget also
        // returns for a number outside the table.
        markPairs[j] = MarkPair{DEFAULT_MARK_UNUMS[j], 0};
        // The coach's areas start as the default table's: area j for its defender.
        coachAreaNums[DEFAULT_MARK_UNUMS[j] - 2] = j;
    }
}

WorldModelHear::~WorldModelHear() = default;

// ---------------------------------------------------------------- hear

void WorldModelHear::parseHear(const SExpression& msg)
{
    // Reset on every hear, so only a message that sets it leaves a sender behind for this cycle.
    heardSender = 0;
    msg.atomAt(1).asCycle(); // the time; not kept
    const std::string& sender = msg.atomAt(2).asString();

    // Senders are tried in a fixed order: referee, online coach, self, then a number, which is the
    // direction of a player's voice.
    if (sender == "referee") {
        parseRefereeHear(msg);
        // Stamped after parsing, so refereeCycleCount records the cycle count of the last referee
        // message whether or not the word was known.
        refereeCycleCount = getCycleCount();
        return;
    }
    if (startsWith(sender, "online_coach")) {
        // "online_coach" is 12 characters, so the rest must be exactly "_left" or "_right". With
        // our side left, "online_coach_left" is read and "online_coach_right" is dropped.
        const bool ours = getSide() == SI_LEFT ? sender.compare(12, std::string::npos, "_left") == 0
                                                : sender.compare(12, std::string::npos, "_right") == 0;
        if (ours)
            parseTeammateCoachHear(msg.listAt(3));
        return;
    }
    if (sender == "self") {
        parseSelfHear(msg.atomAt(3).asString());
        return;
    }

    int direction = 0;
    // Any sender that is not a whole int is logged and the message is dropped.
    if (!readWholeInt(sender, direction)) {
        logger["MainLog"] << "hear: unknown sender " << sender << ", message ignored" << std::endl;
        return;
    }
    const std::string& team = msg.atomAt(3).asString();
    if (team == "our") {
        const int unum = msg.atomAt(4).asInt();
        const std::string& text = msg.atomAt(5).asString();
        // Checked before the number reaches parseTeammateHear, so numbers are always within 1 to
        // TEAM_SIZE there.
        if (unum < 1 || unum > TEAM_SIZE) {
            logger["MainLog"] << "hear: teammate number " << unum << " out of range, message ignored" << std::endl;
            return;
        }
        parseTeammateHear(static_cast<float>(direction), unum, text);
    }
    else if (team == "opp") {
        msg.atomAt(4); // the opponent's message is not used
    }
    else {
        logger["MainLog"] << "hear: unknown word " << team << " after the direction, message ignored" << std::endl;
    }
}

void WorldModelHear::parseRefereeHear(const SExpression& msg)
{
    const std::string& word = msg.atomAt(3).asString();
    // Taken before the table changes anything, so a play_on can record the mode and event it
    // ended.
    const PlayMode endedMode = playMode;
    const VirtualPlayMode endedEvent = virtualPlayMode;
    // Zeroed before the lookup, so a card or an unknown word leaves no countdown running.
    playModeRemainCycle = 0;
    logger["MainLog"] << "refereeHear : " << word << std::endl;
    // Any other word, including a card or an unknown word, stops the known ball velocity.
    if (word != "play_on")
        getBall()->getVel() = Vector(0, 0);

    // Each entry that matches applies its columns and returns at once. Only when no entry matches
    // is the word tried as a card.
    for (const RefereeWord& entry : REFEREE_WORDS) {
        char sideLetter = 0;
        if (!matches(entry, word, sideLetter))
            continue;
        // The other side's enumerator is the next value.
        const bool theirs = sideLetter != 0 && (sideLetter == 'l') != (getSide() == SI_LEFT);
        if (entry.setsPlayMode)
            playMode = static_cast<PlayMode>(entry.playMode + (theirs ? 1 : 0));
        if (entry.setsEvent)
            virtualPlayMode = static_cast<VirtualPlayMode>(
                entry.event == VPM_NONE ? VPM_NONE : entry.event + (theirs ? 1 : 0));
        // Entries written with SET_PLAY_CYCLES take the server's drop time instead of the
        // constant. Every other entry uses its own countdown.
        playModeRemainCycle = entry.countdown == SET_PLAY_CYCLES ? getSetPlayCycles() : entry.countdown;
        switch (entry.effect) {
        case Effect::PLAY_ON:
            playOnStartCount = getCycleCount();
            playOnStartCycle = getCurCycle();
            playModeBeforePlayOn = endedMode;
            virtualPlayModeBeforePlayOn = endedEvent;
            break;
        case Effect::KICK_OFF:
            // A kick-off puts the heard ball at the origin, at rest.
            getBall()->updateByHear(0, 0, 0, 0, *getBody());
            break;
        case Effect::DROP_BALL:
            getBall()->reset();
            break;
        case Effect::NONE:
            break;
        }
        return;
    }
    // A card keeps play mode and event as they were. Only a word that is neither in the table nor
    // a well-formed card is logged as unknown.
    if (!markCard(word))
        logger["MainLog"] << "refereeHear : unknown word " << word << ", play mode kept" << std::endl;
}

int WorldModelHear::getSetPlayCycles() const
{
    // The server drops the ball this many cycles after a kick-off or a set
    // play was announced; 0 means it never does.
    const char* const dropBallTime = "drop_ball_time";
    int cycles = 0;
    // Only a positive configured value is used. A missing, zero or negative drop_ball_time falls
    // back to DEFAULT_SET_PLAY_CYCLES.
    if (Object::readPresentParameter(getServerParam(), dropBallTime, cycles) && cycles > 0)
        return cycles;
    return DEFAULT_SET_PLAY_CYCLES;
}

bool WorldModelHear::markCard(const std::string& word)
{
    // "yellow_card_l_5": colour, side letter, uniform number.
    for (const char* colour : {"yellow_card_", "red_card_"}) {
        const std::string prefix = colour;
        // Three characters past the prefix ensure the side letter, the underscore and at least one
        // digit can be read. For "yellow_card_l_5" (size 15, prefix 12), the letter sits at index
        // 12, '_' at 13 and "5" from 14.
        if (!startsWith(word, prefix) || word.size() < prefix.size() + 3)
            continue;
        const char letter = word[prefix.size()];
        int unum = 0;
        // A word that has a card prefix but is malformed, such as "red_card_x_5" or
        // "red_card_l_12", returns false and is logged as unknown by the caller.
        if ((letter != 'l' && letter != 'r') || word[prefix.size() + 1] != '_'
            || !readWholeInt(word.substr(prefix.size() + 2), unum) || unum < 1 || unum > TEAM_SIZE)
            return false;
        const bool ours = (letter == 'l') == (getSide() == SI_LEFT);
        // Player slots are zero-based, so card 5 marks slot 4 of the side found by comparing the
        // letter with our side.
        fullPlayer(ours ? TID_TEAMMATE : TID_OPPONENT, unum - 1)->setCardMark(1);
        logger["MainLog"] << "refereeHear : card for " << (ours ? "teammate " : "opponent ") << unum
                          << ", play mode kept" << std::endl;
        return true;
    }
    return false;
}

// Messages the player hears from itself are accepted and dropped.
void WorldModelHear::parseSelfHear(const std::string&) {}

// ---------------------------------------------------------- heard state

WorldModelHear::MarkPair WorldModelHear::getMarkPair(int index) const
{
    // Valid indices are the defensive areas 0 to MARK_PAIR_COUNT-1.
    ASSERT(index >= 0 && index < MARK_PAIR_COUNT);
    return markPairs[index];
}

int WorldModelHear::getMarkPairTarget(int unum) const
{
    const int index = getMarkPairIndex(unum);
    return index == NO_MARK_PAIR ? 0 : markPairs[index].target;
}

int WorldModelHear::getMarkPairIndex(int unum) const
{
    // Linear search, so it returns the first area holding this defender, or NO_MARK_PAIR if none
    // does.
    for (int j = 0; j < MARK_PAIR_COUNT; ++j)
        if (markPairs[j].unum == unum)
            return j;
    return NO_MARK_PAIR;
}

WorldModelHear::RadarPlayer WorldModelHear::getGoalRadarPlayer(unsigned int index) const
{
    // The index is unsigned, so a negative argument becomes large. Any index from 3 up returns an
    // empty slot instead of failing an assertion.
    return index < 3 ? goalRadarPlayers[index] : RadarPlayer{false, 0};
}

Point WorldModelHear::getGoalRadarPos(unsigned int index) const
{
    return index < 3 ? goalRadarPos[index] : Point(0, 0);
}

int WorldModelHear::getCoachMarkTarget(int unum) const
{
    // The coach arrays start at uniform number 2, so the goalie, number 1, has no slot.
    ASSERT(unum >= 2 && unum <= TEAM_SIZE);
    return coachMarkTargets[unum - 2];
}

Vector WorldModelHear::getVirtualPassVel(int i) const
{
    ASSERT(i >= 0 && i < 3);
    return virtualPassVel[i];
}

float WorldModelHear::getVirtualPassValue(int i) const
{
    ASSERT(i >= 0 && i < 3);
    return virtualPassValue[i];
}

int WorldModelHear::getVirtualPassTarget(int i) const
{
    ASSERT(i >= 0 && i < 3);
    return virtualPassTarget[i];
}

bool WorldModelHear::isCommanderReady() const
{
    // Any one condition is enough: a defence attention heard this cycle, the ball past x 15, or
    // our possession count above 20.
    return defenseAttentionCycle == getCurCycle() || getBall()->getPos().getX() > COMMANDER_BALL_X
        || Share::ourTeamBallPossessorCount > COMMANDER_POSSESSION_CYCLES;
}

// ------------------------------------------------------ marks and posts

void WorldModelHear::reassignPostNumbers()
{
    // Every number from 2 to 8 appears in DEFAULT_MARK_UNUMS, so each one finds an area here or
    // from the default table.
    for (int unum = 2; unum <= 8; ++unum) {
        // The heard table takes precedence. If unum 4 has been moved to area 0 it gets post 5;
        // unum 7 with no heard area falls back to default area 2 and gets post 7.
        int area = getMarkPairIndex(unum);
        if (area == NO_MARK_PAIR)
            for (int j = 0; j < MARK_PAIR_COUNT; ++j)
                if (DEFAULT_MARK_UNUMS[j] == unum)
                    area = j;
        setPostNum(unum, AREA_POSTS[area]);
    }
}

void WorldModelHear::expireHeardMarks()
{
    // Skipped in the cycle in which a say was heard, so marks heard this cycle survive at least
    // until the next one.
    if (getCurCycle() > heardSayCycle)
        clearHeardMarksOnOffense();
}

void WorldModelHear::clearHeardMarksOnOffense()
{
    logger["MainLog"] << "ourTeamBallPossessorInOffensiveMode : " << Share::ourTeamBallPossessorInOffensiveMode
                      << std::endl;
    // Any one condition clears the marks: offensive possession above 10, a kick-off for either
    // side, or the ball past x 25.
    if (Share::ourTeamBallPossessorInOffensiveMode > OFFENSIVE_POSSESSION_COUNT || playMode == PM_KICK_OFF
        || playMode == PM_KICK_OFF_OPP || getBall()->getPos().getX() > OFFENSIVE_BALL_X) {
        // Every area's target and the blocker area are set to CLEARED together, so no heard mark
        // outlives the others.
        for (MarkPair& pair : markPairs)
            pair.target = CLEARED;
        blockerArea = CLEARED;
    }
}
