#ifndef BENCHMARKS_SUPPORT_BENCHMARKINPUT_H
#define BENCHMARKS_SUPPORT_BENCHMARKINPUT_H

#include <string>
#include <vector>

class SExpression;
class WorldModelBase;

// What the benchmarks feed the program: the messages a real server sent to
// player 10 of the left team in one match, and the few steps of set-up they
// share.
class BenchmarkInput {
public:
    // One message of the transcript: the time stamp the recording gives it
    // and its text.
    struct Message {
        int time;
        std::string text;
    };

    BenchmarkInput() = delete;

    // The transcript's path, for error texts.
    static const char* const PLAYER_TRANSCRIPT;

    // Every message of the transcript in order, read once; empty when the
    // file cannot be read.
    static const std::vector<Message>& playerTranscript();
    // The messages of a transcript file of the same form (one message a
    // line: a time stamp, a blank, the text); empty when it cannot be read.
    static std::vector<Message> readTranscript(const std::string& path);

    // The top of the source tree (no "/" at its end), where Configs/ lies.
    static std::string sourceRoot();

    // The configuration a player needs to build its world model without a
    // server: an offline player of team "Alpha" (or of the team named).
    static void configureOfflinePlayer(const std::string& teamName = "Alpha");

    // The body's update and the model's prediction for one sense_body,
    // without the commands the player sent.
    static void applySenseBody(WorldModelBase& model, const SExpression& senseBody);
};

#endif
