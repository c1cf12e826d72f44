#ifndef BENCHMARKS_SUPPORT_DEFENCESITUATION_H
#define BENCHMARKS_SUPPORT_DEFENCESITUATION_H

#include "benchmarks/support/TranscriptModel.h"

#include <string>

class WorldModel;

// A defence situation for the benchmarks of the defenders' deciders: the
// world model of Alpha's player 10 replayed from its transcript up to its
// first see (real server parameters and player types), then the players and
// the ball placed by hand in our half: the opponents attacking our goal
// with eleven fully known players, our defenders 2 to 8 and the goalkeeper
// in front of it. The body becomes the player the benchmark names.
class DefenceSituation {
public:
    DefenceSituation();

    // Empty when the situation was set up; otherwise why not.
    const std::string& getError() const { return error; }
    WorldModel* getModel() const { return transcript.get(); }

    // Makes the body our player unum (the goalkeeper for 1) at (x, y)
    // facing bodyDir, at rest with full stamina, and puts the ball at
    // (ballX, ballY) at rest; then refreshes the model's fast intercept
    // table as the runtime does before the body decision.
    void place(unsigned int unum, float x, float y, float bodyDir, float ballX, float ballY);

private:
    TranscriptModel transcript;
    std::string error;
};

#endif
