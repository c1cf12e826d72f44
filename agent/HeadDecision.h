#ifndef AGENT_HEADDECISION_H
#define AGENT_HEADDECISION_H

#include "agent/HeadDecisionForm.h"
#include "foundation/Command.h"
#include "foundation/Types.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelBase.h"

#include <memory>

class Player;
class SyncedAgent;
class WorldModel;

// The player's neck and view decision, made once per cycle right after the
// body decision: where the head will point in the next cycle and which view
// the player asks the server for. decide predicts the body and the ball one
// cycle ahead under the cycle's body command, resolves the neck mode the
// deciders requested (HeadDecisionForm::tnMode, with its target number and
// direction) and turns it into exactly one TurnNeckCommand and exactly one
// ChangeViewCommand (always high quality; the width follows the mode):
//
//     HeadDecision head(agent);                  // the player's own agent
//     head.decide(bodyCommand, form.headForm);
//     std::unique_ptr<TurnNeckCommand> neck = head.getTurnNeckCommand();
//     std::unique_ptr<ChangeViewCommand> view = head.getChangeViewCommand();
//
// A look mode aims the head at the ball, a player, a goalkeeper or a
// direction (HeadDecisionLookModes.cpp); a look mode whose object the model
// does not hold well enough falls back to a search of the 72 five-degree view
// parts around the player, which turns the neck to whichever of four
// candidate angles covers the parts out of view for the longest time
// (TNM_LOOK_NORMALLY with a normal view, TNM_LOOK_CAREFULLY with a narrow
// one).
//
// Angles are degrees in the program's convention; a neck turn is relative
// (the server adds it to the current neck angle). A target number outside
// 1..11 counts as no valid target. TNM_NONE, or a mode outside the
// enumeration, is the caller's error and fails an assertion.
//
// The decision reads the world model and never changes it; it keeps no
// state from one cycle to the next and touches no static state.
class HeadDecision {
public:
    // The decision reads the agent's world model and asks the agent for the
    // view widths of its normal and careful looks; the agent must outlive it.
    explicit HeadDecision(const SyncedAgent* agent);
    // The same on a world model without an agent (tests, tools), with the
    // widths the agent answers: VW_NORMAL and VW_NARROW.
    explicit HeadDecision(const WorldModel* worldModel);

    HeadDecision(const HeadDecision&) = delete;
    HeadDecision& operator=(const HeadDecision&) = delete;

    // The cycle's decision. bodyCommand is the body command chosen for this
    // cycle (an EmptyCommand, or null, when there is none); the form is only
    // read. Commands a caller did not take from the previous call are
    // dropped.
    void decide(const Command* bodyCommand, const HeadDecisionForm& form);

    // The commands built by the last decide, handed over to the caller (null
    // once taken, or before any decide).
    std::unique_ptr<TurnNeckCommand> getTurnNeckCommand() { return std::move(turnNeckCommand); }
    std::unique_ptr<ChangeViewCommand> getChangeViewCommand() { return std::move(changeViewCommand); }

    // The weight of view part i (0..71, absolute direction 5i) as the
    // search of the last decide rates it: 1 for a part in view at the
    // latest see, up to 6 for one out of view for 5 cycles or more; raised
    // by the mode's ball factor for the part that holds the predicted
    // ball's direction (when the ball is more than 2 m away), and cut to 30 %
    // for parts looking out over the end line or the near side line while
    // the ball is close to it.
    float getViewPartWeight(int i) const;

private:
    // Ball factors of the two view-part searches.
    static constexpr float NORMAL_BALL_DIR_WEIGHT = 1.1f;
    static constexpr float CAREFUL_BALL_DIR_WEIGHT = 1.15f;

    // The view width of a mode: the agent's normal width for the normal
    // looks and for TNM_KEEP_NECK, its careful width for all other modes.
    int viewWidthFor(TurnNeckMode mode) const;
    // The one-cycle prediction of body and ball under the body command.
    void predict(const Command* bodyCommand);
    // The view-part search with the half view angle h, in degrees.
    void decideByViewParts(float halfViewAngle);

    // The look modes (HeadDecisionLookModes.cpp). Each either builds the
    // neck command or sets mode to TNM_LOOK_NORMALLY or TNM_LOOK_CAREFULLY
    // and builds nothing.
    void decideForLookNormallyToBall(float halfViewAngle, TurnNeckMode& mode);
    void decideForLookCarefullyToBall();
    void decideForLookCarefullyToOppGoalie(TurnNeckMode& mode);
    void decideForLookCarefullyToOppPlayer(TurnNeckMode& mode, int targetNum);
    void decideForLookCarefullyToOppAndBall(TurnNeckMode& mode, int targetNum);
    void decideForLookNormallyToOurGoalie(TurnNeckMode& mode);
    void decideForOffensiveIntercept(TurnNeckMode& mode);
    void decideForOffensiveLook(TurnNeckMode& mode);
    void decideForLookToReceiver(TurnNeckMode& mode, int targetNum);
    void decideForLookToDir(TurnNeckMode& mode, float direction);
    void decideForLookToTmmAndBall(TurnNeckMode& mode, int targetNum);

    // Steps shared by the look modes.
    // The fully known player of the team with the uniform number when the
    // number is within 1..11 and the player is valid, else null.
    const Player* validFullPlayer(TeamId team, int uniNum) const;
    // The neck turn that faces the player in the next cycle: a copy of it
    // moved one cycle, seen from the predicted body.
    float neckTurnToPredicted(const Player& player) const;
    // The neck turn from the current head towards a fixed point.
    float neckTurnToPoint(const Point& point) const;
    // A turn that would carry the neck beyond 90 degrees is made the
    // largest turn to that side, and one beyond 180 the largest turn to the
    // other side.
    float limitNeckTurn(float turn) const;
    // A player look without a valid target leaves the choice to the
    // careful search.
    static void giveUp(TurnNeckMode& mode);
    // Looks at the ball on odd cycles of the clock (with the neck limit when
    // limitBallTurn) and at the predicted target on even ones; gives up
    // without a target.
    void lookAlternately(const Player* target, bool limitBallTurn, TurnNeckMode& mode);
    // Logs the final turn ("\tdir : ") and builds the neck command with it.
    void lookTo(float turn);

    float viewPartWeights[WorldModelBase::SECTOR_COUNT];
    // The world model's body and ball, advanced one cycle.
    Body body;
    Ball ball;
    std::unique_ptr<TurnNeckCommand> turnNeckCommand;
    std::unique_ptr<ChangeViewCommand> changeViewCommand;
    // The factor of the view part holding the ball's direction.
    float ballDirWeight;
    // The owning agent, or null for a decision built on a world model alone.
    const SyncedAgent* agent;
    const WorldModel* worldModel;
};

#endif
