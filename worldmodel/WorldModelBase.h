#ifndef WORLDMODEL_WORLDMODELBASE_H
#define WORLDMODEL_WORLDMODELBASE_H

#include "foundation/ConfigGroup.h"
#include "foundation/Types.h"
#include "worldmodel/FieldData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ball;
class Body;
class Command;
class FieldFlag;
class FieldGoal;
class FieldLine;
class Object;
class Player;
class SExpression;
class Timer;

// The bottom layer of the world model and the owner of everything the process
// knows about the match: the cycle clock, the field geometry, every estimated
// object (53 flags, 2 goals, 4 lines, the ball, the player's own body and 92
// player slots), the server's parameters, the cycle counters, the play mode
// and the ages of 72 direction sectors around the player. The layers above
// (queries, hearing, the player's and the coach's models) add behaviour, not
// ownership. One model exists per process.
//
// Frames and units: positions in the program's own frame (our goal line at
// x = -52.5 whichever side we play on, y the mirror of the server's), metres,
// degrees in [-180, 180], time in cycles.
//
// Ownership: the model creates its 153 objects and its clock once, in the
// constructor, and keeps them until it is destroyed; messages fill, age and
// reset them and never allocate objects. Every pointer the accessors return
// is borrowed and stays valid as long as the model (the clock's pointer can
// change only through copy from a model with another kind of clock). Once
// "init" has given the player its uniform number n, setBodyAsTeammate places
// the body also at teammate n: fullPlayer(TID_TEAMMATE, n - 1) is then the
// body, and loops over teammates that must not treat the player itself as a
// teammate skip it. The body is owned once, whatever slot it stands in.
//
// Bad server input: the readers of server messages throw MessageError (the
// message loop logs it and drops the message) and leave the model as it was.
// A see is applied in two phases: its parse runs on the live objects and may
// throw after it has changed some of them, so updateBySee first saves what the
// parse can change (the objects, the seen counts, the see time, the goalie
// counter and the opponent name) into storage made once at construction, and
// restores it before the error leaves. The completion after the parse reads
// only numbers already parsed and cannot fail on input.
//
// Split by job: WorldModelBase.cpp holds the state, construction, copy,
// bookkeeping, "ok", the sectors, the one-cycle prediction and logState;
// WorldModelBaseParams.cpp the parameter messages and the player types;
// WorldModelBaseSee.cpp the see processing.
class WorldModelBase {
public:
    static constexpr int TEAM_SIZE = 11;
    // Slots per team of players whose team is known but whose number was not seen.
    static constexpr int HALF_PLAYER_COUNT = 20;
    // Slots of players whose team was not seen; they live for one see only.
    static constexpr int UNKNOWN_PLAYER_COUNT = 30;
    // Sectors of 5 degrees around the player; sector i covers [5i, 5i + 5).
    static constexpr int SECTOR_COUNT = 72;
    static constexpr float SECTOR_WIDTH = 5;
    // The age of a sector that was never in view, and the ceiling of ages.
    static constexpr int MAX_SECTOR_AGE = 50;

    // Builds the members and the 153 objects. The clock is a VirtualTimer when
    // the configuration value Agent / Server / Offline is true, else an
    // OnlineTimer (a missing value is the configuration's fatal error). Side
    // left, play mode PM_BEFORE_KICK_OFF, counters 0, every sector age 50.
    WorldModelBase();
    virtual ~WorldModelBase();

    WorldModelBase(const WorldModelBase&) = delete;
    // The whole state of another model, to keep a snapshot and restore it
    // later: what copy takes (clock, objects, body placement) and everything
    // else the model holds (parameters and player types, cycles and counters,
    // side, play mode, sectors, seen counts, the opponent's name). The layers
    // above copy their own members with it. A member added to this class must
    // be added here.
    WorldModelBase& operator=(const WorldModelBase& other);

    // ------------------------------------------------------ virtual slots
    // Makes this model's clock and objects equal to the other's, and its body
    // placement too; counters, play mode, parameters, sectors and the
    // opponent's name stay as they are. The clock object is kept when it is
    // of the other's kind and replaced otherwise.
    virtual void copy(const WorldModelBase& other);

    // "(player_param (name value) ...)": stores the pairs in the player
    // parameters (a name given again replaces its value), then makes one
    // empty group per player type (the value named player_types, 0 to
    // MAX_PLAYER_TYPES), replacing any earlier groups. The players keep the
    // type ids and values they have. A message that is not a list of pairs,
    // or a player_types value missing or out of range (negative among them),
    // throws MessageError and changes nothing.
    virtual void initPlayerParam(const SExpression& msg);

    // "(player_type (id N) (name value) ...)": stores the pairs from element 2
    // on in the group of type N. Type 0, the default type, is then given to
    // every player object (setPlayerType; the body only once it stands in its
    // teammate slot); other types change no object. A type without a group
    // (outside 0 to player_types - 1, or before player_param), a missing id or
    // a malformed pair throws MessageError and changes nothing. The type's
    // inertia_moment and player_decay are refused as the server's are
    // (initServerParam), "Player type N parameter ..." in the log line; a
    // refused value without an earlier one in the type's group takes the
    // server_param's.
    virtual void initPlayerType(const SExpression& msg);

    // Applies one "see" (WorldModelBaseSee.cpp): with high view quality the
    // previous see's marks are forgotten, the entries parsed, the model
    // completed (self-localisation, motion estimates, merges, objects not
    // seen) and logged; with low quality the main log receives
    // "LOW QUALITY: see will not be applied." and nothing of it is used. In
    // both cases the sectors in view get age 0. A malformed see (in either
    // quality one whose time is no cycle, SExpAtomic::asCycle) throws
    // MessageError and leaves the model, sectors included, as it was.
    virtual void updateBySee(const SExpression& see);

    // The parse of a see: (see TIME ENTRY ...). Stores the see time and the
    // cycle count, then hands each entry to the parser of its kind by the
    // first letter of its name: f, g, l (markers), b or B (ball), p or P
    // (player); F, G and L (markers only sensed nearby) are skipped. Any other
    // letter, an entry or name that is not a list, or a time that is not a
    // cycle (SExpAtomic::asCycle) throws MessageError.
    virtual void parseSee(const SExpression& see);
    // One flag, goal or line entry, stored in the next free slot of its kind
    // with the id FieldData gives for its name. An entry beyond the 53 flags,
    // 2 goals or 4 lines is dropped.
    virtual void parseFlag(const SExpression& entry);
    virtual void parseGoal(const SExpression& entry);
    virtual void parseLine(const SExpression& entry);
    // The ball's entry, (b) or (B).
    virtual void parseBall(const SExpression& entry);
    // One player entry: (p), (p "Team"), (p "Team" Unum), (p "Team" Unum
    // goalie) or (P). Our team is the configured Agent / Public / TeamName in
    // double quotes; any other team is the opponent's, whose name is kept
    // from the first such entry. A number outside 1..11 counts as no number.
    // A known team and number fill that fully known player; a known team
    // alone the first free half-known slot of the team; no team the first
    // free unknown slot; without a free slot the entry is dropped. A fourth
    // name element other than "goalie" throws MessageError.
    virtual void parsePlayer(const SExpression& entry);

    // Dumps the body, the ball and every valid player to the main log, one
    // line each; changes nothing.
    virtual void logState();

    // ------------------------------------------------ server parameters
    // The most types a "player_param" may announce.
    static constexpr int MAX_PLAYER_TYPES = 100;

    // "(server_param (name value) ...)": stores the pairs in the server
    // parameters, then loads them into the ball and every player object (the
    // body only once it stands in its teammate slot) and into the model's
    // own copies of recover_dec_thr and stamina_max for getSafeDashPower. A
    // malformed message throws MessageError and changes nothing; a parameter
    // missing or not a number keeps its previous value with a main-log line
    // (Object::readParameter).
    //
    // A value the models cannot work with is not stored: an inertia_moment
    // below 0, a ball_decay or player_decay outside [0, 1], or either bound
    // of a moment range (minmoment..maxmoment, minneckmoment..maxneckmoment)
    // that then holds no 0 (a minimum above its maximum among them), and any
    // of these that is no finite number. The value the group had stays (the
    // server's default when it had none, both bounds of a refused range), with
    // one main-log line: "Server parameter NAME VALUE not taken, the models
    // need a value of NEED; kept KEPT" or "Server parameters MIN LOW, MAX
    // HIGH not taken, the range must hold 0; kept LOW', HIGH'". The rest of
    // the message is taken.
    void initServerParam(const SExpression& msg);

    // "(change_player_type Unum Type)": our teammate Unum (the body, when it
    // is the player's own number) takes type Type with its group's values
    // (Player::setPlayerType). A message of another length, such as the
    // opponents' "(change_player_type Unum)", changes nothing. A number
    // outside 1..11, a type outside 0 to player_types - 1 (every type while
    // no player_param has arrived) or an element that is not an integer atom
    // throws MessageError and changes nothing.
    void parseChangePlayerType(const SExpression& msg);

    // The largest part of a dash power (server convention, negative
    // backwards) that the stamina allows: the dash may not draw the stamina
    // below recover_dec_thr x stamina_max + 3, and a backward dash costs
    // twice its power. A power that fits is returned unchanged; otherwise the
    // power the available stamina pays for (0 when none), with the sign of
    // the power. Before any server_param both parameters read 0.
    float getSafeDashPower(float power, float stamina) const;

    // ------------------------------------------------------ bookkeeping
    int getCurCycle() const { return curCycle; }
    void setCurCycle(int cycle) { curCycle = cycle; }
    // The number of "sense_body" (player) or "see_global" (coach) messages
    // received; objects are stamped with it when a see names them.
    int getCycleCount() const { return cycleCount; }
    void setCycleCount(int count) { cycleCount = count; }
    // Lowers the play-mode countdown by one while it is above 0.
    void decPlayModeRemainCycle();
    // Every sector age below 50 grows by one; once per "sense_body".
    void incSectorAges();
    // Sectors whose direction lies within the body's half view angle minus
    // 2.5 degrees of its head direction get age 0; after every see.
    void refreshVisibleSectors();
    // Our side; the field's side sign follows it (+1 left, -1 right).
    void setSide(Side side);
    // Places the body at teammate uniNum (1..11): the placeholder player of
    // that slot is deleted and the slot shows the body. A body already placed
    // elsewhere gets a fresh placeholder back in its old slot first. A number
    // outside 1..11 is the caller's error (an assertion).
    void setBodyAsTeammate(int uniNum);
    // The one-cycle prediction after "sense_body": the ball advanced by last
    // cycle's body command (bodyBefore is a copy of the body after its own
    // sense_body update; lastBodyCommand is null when none was executed) and
    // by its own motion with kickState as who can kick it, then every tracked
    // fully known player other than the body and every valid half-known and
    // unknown player by one cycle of motion.
    void simulateByAction(BallStatus kickState, const Body& bodyBefore, const Command* lastBodyCommand);
    // "(ok WORD)": "(ok synch_see)" logs "SeeSynch system started" and turns
    // see synchronisation on for the model and the body; other words do
    // nothing. A message of another length logs "Unkown ok header". A second
    // element that is a list throws MessageError.
    void parseOk(const SExpression& msg);

    // --------------------------------------------------------- readers
    bool isSeeSynch() const { return seeSynch; }
    const Timer* getTimer() const { return timer.get(); }
    Timer* getTimer() { return timer.get(); }
    const FieldData& getFieldData() const { return fieldData; }
    FieldData& getFieldData() { return fieldData; }
    // The parameter groups, read by the server's names.
    const ConfigGroup& getServerParam() const { return serverParam; }
    const ConfigGroup& getPlayerParam() const { return playerParam; }
    // The group of a player type; type must be below the number of types.
    const ConfigGroup& getPlayerTypeParam(int type) const;
    int getPlayerTypeCount() const { return static_cast<int>(playerTypes.size()); }
    Side getSide() const { return side; }
    PlayMode getPlayMode() const { return playMode; }
    VirtualPlayMode getVirtualPlayMode() const { return virtualPlayMode; }
    void setVirtualPlayMode(VirtualPlayMode mode) { virtualPlayMode = mode; }
    int getPlayModeRemainCycle() const { return playModeRemainCycle; }
    // Cycles (of the cycle count) since the referee last said play_on.
    int getPlayOnCycles() const { return cycleCount - playOnStartCount; }
    // The referee's last "play_on": the cycle count and the server cycle
    // (getCurCycle) at which it was heard, and the play mode and referee
    // event it ended. A drop ball keeps the play mode of the set play it
    // ends and shows as the event VPM_DROP_BALL. Before the first "play_on":
    // 0, 0, PM_BEFORE_KICK_OFF and VPM_NONE.
    int getPlayOnStartCount() const { return playOnStartCount; }
    int getPlayOnStartCycle() const { return playOnStartCycle; }
    PlayMode getPlayModeBeforePlayOn() const { return playModeBeforePlayOn; }
    VirtualPlayMode getVirtualPlayModeBeforePlayOn() const { return virtualPlayModeBeforePlayOn; }
    // Sector i in 0..71: its direction 5i, and cycles since it was in view.
    float getSectorDir(int i) const { return sectorDirs[i]; }
    int getSectorAge(int i) const { return sectorAges[i]; }
    // The age of the sector holding a direction (any angle, in degrees).
    float getDirAge(float dir) const;
    // A mean age of the sectors within width degrees on both sides of dir,
    // the outermost ones weighted as the range covers them (the far lower
    // one with a weight between -1 and 0); callers pass 25 or 70.
    float getDirRangeAge(float dir, float width) const;
    void initSectorDirs();
    void resetSectorAges();

    const Ball* getBall() const { return ball.get(); }
    Ball* getBall() { return ball.get(); }
    const Body* getBody() const { return body.get(); }
    Body* getBody() { return body.get(); }
    // Fully known players by team (TID_TEAMMATE or TID_OPPONENT) and uniform
    // number - 1; half-known ones by team and slot 0..19; unknown ones by
    // slot 0..29. Callers keep the indexes inside the arrays.
    const Player* fullPlayer(TeamId team, int index) const { return fullPlayers[team][index]; }
    Player* fullPlayer(TeamId team, int index) { return fullPlayers[team][index]; }
    const Player* halfPlayer(TeamId team, int index) const { return halfPlayers[team][index].get(); }
    Player* halfPlayer(TeamId team, int index) { return halfPlayers[team][index].get(); }
    const Player* unknownPlayer(int index) const { return unknownPlayers[index].get(); }
    Player* unknownPlayer(int index) { return unknownPlayers[index].get(); }
    // The markers filled by the last applied see, in the order it named them:
    // the first getSeenFlagCount() (goals, lines likewise).
    const FieldFlag* getFlag(int index) const { return flagView[index]; }
    const FieldGoal* getGoal(int index) const { return goalView[index]; }
    // The goal slot itself, for the coach's model, which writes the goals of
    // a see_global into the slots in the order it reads them.
    FieldGoal* getGoal(int index) { return goalView[index]; }
    const FieldLine* getLine(int index) const { return lineView[index]; }

    bool isBodyPlaced() const { return bodyPlaced; }
    // true places the body among the teammates at its own uniform number (as
    // setBodyAsTeammate; a body without a valid number stays unplaced);
    // false gives that slot back to a teammate record of its own. The flag
    // always says whether the body sits in a teammate slot.
    void setBodyPlaced(bool placed);
    int getSeeTime() const { return seeTime; }
    void setSeeTime(int time) { seeTime = time; }
    int getSeeCycleCount() const { return seeCycleCount; }
    int getRefereeCycleCount() const { return refereeCycleCount; }
    unsigned int getSeenFlagCount() const { return seenFlagCount; }
    void setSeenFlagCount(unsigned int count) { seenFlagCount = count; }
    unsigned int getSeenGoalCount() const { return seenGoalCount; }
    void setSeenGoalCount(unsigned int count) { seenGoalCount = count; }
    unsigned int getSeenLineCount() const { return seenLineCount; }
    void setSeenLineCount(unsigned int count) { seenLineCount = count; }
    // Applied sees since the opponent goalie was last seen.
    int getLastGoalieSeeCounter() const { return lastGoalieSeeCounter; }
    // The opponents' team-name atom as first seen, double quotes included.
    std::string getOppTeamName() const { return oppTeamName; }

    // ------------------------------------------- parts of the see handling
    // Forgets last see's marks: no marker filled, no object marked as seen,
    // every unknown player reset, and every tracked half-known player that
    // the body should see now reset (the see creates it again if in view).
    // The coach calls it before each "see_global".
    void resetSeeState();
    // Completes the model after a parse: markers placed, the body localised,
    // the ball and the players updated or moved with the body, tackle
    // counters lowered, estimates merged and unseen objects corrected.
    void updateAfterSee();
    // Merges estimates of one player and corrects the objects not stamped by
    // any see of this cycle.
    void completeUpdates();
    // The corrections of an object that no see of this cycle named: moved
    // just outside the visible distance when it sits inside it; rotated 5
    // degrees outside the view cone; its position deviation capped so that
    // it cannot reach into the visible distance.
    void putOutOfSenseArea(Object* object);
    void putOutOfVisibleAngle(Object* object);
    void limitUnseenDeviation(Object* object);

protected:
    // Written by the hearing layer.
    int refereeCycleCount;
    int playModeRemainCycle;
    int playOnStartCount;
    int playOnStartCycle;
    PlayMode playModeBeforePlayOn;
    VirtualPlayMode virtualPlayModeBeforePlayOn;
    PlayMode playMode;
    VirtualPlayMode virtualPlayMode;

private:
    // What a see's parse may change, saved before it and restored when it
    // fails; defined, and deleted, in WorldModelBaseSee.cpp.
    struct SeeBackup;
    struct SeeBackupDeleter {
        void operator()(SeeBackup* backup) const;
    };

    // The first player of the slots that is neither valid nor marked as seen
    // by this see, or null.
    template <int N>
    static Player* firstFreeSlot(const std::unique_ptr<Player> (&slots)[N]);
    // Whether a see of this cycle named the object (its see time is the
    // cycle count).
    bool isStamped(const Object& object) const;
    // The body's slot among the teammates, or -1 when it is not placed.
    int bodySlot() const;
    // Puts a fresh placeholder player back into the body's slot.
    void unplaceBody();
    // Runs the action on every player object: the 22 fully known (the body
    // among them once placed), the 40 half-known and the 30 unknown players.
    template <typename Action>
    void forEachPlayerObject(Action action);
    // A parameter revision not handed out before in this process.
    static std::uint64_t nextParameterRevision();
    // The main log's name of an object in the correction lines.
    void logCorrection(const Object& object, const char* what) const;
    void saveSeeBackup();
    void restoreSeeBackup();
    // Steps of completeUpdates.
    void mergeStaleHalfPlayers();
    void mergeUnknownIntoHalfPlayers();
    void mergeUnknownIntoFullPlayers();
    void mergeHalfIntoFullPlayers();
    void mergeCloseUnknownPlayers();
    // A fully known player that is tracked, is not the body and was not
    // named by a see of this cycle: one a sighting may be merged into.
    bool isUnseenTrackedPlayer(const Player& player) const;
    // Merges the sighting into the target (when there is one) and forgets
    // it, unless another valid sighting of the row lies near the target.
    template <typename Slots>
    void mergeWithoutRival(Player* target, Player& sighting, Slots& sightings);
    void correctUnseenPlayer(Player* player, float recognitionDistance);

    bool seeSynch;
    std::unique_ptr<Timer> timer;
    FieldData fieldData;
    ConfigGroup serverParam;
    ConfigGroup playerParam;
    std::vector<ConfigGroup> playerTypes;
    // Names the content of the three parameter stores: a new number, unique
    // in the process, at construction and at every change, and the other's
    // number with an assignment. Two models with the same number hold the
    // same parameters, so assignment copies the stores only when the numbers
    // differ (they are large, and a snapshot is restored often).
    std::uint64_t parameterRevision;
    // recover_dec_thr and stamina_max as last loaded, for getSafeDashPower.
    float recoverDecThr = 0;
    float staminaMax = 0;
    bool bodyPlaced;
    int seeTime;
    int seeCycleCount;
    int curCycle;
    int cycleCount;
    Side side;
    float sectorDirs[SECTOR_COUNT];
    int sectorAges[SECTOR_COUNT];

    // The markers, owned; the views are the same objects as plain pointers,
    // in the same order, for the body's self-localisation.
    std::unique_ptr<FieldFlag> flags[FieldData::FLAG_COUNT];
    std::unique_ptr<FieldGoal> goals[FieldData::GOAL_COUNT];
    std::unique_ptr<FieldLine> lines[FieldData::LINE_COUNT];
    FieldFlag* flagView[FieldData::FLAG_COUNT];
    FieldGoal* goalView[FieldData::GOAL_COUNT];
    FieldLine* lineView[FieldData::LINE_COUNT];
    std::unique_ptr<Ball> ball;
    std::unique_ptr<Body> body;
    // The placeholder teammates and the opponents, owned; the slot of the
    // placed body is empty here.
    std::unique_ptr<Player> fullPlayerObjects[2][TEAM_SIZE];
    // What the model reads: the owned players, and the body in its slot.
    Player* fullPlayers[2][TEAM_SIZE];
    std::unique_ptr<Player> halfPlayers[2][HALF_PLAYER_COUNT];
    std::unique_ptr<Player> unknownPlayers[UNKNOWN_PLAYER_COUNT];

    unsigned int seenFlagCount;
    unsigned int seenGoalCount;
    unsigned int seenLineCount;
    int lastGoalieSeeCounter;
    std::string oppTeamName;

    std::unique_ptr<SeeBackup, SeeBackupDeleter> seeBackup;
};

#endif
