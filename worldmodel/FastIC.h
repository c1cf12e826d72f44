#ifndef WORLDMODEL_FASTIC_H
#define WORLDMODEL_FASTIC_H

#include "foundation/Point.h"

#include <vector>

class Ball;
class Player;
class WorldModelHear;

// One candidate of a fast intercept table: a player and what the table
// assumes about him. pos and vel are his state at the simulated cycle (set
// from the player by FastIC::refreshEntries); the player is borrowed, never
// owned.
struct FastICEntry {
    // A placeholder that takes part in nothing: reached true, dashScale 1,
    // every other field zero or null.
    FastICEntry();
    // A candidate for the model's table: delay becomes extraCycles, one more
    // for a far player (over 5 m from the model's ball) whose body direction
    // is stale and who is not the agent itself; cycleLimit from his stamina
    // (8000 assumed for an opponent or a stamina below 100): how many full
    // dashes he can make before the stamina falls below 2500, at most 150.
    // Without a player (or without a model) only the arguments are stored
    // and cycleLimit is NO_PLAYER_CYCLE_LIMIT.
    FastICEntry(const WorldModelHear* model, int delay, float reachScale, float dashScale, Player* player,
                int extraDistance, bool moveFirst);

    // cycleLimit of an entry without player.
    static constexpr int NO_PLAYER_CYCLE_LIMIT = 1000;

    Point pos;
    Point vel;
    // Cycles lost before his dashes count.
    int extraCycles;
    // Added reach, tenths of a metre.
    int extraDistance;
    // Factor on the distance he covers.
    float dashScale;
    // Factor on his kickable (or catchable) radius.
    float reachScale;
    // Full-rate dashes before his stamina is spent, 0 to 150.
    int cycleLimit;
    bool reached;
    Player* player;
    // Set by calculate: turns are counted only for such players.
    bool bodyDirKnown;
    // refreshEntries moves the player one step before the calculation.
    bool moveFirst;
};

// One player who reaches the ball, with the cycle and the ball's place then.
struct FastICResult {
    // 0 when not known.
    int unum;
    bool teammate;
    int reachCycle;
    Point reachPoint;
    // Borrowed from the world model.
    Player* player;
};

// How a player of one type moves, precomputed once per process (the record
// of one player type): the distance after k full dashes from rest and the
// cycles needed to turn through an angle at a speed.
struct FastICTypeTable {
    static constexpr int SPEED_ROWS = 10;
    static constexpr int ANGLE_COLUMNS = 18;
    static constexpr int DASH_STEPS = 150;

    // By speed row (speedMax / 10 each) and angle column (10 degrees each).
    int turnCycles[SPEED_ROWS][ANGLE_COLUMNS];
    // Speed covered by the rows: player_speed_max of the type.
    float speedMax;
    // Angle covered by the columns, degrees.
    float angleMax;
    // Metres after k full dashes from rest.
    float dashDistance[DASH_STEPS];
    // ball_size + kickable_margin + player_size - 0.055, metres.
    float kickableRadius;
    // Corner of the catchable area, metres.
    float catchableRadius;
    // player_decay of the type.
    float decay;
};

// Who reaches the ball first, and in how many cycles. The ball is moved cycle
// by cycle (it stops where the first player reaches it); each candidate
// reaches when the distance he can cover by then (read from his type's
// FastICTypeTable: dashes after the turns and delays, plus his drift) and his
// reach radius span his distance to the ball.
//
// The world model keeps one global table (addAllPlayers each decision); the
// deciders build their own for planned kicks (addPlayer, setBallState,
// limits). Positions are in the program's frame, metres; cycles count from
// the ball state given (cycle 0). Players are borrowed from the world model
// and must outlive the table's use of them.
//
// The per-type tables are process-wide and filled by the first full
// construction, from the model's body, server parameters and player types
// at that moment: one record per announced type (at most 18). A player whose
// type has no record uses the default type's record (logged once per
// process). Nothing in the calculation can fail: every index stays inside its
// table whatever the limits and the model's data.
class FastIC {
public:
    // Sentinels of the queries.
    static constexpr int NO_REACH_CYCLE = 9999;
    static constexpr float NO_REACH_COORDINATE = 1000;
    // Process-wide records: player types 0 to 17.
    static constexpr int TYPE_COUNT = 18;
    // Heard data: a reach cycle of this value means "not known".
    static constexpr int HEARD_UNKNOWN_REACH = 30;
    // setBallState's decay that means "the model's ball decay".
    static constexpr float MODEL_BALL_DECAY = -9999;

    // No model: limits 10, 3, 3, margin 20, last cycle 100; unknown players
    // left out. A stand-in until the owner assigns a full table.
    FastIC();
    // The table of the model (unknown-team players taking part when
    // includeUnknown): limits 10, 3, 3, margin 100, last cycle 100. Fills the
    // process-wide type records when they are not filled yet.
    FastIC(const WorldModelHear* model, bool includeUnknown);
    ~FastIC();

    // Appends a candidate (see FastICEntry).
    void addPlayer(Player* player, int delay, float reachScale, float dashScale, int extraDistance, bool moveFirst);
    // The global candidate set: the ball from the model; the valid fully
    // known opponents (delay 0), the valid half-known opponents (delay 1),
    // reach scale 1.1 when nearer than 1.5 to the ball; the valid fully known
    // teammates but the body (delay 0); the valid half-known teammates (delay
    // 1); the valid unknown players when unknown players take part (delay 1);
    // the body (delay 0). Turns on the heard data and the final sort.
    void addAllPlayers();
    // The ball state at cycle 0; the ball moves from the end of startCycle on.
    void setBall(const Ball& ball, int startCycle);
    // decay MODEL_BALL_DECAY takes the model's ball decay (0 without model).
    void setBallState(Point pos, Point vel, int startCycle, float decay);
    // Back to the start of a calculation: every entry from its player's state
    // (one step ahead for moveFirst entries), none reached, ball not out.
    void refreshEntries();
    // The body's entry moves cycles cycles with its own velocity and counts
    // them as delay; no other entry changes.
    void advanceSelf(int cycles);

    std::vector<FastICEntry>& getEntries() { return entries; }
    std::vector<FastICResult>& getResults() { return results; }
    const std::vector<FastICEntry>& getEntries() const { return entries; }
    const std::vector<FastICResult>& getResults() const { return results; }

    void setMaxPlayers(unsigned int value) { maxPlayers = value; }
    void setMaxTeammates(unsigned int value) { maxTeammates = value; }
    void setMaxOpponents(unsigned int value) { maxOpponents = value; }
    void setMaxCycleMargin(unsigned int value) { maxCycleMargin = value; }
    void setMaxCycle(unsigned int value) { maxCycle = value; }
    void setUntilSelfReaches(bool value) { untilSelfReaches = value; }
    void setOppHeteroReachScale(float value) { oppHeteroReachScale = value; }

    // Runs the simulation from cycle 0 and fills the results, ordered by
    // reach cycle. It stops when the count limits are met (ignored until the
    // body reaches while untilSelfReaches), after the last cycle, when every
    // candidate has reached, or when the ball leaves |x| <= 53, |y| <= 35.
    // Every entry must carry a player. With all players added, what
    // teammates said this cycle (the fastest players, the ball owner) is
    // merged in before the sort; equal reach cycles keep the order in which
    // the results were found.
    void calculate();
    bool isBallOut() const { return ballOut; }
    int getBallOutCycle() const { return ballOutCycle; }

    // Queries; the body is the teammate result carrying the body's uniform
    // number. Without a result they give null, NO_REACH_CYCLE, the point
    // (NO_REACH_COORDINATE, NO_REACH_COORDINATE) or false.
    Player* getFastestPlayer() const;
    int getFastestReachCycle() const;
    Player* getFastestTeammate(bool withSelf) const;
    int getFastestTeammateReachCycle(bool withSelf) const;
    Point getFastestTeammateReachPoint(bool withSelf) const;
    // The first result whose player is of team TID_OPPONENT.
    Player* getFastestOpponent() const;
    int getFastestOpponentReachCycle() const;
    // The first result not flagged teammate (a player of unknown team too).
    Point getFastestOpponentReachPoint() const;
    int getSelfReachCycle() const;
    bool isSelfFastestTeammate() const;
    // The body reaches within 150 cycles and no result before it is faster.
    bool isSelfFastestPlayer() const;
    // The first result is a teammate; or the next one (after a leading run
    // of non-teammate results of reach cycle exactly 1000, or else the
    // second) is a teammate as fast as the first.
    bool isOurTeamBallPossessor() const;
    // The walk of isSelfFastestPlayer, for the first player of unknown team.
    bool isUnknownPlayerFastest() const;
    // "Fastest Players : " and one line per result to the main log.
    void logFastestPlayers() const;

    // The process-wide type record of a player type; a type without a
    // record gives the default type's.
    static const FastICTypeTable& getTypeTable(int type);
    // Cycles to turn through angle (degrees, not negative) at speed, from
    // the record; row and column are cut to the table.
    static int getTurnCycles(const FastICTypeTable& table, float speed, float angle);
    // Whether the process-wide records have been filled.
    static bool isTypeTableFilled();
    // For tests: the records back to their state at program start (speedMax
    // 1, angleMax 180, everything else zero, not filled).
    static void resetTypeTable();

private:
    // What calculate reads of an entry's player, once per calculation.
    struct EntryState {
        const FastICTypeTable* table;
        float bodyDir;
        // identLevel 0: takes part only while unknown players may.
        bool unknownTeam;
        // No player: takes no part.
        bool absent;
        bool teammate;
        bool opponent;
        // May use the catch radius inside the opponents' catch area.
        bool catcher;
        // An opponent of a non-default type.
        bool hetero;
        bool self;
    };

    void fillTypeTable() const;
    bool isSelfResult(const FastICResult& result) const;
    int selfUnum() const;
    // Index of the first result flagged teammate (the body's passed over
    // unless withSelf); -1 when none.
    int fastestTeammateIndex(bool withSelf) const;
    int fastestOpponentIndex() const;
    void prepareEntryStates();
    // The ball state of cycle 0 advanced by cycles cycles from a copy of the
    // model's ball.
    Point advanceModelBall(const Ball& ball, int cycles) const;
    void mergeHeardFastest();
    void mergeHeardFastest(bool teammate, int unum, int reachCycle);
    void mergeHeardBallOwner();
    void removeResult(int unum, bool teammate);

    Point ballPos;
    Point ballVel;
    float ballDecay;
    int ballStartCycle;
    std::vector<FastICEntry> entries;
    std::vector<FastICResult> results;
    const WorldModelHear* worldModel;
    unsigned int maxPlayers;
    unsigned int maxTeammates;
    unsigned int maxOpponents;
    unsigned int maxCycleMargin;
    unsigned int maxCycle;
    bool includeUnknown;
    bool allPlayersAdded;
    bool untilSelfReaches;
    float oppHeteroReachScale;
    bool ballOut;
    int ballOutCycle;
    // Working state of calculate, kept to reuse its storage.
    std::vector<EntryState> states;
};

#endif
