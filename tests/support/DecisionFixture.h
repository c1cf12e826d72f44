#ifndef TESTS_SUPPORT_DECISIONFIXTURE_H
#define TESTS_SUPPORT_DECISIONFIXTURE_H

#include "agent/DecideCommonTypes.h"
#include "foundation/Types.h"
#include "support/PlayerModelFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/WorldModel.h"

#include <memory>
#include <string>

class Ball;
class Body;
class Command;
class Player;

// The player's whole world model with the test's hands on what teammates
// said: the heard ball, pass and attention messages, the heard marking table
// and the play mode, which the model otherwise learns only from messages.
class DecisionWorldModel : public WorldModel {
public:
    void setPlayMode(PlayMode mode) { playMode = mode; }
    void hearBall(int cycle, int owner)
    {
        heardBallCycle = cycle;
        heardBallOwner = owner;
    }
    void hearPass(int cycle, int receiver)
    {
        heardPassCycle = cycle;
        heardPassReceiver = receiver;
    }
    void hearAttention(int cycle, float player)
    {
        heardAttentionCycle = cycle;
        heardAttentionPlayer = player;
    }
    // Pair index 0 to 6: the defender and the opponent he marks.
    void hearMarkPair(int index, int unum, int target)
    {
        markPairs[index] = MarkPair{unum, target};
    }
    void setMarkTableCycle(int cycle) { markTableCycle = cycle; }
    // The cycle in which the ball was last set from a heard message.
    void setBallHearUpdateCycle(int cycle) { ballHearUpdateCycle = cycle; }
    // The heard play makers: the uniform numbers on posts 6 and 8.
    void hearPlayMakers(int cycle, int post6, int post8)
    {
        playMarkersCycle = cycle;
        playMarker6 = post6;
        playMarker8 = post8;
    }
};

// A fixture for the deciders' tests: a fresh player's world model (the
// process-wide tables, posts, shared decision state and strategy start
// afresh and are reset after the test), the recorded server's parameters and
// player types, a builder for the situation and the cycle's decision record.
//
//     TEST_F(BodyDecisionTest, ...) {
//         useBody(4, -30, 0);            // player 4 at (-30, 0), facing 0
//         ball(-20, 0);
//         opponent(9, -21, 0);
//         at(100, PM_PLAY_ON);
//         EXPECT_EQ(decideBody(), "(dash 100.00)");
//     }
//
// The body starts as player 10 at (0, 0) facing 0, at rest, stamina 8000,
// effort 1; cycle 1, play_on. Positions are in the program's frame, metres.
class DecisionFixture : public PlayerModelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new model whose body is this uniform number (the goalkeeper for 1),
    // at (x, y) facing bodyDir; the ball is then unknown.
    Body& useBody(unsigned int unum, float x = 0, float y = 0, float bodyDir = 0);
    Body& body();
    // The ball at (x, y) moving with (vx, vy), just seen.
    Ball& ball(float x, float y, float vx = 0, float vy = 0);
    // The ball not seen or heard for a long time.
    void loseBall();
    Player& teammate(unsigned int unum, float x, float y);
    Player& opponent(unsigned int unum, float x, float y, bool goalie = false);
    // The server's time and the play mode.
    void at(int cycle, PlayMode mode = PM_PLAY_ON);
    // Refills the model's fast intercept table, as the runtime does before
    // each body decision.
    void refreshFastIC();

    // Refreshes the fast intercept table, runs one body decision on the
    // record and returns its command's text ("null" when none).
    std::string decideBody();
    // The command's text, or "null".
    static std::string text(const std::unique_ptr<Command>& command);
    // Whether the record requests the say code.
    bool says(int code) const;

    std::unique_ptr<DecisionWorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
    DecideCommonTypes form;
};

#endif
