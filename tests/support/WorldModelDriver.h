#ifndef TESTS_SUPPORT_WORLDMODELDRIVER_H
#define TESTS_SUPPORT_WORLDMODELDRIVER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Command;
class SExpression;
class WorldModelBase;

// Feeds server messages to a world model the way the player's runtime drives
// it, for tests that replay a recorded transcript without a server:
//
//     WorldModelDriver::configure("Alpha");
//     WorldModelBase model;
//     WorldModelDriver driver(model, false, WorldModelDriver::loadCommands("Alpha_10"));
//     for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt"))
//         driver.feed(line.text);
//     EXPECT_TRUE(driver.getDropped().empty());
//
// "init" sets the side, gives the body its number and goalie flag and places
// it among the teammates; the parameter messages are stored and
// "change_player_type" applied; each "sense_body" runs the body's update and
// the model's one-cycle prediction; each "see" runs updateBySee. Other
// messages (hear, ok ...) are skipped. A message the model refuses
// (MessageError) is recorded as dropped and the replay goes on.
class WorldModelDriver {
public:
    enum class Result { HANDLED, SKIPPED, DROPPED };

    // One command a client sent, as the server's text record of the match
    // (server-v13/match.rcl) stamps it: the server time at which it arrived,
    // the count of cycles the clock had stood still then, and the text
    // ("12,0	Recv Alpha_10: (dash 80)").
    struct ClientCommand {
        int time;
        int stoppedTime;
        std::string text;
    };

    // The commands of one client ("Alpha_10", "Beta_1") in match.rcl, in the
    // order the server received them; none fails the calling test.
    static std::vector<ClientCommand> loadCommands(const std::string& clientName);

    // Enters what the model reads from the configuration: Agent / Server /
    // Offline true (the replay's clock) and Agent / Public / TeamName.
    static void configure(const std::string& teamName);

    // commands: what the player sent, in the order the server received them
    // (loadCommands); with none, no body command is simulated.
    WorldModelDriver(WorldModelBase& model, bool goalie, std::vector<ClientCommand> commands = {});
    ~WorldModelDriver();

    Result feed(const std::string& message);
    // Feeds a transcript's messages up to and including its first sense_body
    // (init and the parameter messages come before it): a model ready for a
    // test's own messages.
    void feedUntilFirstSenseBody(const std::string& transcriptFile);

    // The dropped messages, each followed by the reason.
    const std::vector<std::string>& getDropped() const { return dropped; }
    // How many sense_body messages so far carried the current server time,
    // less one: with the time it names the server's step (its clock stands
    // still before kick-off and after a goal).
    int getStepOccurrence() const { return stepOccurrence; }
    // Recorded commands used as last cycle's body command so far, and those
    // passed over because no sense_body showed them executed.
    int getMatchedCommandCount() const { return matchedCommands; }
    int getUnmatchedCommandCount() const { return unmatchedCommands; }

private:
    void init(const SExpression& msg);
    void senseBody(const SExpression& msg);
    // Last cycle's body command, as the sense_body of that time just parsed
    // shows it; null when it shows none executed.
    std::unique_ptr<Command> takeExecutedCommand(int time);

    WorldModelBase& model;
    bool goalie;
    std::vector<ClientCommand> commands;
    std::size_t nextCommand = 0;
    std::vector<std::string> dropped;
    int lastSenseTime = -1;
    int stepOccurrence = 0;
    int matchedCommands = 0;
    int unmatchedCommands = 0;
};

#endif
