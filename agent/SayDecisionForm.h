#ifndef AGENT_SAYDECISIONFORM_H
#define AGENT_SAYDECISIONFORM_H

#include "foundation/Point.h"
#include "foundation/Vector.h"

#include <array>
#include <vector>

// The say requests a decider can append to SayDecisionForm::sayTypes. Each
// code selects one encoder of the say decision, which writes one sub-message;
// from SAY_PLAY_MAKERS on, the wire flag a teammate reads differs from the
// code. Code 11 has no encoder, and it and codes outside 0 to 15 are ignored
// by the say decision.
enum SayType : int {
    SAY_STRATEGY = 0,
    SAY_PASS = 1,
    SAY_RADAR = 2,
    SAY_FAST_IC = 3,
    SAY_MARK = 4,
    SAY_GOAL_RADAR = 5,
    SAY_POSITIONING = 6,
    SAY_ATTENTION = 7,
    SAY_DEFENSIVE_RADAR = 8,
    SAY_BALL_OWNER = 9,
    SAY_VIRTUAL_PASS = 10,
    SAY_PLAY_MAKERS = 12,
    SAY_OFF_ATTENTION = 13,
    SAY_ONLY_MARK = 14,
    SAY_WINDOW = 15
};

// The say part of the cycle's decision record: the codes requested this cycle,
// the teammate to listen to, and one payload per code. Deciders append a code
// with addSayType and fill its payload members directly in the same step; the
// say decision reads them after the body decision.
//
// Uniform numbers are 1 to 11, 0 meaning none unless a member says otherwise.
// Positions are metres in the program's frame (own goal line at x = -52.5),
// directions degrees in the program's convention, velocities metres per
// cycle. reset() clears only the requests and the strategy, pass and goal
// radar payloads; every other payload keeps its last written value from one
// cycle to the next (it is sent again only when its code is requested again).
class SayDecisionForm {
public:
    // One line of the marking table: a defender (2 to 8) and the opponent it
    // marks (99 when none).
    struct MarkPair {
        int unum = 0;
        int target = 0;
    };
    // A player of a radar message.
    struct RadarPlayer {
        bool isTeammate = false;
        int unum = 0;
    };

    // Every number 0, every flag false, every point and vector zero, no
    // request; then reset().
    SayDecisionForm();

    // Empties sayTypes and writes the start values of the members marked
    // "reset" below; the other members are kept.
    void reset();
    // Appends the code to sayTypes (duplicates and unknown codes included).
    void addSayType(int code);

    // Requested codes in request order (reset).
    std::vector<int> sayTypes;
    // Teammate to attend to, 0 for "(attentionto off)" (kept; the body
    // decision writes it every cycle).
    int attentionNum = 0;

    // Strategy message (reset: 'd', 0): the mode character, sent as whether
    // it differs from 'd', and the cycle.
    char strategyMode = 0;
    int strategyCycle = 0;

    // Pass message (reset: 0 and zero vectors): the cycle of the pass, the
    // receiver, the ball's position at the kick and its first velocity, and a
    // cycle difference that travels with the pass but is not sent.
    unsigned int passCycle = 0;
    int passReceiver = 0;
    Vector passBallPos;
    Vector passBallVel;
    int passCycleSpan = 0;

    // Radar message (kept): up to four players relative to the speaker
    // (direction and distance are sent), their numbers and team bits.
    std::array<Vector, 4> radarRelPos{};
    std::array<int, 4> radarUnum{};
    std::array<bool, 4> radarTeam{};

    // Fast-intercept message (kept): cycle, ball position and velocity, the
    // fastest teammate and opponent with their reach cycles.
    unsigned int fastICCycle = 0;
    Vector fastICBallPos;
    Vector fastICBallVel;
    int fastICTmmUnum = 0;
    int fastICTmmCycles = 0;
    int fastICOppUnum = 0;
    int fastICOppCycles = 0;

    // Marking-table message (kept): seven pairs, the blocker's defensive area
    // (0 to 6), whether the commander made the table now, and its age in
    // cycles (0 from the commander).
    std::array<MarkPair, 7> markTable{};
    int blockerArea = 0;
    bool markFromCommander = false;
    int markTableAge = 0;

    // Goal-radar message (reset: false, 0, (0, 0), 5): players near the own
    // goal, their positions and cycles since seen or heard.
    std::array<RadarPlayer, 3> goalRadarPlayers{};
    std::array<Point, 3> goalRadarPos{};
    std::array<int, 3> goalRadarSimCounter{};

    // Positioning message (kept): a teammate and its position.
    int positioningUnum = 0;
    Point positioningPos;

    // Defensive-radar message (kept).
    std::array<RadarPlayer, 3> defRadarPlayers{};
    std::array<Point, 3> defRadarPos{};
    std::array<int, 3> defRadarSimCounter{};

    // Ball-owner message (kept): ball position and velocity, owner (0 none).
    Point ballOwnerBallPos;
    Vector ballOwnerBallVel;
    int ballOwnerUnum = 0;

    // Virtual-pass message (kept): up to three pass candidates, their first
    // ball velocity, value (-25 marks an empty slot) and receiver (1 in an
    // empty slot).
    std::array<Vector, 3> virtualPassVel{};
    std::array<float, 3> virtualPassValue{};
    std::array<int, 3> virtualPassTarget{};

    // Offside message (kept): x of the offside line.
    float offsideLineX = 0;

    // Play-makers message (kept): the numbers on posts 6 and 8, each one
    // the message can carry (isSayablePlayMaker).
    std::array<int, 2> playMakers{};
    static constexpr int MIN_PLAY_MAKER_UNUM = 2;
    static constexpr int MAX_PLAY_MAKER_UNUM = 8;
    static bool isSayablePlayMaker(int unum)
    {
        return unum >= MIN_PLAY_MAKER_UNUM && unum <= MAX_PLAY_MAKER_UNUM;
    }

    // Offensive-attention message (kept): cycle the ball was last seen or
    // heard, and the fastest teammate to the ball.
    unsigned int offAttentionCycle = 0;
    int offAttentionUnum = 0;

    // Only-mark message (kept): the marked opponents of defenders 2 to 8.
    std::array<int, 7> onlyMarkTargets{};

    // Window message (kept): up to three players farthest forward (0 in an
    // empty slot) and their positions; the deciders fill it with opponents,
    // and the teammates who hear it place those opponents.
    std::array<int, 3> windowUnums{};
    std::array<Point, 3> windowPos{};
};

#endif
