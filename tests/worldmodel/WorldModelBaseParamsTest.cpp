/*
 * Checks how WorldModelBase takes the server's parameter messages: server_param, player_param,
 * player_type and change_player_type. It covers how they are stored in config groups, how they
 * reach the ball, the body and every player estimate, how malformed or out-of-range messages are
 * rejected whole, and how values the models cannot use are refused. The fixture's helpers feed
 * either a whole transcript's parameter lines or everything up to the first sense_body through a
 * WorldModelDriver. Order matters throughout: the body only receives values once setBodyAsTeammate
 * has placed it, and player_param must come before any player_type or type change.
 */
#include "worldmodel/WorldModelBase.h"

#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/WorldModelDriver.h"
#include "support/WorldModelFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const PLAYER_TRANSCRIPT = "player-left-10.txt";
const char* const GOALIE_TRANSCRIPT = "goalie-right-1.txt";
const char* const COACH_TRANSCRIPT = "coach-left.txt";
// The number of player types the transcripts' player_param announces; each transcript also carries
// one player_type message per type.
const int TYPE_COUNT = 18;

bool startsWith(const std::string& text, const char* prefix)
{
    // compare clips the length to the text, so a text shorter than the prefix gives a nonzero
    // result rather than throwing; position 0 is always in range.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

class WorldModelBaseParamsTest : public WorldModelFixture {
protected:
    // Feeds a transcript's parameter and type-change messages, and a player's
    // init (the coach's "(init l ok)" places no body), through the driver.
    static void feedParameters(WorldModelDriver& driver, const std::string& transcript)
    {
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(transcript)) {
            // Only parameter, type-change and init lines are fed; see and sense_body lines are
            // skipped, so the model holds parameters and placement but no sensed state.
            if (startsWith(line.text, "(server_param ") || startsWith(line.text, "(player_param ")
                || startsWith(line.text, "(player_type ") || startsWith(line.text, "(change_player_type ")
                || (startsWith(line.text, "(init ") && line.text != "(init l ok)")) {
                // EXPECT rather than ASSERT, so one unhandled line is reported with its text and
                // the remaining lines are still fed.
                EXPECT_EQ(driver.feed(line.text), WorldModelDriver::Result::HANDLED) << line.text;
            }
        }
    }

    // A model that holds the player transcript's parameters, its body placed
    // at 10, but none of the transcript's type changes.
    void loadPlayerParameters(WorldModelBase& model)
    {
        // false is the goalie flag, matching the other call sites, which pass true only for the
        // goalie transcript.
        WorldModelDriver driver(model, false);
        // Stopping at the first sense_body leaves out the transcript's change_player_type lines,
        // so every player still holds type 0.
        driver.feedUntilFirstSenseBody(PLAYER_TRANSCRIPT);
        // gtest evaluates the streamed front() only when the assertion fails, so the list is never
        // empty when front() is called.
        ASSERT_TRUE(driver.getDropped().empty()) << driver.getDropped().front();
    }
};

// Every pair of a parameter message, the later of two with one name, as the
// group holds it: the value text exactly as received.
void expectEveryPairStored(const SExpression& msg, int first, const ConfigGroup& group)
{
    // A map keeps the last value per name, mirroring the group, where a repeated name ends with
    // its later value.
    std::map<std::string, std::string> expected;
    // first skips the head atom, and for player_type also the (id n) pair that the group does not
    // store.
    for (int i = first; i < msg.size(); ++i) {
        const SExpression& pair = msg.listAt(static_cast<unsigned int>(i));
        expected[pair.atomAt(0).asString()] = pair.atomAt(1).asString();
    }
    // More than ten distinct names guards against a message that was cut short and would pass
    // trivially.
    EXPECT_GT(expected.size(), 10u) << msg.atomAt(0).asString();
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(group.has(name)) << name;
        // Values are compared as text, so "0.940" and "0.94" would count as different.
        EXPECT_EQ(group[name].asString(), value) << name;
    }
}

TEST_F(WorldModelBaseParamsTest, TranscriptsGiveEveryParameterAndAllTypes)
{
    // Each transcript gets a fresh model, so values cannot carry over from one transcript to the
    // next.
    for (const char* transcript : {PLAYER_TRANSCRIPT, GOALIE_TRANSCRIPT, COACH_TRANSCRIPT}) {
        SCOPED_TRACE(transcript);
        WorldModelBase model;
        WorldModelDriver driver(model, false);
        feedParameters(driver, transcript);
        EXPECT_EQ(model.getPlayerTypeCount(), TYPE_COUNT);
        int typeMessages = 0;
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(transcript)) {
            // "(player_" matches both player_param and player_type; change_player_type starts
            // differently and is skipped.
            if (!startsWith(line.text, "(server_param ") && !startsWith(line.text, "(player_"))
                continue;
            const std::unique_ptr<SExpression> msg = parse(line.text);
            const std::string head = msg->atomAt(0).asString();
            if (head == "server_param")
                expectEveryPairStored(*msg, 1, model.getServerParam());
            else if (head == "player_param")
                expectEveryPairStored(*msg, 1, model.getPlayerParam());
            else if (head == "player_type") {
                // operator[] picks the (id n) list by its name, and atomAt(1) reads its value.
                const int id = (*msg)["id"].atomAt(1).asInt();
                // ASSERT stops this transcript before an id beyond the groups could index
                // getPlayerTypeParam.
                ASSERT_LT(id, model.getPlayerTypeCount());
                expectEveryPairStored(*msg, 2, model.getPlayerTypeParam(id));
                EXPECT_FALSE(model.getPlayerTypeParam(id).has("id"));
                ++typeMessages;
            }
        }
        // Exactly one player_type message per type, so no type's group is filled twice or left
        // unfilled.
        EXPECT_EQ(typeMessages, TYPE_COUNT);
    }
}

TEST_F(WorldModelBaseParamsTest, ParameterMessagesAreStoredAndLoaded)
{
    WorldModelBase model;
    model.initServerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(server_param ")));
    EXPECT_FLOAT_EQ(model.getServerParam()["ball_decay"].asFloat(), 0.94f);
    // String values keep their quotes exactly as received.
    EXPECT_EQ(model.getServerParam()["game_log_dir"].asString(), "\"./\"");
    EXPECT_FLOAT_EQ(model.getBall()->getDecay(), 0.94f);
    EXPECT_FLOAT_EQ(model.fullPlayer(TID_OPPONENT, 3)->getDecay(), 0.4f);
    // Server values reach the ball, the opponent slots and the unknown-player slots even though no
    // body has been placed.
    EXPECT_FLOAT_EQ(model.unknownPlayer(0)->getQuantizeStep(), 0.1f);
    // The body is loaded through its slot, so only once it stands there.
    EXPECT_EQ(model.getBody()->getVisibleDistance(), 0);
    model.setBodyAsTeammate(10);
    // Resending the same server_param after placement loads the body: 3 is the visible distance,
    // where the unplaced body read 0.
    model.initServerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(server_param ")));
    EXPECT_FLOAT_EQ(model.getBody()->getVisibleDistance(), 3);

    model.initPlayerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(player_param ")));
    // player_types sets the number of type groups, which getPlayerTypeCount then reports.
    EXPECT_EQ(model.getPlayerParam()["player_types"].asInt(), 18);
    EXPECT_EQ(model.getPlayerTypeCount(), 18);
    // A player_type fills only the listed names in its own group; type 2 stays empty.
    model.initPlayerType(*parse("(player_type (id 3) (player_speed_max 1.05) (player_decay 0.45))"));
    EXPECT_EQ(model.getPlayerTypeParam(3)["player_decay"].asString(), "0.45");
    EXPECT_FALSE(model.getPlayerTypeParam(3).has("id"));
    EXPECT_FALSE(model.getPlayerTypeParam(2).has("player_decay"));
}

TEST_F(WorldModelBaseParamsTest, MalformedParameterMessagesChangeNothing)
{
    WorldModelBase model;
    // Three types and pt_max 1 form the baseline that every bad message below must leave intact.
    model.initPlayerParam(*parse("(player_param (player_types 3) (pt_max 1))"));
    // In order: a bare atom among the pairs, a list as a name, player_types out of range,
    // player_types not a number, id 3 equal to the type count, id -1, no id, a pair without value,
    // and an unknown head routed to initPlayerParam.
    const char* const bad[] = {
        "(server_param (ball_decay 0.5) oops)",
        "(server_param (ball_decay 0.5) ((x) 1))",
        "(player_param (pt_max 2) (player_types 1000))",
        "(player_param (pt_max 2) (player_types many))",
        "(player_type (id 3) (player_decay 0.5))",
        "(player_type (id -1) (player_decay 0.5))",
        "(player_type (player_decay 0.5))",
        "(player_type (id 1) (player_decay 0.5) (broken))",
        "(player_params (player_types 2))",
    };
    for (const char* text : bad) {
        const std::unique_ptr<SExpression> msg = parse(text);
        const std::string head = msg->atomAt(0).asString();
        if (head == "server_param")
            EXPECT_THROW(model.initServerParam(*msg), MessageError) << text;
        else if (head == "player_type")
            EXPECT_THROW(model.initPlayerType(*msg), MessageError) << text;
        else
            EXPECT_THROW(model.initPlayerParam(*msg), MessageError) << text;
    }
    // ball_decay 0.5 came before the fault in its message and still was not stored, so a message
    // is checked in full before any pair is taken.
    EXPECT_FALSE(model.getServerParam().has("ball_decay"));
    // Likewise pt_max 2 preceded the bad player_types, yet the old value 1 remains.
    EXPECT_EQ(model.getPlayerParam()["pt_max"].asString(), "1");
    EXPECT_EQ(model.getPlayerTypeCount(), 3);
    EXPECT_FALSE(model.getPlayerTypeParam(1).has("player_decay"));
}

// server_param reaches the ball and every player object; type 0 reaches every
// player object, the body through its slot; another type changes none.
TEST_F(WorldModelBaseParamsTest, LoadedValuesReachTheBallBodyAndPlayers)
{
    WorldModelBase model;
    loadPlayerParameters(model);
    EXPECT_FLOAT_EQ(model.getBall()->getDecay(), 0.94f);
    EXPECT_FLOAT_EQ(model.getBall()->getSpeedMax(), 3);
    EXPECT_FLOAT_EQ(model.getBody()->getVisibleDistance(), 3);

    // The body comes first, followed by both teams' full and half slots and the unknown slots.
    std::vector<const Player*> players = {model.getBody()};
    for (TeamId team : {TID_TEAMMATE, TID_OPPONENT}) {
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
            players.push_back(model.fullPlayer(team, i));
        for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
            players.push_back(model.halfPlayer(team, i));
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i)
        players.push_back(model.unknownPlayer(i));
    // 1 + 2 × (11 + 20) + 30 = 93, which pins TEAM_SIZE, HALF_PLAYER_COUNT and
    // UNKNOWN_PLAYER_COUNT.
    ASSERT_EQ(players.size(), 1u + 2 * (11 + 20) + 30);
    for (const Player* player : players) {
        // Server parameters.
        EXPECT_FLOAT_EQ(player->getAccelMax(), 1);
        EXPECT_FLOAT_EQ(player->getStaminaMax(), 8000);
        EXPECT_FLOAT_EQ(player->getRecoverDecThr(), 0.3f);
        // Type 0.
        EXPECT_EQ(player->getPlayerType(), 0);
        EXPECT_FLOAT_EQ(player->getKickableMargin(), 0.7f);
        EXPECT_FLOAT_EQ(player->getDashPowerRate(), 0.006f);
        EXPECT_FLOAT_EQ(player->getInertiaMoment(), 5);
        EXPECT_FLOAT_EQ(player->getStaminaIncMax(), 45);
        EXPECT_FLOAT_EQ(player->getDecay(), 0.4f);
    }

    // No player holds type 3, so changing its group moves no player's values.
    model.initPlayerType(*parse("(player_type (id 3) (kickable_margin 0.9) (player_decay 0.5))"));
    EXPECT_EQ(model.getPlayerTypeParam(3)["kickable_margin"].asString(), "0.9");
    for (const Player* player : players) {
        EXPECT_EQ(player->getPlayerType(), 0);
        EXPECT_FLOAT_EQ(player->getKickableMargin(), 0.7f);
        EXPECT_FLOAT_EQ(player->getDecay(), 0.4f);
    }
}

// The transcripts' own changes: each team changes players 2 to 11 to types
// 1 to 10. Our team's messages carry the type; the opponents' carry only the
// number and change nothing.
TEST_F(WorldModelBaseParamsTest, TranscriptTypeChangesReachTheirTeammates)
{
    struct Case {
        const char* transcript;
        // bodyNum also selects the expected body type, bodyNum − 1.
        int bodyNum;  // 0: the coach, no body
    };
    for (const Case& c : {Case{PLAYER_TRANSCRIPT, 10}, Case{GOALIE_TRANSCRIPT, 1}, Case{COACH_TRANSCRIPT, 0}}) {
        SCOPED_TRACE(c.transcript);
        WorldModelBase model;
        // Only the goalie transcript, number 1, drives the model as a goalie.
        WorldModelDriver driver(model, c.bodyNum == 1);
        feedParameters(driver, c.transcript);
        // The coach transcript's init is filtered out by feedParameters, so no body is placed.
        EXPECT_EQ(model.isBodyPlaced(), c.bodyNum != 0);
        for (int num = 1; num <= WorldModelBase::TEAM_SIZE; ++num) {
            // Uniform number num sits at index num − 1; player 1 keeps type 0, and players 2 to 11
            // get types 1 to 10.
            const Player& mate = *model.fullPlayer(TID_TEAMMATE, num - 1);
            const ConfigGroup& type = model.getPlayerTypeParam(num - 1);
            EXPECT_EQ(mate.getPlayerType(), num - 1) << num;
            // Each teammate's values come from its own type's group, not from type 0.
            EXPECT_FLOAT_EQ(mate.getKickableMargin(), type["kickable_margin"].asFloat()) << num;
            EXPECT_FLOAT_EQ(mate.getDecay(), type["player_decay"].asFloat()) << num;
            EXPECT_FLOAT_EQ(mate.getEffortMax(), type["effort_max"].asFloat()) << num;
            // Opponent changes carry no type, so every opponent keeps type 0 and its kickable
            // margin of 0.7.
            EXPECT_EQ(model.fullPlayer(TID_OPPONENT, num - 1)->getPlayerType(), 0) << num;
            EXPECT_FLOAT_EQ(model.fullPlayer(TID_OPPONENT, num - 1)->getKickableMargin(), 0.7f) << num;
        }
        if (c.bodyNum != 0) {
            EXPECT_EQ(model.getBody()->getPlayerType(), c.bodyNum - 1);
        }
    }
    // Player 10 became type 9 of its transcript, read through the body.
    WorldModelBase model;
    WorldModelDriver driver(model, false);
    feedParameters(driver, PLAYER_TRANSCRIPT);
    // These are the transcript's type-9 values read through the body, and they differ from type
    // 0's 0.7 and 0.4.
    EXPECT_FLOAT_EQ(model.getBody()->getKickableMargin(), 0.715889f);
    EXPECT_FLOAT_EQ(model.getBody()->getDecay(), 0.385174f);
    EXPECT_FLOAT_EQ(model.getBody()->getDashPowerRate(), 0.00654707f);
    EXPECT_FLOAT_EQ(model.getBody()->getExtraStamina(), 59.0036f);
}

// A change built as the server sends it; a later one replaces the type; a
// type whose values never arrived keeps the values (with main-log lines).
TEST_F(WorldModelBaseParamsTest, ChangePlayerTypeMessage)
{
    WorldModelBase model;
    loadPlayerParameters(model);
    // Number 5 maps to index 4; a type with an id is applied only to that teammate.
    model.parseChangePlayerType(*parse("(change_player_type 5 17)"));
    const Player& five = *model.fullPlayer(TID_TEAMMATE, 4);
    EXPECT_EQ(five.getPlayerType(), 17);
    EXPECT_FLOAT_EQ(five.getInertiaMoment(), 7.24147f);
    EXPECT_FLOAT_EQ(five.getDecay(), 0.489659f);
    // The neighbouring teammate and opponent 5 stay at type 0.
    EXPECT_EQ(model.fullPlayer(TID_TEAMMATE, 3)->getPlayerType(), 0);
    EXPECT_EQ(model.fullPlayer(TID_OPPONENT, 4)->getPlayerType(), 0);

    // A change without a type leaves the player's type as it is.
    model.parseChangePlayerType(*parse("(change_player_type 5)"));
    EXPECT_EQ(five.getPlayerType(), 17);

    // Number 10 is the body's own number, so the change reaches the body.
    model.parseChangePlayerType(*parse("(change_player_type 10 2)"));
    EXPECT_EQ(model.getBody()->getPlayerType(), 2);
    model.parseChangePlayerType(*parse("(change_player_type 10 0)"));
    EXPECT_EQ(model.getBody()->getPlayerType(), 0);
    // Returning to type 0 also restores type 0's values, not just the type id.
    EXPECT_FLOAT_EQ(model.getBody()->getKickableMargin(), 0.7f);

    // A fresh player_param leaves empty groups; a change to one of them sets
    // the id and keeps every value.
    model.initPlayerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(player_param ")));
    // Type 3's group is empty after the fresh player_param, so number 5 takes the id but keeps
    // type 17's inertia moment, and a log line names the missing value.
    model.parseChangePlayerType(*parse("(change_player_type 5 3)"));
    EXPECT_EQ(five.getPlayerType(), 3);
    EXPECT_FLOAT_EQ(five.getInertiaMoment(), 7.24147f);
    EXPECT_TRUE(logged("Parameter inertia_moment missing, kept"));
}

// Numbers and types out of range, and player_types out of range, drop the
// message (the driver records it as the message loop would log it) and
// change no type, group or player.
TEST_F(WorldModelBaseParamsTest, OutOfRangeMessagesAreDropped)
{
    struct Case {
        const char* message;
        const char* reason;
    };
    // The reason is matched as a substring of the recorded drop; an empty reason always matches,
    // because find("") returns 0, so those cases check only that the message was dropped.
    const Case cases[] = {
        {"(change_player_type 0 2)", "uniform number 0 outside 1..11"},
        {"(change_player_type 12 2)", "uniform number 12 outside 1..11"},
        {"(change_player_type -3 2)", "uniform number -3 outside 1..11"},
        {"(change_player_type 5 18)", "type 18 outside the 18 player types"},
        {"(change_player_type 5 -1)", "type -1 outside the 18 player types"},
        {"(change_player_type 5 fast)", ""},
        {"(change_player_type (5) 2)", ""},
        {"(player_type (id 18) (kickable_margin 0.9))", "player_type: no group for type 18"},
        {"(player_type (id -1) (kickable_margin 0.9))", "player_type: no group for type -1"},
        {"(player_param (player_types -1) (subs_max 9))", "no usable player_types value"},
    };
    WorldModelBase model;
    WorldModelDriver driver(model, false);
    // The full parameters are loaded first, so a drop is tested against a model that has every
    // type.
    driver.feedUntilFirstSenseBody(PLAYER_TRANSCRIPT);
    for (const Case& c : cases) {
        EXPECT_EQ(driver.feed(c.message), WorldModelDriver::Result::DROPPED) << c.message;
        ASSERT_FALSE(driver.getDropped().empty());
        EXPECT_NE(driver.getDropped().back().find(c.reason), std::string::npos) << driver.getDropped().back();
    }
    // One drop per case, with no other transcript line dropped before them.
    EXPECT_EQ(driver.getDropped().size(), std::size(cases));
    EXPECT_EQ(model.getPlayerTypeCount(), TYPE_COUNT);
    // subs_max stays at the transcript's 3; the dropped player_param's 9 never arrived.
    EXPECT_EQ(model.getPlayerParam()["subs_max"].asString(), "3");
    for (int type = 0; type < TYPE_COUNT; ++type)
        EXPECT_NE(model.getPlayerTypeParam(type)["kickable_margin"].asString(), "0.9") << type;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        EXPECT_EQ(model.fullPlayer(TID_TEAMMATE, i)->getPlayerType(), 0) << i;
        EXPECT_FLOAT_EQ(model.fullPlayer(TID_TEAMMATE, i)->getKickableMargin(), 0.7f) << i;
    }

    // Before any player_param there is no type to change to.
    WorldModelBase fresh;
    // A fresh model has no type groups, so even type 0 is out of range.
    EXPECT_THROW(fresh.parseChangePlayerType(*parse("(change_player_type 5 0)")), MessageError);
    EXPECT_EQ(fresh.fullPlayer(TID_TEAMMATE, 4)->getPlayerType(), 0);
}

TEST_F(WorldModelBaseParamsTest, SafeDashPower)
{
    WorldModelBase model;
    model.initServerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(server_param ")));
    ASSERT_EQ(model.getServerParam()["recover_dec_thr"].asString(), "0.3");
    ASSERT_EQ(model.getServerParam()["stamina_max"].asString(), "8000");
    // The floor is 0.3 x 8000 + 3 = 2403.
    struct Case {
        float power, stamina, safe;
    };
    // Power is limited to the stamina above the 2403 floor: at 2500 that surplus is 97. A backward
    // dash costs twice its power, so 97 / 2 gives −48.5. At 3000 the 597 surplus covers either
    // direction, at or below the floor the result is 0, and with a surplus of 40.5 a request of 60
    // is cut to 40.5.
    for (const Case& c : {Case{100, 3000, 100}, Case{100, 2500, 97}, Case{100, 2000, 0}, Case{100, 2403, 0},
                          Case{-100, 2500, -48.5f}, Case{-100, 3000, -100}, Case{-100, 2000, 0}, Case{0, 3000, 0},
                          Case{40.5f, 2443.5f, 40.5f}, Case{60, 2443.5f, 40.5f}})
        EXPECT_FLOAT_EQ(model.getSafeDashPower(c.power, c.stamina), c.safe) << c.power << " " << c.stamina;

    // A value that is no number keeps the one before, with a main-log line.
    model.initServerParam(*parse("(server_param (recover_dec_thr high) (stamina_max 4000))"));
    // stamina_max 4000 is still taken alongside the kept threshold.
    EXPECT_TRUE(logged("Parameter recover_dec_thr is not a number (high), kept 0.3"));
    // The floor is now 0.3 × 4000 + 3 = 1203, and 1300 − 1203 = 97.
    EXPECT_FLOAT_EQ(model.getSafeDashPower(100, 1300), 97);
}

}

// A value with which the models cannot work is not taken: the group keeps
// the value it had (the server's default when it had none), the objects
// keep theirs, one main-log line names the value, and the rest of the
// message is taken. 0 and 1 are decays the models play in their limit
// forms, and a moment range need not be symmetric as long as it holds 0.
TEST_F(WorldModelBaseParamsTest, ValuesTheModelsCannotWorkWithAreNotTaken)
{
    // kept is the group's text after refusal, and line is a substring expected in the main log.
    struct Case {
        const char* message;
        const char* name;
        const char* kept;
        const char* line;
    };
    const Case refused[] = {
        {"(server_param (inertia_moment -5) (ball_size 0.1))", "inertia_moment", "5",
         "Server parameter inertia_moment -5 not taken, the models need a value of 0 or more; kept 5"},
        {"(server_param (ball_decay 1.5) (ball_size 0.1))", "ball_decay", "0.94",
         "Server parameter ball_decay 1.5 not taken, the models need a value of 0 to 1; kept 0.94"},
        {"(server_param (ball_decay -0.1) (ball_size 0.1))", "ball_decay", "0.94",
         "Server parameter ball_decay -0.1 not taken"},
        {"(server_param (player_decay 1.01) (ball_size 0.1))", "player_decay", "0.4",
         "Server parameter player_decay 1.01 not taken, the models need a value of 0 to 1; kept 0.4"},
        {"(server_param (player_decay nan) (ball_size 0.1))", "player_decay", "0.4",
         "Server parameter player_decay nan not taken"},
        {"(server_param (minmoment 10) (ball_size 0.1))", "minmoment", "-180",
         "Server parameters minmoment 10, maxmoment 180 not taken, the range must hold 0; kept -180, 180"},
        {"(server_param (maxmoment -1) (ball_size 0.1))", "maxmoment", "180",
         "Server parameters minmoment -180, maxmoment -1 not taken, the range must hold 0; kept -180, 180"},
        {"(server_param (minmoment 50) (maxmoment 40) (ball_size 0.1))", "minmoment", "-180",
         "Server parameters minmoment 50, maxmoment 40 not taken, the range must hold 0; kept -180, 180"},
        {"(server_param (minneckmoment 5) (ball_size 0.1))", "minneckmoment", "-180",
         "Server parameters minneckmoment 5, maxneckmoment 180 not taken, the range must hold 0; kept -180, 180"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        WorldModelBase model;
        // The body is placed first so that it loads the transcript values and can be checked for
        // keeping them.
        model.setBodyAsTeammate(10);
        model.initServerParam(*parse(fixtures::firstMessage(PLAYER_TRANSCRIPT, "(server_param ")));
        // This second message carries the refused value together with a valid ball_size.
        model.initServerParam(*parse(c.message));
        EXPECT_EQ(model.getServerParam()[c.name].asString(), c.kept);
        EXPECT_TRUE(logged(c.line));
        // A refused value does not stop the remaining pairs from being taken.
        EXPECT_EQ(model.getServerParam()["ball_size"].asString(), "0.1");
        // The objects keep the recorded server's values.
        EXPECT_FLOAT_EQ(model.getBall()->getDecay(), 0.94f);
        EXPECT_FLOAT_EQ(model.getBody()->getDecay(), 0.4f);
        EXPECT_FLOAT_EQ(model.getBody()->getMinMoment(), -180);
        EXPECT_FLOAT_EQ(model.getBody()->getMaxMoment(), 180);
        EXPECT_FLOAT_EQ(model.getBody()->getMinNeckMoment(), -180);
    }

    // The first server_param: no earlier value, so the server's default.
    WorldModelBase first;
    // minmoment 45 and maxmoment 90 form a range without 0, so both are reset to the server
    // defaults, not just one of them.
    first.initServerParam(*parse("(server_param (inertia_moment -5) (minmoment 45) (maxmoment 90))"));
    EXPECT_EQ(first.getServerParam()["inertia_moment"].asString(), "5");
    EXPECT_EQ(first.getServerParam()["minmoment"].asString(), "-180");
    EXPECT_EQ(first.getServerParam()["maxmoment"].asString(), "180");
    // The objects take the defaults as well, so the ball's maximum moment is 180.
    EXPECT_FLOAT_EQ(first.getBall()->getMaxMoment(), 180);

    // Values the models work with, uneven ranges among them.
    const char* const taken[] = {
        "(server_param (ball_decay 0) (player_decay 1) (inertia_moment 0))",
        "(server_param (ball_decay 1) (player_decay 0) (inertia_moment 50))",
        "(server_param (minmoment -45) (maxmoment 180) (minneckmoment -180) (maxneckmoment 0))",
        "(server_param (minmoment 0) (maxmoment 0))",
    };
    // Clearing the log keeps the refusal lines from the earlier cases from matching below.
    mainLog->clear();
    for (const char* text : taken) {
        WorldModelBase model;
        const std::unique_ptr<SExpression> msg = parse(text);
        model.initServerParam(*msg);
        // Each pair, limit values included, is stored exactly as sent.
        for (int i = 1; i < msg->size(); ++i) {
            const SExpression& pair = msg->listAt(static_cast<unsigned int>(i));
            EXPECT_EQ(model.getServerParam()[pair.atomAt(0).asString()].asString(), pair.atomAt(1).asString()) << text;
        }
        EXPECT_FALSE(logged("not taken")) << text;
    }
}

// A player type's inertia_moment and player_decay are refused as the
// server's are; without an earlier value in the type's group, the type
// takes the server_param's. Type 0 so reaches every player as it was.
TEST_F(WorldModelBaseParamsTest, PlayerTypeValuesTheModelsCannotWorkWithAreNotTaken)
{
    WorldModelBase model;
    loadPlayerParameters(model);
    // Server inertia_moment 4 becomes the fallback for type groups that have no value of their
    // own.
    model.initServerParam(*parse("(server_param (inertia_moment 4))"));
    // This player_param empties every type group, so type 0 has no earlier inertia_moment.
    model.initPlayerParam(*parse("(player_param (player_types 18))"));
    model.initPlayerType(
        *parse("(player_type (id 0) (inertia_moment -5) (player_decay 0.5) (kickable_margin 0.8))"));
    EXPECT_TRUE(logged("Player type 0 parameter inertia_moment -5 not taken, the models need a value of 0 or more; "
                       "kept 4"));
    EXPECT_EQ(model.getPlayerTypeParam(0)["inertia_moment"].asString(), "4");
    // The body holds type 0, so it shows the fallback 4 together with the accepted decay and
    // margin.
    EXPECT_FLOAT_EQ(model.getBody()->getInertiaMoment(), 4);
    EXPECT_FLOAT_EQ(model.getBody()->getDecay(), 0.5f);
    EXPECT_FLOAT_EQ(model.getBody()->getKickableMargin(), 0.8f);

    // inertia_moment 6 is taken while player_decay −0.4 is refused in the same message, and 0.5
    // from the previous type-0 message is kept.
    model.initPlayerType(*parse("(player_type (id 0) (inertia_moment 6) (player_decay -0.4))"));
    EXPECT_TRUE(logged("Player type 0 parameter player_decay -0.4 not taken, the models need a value of 0 to 1; "
                       "kept 0.5"));
    EXPECT_FLOAT_EQ(model.getBody()->getInertiaMoment(), 6);
    EXPECT_FLOAT_EQ(model.getBody()->getDecay(), 0.5f);
}
