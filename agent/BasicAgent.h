#ifndef AGENT_BASICAGENT_H
#define AGENT_BASICAGENT_H

#include "foundation/SignalHandled.h"

#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class Command;
class Connection;
class SExpression;
class WorldModel;

// The base of the player's role object: its life from the command line to
// the orderly end, the server's messages handed to the world model, the log
// files and the offline replay. SyncedAgent (when to decide, what to send)
// derives from it, and AdvancedAgent (the decisions) from that.
//
// Construction: the defaults of configuration "Agent", then
// "./Configs/Agent.conf", then the command line; a refused command line
// prints the usage text and ends the process with status 1, a configuration
// the player cannot run with (a missing AgentLog/DrawLogToFile, an invalid
// team name) prints one line and ends it with status 1. Then the world model
// (its clock is a VirtualTimer when Server/Offline is true).
//
// run: online, the signal hooks are installed, the init command goes out and
// the process lives in the hooks (onIO per datagram, onAlarm every 10 ms)
// until SIGINT, SIGQUIT, SIGTERM or the tick asks to stop; then "(bye)".
// Offline ("--offline"), the recorded offline input log is replayed through
// the same message handling with a virtual clock, without signals or socket.
//
// Server input never ends the process: a message that does not parse, or
// that a handler refuses (MessageError), is written to MainLog as
// "Skipping malformed message: " followed by its text and dropped as a whole.
//
// Ownership: the agent owns its connection, its world model and every
// command in its cycle-command slots; storing into a slot or emptying it
// deletes what it held. The log streams registered at the init reply read
// the world model's clock; the destructor takes them out of the logger.
//
// Split by job: BasicAgent.cpp holds construction, configuration, the
// connection and the signal hooks; BasicAgentMessages.cpp the message loop,
// the handlers and the log files; BasicAgentReplay.cpp the offline replay.
class BasicAgent : public SignalHandled {
public:
    // The signals the player hooks: SIGALRM, SIGINT, SIGIO, SIGQUIT, SIGSEGV
    // and SIGTERM. SIGABRT and SIGKILL keep their default action.
    static constexpr int PLAYER_SIGNALS = HS_ALARM | HS_INTERRUPT | HS_IO | HS_QUIT | HS_SEGMENTATION_VIOLATION
                                          | HS_TERMINATION;
    // The tick: first alarm and period, milliseconds.
    static constexpr int ALARM_INTERVAL_MS = 10;
    // The version range of the "(clang (ver 7 9))" sent after the init reply.
    static constexpr int CLANG_MIN_VERSION = 7;
    static constexpr int CLANG_MAX_VERSION = 9;

    // The player's configuration file, relative to the working directory.
    static const char* const CONFIG_FILE_NAME;

    BasicAgent(int argc, char** argv);
    ~BasicAgent() override;

    BasicAgent(const BasicAgent&) = delete;
    BasicAgent& operator=(const BasicAgent&) = delete;

    // ------------------------------------------------- signal hooks
    // timerTick's result.
    bool onAlarm() override;
    // Each writes its line ("Interrupt Handler.", "Quit Handler.",
    // "Termination Handler.") to MainLog and to standard output and asks the
    // run loop to stop (false).
    bool onInterrupt() override;
    // The message loop: every pending message is read, parsed and handed to
    // the handler of its head; after a batch of at least one message, decide
    // runs once. Always true.
    bool onIO() override;
    bool onQuit() override;
    // Writes "Segmentation Violation Handler." to standard output and ends
    // the process with status 1, with async-signal-safe calls only (the fault
    // may lie in the heap or in a log stream, so MainLog is not written).
    bool onSegmentationViolation() override;
    bool onTermination() override;
    int getHandledSignals() override;
    // 10 ms and 10 ms.
    void getAlarmInterval(int& first, int& period) override;
    // The offline replay or the online run; returns when it is over. A
    // replay that cannot start (no uniform number, no input file) prints its
    // message and ends the process with status 1.
    void run() override;

    // ---------------------------------------------- the cycle's slots
    // Closes the cycle that is ending ("sense_body" calls it first of all,
    // while the clock still measures the old cycle).
    virtual void endCycle() = 0;
    // Decides whether last cycle's body and neck commands were executed;
    // called by "sense_body" once the body holds the new counters.
    virtual void checkLostCommands() = 0;
    virtual bool isBodyCommandLost() = 0;
    virtual bool isHeadCommandLost() = 0;

    // The handlers of the server's messages. Each writes "RecStr: " and the
    // message's rebuilt text to MainLog and then to OfflineLog and hands the
    // message to the world model; a subclass that extends one calls this
    // version first. A handler that refuses a message throws MessageError
    // before it has changed anything.
    //
    // "(sense_body TIME ...)": closes the old cycle (endCycle), restarts the
    // clock at TIME, writes the cycle header to MainLog and DrawLog, counts
    // the cycle, updates the body (last cycle's body command simulated
    // unless isBodyCommandLost) and moves the ball and the other players one
    // cycle. The body reads the message first of all (its main-log lines
    // thus come before the old cycle's end), so a message it refuses is
    // dropped before endCycle runs.
    virtual void senseBody(const SExpression& message);
    virtual void see(const SExpression& message);
    virtual void hear(const SExpression& message);
    // Logged only.
    virtual void fullState(const SExpression& message);
    virtual void serverParam(const SExpression& message);
    virtual void playerParam(const SExpression& message);
    virtual void playerType(const SExpression& message);
    // "(init SIDE UNUM PLAYMODE)", the server's reply to the init command.
    // SIDE must be "l" or "r" and UNUM 1 to 11, or the reply is refused;
    // any play mode is accepted (a player may join a running game), and one
    // other than before_kick_off is handed to the world model as the
    // referee's word. Sets side, number and goalie flag, opens the three
    // log files (see getLogBaseName), prints "Player N connected." and the
    // log names, and sends "(clang (ver 7 9))".
    virtual void init(const SExpression& message);
    // Logged only.
    virtual void think(const SExpression& message);
    virtual void changePlayerType(const SExpression& message);
    virtual void ok(const SExpression& message);

    // Runs after every batch of messages; the result is not used.
    virtual bool decide() = 0;
    // Runs on every tick (and for each "EmgSend" record of a replay); false
    // asks the run loop to stop.
    virtual bool timerTick() = 0;

    // --------------------------------------------------- life cycle
    // Opens the OnlineConnection to Server/HostName and Server/PlayerPort
    // and sends the init command with Public/TeamName, Server/Version and
    // Public/IsGoalie.
    void connect();
    // Sends "(bye)" and closes the connection.
    void bye();
    // Makes a new, empty VirtualConnection the connection.
    void offlineConnect();
    // Deletes the connection, if any.
    void closeConnection();
    // Creates configuration "Agent" with its groups Server, Public and
    // AgentLog and the player's defaults.
    static void setDefaultConfig();
    // Low quality and narrow width into the body, without sending anything.
    void setBodyViewNarrowLow();

    // ---------------------------------------------------- the replay
    // Replays the offline input log (see getOfflineInputName) block by block
    // (the records up to each "EndInf" line): RecStr texts are queued on the
    // VirtualConnection and handled through onIO with the clock set to the
    // recorded time, EmgSend records call onAlarm, the EndInf digits set the
    // four permission flags. False, after printing why, when the replay
    // cannot start: Public/UniformNum is not 1 to 11, or the file does not
    // open. Requires the VirtualConnection of offlineConnect and the
    // world model's VirtualTimer.
    bool offlinePlayerManager();
    // Opens the stream on the offline input log; true when it opened.
    bool openOfflineInput(std::ifstream& input);
    // Reads one line "  TTTT. KIND: TEXT" (EmgSend has no ": TEXT") into the
    // kind and the text and returns the time stamp, or -1 at the end of the
    // input. A line whose time stamp or kind cannot be read, or a RecStr line
    // without ':' or whose text does not start with "(", is written to
    // MainLog ("Skipping offline input line: " and the line) and comes back
    // with an empty kind and time 0, so the replay skips it.
    static int readOfflineLine(std::istream& input, std::string& kind, std::string& text);

    // ----------------------------------------------------- names
    // The character of a uniform number in file names: '0' to '9', then
    // 'A' for 10 and 'B' for 11 (the number plus 55). number is 0 to 11.
    static char getUniformNumberChar(int number);
    // The base name of the log files in a directory: "/" unless the
    // directory ends in one (an empty directory does not), the team name and
    // the uniform number's character: "logs" -> "/Zuvek7", "logs/" -> "Zuvek7".
    static std::string getLogBaseName(const std::string& directory, const std::string& teamName, int number);
    // AgentLog/InputLogAddress, "/", Public/TeamName, the character of
    // Public/UniformNum and ".log.off.in".
    static std::string getOfflineInputName();

    // ---------------------------------------------------- accessors
    WorldModel* getWorldModel() { return worldModel.get(); }
    const WorldModel* getWorldModel() const { return worldModel.get(); }
    // The clock's reading when the message now being handled was read, ms.
    int getLastReceiveTime() const { return lastReceiveTime; }

    // The four permission flags of a replayed cycle; true in a game.
    bool isBodyDecisionAllowed() const { return bodyDecisionAllowed; }
    bool isBodySendAllowed() const { return bodySendAllowed; }
    bool isHeadDecisionAllowed() const { return headDecisionAllowed; }
    bool isHeadSendAllowed() const { return headSendAllowed; }
    void setBodyDecisionAllowed(bool value) { bodyDecisionAllowed = value; }
    void setBodySendAllowed(bool value) { bodySendAllowed = value; }
    void setHeadDecisionAllowed(bool value) { headDecisionAllowed = value; }
    void setHeadSendAllowed(bool value) { headSendAllowed = value; }

protected:
    // Parses one received text and hands it to its handler; a MessageError
    // drops it with the MainLog line.
    void handleMessage(const std::string& text);
    // "RecStr: " and the message's text to MainLog, then to OfflineLog.
    static void logReceived(const SExpression& message);

    // The link to the server: empty until run opens one.
    std::unique_ptr<Connection> connection;
    std::unique_ptr<WorldModel> worldModel;
    // The cycle's commands, chosen by the decisions and sent by SyncedAgent;
    // each may be empty.
    std::unique_ptr<Command> sayCycleCommand;
    std::unique_ptr<Command> bodyCycleCommand;
    std::unique_ptr<Command> headCycleCommand;  // the turn_neck command
    std::unique_ptr<Command> pointToCycleCommand;
    std::unique_ptr<Command> attentionCycleCommand;
    std::unique_ptr<Command> changeViewCycleCommand;
    // The previous cycle's body command; never empty (an EmptyCommand at first).
    std::unique_ptr<Command> lastBodyCommand;
    int lastReceiveTime;
    bool bodyDecisionAllowed;
    bool bodySendAllowed;
    bool headDecisionAllowed;
    bool headSendAllowed;

private:
    // One record of the offline input log.
    struct OfflineRecord {
        int time;
        std::string kind;
        std::string text;
    };

    // Reads the records up to the next EndInf line (not entered) or the end
    // of the input into block and sets the four flags from it (all true at
    // the end). True when the input has ended; endTime becomes the EndInf
    // line's stamp.
    bool readOfflineBlock(std::istream& input, std::vector<OfflineRecord>& block, int& endTime);
    // Replays one block's records in order; a sense_body is replayed at the
    // previous block's end time.
    void replayOfflineBlock(const std::vector<OfflineRecord>& block, int previousEndTime);

    // Names of the log streams this agent registered with the logger.
    std::vector<std::string> registeredLogs;
};

#endif
