/*
 * Reads configuration files and command-line arguments into a map from group name to ConfigGroup.
 * readFile goes through the file line by line. It drops a trailing carriage return and the
 * comment, trims blanks and tabs, and then either switches the current group on a bracketed line
 * or stores a key and value in the current group. An unusable file or line ends the process
 * through the fail helpers. parseCommandLine matches each argument against a fixed option table
 * and writes into groups that must already exist, because operator[] asserts on a missing group.
 */
#include "foundation/ConfigFile.h"

#include "foundation/Assert.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Only blank and tab count as white space in a configuration line.
const char* const BLANKS = " \t";
// Everything from the first '#' on is dropped, even inside a value: "Name = a#b" stores "a".
const char COMMENT_START = '#';
// Shorter content (outside the comment) is skipped.
const std::string::size_type MIN_CONTENT_LENGTH = 2;

const std::string::size_type MAX_TEAM_NAME_LENGTH = 15;

std::string trimStart(const std::string& text)
{
    const std::string::size_type start = text.find_first_not_of(BLANKS);
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string trimEnd(const std::string& text)
{
    const std::string::size_type last = text.find_last_not_of(BLANKS);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Configuration files are read at start-up, before anything else runs: a file
// the program cannot use ends the process with a one-line message.
[[noreturn]] void failStartup(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(EXIT_FAILURE);
}

[[noreturn]] void failUnreadable(const char* action, const std::string& fileName, int error)
{
    std::string message = std::string("Cannot ") + action + " configuration file \"" + fileName + "\"";
    // An error of 0 means the failing call left errno unset, so no system reason is appended.
    if (error != 0)
        message += std::string(": ") + std::strerror(error);
    failStartup(message);
}

[[noreturn]] void failMalformed(const std::string& fileName, int lineNumber, const std::string& line,
                                const char* problem)
{
    failStartup("Configuration file \"" + fileName + "\", line " + std::to_string(lineNumber) + ": " + problem
                + ": " + line);
}

// One option of the command line: the group and key it writes, and either
// the fixed text of a flag or, for a value option, the next argument.
struct CommandLineOption {
    const char* name;
    const char* group;                        // null: the option writes nothing
    const char* key;
    const char* flagText;                     // null: a value option
    bool (*isValidValue)(const std::string&); // null: any value is stored
};

// In the order an argument is compared with them.
const CommandLineOption COMMAND_LINE_OPTIONS[] = {
    {"--goalie", "Public", "IsGoalie", "True", nullptr},
    {"--offline", "Server", "Offline", "True", nullptr},
    {"--coach", nullptr, nullptr, nullptr, nullptr},
    {"--host", "Server", "HostName", nullptr, nullptr},
    {"--player-port", "Server", "PlayerPort", nullptr, nullptr},
    {"--coach-port", "Server", "CoachPort", nullptr, nullptr},
    {"--number", "Public", "UniformNum", nullptr, nullptr},
    {"--team", "Public", "TeamName", nullptr, &ConfigFile::isValidTeamName},
    {"--random-seed", "Public", "RandomSeed", nullptr, nullptr},
};

// Exact, case-sensitive comparison in table order; a form such as "--team=Blue" matches nothing.
const CommandLineOption* findOption(const std::string& argument)
{
    for (const CommandLineOption& option : COMMAND_LINE_OPTIONS)
        if (argument == option.name)
            return &option;
    return nullptr;
}

}

ConfigFile::ConfigFile() = default;

ConfigFile::ConfigFile(const std::string& fileName)
{
    load(fileName);
}

void ConfigFile::load(const std::string& fileName)
{
    readFile(fileName);
}

void ConfigFile::readFile(const std::string& fileName)
{
    // Cleared first so that a failed open which does not set errno reports no stale reason.
    errno = 0;
    std::ifstream fin(fileName);
    if (!fin)
        failUnreadable("open", fileName, errno);

    // Keys before any group line go into the "" group; emplace keeps that group and its keys if it
    // already exists.
    add("");
    // Pointers into a std::map stay valid across later insertions, so current survives the add
    // calls below.
    ConfigGroup* current = &groups.find("")->second;

    std::string line;
    int lineNumber = 0;
    while (std::getline(fin, line)) {
        ++lineNumber;
        // Without this, CRLF files would keep a carriage return at the end of every value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        // Example: "  Port = 6000  # main" keeps "Port = 6000"; trimming the end first removes the
        // blanks before the '#'.
        const std::string content = trimStart(trimEnd(line.substr(0, line.find(COMMENT_START))));
        // Lines of 0 or 1 character, such as a lone "x" or "[", are skipped without error.
        if (content.size() < MIN_CONTENT_LENGTH)
            continue;

        if (content[0] == '[') {
            if (content.back() != ']')
                failMalformed(fileName, lineNumber, line, "group line without closing ']'");
            // Strips only the brackets: "[Server]" gives "Server", "[ A ]" gives " A ", and "[]"
            // gives the "" group.
            const std::string name = content.substr(1, content.size() - 2);
            add(name);
            current = &groups.find(name)->second;
            continue;
        }

        // The first '=' splits the line, so "Cmd = a=b" stores key "Cmd" with value "a=b".
        const std::string::size_type qpos = content.find('=');
        if (qpos == std::string::npos)
            failMalformed(fileName, lineNumber, line, "key line without '='");
        const std::string name = trimEnd(content.substr(0, qpos));
        if (name.empty())
            failMalformed(fileName, lineNumber, line, "key line without a key before '='");
        // The value's end was already trimmed with the whole content, so only its start needs
        // trimming; add replaces an earlier value of the key.
        current->add(name, trimStart(content.substr(qpos + 1)));
    }
    // End of file stops the loop with eof and fail set; only bad, a read error, is fatal.
    if (fin.bad())
        failUnreadable("read", fileName, errno);
}

void ConfigFile::add(const std::string& groupName)
{
    groups.emplace(groupName, ConfigGroup());
}

ConfigGroup& ConfigFile::operator[](const std::string& groupName)
{
    const auto it = groups.find(groupName);
    ASSERT(it != groups.end());
    return it->second;
}

const ConfigGroup& ConfigFile::operator[](const std::string& groupName) const
{
    const auto it = groups.find(groupName);
    ASSERT(it != groups.end());
    return it->second;
}

bool ConfigFile::parseCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const CommandLineOption* option = findOption(argv[i]);
        if (option == nullptr) {
            printUsage(argv[0]);
            return false;
        }
        // --coach has no group: it is accepted and nothing is stored.
        if (option->group == nullptr)
            continue;
        // A flag stores its fixed text: --goalie sets Public/IsGoalie to "True".
        if (option->flagText != nullptr) {
            (*this)[option->group].add(option->key, option->flagText);
            continue;
        }
        if (i + 1 >= argc) {
            printUsage(argv[0]);
            return false;
        }
        // The pre-increment consumes the value so the loop's ++i moves past it: "--number 7
        // --goalie" reads 7, then the flag.
        const std::string value = argv[++i];
        if (option->isValidValue != nullptr && !option->isValidValue(value)) {
            printUsage(argv[0]);
            return false;
        }
        (*this)[option->group].add(option->key, value);
    }
    return true;
}

void ConfigFile::printUsage(const std::string& programName)
{
    std::cout << "Usage : " << programName << " [Options]" << std::endl
              << "Options :" << std::endl
              << "  --coach                   : Init and run as coach" << std::endl
              << "  --goalie                  : Init agent as a goalie" << std::endl
              << "  --offline                 : Run as offline agent" << std::endl
              << "  --team teamname           : Set teamname to connect to server" << std::endl
              << "  --host hostname           : Set hostname to connect to server" << std::endl
              << "  --player-port portnum     : Set player port number to connect to server" << std::endl
              << "  --coach-port portnum      : Set coach port number to connect to server" << std::endl
              << "  --number pnum             : Set player number" << std::endl
              << std::endl;
}

bool ConfigFile::isValidTeamName(const std::string& name)
{
    if (name.empty() || name.size() > MAX_TEAM_NAME_LENGTH)
        return false;
    for (const char c : name) {
        // Explicit ASCII ranges keep the locale out of the accepted set; "my team" fails at the
        // blank.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '+' && c != '-' && c != '_')
            return false;
    }
    return true;
}
