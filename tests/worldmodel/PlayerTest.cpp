/*
 * Tests how Player reads see and see_global entries, loads server and player-type parameters, and
 * reports its age, identity and comparisons. Helpers read the team, number and goalie mark from an
 * entry's name list and hand them to parse or parseFullState. stateOf flattens every getter, so a
 * test can show that a refused entry left the player unchanged. Table tests run each entry against
 * a player that first saw a full entry, so every field must be rewritten, and two tests replay
 * every player entry of recorded transcripts while requiring an empty MainLog.
 */
#include "worldmodel/Player.h"

#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/ParameterGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Short names for the "no value" and "never counted" markers used in the case tables.
const float NONE = Object::NO_VALUE;
const unsigned int NEVER = Object::NO_COUNT;

std::unique_ptr<SExpression> parsed(const std::string& text)
{
    return SExpression::parseMessage(text);
}

// Who a player entry names, read from its name list the way the world model
// reads it: (p), (p "Team"), (p "Team" Unum) or (p "Team" Unum goalie). The
// team is ours when the quoted name equals our team's name in quotes.
struct Identity {
    TeamId team = TID_UNKNOWN;
    unsigned int uniNum = 0;
    bool goalie = false;
};

// Each part is optional, so (p) yields TID_UNKNOWN, number 0 and no goalie. A number is cast to
// unsigned as read, and the range check is left to Player.
Identity identityOf(const SExpression& entry, const std::string& ownTeam)
{
    const SExpression& name = entry.listAt(0);
    Identity identity;
    if (name.size() >= 2)
        identity.team = name.atomAt(1).asString() == "\"" + ownTeam + "\"" ? TID_TEAMMATE : TID_OPPONENT;
    if (name.size() >= 3)
        identity.uniNum = static_cast<unsigned int>(name.atomAt(2).asInt());
    if (name.size() >= 4)
        identity.goalie = name.atomAt(3).asString() == "goalie";
    return identity;
}

// Parses the entry as a see at time, with the identity read from its own name list.
void parseSee(Player& player, const std::string& text, const std::string& ownTeam, unsigned int time)
{
    const std::unique_ptr<SExpression> entry = parsed(text);
    const Identity identity = identityOf(*entry, ownTeam);
    player.parse(identity.team, identity.uniNum, identity.goalie, *entry, time);
}

// Same as parseSee, but through parseFullState for see_global entries with absolute values.
void parseFullState(Player& player, const std::string& text, const std::string& ownTeam, unsigned int time)
{
    const std::unique_ptr<SExpression> entry = parsed(text);
    const Identity identity = identityOf(*entry, ownTeam);
    player.parseFullState(identity.team, identity.uniNum, identity.goalie, *entry, time);
}

// Every value a player shows through its getters, to tell that a refused
// entry changed nothing.
std::vector<double> stateOf(const Player& p)
{
    // Every value is widened to double so that one vector comparison covers every getter.
    return {static_cast<double>(p.isSeen()),
            p.getPosDeviation(),
            p.getPosDeviation2(),
            p.getVelDeviation(),
            p.getSeenDist(),
            p.getSeenDir(),
            p.getSeenDistChange(),
            p.getSeenDirChange(),
            static_cast<double>(p.getSeenTime()),
            static_cast<double>(p.getSeenChangeTime()),
            p.getPos().getX(),
            p.getPos().getY(),
            p.getVel().getX(),
            p.getVel().getY(),
            p.getRelPos().getX(),
            p.getRelPos().getY(),
            static_cast<double>(p.isGoalie()),
            static_cast<double>(p.isTackling()),
            static_cast<double>(p.isKicking()),
            p.getStamina(),
            p.getBodyDir(),
            p.getHeadDir(),
            p.getPointDir(),
            p.getSeenBodyDir(),
            p.getHeadAngle(),
            p.getSeenPointDir(),
            static_cast<double>(p.getUniNum()),
            static_cast<double>(p.getTeamId()),
            static_cast<double>(p.getIdentLevel()),
            static_cast<double>(p.getSimCounter()),
            static_cast<double>(p.getBodyDirCounter())};
}

class PlayerTest : public ::testing::Test {
protected:
    // The capture is installed in SetUp rather than the constructor, so it is held as a pointer.
    void SetUp() override { mainLog = &CapturingLogStream::install("MainLog"); }
    void TearDown() override { Logger::reset(); }

    CapturingLogStream* mainLog = nullptr;
};

// One see entry (our team is "Alpha") and what the player makes of it.
struct SeeCase {
    // Expected values after the entry: seen directions as stored, flags, identification and the
    // body-direction counter. The counter is 0 only when the entry carried a body direction.
    const char* entry;
    float seenBodyDir;
    float headAngle;
    float seenPointDir;
    bool tackling;
    bool kicking;
    int identLevel;
    unsigned int uniNum;
    unsigned int bodyDirCounter;
};

TEST_F(PlayerTest, ReadsEverySeeEntryShape)
{
    // Stored directions are the entry's negated; for example, body 20 is stored as -20 and
    // pointing 45 as -45. Without a team, both the t and the k flags are dropped, and a number
    // outside 1..11 leaves level 1.
    const std::vector<SeeCase> cases = {
        // Distance and direction with a tackle: the "t" is no value; only a
        // player whose team is known shows it.
        {"((p \"Beta\" 7) 4 10 t)", NONE, NONE, NONE, true, false, 2, 7, NEVER},
        {"((p \"Beta\") 4 10 t)", NONE, NONE, NONE, true, false, 1, 0, NEVER},
        {"((p) 4 10 t)", NONE, NONE, NONE, false, false, 0, 0, NEVER},
        {"((p) 40.4 8 k)", NONE, NONE, NONE, false, false, 0, 0, NEVER},
        // Everything: changes, body, head, pointing and a kick.
        {"((p \"Alpha\" 3) 4 10 0.2 -3 20 -30 45 k)", -20, 30, -45, false, true, 2, 3, 0},
        // Pointing alone, after the changes, and the shapes without it.
        {"((p \"Alpha\" 3) 4 10 45)", NONE, NONE, -45, false, false, 2, 3, NEVER},
        {"((p \"Alpha\" 3) 4 10 0.2 -3 45)", NONE, NONE, -45, false, false, 2, 3, NEVER},
        {"((p \"Alpha\" 3) 4 10 0.2 -3 20 -30)", -20, 30, NONE, false, false, 2, 3, 0},
        {"((p \"Alpha\" 3) 4 10 0.2 -3)", NONE, NONE, NONE, false, false, 2, 3, NEVER},
        {"((p \"Alpha\" 3) 4 10)", NONE, NONE, NONE, false, false, 2, 3, NEVER},
        // A distance alone is not a pointing direction.
        {"((p \"Alpha\" 3) 4)", NONE, NONE, NONE, false, false, 2, 3, NEVER},
        {"((p \"Alpha\" 3) 4 t)", NONE, NONE, NONE, true, false, 2, 3, NEVER},
        // Entries of the recorded sees.
        {"((p \"Beta\" 10) 2.7 -29 -0.108 -1.5 -6 -6 k)", 6, 6, NONE, false, true, 2, 10, 0},
        {"((p \"Beta\" 1 goalie) 16.4 -7 -0 -0 162 162 k)", -162, -162, NONE, false, true, 2, 1, 0},
        {"((p \"Beta\") 40.4 8 k)", NONE, NONE, NONE, false, true, 1, 0, NEVER},
        {"((P) 3 73)", NONE, NONE, NONE, false, false, 0, 0, NEVER},
        // A number outside 1..11 is no number: the team is known, the
        // number not.
        {"((p \"Beta\" 0) 4 10 t)", NONE, NONE, NONE, true, false, 1, 0, NEVER},
        {"((p \"Beta\" 12) 4 10)", NONE, NONE, NONE, false, false, 1, 0, NEVER},
        {"((p \"Alpha\" -1) 4 10)", NONE, NONE, NONE, false, false, 1, 0, NEVER},
        {"((p \"Alpha\" 4294967297) 4 10)", NONE, NONE, NONE, false, false, 1, 0, NEVER},
    };
    for (const SeeCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // A previous full sighting, so that every value must be rewritten.
        Player player(2);
        // An earlier full entry at time 3 with body 50, head 60, pointing 70 and a tackle, so any
        // leftover would show.
        parseSee(player, "((p \"Beta\" 9) 5 20 0.1 1 50 60 70 t)", "Alpha", 3);
        // NEVER makes a counter of 0 prove that the new entry itself carried a body direction.
        player.setBodyDirCounter(NEVER);
        parseSee(player, c.entry, "Alpha", 8);
        EXPECT_EQ(player.getSeenBodyDir(), c.seenBodyDir);
        EXPECT_EQ(player.getHeadAngle(), c.headAngle);
        EXPECT_EQ(player.getSeenPointDir(), c.seenPointDir);
        EXPECT_EQ(player.isTackling(), c.tackling);
        EXPECT_EQ(player.isKicking(), c.kicking);
        EXPECT_EQ(player.getIdentLevel(), c.identLevel);
        EXPECT_EQ(player.getUniNum(), c.uniNum);
        EXPECT_EQ(player.getBodyDirCounter(), c.bodyDirCounter);
        // Every accepted entry stamps time 8 and marks the player seen.
        EXPECT_EQ(player.getSeenTime(), 8u);
        EXPECT_TRUE(player.isSeen());
    }
}

TEST_F(PlayerTest, ReadsIdentityAndDirectionsOfAnEntry)
{
    Player player(0);
    // The changes are read as distance change -0.5 kept as is, while direction -7 and direction
    // change 2 are negated to 7 and -2.
    parseSee(player, "((p \"Beta\" 1 goalie) 16.4 -7 -0.5 2 162 170 k)", "Alpha", 5);
    EXPECT_EQ(player.getTeamId(), TID_OPPONENT);
    EXPECT_TRUE(player.isGoalie());
    EXPECT_EQ(player.getSeenDist(), 16.4f);
    EXPECT_EQ(player.getSeenDir(), 7);
    EXPECT_EQ(player.getSeenDistChange(), -0.5f);
    EXPECT_EQ(player.getSeenDirChange(), -2);
    // The change time is set because this entry carried changes.
    EXPECT_EQ(player.getSeenChangeTime(), 5u);
    // Seen directions stay relative to the observer's head: the absolute
    // ones are the estimation's to set.
    EXPECT_EQ(player.getBodyDir(), 0);
    EXPECT_EQ(player.getHeadDir(), 0);

    // A second entry rewrites team and flags: without a goalie mark or a k, both are cleared.
    parseSee(player, "((p \"Alpha\" 4) 10 20)", "Alpha", 6);
    EXPECT_EQ(player.getTeamId(), TID_TEAMMATE);
    EXPECT_FALSE(player.isGoalie());
    EXPECT_FALSE(player.isKicking());
}

// How many entries of each kind a transcript held.
struct EntryCounts {
    // These counts serve only as floors, showing that the transcript really held each kind of
    // entry.
    int entries = 0;
    int kicks = 0;
    int goalies = 0;
    int teammates = 0;
    int bodyDirs = 0;
};

// Reads every player entry of every see of a recorded transcript, with the
// name of the recording player's team.
void expectEveryPlayerEntryReads(const std::string& fileName, const std::string& ownTeam, EntryCounts& counts)
{
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(fileName)) {
        // Only see lines count. Their first two elements are the word see and the time, so entries
        // start at index 2.
        if (line.text.compare(0, 5, "(see ") != 0)
            continue;
        const std::unique_ptr<SExpression> see = SExpression::parseMessage(line.text);
        for (int i = 2; i < see->size(); ++i) {
            const SExpression& entry = see->listAt(static_cast<unsigned int>(i));
            // The first character of the name list's head decides the kind, and both p and P are
            // player entries.
            const char kind = entry.listAt(0).atomAt(0).asString()[0];
            if (kind != 'p' && kind != 'P')
                continue;
            const std::string text = entry.toString();
            const Identity identity = identityOf(entry, ownTeam);
            Player player(0);
            // A fresh level-0 player per entry, so no earlier entry can hide a missing field.
            ASSERT_NO_THROW(player.parse(identity.team, identity.uniNum, identity.goalie, entry, 1)) << text;
            // A kick shows as the atom k in the last place.
            const bool kicked = entry.atomAt(static_cast<unsigned int>(entry.size() - 1)).asString() == "k";
            EXPECT_EQ(player.isKicking(), kicked) << text;
            EXPECT_FALSE(player.isTackling()) << text;
            EXPECT_EQ(player.isGoalie(), text.find(" goalie)") != std::string::npos) << text;
            // Level 2 when a number is present, otherwise the name list length minus one: (p)
            // gives 0 and (p "Team") gives 1.
            EXPECT_EQ(player.getIdentLevel(), entry.listAt(0).size() >= 3 ? 2 : entry.listAt(0).size() - 1)
                << text;
            // Near players show body and head; the recorded sees hold no
            // pointing player.
            if (entry.size() - (kicked ? 1 : 0) == 7) {
                // Seven elements without the k are name, distance, direction, two changes, body
                // and head; body and head are stored negated.
                EXPECT_EQ(player.getSeenBodyDir(), -entry.atomAt(5).asFloat()) << text;
                EXPECT_EQ(player.getHeadAngle(), -entry.atomAt(6).asFloat()) << text;
                ++counts.bodyDirs;
            }
            EXPECT_EQ(player.getSeenPointDir(), NONE) << text;
            ++counts.entries;
            counts.kicks += kicked ? 1 : 0;
            counts.goalies += player.isGoalie() ? 1 : 0;
            counts.teammates += player.getTeamId() == TID_TEAMMATE ? 1 : 0;
        }
    }
}

TEST_F(PlayerTest, ReadsEveryPlayerEntryOfTheRecordedSees)
{
    EntryCounts field;
    expectEveryPlayerEntryReads("player-left-10.txt", "Alpha", field);
    EntryCounts goalie;
    // The goalkeeper's transcript comes from the other team, so its own team name is Beta.
    expectEveryPlayerEntryReads("goalie-right-1.txt", "Beta", goalie);
    // The goalkeeper never sees the other goalkeeper; the field player does.
    for (const EntryCounts& counts : {field, goalie}) {
        EXPECT_GT(counts.entries, 2000);
        EXPECT_GT(counts.kicks, 0);
        EXPECT_GT(counts.teammates, 0);
        EXPECT_GT(counts.bodyDirs, 500);
    }
    EXPECT_GT(field.goalies, 0);
    // No entry of either transcript may produce a log line.
    EXPECT_EQ(mainLog->text(), "");
}

// One full-state entry and what the player makes of it.
struct FullStateCase {
    const char* entry;
    float x, y, vx, vy;
    float bodyDir, headDir, pointDir;
    bool tackling, kicking, goalie;
};

TEST_F(PlayerTest, ReadsFullStateEntries)
{
    // Full-state entries give x, y, vx, vy, body and head, then an optional pointing direction and
    // an optional flag. y, vy and every direction are negated, while x and vx are not.
    const std::vector<FullStateCase> cases = {
        // Recorded see_global entries: positions and directions mirrored.
        {"((p \"Alpha\" 1 goalie) -31.2333 -1.59858 -0.0404575 -0.015787 -168 0)", -31.2333f, 1.59858f,
         -0.0404575f, 0.015787f, 168, 0, 0, false, false, true},
        {"((p \"Beta\" 10) 7.33868 0.266821 -4.44635e-05 1.58681e-05 -63 0 k)", 7.33868f, -0.266821f,
         -4.44635e-05f, -1.58681e-05f, 63, 0, 0, false, true, false},
        // The head direction is stored as given, not added to the body's.
        {"((p \"Beta\" 4) 1 2 0.1 0.2 30 -40)", 1, -2, 0.1f, -0.2f, -30, 40, 0, false, false, false},
        // A pointing direction, alone or before a flag; a flag alone.
        {"((p \"Beta\" 4) 1 2 0.1 0.2 30 -40 60)", 1, -2, 0.1f, -0.2f, -30, 40, -60, false, false, false},
        {"((p \"Beta\" 4) 1 2 0.1 0.2 30 -40 60 t)", 1, -2, 0.1f, -0.2f, -30, 40, -60, true, false, false},
        {"((p \"Beta\" 4) 1 2 0.1 0.2 30 -40 -60 k)", 1, -2, 0.1f, -0.2f, -30, 40, 60, false, true, false},
        {"((p \"Beta\" 4) 1 2 0.1 0.2 30 -40 t)", 1, -2, 0.1f, -0.2f, -30, 40, 0, true, false, false},
    };
    for (const FullStateCase& c : cases) {
        SCOPED_TRACE(c.entry);
        Player player(0);
        // An earlier see at time 3 plus values set only by estimation; the full state must replace
        // the sighting and leave those values alone.
        parseSee(player, "((p \"Beta\" 9) 5 20 0.1 1 50 60 70 t)", "Alpha", 3);
        // With pointing set to NONE beforehand, the expected 0 shows that a full state without
        // pointing writes 0.
        player.setPointDir(NONE);
        player.setSimCounter(4);
        player.setPosDeviation2(3);
        player.setVelDeviation(2);
        player.getRelPos().setByCartesian(1, 1);
        parseFullState(player, c.entry, "Alpha", 7);
        EXPECT_EQ(player.getPos().getX(), c.x);
        EXPECT_EQ(player.getPos().getY(), c.y);
        EXPECT_EQ(player.getVel().getX(), c.vx);
        EXPECT_EQ(player.getVel().getY(), c.vy);
        EXPECT_EQ(player.getBodyDir(), c.bodyDir);
        EXPECT_EQ(player.getHeadDir(), c.headDir);
        EXPECT_EQ(player.getPointDir(), c.pointDir);
        EXPECT_EQ(player.isTackling(), c.tackling);
        EXPECT_EQ(player.isKicking(), c.kicking);
        EXPECT_EQ(player.isGoalie(), c.goalie);
        // A full state identifies the player fully and sets the body counter and the position
        // deviation to 0.
        EXPECT_EQ(player.getIdentLevel(), 2);
        EXPECT_EQ(player.getBodyDirCounter(), 0u);
        EXPECT_EQ(player.getPosDeviation(), 0);
        EXPECT_EQ(player.getSeenTime(), 7u);
        // No relative sighting: the markers are stored as they are.
        EXPECT_EQ(player.getSeenDir(), -NONE);
        EXPECT_EQ(player.getSeenDirChange(), -NONE);
        EXPECT_EQ(player.getSeenDistChange(), NONE);
        // Left to the estimation.
        EXPECT_EQ(player.getSimCounter(), 4u);
        EXPECT_EQ(player.getPosDeviation2(), 3);
        EXPECT_EQ(player.getVelDeviation(), 2);
        EXPECT_EQ(player.getSeenChangeTime(), 3u);
        EXPECT_EQ(player.getRelPos().getX(), 1);
        // The earlier see's body direction, 50 negated, survives.
        EXPECT_EQ(player.getSeenBodyDir(), -50);
    }
}

TEST_F(PlayerTest, FullStateWithANumberOutside1To11HasNoNumber)
{
    Player player(2);
    parseFullState(player, "((p \"Beta\" 12) 1 2 0.1 0.2 30 -40)", "Alpha", 7);
    // 12 is dropped as a number even on a player built at level 2, and the team alone leaves level
    // 1.
    EXPECT_EQ(player.getUniNum(), 0u);
    EXPECT_EQ(player.getIdentLevel(), 1);
    EXPECT_EQ(player.getTeamId(), TID_OPPONENT);
}

TEST_F(PlayerTest, ReadsEveryPlayerEntryOfTheRecordedSeeGlobals)
{
    int entries = 0;
    int kicks = 0;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt")) {
        // Only the coach transcript's see_global lines count; their entries start after the word
        // and the time.
        if (line.text.compare(0, 12, "(see_global ") != 0)
            continue;
        const std::unique_ptr<SExpression> see = SExpression::parseMessage(line.text);
        for (int i = 2; i < see->size(); ++i) {
            const SExpression& entry = see->listAt(static_cast<unsigned int>(i));
            // Only lowercase p entries are taken as players here.
            if (entry.listAt(0).atomAt(0).asString() != "p")
                continue;
            const std::string text = entry.toString();
            const Identity identity = identityOf(entry, "Alpha");
            Player player(0);
            ASSERT_NO_THROW(player.parseFullState(identity.team, identity.uniNum, identity.goalie, entry, 2)) << text;
            EXPECT_EQ(player.getPos().getX(), entry.atomAt(1).asFloat()) << text;
            EXPECT_EQ(player.getPos().getY(), -entry.atomAt(2).asFloat()) << text;
            EXPECT_EQ(player.getVel().getY(), -entry.atomAt(4).asFloat()) << text;
            EXPECT_EQ(player.getBodyDir(), -entry.atomAt(5).asFloat()) << text;
            // Every recorded entry is expected to leave the pointing direction at 0.
            EXPECT_EQ(player.getPointDir(), 0) << text;
            // Element 7 is the first after the head direction; a k there marks a kick.
            const bool kicked = entry.size() > 7 && entry.atomAt(7).asString() == "k";
            EXPECT_EQ(player.isKicking(), kicked) << text;
            EXPECT_EQ(player.isGoalie(), text.find(" goalie)") != std::string::npos) << text;
            EXPECT_EQ(player.getIdentLevel(), 2) << text;
            EXPECT_EQ(player.getUniNum(), identity.uniNum) << text;
            ++entries;
            kicks += kicked ? 1 : 0;
        }
    }
    EXPECT_GT(entries, 6000);
    EXPECT_GT(kicks, 0);
}

TEST_F(PlayerTest, RefusesMalformedSeeEntriesAndKeepsItsState)
{
    const std::vector<const char*> entries = {
        "((p \"Beta\" 7))",                              // no distance
        "((p \"Beta\" 7) t)",                            // only the tackle flag
        "((p \"Beta\" 7) far 10 0.2 -3 20 -30)",         // distance is no number, the rest reads
        "((p \"Beta\" 7) 4 10 0.2 -3 (20) -30)",         // body direction is a list
        "((p \"Beta\" 7) 4 10 0.2 -3 20 left)",          // head direction is no number
        "((p \"Beta\" 7) 4 10 0.2 -3 20 nan)",           // head direction is not finite
        "((p \"Beta\" 7) 4 10 0.2 -3 20 -30 up k)",      // pointing direction is no number
        "((p \"Beta\" 7) 4 10 up)",                      // the same without the changes
        "((p \"Beta\" 7) 4 10 0.2 -3 20 -30 45 (k))",    // last element is a list
    };
    for (const char* entry : entries) {
        Player player(2);
        // Clearing the seen flag after a good see makes visible any refused entry that set the
        // flag before throwing.
        parseSee(player, "((p \"Beta\" 9) 5 20 0.1 1 50 60 70 t)", "Alpha", 3);
        player.setSeen(false);
        const std::vector<double> before = stateOf(player);
        EXPECT_THROW(parseSee(player, entry, "Alpha", 9), MessageError) << entry;
        // Refusal leaves every getter unchanged, even when only the distance is wrong and the rest
        // of the entry would read.
        EXPECT_EQ(stateOf(player), before) << entry;
    }
}

TEST_F(PlayerTest, RefusesMalformedFullStateEntriesAndKeepsItsState)
{
    const std::vector<const char*> entries = {
        "((p \"Beta\" 7) 1 2 0.1 0.2 30)",           // no head direction
        "((p \"Beta\" 7) 1 inf 0.1 0.2 30 0)",       // y is not finite
        "((p \"Beta\" 7) 1 2 (0.1) 0.2 30 0)",       // vx is a list
        "((p \"Beta\" 7) 1 2 0.1 0.2 30 0 fast)",    // neither a flag nor a pointing direction
        "((p \"Beta\" 7) 1 2 0.1 0.2 30 0 (k))",     // element 7 is a list
        "((p \"Beta\" 7) 1 2 0.1 0.2 30 0 45 (t))",  // element 8 is a list
        "((p \"Beta\" 7) -2.2e30 2 0.1 0.2 30 0)",   // x far beyond any field
        "((p \"Beta\" 7) 1 2 0.1 300 30 0)",        // vy far beyond any speed
    };
    for (const char* entry : entries) {
        Player player(2);
        // A valid full state comes first, so a refusal has real values to keep.
        parseFullState(player, "((p \"Beta\" 9) 5 20 0.1 1 50 60 70 t)", "Alpha", 3);
        const std::vector<double> before = stateOf(player);
        EXPECT_THROW(parseFullState(player, entry, "Alpha", 9), MessageError) << entry;
        EXPECT_EQ(stateOf(player), before) << entry;
    }
}

TEST_F(PlayerTest, LoadsTheRecordedParameters)
{
    Player player(2);
    player.initServerParam(parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param ")));
    // The server values are collected in one vector so that a single comparison reports every
    // mismatch.
    const std::vector<float> server = {
        player.getAccelMax(),       player.getDecay(),         player.getRand(),
        player.getSize(),           player.getSpeedMax(),      player.getStaminaMax(),
        player.getEffortDecThr(),   player.getRecoverDecThr(), player.getMaxNeckAng(),
        player.getMinNeckAng(),     player.getMaxNeckMoment(), player.getMinNeckMoment(),
        player.getCatchableAreaL(), player.getCatchableAreaW(), player.getBackDashRate(),
        player.getDashAngleStep(),  player.getMaxDashAngle(),  player.getMinDashAngle(),
        player.getMaxDashPower(),   player.getMinDashPower(),  player.getSideDashRate(),
        player.getStaminaCapacity()};
    EXPECT_EQ(server, (std::vector<float>{1, 0.4f, 0.1f, 0.3f, 1.05f, 8000, 0.3f, 0.3f, 90, -90, 180, -180, 1.2f,
                                          1, 0.7f, 1, 180, -180, 100, 0, 0.4f, 130600}));
    EXPECT_EQ(player.getQuantizeStep(), 0.1f);

    // Type 1 replaces decay (0.498486), speed max and size, and it brings its own stamina, effort
    // and kick values.
    player.setPlayerType(1, parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(player_type (id 1)")));
    const std::vector<float> type = {player.getStaminaIncMax(), player.getInertiaMoment(), player.getDashPowerRate(),
                                     player.getKickableMargin(), player.getKickRand(),     player.getExtraStamina(),
                                     player.getEffortMax(),      player.getEffortMin(),    player.getSpeedMax(),
                                     player.getDecay(),          player.getSize()};
    EXPECT_EQ(type, (std::vector<float>{50.0725f, 7.46216f, 0.00515458f, 0.794105f, 0.194105f, 55.7952f, 0.976819f,
                                        0.576819f, 1.05f, 0.498486f, 0.3f}));
    EXPECT_EQ(player.getPlayerType(), 1);
    // The type leaves the server's own motion parameters alone.
    EXPECT_EQ(player.getAccelMax(), 1);
    EXPECT_EQ(player.getRand(), 0.1f);
    // Loading the recorded parameters logs nothing.
    EXPECT_EQ(mainLog->text(), "");
}

TEST_F(PlayerTest, KeepsParametersTheServerDidNotSendAsNumbers)
{
    Player player(2);
    player.initServerParam(
        parameterGroupOf("(server_param (stamina_max 8000) (player_decay 0.4) (side_dash_rate 0.4))"));
    // Second load: a non-number stamina_max keeps 8000 and logs, player_decay 0.5 replaces 0.4,
    // and the missing side_dash_rate keeps 0.4 and is logged as missing.
    player.initServerParam(parameterGroupOf("(server_param (stamina_max lots) (player_decay 0.5))"));
    // A type value that is no number keeps the decay at 0.5 and logs, while kick_rand and the type
    // id are taken.
    player.setPlayerType(3, parameterGroupOf("(player_type (id 3) (player_decay fast) (kick_rand 0.2))"));
    EXPECT_EQ(player.getStaminaMax(), 8000);
    EXPECT_EQ(player.getDecay(), 0.5f);
    EXPECT_EQ(player.getSideDashRate(), 0.4f);
    EXPECT_EQ(player.getKickRand(), 0.2f);
    EXPECT_EQ(player.getPlayerType(), 3);
    const std::string log = mainLog->text();
    EXPECT_NE(log.find("Parameter stamina_max is not a number (lots)"), std::string::npos) << log;
    EXPECT_NE(log.find("Parameter side_dash_rate missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Parameter player_decay is not a number (fast)"), std::string::npos) << log;
}

TEST_F(PlayerTest, StartsAndResetsToNeverSeen)
{
    // A fresh player is never seen: counters at NEVER, position deviation 20, and pointing and
    // stamina at 0.
    const Player fresh(1);
    EXPECT_EQ(fresh.getIdentLevel(), 1);
    EXPECT_EQ(fresh.getTeamId(), TID_TEAMMATE);
    EXPECT_EQ(fresh.getUniNum(), 0u);
    EXPECT_EQ(fresh.getSimCounter(), NEVER);
    EXPECT_EQ(fresh.getBodyDirCounter(), NEVER);
    EXPECT_EQ(fresh.getPointDir(), 0);
    EXPECT_EQ(fresh.getSeenPointDir(), 0);
    EXPECT_EQ(fresh.getStamina(), 0);
    EXPECT_EQ(fresh.getPosDeviation(), 20);
    EXPECT_FALSE(fresh.isUpdatedByHear());

    Player player(0);
    parseSee(player, "((p \"Beta\" 9) 5 20 0.1 1 50 60 70 t)", "Alpha", 3);
    player.setSimCounter(0);
    player.setPosDeviation(0.5f);
    player.getPos().setByCartesian(4, 5);
    // reset returns the counters, deviation and seen time to the never-seen state but keeps the
    // position, the number and the seen directions.
    player.reset();
    EXPECT_EQ(player.getSimCounter(), NEVER);
    EXPECT_EQ(player.getBodyDirCounter(), NEVER);
    EXPECT_EQ(player.getPosDeviation(), 20);
    EXPECT_EQ(player.getSeenTime(), 0u);
    EXPECT_EQ(player.getPos().getX(), 4);
    EXPECT_EQ(player.getUniNum(), 9u);
    EXPECT_EQ(player.getSeenBodyDir(), -50);
}

TEST_F(PlayerTest, ValidAndTrackedByAge)
{
    struct Case {
        int identLevel;
        unsigned int simCounter;
        bool valid;
        bool tracked;
    };
    // Valid needs at most 5 simulated cycles at any level. A level-2 player stays tracked up to 11
    // and at NEVER, but not one past NEVER, while levels 1 and 0 stop being tracked at 6 and at
    // NEVER.
    for (const Case& c : {Case{2, NEVER, false, true}, Case{2, NEVER + 1, false, false}, Case{2, 0, true, true},
                          Case{2, 5, true, true}, Case{2, 6, false, true}, Case{2, 11, false, true},
                          Case{2, 12, false, false}, Case{1, 5, true, true}, Case{1, 6, false, false},
                          Case{1, NEVER, false, false}, Case{0, 5, true, true}, Case{0, NEVER, false, false}}) {
        Player player(c.identLevel);
        player.setSimCounter(c.simCounter);
        EXPECT_EQ(player.isValid(), c.valid) << c.identLevel << " " << c.simCounter;
        EXPECT_EQ(player.isTracked(), c.tracked) << c.identLevel << " " << c.simCounter;
    }
}

TEST_F(PlayerTest, PrintsAndComparesByTeamAndNumber)
{
    Player a(2);
    Player b(1);
    parseSee(a, "((p \"Beta\" 7) 4 10)", "Alpha", 1);
    // b differs from a in level, time and distance but shares its team and number.
    parseSee(b, "((p \"Beta\" 7) 30 -10)", "Alpha", 2);
    std::ostringstream text;
    text << a;
    EXPECT_EQ(text.str(), "Player Number: 7 Team: TID_OPPONENT");
    // Equality compares team and number only, so changing the team breaks it.
    EXPECT_TRUE(a == b);
    b.setTeamId(TID_TEAMMATE);
    EXPECT_TRUE(a != b);
}

}
