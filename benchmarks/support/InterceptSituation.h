#ifndef BENCHMARKS_SUPPORT_INTERCEPTSITUATION_H
#define BENCHMARKS_SUPPORT_INTERCEPTSITUATION_H

#include <memory>
#include <string>

class WorldModel;

// A real interception situation for the benchmarks of the interception
// planners: the world model of Alpha's player 10 replayed from its
// transcript (parameters, sense_body and see messages) up to the first see
// in which it saw the ball between 5 and 20 m away moving, and at least
// three opponents. The first world model reads the positioning tables from
// the repository's Configs/.
//
// Construction enters the configuration the model needs; destruction
// resets the process-wide state it touched (configuration, world model
// set-up, the fast intercept type table).
class InterceptSituation {
public:
    InterceptSituation();
    ~InterceptSituation();
    InterceptSituation(const InterceptSituation&) = delete;
    InterceptSituation& operator=(const InterceptSituation&) = delete;

    // Empty when the situation was reached; otherwise why not.
    const std::string& getError() const { return error; }
    WorldModel* getModel() const { return model.get(); }
    // The valid opponents of the model, known by number or only by team.
    int countValidOpponents() const;

private:
    bool replay();

    std::unique_ptr<WorldModel> model;
    std::string error;
};

#endif
