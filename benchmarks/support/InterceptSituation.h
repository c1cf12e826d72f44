#ifndef BENCHMARKS_SUPPORT_INTERCEPTSITUATION_H
#define BENCHMARKS_SUPPORT_INTERCEPTSITUATION_H

#include "benchmarks/support/TranscriptModel.h"

#include <string>

class WorldModel;

// A real interception situation for the benchmarks of the interception
// planners: the world model of Alpha's player 10 replayed from its
// transcript (TranscriptModel) up to the first see in which it saw the ball
// between 5 and 20 m away moving, and at least three opponents.
class InterceptSituation {
public:
    InterceptSituation();

    // Empty when the situation was reached; otherwise why not.
    const std::string& getError() const { return error; }
    WorldModel* getModel() const { return transcript.get(); }
    // The valid opponents of the model, known by number or only by team.
    int countValidOpponents() const { return countValidOpponents(*transcript.get()); }

private:
    static int countValidOpponents(const WorldModel& model);

    TranscriptModel transcript;
    std::string error;
};

#endif
