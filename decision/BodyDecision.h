#ifndef DECISION_BODYDECISION_H
#define DECISION_BODYDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The entry of a field player's or goalkeeper's decision for one cycle: built
// on the caller's stack, asked once through `decide`, then read through
// `getCommand`.
//
// It sets the neck mode and the attention target, keeps the possession
// streaks and the kick-off counter of Share, and chooses in this order:
// receiving a heard pass, finishing or abandoning a self-pass run, then in
// play_on the goalkeeper's decision (uniform number 1), the defenders' plan
// (a post in the strategy's defenders string) or the attackers' plan;
// outside play_on the set-play decision; and a slow look-around while the
// ball is lost. A defender with a teammate within 3 m for more than eight
// decisions turns its attention to him and says the heard marking table.
//
// lastAttentionNum and tofCycle are process-wide and belong to the decision
// state a repeated decision restores.
class BodyDecision {
public:
    BodyDecision();
    ~BodyDecision();

    // Decides the body command for the current cycle of the world model and
    // writes the cycle's requests into the decision record (which arrives
    // reset for the cycle).
    void decide(WorldModel& worldModel, DecideCommonTypes& form);

    // Hands the chosen command to the caller; null when none was chosen (the
    // caller then sends an EmptyCommand in its place).
    std::unique_ptr<Command> getCommand();

    // The attention target chosen in the previous decision; used when the
    // fast intercept table names no fastest teammate.
    static int lastAttentionNum;
    // Consecutive decisions in which this player, a defender by uniform
    // number, had a teammate within CLOSE_TEAMMATE_DISTANCE.
    static int tofCycle;

    // Metres within which a teammate counts as too close.
    static constexpr float CLOSE_TEAMMATE_DISTANCE = 3.0f;
    // Turn moment of the look-around while the ball is lost, degrees.
    static constexpr float LOOK_AROUND_MOMENT = 100;

private:
    int chooseAttention(const WorldModel& worldModel) const;
    void updateCounters(const WorldModel& worldModel) const;
    // The self-pass run in progress: true when it chose the command.
    bool followSelfPass(WorldModel& worldModel, DecideCommonTypes& form);
    // Step 7's main choice: false when it ended the decision without the
    // close-teammate rule (the cycle after our own set-play kick).
    bool chooseByPlayMode(WorldModel& worldModel, DecideCommonTypes& form);
    void closeTeammateRule(const WorldModel& worldModel, DecideCommonTypes& form) const;

    std::unique_ptr<Command> command;
};

#endif
