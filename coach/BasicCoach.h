#ifndef COACH_BASICCOACH_H
#define COACH_BASICCOACH_H

#include "coach/CoachWorldModelHistory.h"
#include "foundation/SignalHandled.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CoachWorldModel;
class Command;
class Connection;
class SExpression;

// The base of the online coach role. It enters the coach's configuration
// (defaults, "./Configs/Coach.conf", the command line), owns the coach's
// world model and its connection to the server, opens the coach's logs when
// the server accepts it, reads every server message and hands it by its head
// to one handler, answers player types with "(eye on)", asks for missing
// team names and reacts to the process's signals. The per-cycle decision and
// the watch on server silence belong to the derived classes (SyncedCoach).
//
// Everything runs inside the signal hooks: onIO reads and dispatches the
// waiting messages and ends every batch with one call of decide, onAlarm (10
// ms) calls timerTick, and the other hooks stop the program.
//
// Server input never ends the process: a message that does not parse or that
// a handler cannot read (MessageError) is written to the main log as
// "Skipping malformed message: " and the text, and the loop goes on. The one
// exception is the server refusing the coach's init: its "(error ...)" answer
// is written to standard error and the process exits with status 1.
//
// Everything the coach sends goes out through sendText, one datagram per
// call, and is written to the main log as "SendStr: " and the text. The
// server reads one command per datagram from a coach: a text must hold one
// command.
class BasicCoach : public SignalHandled {
public:
    // Enters the configuration "Agent" (setDefaultConfig, then the file, then
    // the command line) and builds the world model. A configuration file
    // that cannot be read, or a command line the parser refuses, ends the
    // process with status 1; so does a switch (Server/Offline,
    // Public/UseTeamGraphic, AgentLog/LogToFile, AgentLog/OffLogToFile) that
    // is missing or neither True nor False, with a message on standard error.
    BasicCoach(int argc, char** argv);
    // Removes the logs it registered (their clock is the model's).
    ~BasicCoach() override;

    BasicCoach(const BasicCoach&) = delete;
    BasicCoach& operator=(const BasicCoach&) = delete;

    // ------------------------------------------------------ signal hooks
    bool onAlarm() override;  // timerTick
    // Each writes its text ("Interrupt Handler." ...) to the main log and to
    // standard output and asks for the stop; the segmentation violation hook
    // ends the process at once with status 1.
    bool onInterrupt() override;
    bool onIO() override;
    bool onKill() override;
    bool onQuit() override;
    bool onSegmentationViolation() override;
    bool onTermination() override;
    // The hooks from onAlarm to onTermination (ROLE_SIGNALS).
    int getHandledSignals() override;

    // Online: installs the hooks, connects and sends the init, sleeps until
    // a hook asks for the stop, restores the default signal handling and
    // sends "(bye)". With Server / Offline true: the offline replay over a
    // virtual connection instead, without signals; when the input log cannot
    // be opened the process exits with status 1.
    void run() override;

    // ------------------------------------------- the derived classes' hooks
    // Called by seeGlobal once it has read the cycle, before anything else.
    virtual void endCycle() = 0;
    // Ends every batch of received messages, also an empty one.
    virtual void decide() = 0;
    // Every 10 ms alarm; false stops the coach.
    virtual bool timerTick() = 0;

    // ---------------------------------------------------------- handlers
    // Each takes one parsed message of its head. Every handler writes the
    // message to the main and the offline log as "RecStr: " and its text (a
    // see_global after the cycle header, so that a replay sees the cycles).
    // A message they cannot read throws MessageError. playerType answers
    // every player_type message with "(eye on)", also one the model refuses.
    virtual void ok(const SExpression& msg);
    // (ok team_names [(team l NAME)] [(team r NAME)]): each list names the
    // team of its side letter; a list of another shape is skipped with a
    // main-log line.
    virtual void okTeamNames(const SExpression& msg);
    // (see_global TIME ...): a time that is not a cycle (SExpAtomic::asCycle)
    // throws MessageError before the old cycle is closed.
    virtual void seeGlobal(const SExpression& msg);
    virtual void fullState(const SExpression& msg);
    virtual void hear(const SExpression& msg);
    virtual void serverParam(const SExpression& msg);
    virtual void playerParam(const SExpression& msg);
    virtual void playerType(const SExpression& msg);
    // (init l|r ...): our side; the first reply opens the logs and prints
    // "Coach is connected.", a later one only sets the side again.
    virtual void init(const SExpression& msg);
    virtual void think(const SExpression& msg);
    virtual void changePlayerType(const SExpression& msg);
    // (error WORD): before the init reply the server refused the coach: the
    // message goes to standard error and the process exits with status 1.
    // Later errors (answers to a refused command) are only logged.
    virtual void error(const SExpression& msg);

    // Sends "(team_names)" while a team name is still "NULL"; otherwise logs
    // both names.
    void checkTeamNames();
    void connect();
    void bye();
    void openVirtualConnection();
    void closeConnection();
    // Enters the coach's defaults into configuration "Agent": Server
    // (HostName localhost, CoachPort 6002, Version 13, Offline False), Public
    // (TeamName Zuvek, IsGoalie False, UniformNum 0), AgentLog (LogToFile and
    // OffLogToFile False, InputLogAddress and OutputLogAddress "."). There is
    // no default for Public / UseTeamGraphic: the file must give it.
    static void setDefaultConfig();
    CoachWorldModel* getWorldModel() { return worldModel.get(); }
    const CoachWorldModel* getWorldModel() const { return worldModel.get(); }
    // The replay of the recorded input log (getOfflineInputName), read block
    // by block (the lines up to each "EndInf" record, however many):
    // "RecStr" texts go through the message loop (onIO) with the clock at
    // their recorded time (a sense_body at the end of the block before; a
    // run of players' hear messages joins the message before it, a referee's
    // starts a batch of its own), each "EmgSend" record runs the alarm hook
    // at its time. Needs the VirtualConnection of openVirtualConnection and
    // the model's VirtualTimer. When the input cannot be opened it writes
    // "Offline Player Manager : can not open input log file for player " and
    // Public/UniformNum on standard output and returns false; otherwise it
    // ends with "End of input offline log." in the main log and returns true.
    bool offlinePlayerManager();
    // Opens the stream on the offline input log; true when it opened.
    bool openOfflineInput(std::ifstream& input);
    // Reads one line "  TTTT. KIND: TEXT" of an offline log: returns the
    // time and sets kind and text; -1 at the end of the input. A line that
    // cannot be read (no time and kind, or a "RecStr" record without ':' or
    // whose text does not start with "(") is written to the main log and
    // comes back with an empty kind, which the replay skips.
    static int readOfflineLine(std::istream& input, std::string& kind, std::string& text);
    // InputLogAddress, "/", TeamName, "C.log.off.in".
    static std::string getOfflineInputName();

    // The server's acknowledgement of one logo tile, "(ok team_graphic X Y)":
    // records the tile (x, y) in acknowledgedTiles. A text without two whole
    // numbers of at least 0 prints " ORVANTI coach:  recv illegal message. "
    // and the text on standard output and changes nothing.
    void okTeamGraphic(const std::string& text);

    // The main and offline log paths the init reply opens: OutputLogAddress,
    // "/" unless it ends with one, TeamName, "C.log" (and ".off"); an empty
    // address stands for the working directory ".".
    static std::string mainLogPath();

protected:
    // Reads one message text: parses it and calls the handler of its head.
    // A message that cannot be read is logged and dropped.
    void handleMessage(const std::string& text);
    // Writes "RecStr: " and the message to the main log, and to the offline
    // log as well when toOfflineLog is set.
    static void logReceived(const SExpression& msg, bool toOfflineLog = true);
    // Sends one text as one datagram (when connected) and writes it to the
    // main log as "SendStr: " and the text.
    void sendText(const std::string& text);
    void sendEyeOn();

    std::unique_ptr<Connection> connection;
    std::unique_ptr<CoachWorldModel> worldModel;
    CoachWorldModelHistory history;
    // The command pending in the current cycle; null when none.
    std::unique_ptr<Command> command;
    // Further command text pending in the current cycle, sent after the
    // command's text.
    std::string message;
    bool useTeamGraphic;
    // The logo tiles (x, y) the server has acknowledged.
    std::set<std::pair<int, int>> acknowledgedTiles;
    // The init reply has arrived (logs opened, connected).
    bool initialised;

private:
    static bool stopWith(const char* text);

    // The logs this coach registered at its init reply (removed again when
    // it goes).
    std::vector<const char*> registeredLogs;
};

#endif
