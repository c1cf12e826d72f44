// A minimal role on the signal-driven run loop, started by the tests as a
// child process against the stand-in server:
//
//     LoopbackRole HOST PORT MAIN_LOG_PATH TEAM
//
// It writes its main log to MAIN_LOG_PATH, connects, sends its init, logs
// every server message it receives ("RecStr: ", or "Skipping malformed
// message: " for one that does not parse), stops on SIGINT, SIGTERM or SIGQUIT
// with a handler message, sends "(bye)" and exits with status 0. SIGSEGV ends
// it at once with status 1.

#include "foundation/Command.h"
#include "foundation/LogFile.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/OnlineConnection.h"
#include "foundation/SExpression.h"
#include "foundation/SignalHandled.h"
#include "foundation/VirtualTimer.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

const int CLOSING_PAUSE_MS = 50;

class LoopbackRole : public SignalHandled {
public:
    LoopbackRole(const std::string& host, int port, const std::string& mainLogPath, const std::string& team)
        : host(host), port(port), mainLogPath(mainLogPath), team(team)
    {
    }

    int getHandledSignals() override { return ROLE_SIGNALS; }

    void run() override
    {
        logger.add("MainLog", std::unique_ptr<LogStream>(new LogFile(mainLogPath, &timer)));
        installHandlers(this);
        connection.reset(new OnlineConnection(host, port));
        const InitCommand init(team, "13", false);
        connection->send(&init);
        waitForStop();
        restoreDefaultHandlers();
        // Stands for a role's closing steps: several ticks of the old 10 ms
        // timer would pass here, and datagrams may still arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(CLOSING_PAUSE_MS));
        const ByeCommand bye;
        connection->send(&bye);
        connection.reset();
    }

    bool onIO() override
    {
        if (!connection)
            return true;
        std::string text;
        while (connection->receive(text) == 1) {
            try {
                SExpression::parseMessage(text);
                logger["MainLog"] << "RecStr: " << text << std::endl;
            } catch (const MessageError&) {
                logger["MainLog"] << "Skipping malformed message: " << text << std::endl;
            }
        }
        return true;
    }

    bool onInterrupt() override { return stop("Interrupt Handler."); }
    bool onQuit() override { return stop("Quit Handler."); }
    bool onTermination() override { return stop("Termination Handler."); }

    bool onSegmentationViolation() override
    {
        static const char text[] = "Segmentation Violation Handler.\n";
        (void)!write(STDOUT_FILENO, text, sizeof text - 1);
        _exit(1);
    }

private:
    static bool stop(const char* message)
    {
        logger["MainLog"] << message << std::endl;
        std::cout << message << std::endl;
        return false;
    }

    std::string host;
    int port;
    std::string mainLogPath;
    std::string team;
    VirtualTimer timer;
    std::unique_ptr<OnlineConnection> connection;
};

}

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "Usage : " << argv[0] << " HOST PORT MAIN_LOG_PATH TEAM" << std::endl;
        return 1;
    }
    LoopbackRole role(argv[1], std::atoi(argv[2]), argv[3], argv[4]);
    role.run();
    return 0;
}
