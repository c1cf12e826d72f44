#ifndef BENCHMARKS_SUPPORT_MATCHSITUATION_H
#define BENCHMARKS_SUPPORT_MATCHSITUATION_H

#include <memory>
#include <string>

class WorldModel;

// A real situation of one of our players with the ball, for the benchmarks of
// the kick choice and its skills: his world model replayed from the messages
// the server sent him in a match of our team against the chasers, as his main
// log recorded them ("RecStr: " lines), kept in a transcript file of
// benchmarks/support/ (one message a line: a running number, a blank, the
// text). A transcript holds the init answer, the parameter messages and the
// player types, then every sense_body, see and hear of the last cycles up to
// the message after which the player made the decision measured.
//
// The transcripts: match-player10-shot.txt (player 10, cycle 2482, the ball
// at (38.5, -2.5), a shot) and match-player11-srp.txt (player 11, cycle
// 1088, the ball at x 33, a kick into space), both from one match of two
// halves of 3000 cycles against the chasers (scripts/match.py) in which the
// players were moved to their kick-off places before each kick-off by a
// makeshift set-play decision (the set-play decision is not built yet, and
// without it the team stays beside the field where the server puts it).
//
// The replay does what the player's runtime does with the messages, except
// that it knows nothing of the commands the player sent (the body's own
// motion comes from the sense_body alone). The model is built in the
// repository's folder (the first world model reads the positioning tables
// from Configs/), its fast intercept table refreshed after the last message
// as the runtime does before a decision. The destructor drops the model and
// resets the process-wide state it set.
class MatchSituation {
public:
    // transcriptFile: a file name in benchmarks/support/; teamName: the
    // name our team played under.
    MatchSituation(const std::string& transcriptFile, const std::string& teamName);
    ~MatchSituation();
    MatchSituation(const MatchSituation&) = delete;
    MatchSituation& operator=(const MatchSituation&) = delete;

    // Empty when the situation was reached; otherwise why not.
    const std::string& getError() const { return error; }
    WorldModel* getModel() const { return model.get(); }

private:
    std::unique_ptr<WorldModel> model;
    std::string error;
};

#endif
