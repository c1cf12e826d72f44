#ifndef WORLDMODEL_WORLDMODELHEAR_H
#define WORLDMODEL_WORLDMODELHEAR_H

#include "foundation/Point.h"
#include "foundation/Types.h"
#include "foundation/Vector.h"
#include "worldmodel/WorldModelUtilities.h"

#include <cstdint>
#include <string>

class SExpression;

// The hearing layer of the player's world model: it reads every "hear"
// message. The referee's words become the play mode, the referee event
// (VirtualPlayMode) and the set-play countdown, from our side's view; the own
// online coach's messages go to parseTeammateCoachHear and teammates' say
// messages to parseTeammateHear. What was heard is kept with a cycle stamp
// per item (the heard state), read by the deciders through the accessors
// below. The layer also re-derives the defenders' posts from a heard marking
// table and forgets heard marks when our side goes on the attack.
//
// Cycles are in the model's current-cycle scale (getCurCycle). A stamp that
// was never written holds NEVER_CYCLE, far below any real cycle, so that
// "stamp == current cycle" is false and "current - stamp" is a large age.
// Uniform numbers are 1 to 11 (0: none). Positions and velocities are in the
// program's frame (metres, degrees).
//
// Bad server input never ends the process: a message that lacks an element or
// holds a number where none can be read throws MessageError (the message
// loop logs and drops it); a sender, a referee word or a word after the
// direction that this layer does not know is written to the main log and
// ignored.
class WorldModelHear : public WorldModelUtilities {
public:
    // The stamp of a heard item that was never heard.
    static constexpr int NEVER_CYCLE = -1000000;
    // The number of defensive areas, and so of pairs in the marking table.
    static constexpr int MARK_PAIR_COUNT = 7;
    // A mark target or blocker area cleared when our side attacks.
    static constexpr int CLEARED = 99;
    // getMarkPairIndex of a uniform number that no pair holds.
    static constexpr int NO_MARK_PAIR = 99;

    // One entry of the marking table: the defender of a defensive area and
    // the opponent he marks (0 none, CLEARED cleared).
    struct MarkPair {
        int unum;
        int target;
    };
    // A player named by a radar message.
    struct RadarPlayer {
        bool isOpponent;
        int unum;
    };

    WorldModelHear();
    ~WorldModelHear() override;

    // ------------------------------------------------------ virtual slots
    // One "(hear TIME SENDER ...)" message. heardSender becomes 0; the
    // referee's words go to parseRefereeHear (then the referee's cycle count
    // is stamped), the own online coach's list ("online_coach_left" or
    // "online_coach_right" for our side) to parseTeammateCoachHear, our own
    // say text ("self") to parseSelfHear, and a teammate's "DIR our UNUM
    // TEXT" to parseTeammateHear. The other side's coach and "DIR opp TEXT"
    // are ignored; any other sender (a trainer's "coach", an unknown name), a
    // word after the direction other than "our" and "opp", and a teammate's
    // number outside 1 to 11 are logged and ignored. A missing element, a
    // time that is not a cycle (SExpAtomic::asCycle), a direction that is not
    // a number, or an own coach's message that is not a list throws
    // MessageError and changes nothing.
    virtual void parseHear(const SExpression& msg);
    // The referee's word (element 3): the countdown becomes 0, the word goes
    // to the main log ("refereeHear : WORD"), every word except "play_on"
    // stops the ball (velocity 0); then the word sets the play mode, the
    // event and the countdown (getSetPlayCycles for the kick-off and set-play
    // words) from our side's view. Unknown words (and card
    // words, which mark the carded player) keep the play mode and the event.
    // "play_on" also records when play on began and the play mode and event
    // it ended (WorldModelBase::getPlayModeBeforePlayOn).
    virtual void parseRefereeHear(const SExpression& msg);
    // The countdown that "kick_off", "free_kick", "indirect_free_kick",
    // "kick_in", "goal_kick" and "corner_kick" of either side start: the
    // cycles until the server drops the ball, its drop_ball_time when the
    // server announced a positive one, else DEFAULT_SET_PLAY_CYCLES (the
    // drop time of older servers). The other words keep fixed countdowns
    // (30 after an offside or a fault, 50 after a goal or a penalty ready,
    // 100 after a penalty setup).
    int getSetPlayCycles() const;
    static constexpr int DEFAULT_SET_PLAY_CYCLES = 200;
    // The own online coach's message list: "(freeform TEXT)" with TEXT 'T'
    // and 11 player-type characters ('0' to '9', 'A' for 10, ...) sets the
    // opponents' player types (other freeform texts are not read); "(info
    // (CYCLE (true) TEXT))" with a 10-character TEXT (which may come as
    // several quoted strings one after the other, joined) of kind 'U' (TEXT[9]:
    // the coach's mark targets of teammates 2 to 10, 'K' none, '1' to '9',
    // 'A', 'B'; teammate 11's target is chosen here) or of kind 'A' (the
    // defensive areas '0' to '6' of teammates 2 to 8) updates the coach's
    // tables (not for the goalkeeper), rebuilds the marking table from them
    // and stamps it. An info message more than 5 cycles older than the
    // current cycle, and a text of a wrong length or with a character out of
    // its range (a type not announced, an area not 0 to 6, an unknown target
    // or kind), is dropped with a main-log line. A form name that is not an
    // atom, or an element of the forms above that is missing or of the
    // wrong kind, throws MessageError and changes nothing.
    virtual void parseTeammateCoachHear(const SExpression& msg);
    // Our own say text, as the server echoes it: nothing to learn from it.
    virtual void parseSelfHear(const std::string& text);
    // A teammate's say message: direction in degrees (program convention),
    // his uniform number (1 to 11) and the text with its double quotes.
    // heardSender and heardSayCycle are set, then the text's sub-messages are
    // decoded one by one into the heard state (newer heard ball and player
    // data replace the estimates) and the model is logged. A flag without a
    // sub-message (11, above 17) stops the reading with "Invalid message????"
    // and no model log. A text shorter than its two quotes, a character
    // outside the say alphabet or a speaker outside 1 to 11 is logged and the
    // message ignored.
    virtual void parseTeammateHear(float direction, int unum, const std::string& text);

    // -------------------------------------------------------- heard state
    void resetHeardSender() { heardSender = 0; }
    int getHeardSender() const { return heardSender; }

    int getHeardStrategyCycle() const { return heardStrategyCycle; }
    char getHeardStrategy() const { return heardStrategy; }

    int getHeardPassCycle() const { return heardPassCycle; }
    int getHeardPassReceiver() const { return heardPassReceiver; }
    Vector getHeardPassBallPos() const { return heardPassBallPos; }
    Vector getHeardPassBallVel() const { return heardPassBallVel; }
    int getPassHearCycle() const { return passHearCycle; }
    int getHeardPassSender() const { return heardPassSender; }

    int getFastICHearCycle() const { return fastICHearCycle; }
    int getHeardFastICCycle() const { return heardFastICCycle; }
    Vector getHeardFastICBallPos() const { return heardFastICBallPos; }
    Vector getHeardFastICBallVel() const { return heardFastICBallVel; }
    int getHeardFastICOppUnum() const { return heardFastICOppUnum; }
    int getHeardFastICOppReachCycle() const { return heardFastICOppReachCycle; }
    int getHeardFastICTmmUnum() const { return heardFastICTmmUnum; }
    int getHeardFastICTmmReachCycle() const { return heardFastICTmmReachCycle; }

    int getMarkTableCycle() const { return markTableCycle; }
    int getBlockerArea() const { return blockerArea; }
    // Cycles since the marking table was last set.
    int getMarkTableAge() const { return getCurCycle() - markTableCycle; }
    // Pair index 0 to 6 (the defensive area); another index is the caller's
    // error (an assertion).
    MarkPair getMarkPair(int index) const;
    // The target of the first pair (in index order) held by the uniform
    // number; 0 when none holds it.
    int getMarkPairTarget(int unum) const;
    // The index of the first pair held by the uniform number; NO_MARK_PAIR
    // when none holds it.
    int getMarkPairIndex(int unum) const;

    // Entries 0 to 2; any larger index gives (false, 0) and (0, 0).
    RadarPlayer getGoalRadarPlayer(unsigned int index) const;
    Point getGoalRadarPos(unsigned int index) const;
    int getGoalRadarCycle() const { return goalRadarCycle; }

    int getPositioningHearCycle() const { return positioningHearCycle; }
    int getPositioningHearIndex() const { return positioningHearIndex; }
    Point getPositioningHearPoint() const { return Point(positioningHearPos.getX(), positioningHearPos.getY()); }

    int getDefenseAttentionCycle() const { return defenseAttentionCycle; }
    // The coach's mark target of a uniform number 2 to 11 (0 none); another
    // number is the caller's error (an assertion).
    int getCoachMarkTarget(int unum) const;

    int getHeardBallCycle() const { return heardBallCycle; }
    int getBallHearUpdateCycle() const { return ballHearUpdateCycle; }
    int getHeardBallOwner() const { return heardBallOwner; }

    // Entry i, 0 to 2; another index is the caller's error (an assertion).
    Vector getVirtualPassVel(int i) const;
    float getVirtualPassValue(int i) const;
    int getVirtualPassTarget(int i) const;
    int getVirtualPassCycle() const { return virtualPassCycle; }

    double getOffsideLineCycle() const { return offsideLineCycle; }
    float getOffsideLineX() const { return offsideLineX; }

    int getPlayMarkersCycle() const { return playMarkersCycle; }
    int getPlayMarker6() const { return playMarker6; }
    int getPlayMarker8() const { return playMarker8; }

    int getHeardAttentionCycle() const { return heardAttentionCycle; }
    float getHeardAttentionPlayer() const { return heardAttentionPlayer; }

    // The defence commander may act: a defence-attention message arrived this
    // cycle, or the ball's x is above 15, or our team has held the ball for
    // more than 20 cycles (Share::ourTeamBallPossessorCount).
    bool isCommanderReady() const;
    // Gives the defenders 2 to 8 the post of the defensive area they hold in
    // the marking table (a number no pair holds keeps its default area);
    // 9 to 11 keep their posts.
    void reassignPostNumbers();
    // After each "sense_body": when no teammate say message was decoded in
    // the current cycle, clearHeardMarksOnOffense.
    void expireHeardMarks();
    // Logs Share::ourTeamBallPossessorInOffensiveMode; when it is above 10,
    // or in a kick-off of either side, or with the ball's x above 25, every
    // mark target and the blocker area become CLEARED (the pairs' numbers
    // stay).
    void clearHeardMarksOnOffense();

protected:
    int heardSayCycle;
    int heardSender;
    int heardStrategyCycle;
    char heardStrategy;
    int passHearCycle;
    int heardPassCycle;
    int heardPassReceiver;
    Vector heardPassBallPos;
    Vector heardPassBallVel;
    int heardPassSender;
    Vector radarVec[4];
    int radarUnum[4];
    TeamId radarTeam[4];
    int fastICHearCycle;
    int heardFastICCycle;
    Vector heardFastICBallPos;
    Vector heardFastICBallVel;
    int heardFastICOppUnum;
    int heardFastICOppReachCycle;
    int heardFastICTmmUnum;
    int heardFastICTmmReachCycle;
    int markTableCycle;
    MarkPair markPairs[MARK_PAIR_COUNT];
    int blockerArea;
    RadarPlayer goalRadarPlayers[3];
    Point goalRadarPos[3];
    int goalRadarAge[3];
    int goalRadarCycle;
    int positioningHearCycle;
    int positioningHearIndex;
    Vector positioningHearPos;
    int defenseAttentionCycle;
    // Index: uniform number - 2.
    int coachMarkTargets[10];
    int coachAreaNums[MARK_PAIR_COUNT];
    RadarPlayer defensiveRadarPlayers[3];
    Point defensiveRadarPos[3];
    int defensiveRadarAge[3];
    int defensiveRadarCycle;
    int heardBallCycle;
    int ballHearUpdateCycle;
    int heardBallOwner;
    Point heardBallPos;
    Vector heardBallVel;
    int virtualPassCycle;
    Vector virtualPassVel[3];
    float virtualPassValue[3];
    int virtualPassTarget[3];
    int offsideLineCycle;
    float offsideLineX;
    int playMarkersCycle;
    int playMarker6;
    int playMarker8;
    int heardAttentionCycle;
    float heardAttentionPlayer;

private:
    // The whole text as a decimal integer (an optional sign, then digits only).
    static bool readWholeInt(const std::string& text, int& value);
    // The parts of parseTeammateCoachHear.
    void parseCoachFreeform(const std::string& text);
    void parseCoachInfo(const SExpression& info);
    void parseCoachMarkTable(const std::string& text);
    // Teammate 11's target: the valid opponent 3 to 11 that the table gives
    // to nobody, within 25 m of the ball, nearest to teammate 11.
    int chooseTargetOfTeammate11(const std::string& text) const;
    void rebuildMarkPairsFromCoach();

    // The decoders of teammates' say messages, one per flag, each given the
    // packed payload of its sub-message (WorldModelHearSay.cpp).
    void strategyHear(uint64_t payload);
    void passHear(uint64_t payload);
    void radarHear(uint64_t payload);
    void fastICHear(uint64_t payload);
    void markHear(uint64_t payload);
    void goalRadarHear(uint64_t payload);
    void positioningHear(uint64_t payload);
    void attentionHear();
    void defensiveRadarHear(uint64_t payload);
    void ballOwnerHear(uint64_t payload);
    void virtualPassHear(uint64_t payload);
    void offsideHear(uint64_t payload);
    void playMakersHear(uint64_t payload);
    void offAttentionHear(uint64_t payload);
    void onlyMarkHear(uint64_t payload);
    void windowHear(uint64_t payload);
    // Sets the model's ball to a heard state advanced by cycles cycles of
    // free motion (none when cycles is 0 or less).
    void setBallFromHeard(float x, float y, float speed, float direction, int cycles);
    // A heard radar entry (team, unum 1 to 11, position, age in cycles)
    // replaces the fully known player's estimate when it is newer.
    void updatePlayerFromRadar(bool isOpponent, int unum, Point pos, int age);
    // A referee word announcing a card ("yellow_card_l_5", "red_card_r_3"):
    // marks the carded player; false when the word is no card word.
    bool markCard(const std::string& word);
};

#endif
