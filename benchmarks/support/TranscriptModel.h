#ifndef BENCHMARKS_SUPPORT_TRANSCRIPTMODEL_H
#define BENCHMARKS_SUPPORT_TRANSCRIPTMODEL_H

#include <functional>
#include <memory>

class WorldModel;

// The world model of Alpha's player 10 for benchmarks of real situations: the
// configuration it reads (offline clock, team Alpha), the model built in the
// repository's folder (the first world model reads the positioning tables
// from Configs/), and the replay of the player's transcript
// (server-v13/player-left-10.txt: parameters, sense_body and see messages).
// The destructor drops the model and resets the process-wide state it set.
class TranscriptModel {
public:
    TranscriptModel();
    ~TranscriptModel();
    TranscriptModel(const TranscriptModel&) = delete;
    TranscriptModel& operator=(const TranscriptModel&) = delete;

    // Null when the repository's folder could not be reached.
    WorldModel* get() const { return model.get(); }

    // Replays the transcript into the model until a see after which the
    // situation holds; false when the transcript ends first. Call it once.
    bool replayUntil(const std::function<bool(const WorldModel&)>& situation);

private:
    std::unique_ptr<WorldModel> model;
};

#endif
