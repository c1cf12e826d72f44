#ifndef TESTS_SUPPORT_MATCHRECORD_H
#define TESTS_SUPPORT_MATCHRECORD_H

#include "foundation/Types.h"
#include "foundation/Vector.h"

#include <map>
#include <string>
#include <vector>

// The true state of the ball and the players in every cycle of a match, read
// from the server's own record (the "show" lines of match.rcg), for measuring
// how well the world model estimates what the transcripts only show through
// quantised observations:
//
//     const MatchRecord record("match.rcg");
//     const MatchRecord::State ball = record.ball(37);
//     Vector truePos = ball.position(SI_LEFT);
//
// The record is in the server's frame (left team attacking towards positive
// x, y growing downwards, directions the mirror of the program's); the
// accessors of State convert into the program's frame of a team playing on
// the given side. When the game clock stood still, the record holds several
// shows of one cycle, one per step of the server; the accessors read the last
// one unless they are given a step (0 for the cycle's first show). A missing
// file or a show that cannot be read fails the calling test.
class MatchRecord {
public:
    // One object in one cycle, as the server recorded it.
    struct State {
        float x = 0;
        float y = 0;
        float velX = 0;
        float velY = 0;
        // Players only: body direction and neck angle, degrees.
        float bodyDir = 0;
        float neckAngle = 0;

        Vector position(Side side) const;
        Vector velocity(Side side) const;
        float bodyDirection(Side side) const;
        float headDirection(Side side) const;
    };

    // Reads a record of the server-v13 fixture folder.
    explicit MatchRecord(const std::string& fileName);

    // The last step of a cycle, for the accessors below.
    static constexpr int LAST_STEP = -1;

    bool hasCycle(int cycle) const;
    // The number of shows of a cycle (more than one while the clock stood
    // still); 0 for a cycle the record does not have.
    int stepCount(int cycle) const;
    // The states in a cycle that hasCycle, at one of its steps (below
    // stepCount); any other cycle or step fails the test and gives a zero
    // state.
    State ball(int cycle, int step = LAST_STEP) const;
    // The player with the uniform number of the team on side.
    State player(Side side, int uniformNumber, int cycle, int step = LAST_STEP) const;

private:
    struct Show {
        State ball;
        // Keyed by side * 100 + uniform number.
        std::map<int, State> players;
    };

    const Show* find(int cycle, int step) const;

    // The shows of each cycle in file order.
    std::map<int, std::vector<Show>> shows;
};

#endif
