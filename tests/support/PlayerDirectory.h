#ifndef TESTS_SUPPORT_PLAYERDIRECTORY_H
#define TESTS_SUPPORT_PLAYERDIRECTORY_H

#include "support/TemporaryDirectory.h"

#include <string>
#include <vector>

// A player's working directory for one test: a temporary directory holding
// Configs/ with the shipped positioning tables and an Agent.conf written from
// the options, and the folders logs/ (OutputLogAddress) and input/
// (InputLogAddress). A player process started in it, or an agent built in
// the test process with `build` (which makes it the working directory for the
// rest of the test), reads its configuration from there.
class PlayerDirectory {
public:
    struct Options {
        Options() {}
        std::string host = "127.0.0.1";
        int port = 6000;
        std::string teamName = "Alpha";
        bool offlineMode = false;
        bool logToFile = true;
        bool offLogToFile = true;

        Options& offline() { offlineMode = true; return *this; }
        Options& server(int serverPort) { port = serverPort; return *this; }
    };

    explicit PlayerDirectory(const Options& options = Options());
    ~PlayerDirectory();

    const std::string& path() const { return directory.path(); }
    std::string filePath(const std::string& name) const { return directory.filePath(name); }
    std::string writeFile(const std::string& name, const std::string& content) const
    {
        return directory.writeFile(name, content);
    }

    // The folders the player writes its logs to and reads its input log from.
    std::string logPath(const std::string& fileName) const { return filePath("logs/" + fileName); }
    std::string inputPath(const std::string& fileName) const { return filePath("input/" + fileName); }

    // Makes the directory the working directory until the object goes.
    void enter();

    // Builds an agent of type T in this directory (entering it) with the
    // program name and `arguments` as its command line.
    template <typename T>
    T* build(const std::vector<std::string>& arguments = {})
    {
        enter();
        CommandLine line(arguments);
        return new T(line.argc(), line.argv());
    }

private:
    // A command line whose texts live as long as the object.
    class CommandLine {
    public:
        explicit CommandLine(const std::vector<std::string>& arguments);
        int argc() const { return static_cast<int>(pointers.size()) - 1; }
        char** argv() { return pointers.data(); }

    private:
        std::vector<std::string> texts;
        std::vector<char*> pointers;
    };

    TemporaryDirectory directory;
    std::string previousDirectory;
};

#endif
