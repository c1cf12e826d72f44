/*
 * Tests ConfigFile in four ways. It reads text files into named groups of keys and values, load
 * reaches readFile through a virtual call, parseCommandLine applies options over defaults, and a
 * separate program runs the whole start-up. Test files are written into a TemporaryDirectory and
 * read back through operator[] and the value accessors. Missing groups end in an assertion abort,
 * while unreadable or malformed files and refused command lines exit with status 1. Those paths
 * are checked with death tests or by running the child program. Loading adds to existing groups,
 * and a later value for a key replaces the earlier one.
 */
#include "foundation/ConfigFile.h"

#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    const char* group;
    const char* key;
    const char* text;
};

// For example, "a\nb" becomes "a\r\nb"; every LF gets a CR before it.
std::string toCrLf(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// Escapes a text for use inside a death test's regular expression.
std::string regexQuoted(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos)
            result += '\\';
        result += c;
    }
    return result;
}

void expectEntries(const ConfigFile& file, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        // ASSERT_TRUE returns from this helper on a missing key, so the value is never read from a
        // key that is absent.
        ASSERT_TRUE(file[e.group].has(e.key)) << '[' << e.group << "] " << e.key;
        EXPECT_EQ(file[e.group][e.key].asString(), e.text) << '[' << e.group << "] " << e.key;
    }
}

// The file mixes comment lines, a key before any group, trailing comments, '=' with and without
// blanks, blank and indented lines, and one-character lines that are skipped rather than refused.
// It also has tabs around '=', an inner double blank, '=' inside a value, a group name with
// blanks, an empty "[]" group, a reopened [Server] and a last line without a newline.
const char* const AGENT_FILE = "# Agent configuration\n"
                               "Loose = before any group\n"
                               "[Server]\n"
                               "HostName = localhost\n"
                               "PlayerPort = 6000    # the player's port\n"
                               "Version=13\n"
                               "  # an indented comment\n"
                               "\t\n"
                               "x\n"
                               "y # a single character with a comment\n"
                               "[Public]\n"
                               "TeamName\t=\tBeta\n"
                               "Note = a  b\n"
                               "Formula = x=y+1 # and = in the comment\n"
                               "Empty =\n"
                               "EmptyWithComment =   # nothing here\n"
                               "[ Server ]\n"
                               "Inner = blanks\n"
                               "[]\n"
                               "Nameless = yes\n"
                               "[Server]\n"
                               "PlayerPort = 6001\n"
                               "Offline = True";

// PlayerPort is 6001 because the reopened [Server] group's later line replaces the first value.
// "[]" lines land in the nameless group together with the line before any group.
const std::vector<Entry> AGENT_ENTRIES = {
    {"", "Loose", "before any group"},
    {"", "Nameless", "yes"},
    {"Server", "HostName", "localhost"},
    {"Server", "PlayerPort", "6001"},
    {"Server", "Version", "13"},
    {"Server", "Offline", "True"},
    {"Public", "TeamName", "Beta"},
    {"Public", "Note", "a  b"},
    {"Public", "Formula", "x=y+1"},
    {"Public", "Empty", ""},
    {"Public", "EmptyWithComment", ""},
    {" Server ", "Inner", "blanks"},
};

}

TEST(ConfigFile, ReadsGroupsKeysAndValues)
{
    TemporaryDirectory directory;
    const ConfigFile file(directory.writeFile("Agent.conf", AGENT_FILE));
    expectEntries(file, AGENT_ENTRIES);

    // Skipped lines and other groups' keys are nowhere else.
    EXPECT_FALSE(file[""].has("x"));
    EXPECT_FALSE(file[""].has("y"));
    EXPECT_FALSE(file["Server"].has("Inner"));
    EXPECT_FALSE(file["Server"].has("Loose"));
    // Indexing splits the value on whitespace, so "a  b" has two parts and part 1 is "b", while
    // asString returns the whole text with both blanks.
    EXPECT_EQ(file["Public"]["Note"].size(), 2);
    EXPECT_EQ(file["Public"]["Note"][1].asString(), "b");
    EXPECT_EQ(file["Server"]["PlayerPort"].asInt(), 6001);
}

// A file saved with CRLF line ends reads exactly like the LF one; without
// the carriage returns dropped, "[Public]" would be refused and "True" would
// not convert.
TEST(ConfigFile, ReadsCrLfFilesLikeLfFiles)
{
    TemporaryDirectory directory;
    // A trailing "\r\n" is appended so the last line also ends in CRLF.
    const ConfigFile file(directory.writeFile("Agent.conf", toCrLf(AGENT_FILE) + "\r\n"));
    expectEntries(file, AGENT_ENTRIES);
    EXPECT_TRUE(file["Server"]["Offline"].asBool());
    EXPECT_EQ(file["Server"]["Version"].asString(), "13");
}

TEST(ConfigFile, ReadingAddsToWhatIsThere)
{
    TemporaryDirectory directory;
    ConfigFile file;
    file.add("Server");
    file["Server"].add("HostName", "localhost");
    file["Server"].add("PlayerPort", "6000");
    file.add("AgentLog");

    // Loaded files replace PlayerPort and add the Public group, while HostName and the empty
    // AgentLog group set up beforehand survive. The empty file changes nothing.
    file.load(directory.writeFile("first.conf", "[Server]\nPlayerPort = 6100\n[Public]\nTeamName = Alpha\n"));
    file.load(directory.writeFile("second.conf", "[Public]\nUniformNum = 7\n"));
    file.load(directory.writeFile("empty.conf", ""));

    expectEntries(file, {{"Server", "HostName", "localhost"},
                         {"Server", "PlayerPort", "6100"},
                         {"Public", "TeamName", "Alpha"},
                         {"Public", "UniformNum", "7"}});
    EXPECT_FALSE(file["AgentLog"].has("LogToFile"));
}

TEST(ConfigFile, EveryReadCreatesTheNamelessGroup)
{
    TemporaryDirectory directory;
    // Even an empty file leaves a nameless group, so file[""] does not hit the missing-group
    // assertion.
    const ConfigFile file(directory.writeFile("empty.conf", ""));
    EXPECT_FALSE(file[""].has("x"));
}

// load goes through the virtual readFile, so a subclass can read another format.
TEST(ConfigFile, LoadUsesTheSubclassReader)
{
    class SingleGroupFile : public ConfigFile {
    public:
        // This override never opens a file, so "anything" needs no such file on disk.
        void readFile(const std::string& fileName) override
        {
            add("From");
            (*this)["From"].add("Name", fileName);
        }
    };
    SingleGroupFile file;
    file.load("anything");
    EXPECT_EQ(file["From"]["Name"].asString(), "anything");
}

TEST(ConfigFileDeathTest, MissingGroupAborts)
{
    ConfigFile file;
    file.add("Server");
    // Group names are case-sensitive, so "server" is missing. Both the const and the non-const
    // operator[] abort on a missing group.
    EXPECT_DEATH(file["server"], "Assertion `it != groups.end\\(\\)' failed");
    const ConfigFile& constFile = file;
    EXPECT_DEATH(constFile["Public"], "Assertion `it != groups.end\\(\\)' failed");
}

TEST(ConfigFileDeathTest, UnreadableFileEndsStartUp)
{
    TemporaryDirectory directory;
    const std::string missing = directory.filePath("missing.conf");
    // For a missing file, the reason after the quoted path is the system error text.
    EXPECT_EXIT(ConfigFile().load(missing), testing::ExitedWithCode(1),
                "^Cannot open configuration file \"" + regexQuoted(missing) + "\": No such file or directory\n$");

    // The placeholder makes the Configs folder exist, so the path opens but cannot be read as a
    // file.
    directory.writeFile("Configs/placeholder", "");
    const std::string folder = directory.filePath("Configs");
    EXPECT_EXIT(ConfigFile().load(folder), testing::ExitedWithCode(1),
                "^Cannot read configuration file \"" + regexQuoted(folder) + "\"[^\n]*\n$");
}

// The message names the file, the line's number and its text.
TEST(ConfigFileDeathTest, MalformedLineEndsStartUp)
{
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"Server", "key line without '='"},
        {"PlayerPort 6000", "key line without '='"},
        {"Key # a = b", "key line without '='"},
        {"= 6000", "key line without a key before '='"},
        {" \t= 6000", "key line without a key before '='"},
        {"[Server", "group line without closing ']'"},
        {"[Server # comment ]", "group line without closing ']'"},
        {"[Server] Public", "group line without closing ']'"},
    };
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        const std::string path =
            directory.writeFile("bad.conf", std::string("[Server]\n# a comment\nHostName = localhost\n") + c.line + "\n");
        EXPECT_EXIT(ConfigFile().load(path), testing::ExitedWithCode(1),
                    "^Configuration file \"" + regexQuoted(path) + "\", line 4: " + regexQuoted(c.problem) + ": "
                        + regexQuoted(c.line) + "\n$")
            << c.line;
    }
}

namespace {

const std::string USAGE_AFTER_NAME = " [Options]\n"
                                     "Options :\n"
                                     "  --coach                   : Init and run as coach\n"
                                     "  --goalie                  : Init agent as a goalie\n"
                                     "  --offline                 : Run as offline agent\n"
                                     "  --team teamname           : Set teamname to connect to server\n"
                                     "  --host hostname           : Set hostname to connect to server\n"
                                     "  --player-port portnum     : Set player port number to connect to server\n"
                                     "  --coach-port portnum      : Set coach port number to connect to server\n"
                                     "  --number pnum             : Set player number\n"
                                     "\n";

std::string usageOf(const std::string& programName)
{
    return "Usage : " + programName + USAGE_AFTER_NAME;
}

// These are the values that parseCommandLine is expected to override; each option's group must
// already exist.
const std::vector<Entry> DEFAULTS = {
    {"Server", "HostName", "localhost"}, {"Server", "PlayerPort", "6000"}, {"Server", "CoachPort", "6002"},
    {"Server", "Offline", "False"},      {"Public", "TeamName", "Zuvek"},  {"Public", "IsGoalie", "False"},
    {"Public", "UniformNum", "0"},       {"Public", "RandomSeed", "0"},
};

ConfigFile withDefaults()
{
    ConfigFile file;
    file.add("Server");
    file.add("Public");
    for (const Entry& e : DEFAULTS)
        file[e.group].add(e.key, e.text);
    return file;
}

// The defaults with the given entries replacing theirs.
std::vector<Entry> defaultsWith(const std::vector<Entry>& changes)
{
    std::vector<Entry> entries = DEFAULTS;
    for (const Entry& change : changes)
        for (Entry& e : entries)
            if (std::string(e.group) == change.group && std::string(e.key) == change.key)
                e.text = change.text;
    return entries;
}

// Parses "zuvek" followed by the arguments; returns the result and what was
// written to standard output.
bool parse(ConfigFile& file, const std::vector<std::string>& arguments, std::string& printed)
{
    // "zuvek" plays the part of argv[0], and a refused command line uses it as the name in the
    // usage text.
    std::vector<std::string> words{"zuvek"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings in words, so words must stay alive and unchanged until
    // parseCommandLine returns, as it does within this function.
    for (std::string& word : words)
        argv.push_back(&word[0]);
    // The trailing null matches the argv layout that main receives.
    argv.push_back(nullptr);

    std::ostringstream out;
    // std::cout is redirected into out so the usage text can be compared, then restored before
    // returning so later output goes to the real stream.
    std::streambuf* const saved = std::cout.rdbuf(out.rdbuf());
    const bool accepted = file.parseCommandLine(static_cast<int>(words.size()), argv.data());
    std::cout.rdbuf(saved);
    printed = out.str();
    return accepted;
}

std::string describe(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += '"' + argument + "\" ";
    return text;
}

// Arguments and the entries they leave changed from the defaults.
struct CommandLineCase {
    std::vector<std::string> arguments;
    std::vector<Entry> changes;
};

// Parses the case over the defaults and checks the result, the output
// (nothing when accepted, the usage text when refused) and the entries.
void expectParsed(const CommandLineCase& c, bool accepted)
{
    // Each case starts from fresh defaults, so changes from one case cannot leak into the next.
    ConfigFile file = withDefaults();
    std::string printed;
    EXPECT_EQ(parse(file, c.arguments, printed), accepted) << describe(c.arguments);
    EXPECT_EQ(printed, accepted ? "" : usageOf("zuvek")) << describe(c.arguments);
    expectEntries(file, defaultsWith(c.changes));
}

}

TEST(ConfigFileCommandLine, OptionsOverrideWhatWasThere)
{
    // --coach changes no entry, and a repeated --team keeps the last value. A value option takes
    // the next word even when it looks like an option, so "--host --team" sets HostName to
    // "--team".
    const CommandLineCase cases[] = {
        {{}, {}},
        {{"--coach"}, {}},
        {{"--goalie"}, {{"Public", "IsGoalie", "True"}}},
        {{"--offline", "--coach", "--goalie"}, {{"Server", "Offline", "True"}, {"Public", "IsGoalie", "True"}}},
        {{"--host", "server.local", "--player-port", "6100", "--coach-port", "6102", "--number", "7", "--team",
          "Beta", "--random-seed", "42"},
         {{"Server", "HostName", "server.local"},
          {"Server", "PlayerPort", "6100"},
          {"Server", "CoachPort", "6102"},
          {"Public", "UniformNum", "7"},
          {"Public", "TeamName", "Beta"},
          {"Public", "RandomSeed", "42"}}},
        {{"--team", "Alpha", "--team", "Beta"}, {{"Public", "TeamName", "Beta"}}},
        {{"--team", "a+b-c_D9", "--coach"}, {{"Public", "TeamName", "a+b-c_D9"}}},
        // A value option takes the next argument, whatever it holds.
        {{"--host", "--team", "--goalie"}, {{"Server", "HostName", "--team"}, {"Public", "IsGoalie", "True"}}},
        // Values are converted when read, not here.
        {{"--number", "seven"}, {{"Public", "UniformNum", "seven"}}},
    };
    for (const CommandLineCase& c : cases)
        expectParsed(c, true);
}

// Refused: the usage text, false, and what came before the failing argument
// already applied.
TEST(ConfigFileCommandLine, RefusedArgumentsPrintTheUsage)
{
    // Options are applied as they are met: "--goalie --bogus --offline" keeps IsGoalie True but
    // never reaches --offline. An option that lacks its value, or has an invalid team name,
    // refuses the whole line.
    const CommandLineCase cases[] = {
        {{"--bogus"}, {}},
        {{"--team"}, {}},
        {{"--host"}, {}},
        {{"-goalie"}, {}},
        {{"--Goalie"}, {}},
        {{"--team=Beta"}, {}},
        {{"goalie"}, {}},
        {{""}, {}},
        {{"--goalie", "--bogus", "--offline"}, {{"Public", "IsGoalie", "True"}}},
        {{"--team", "Beta", "--number"}, {{"Public", "TeamName", "Beta"}}},
        // Team names the server would refuse, or that could leave the log folder.
        {{"--team", ""}, {}},
        {{"--team", "SixteenCharsLong"}, {}},
        {{"--team", "Two Words"}, {}},
        {{"--team", "../logs"}, {}},
        {{"--team", "Beta)(init"}, {}},
        {{"--team", "Alpha", "--team", "B\xc3\xa9ta"}, {{"Public", "TeamName", "Alpha"}}},
    };
    for (const CommandLineCase& c : cases)
        expectParsed(c, false);
}

TEST(ConfigFileCommandLine, TeamNamesTheServerAccepts)
{
    // The accepted names use letters, digits, '_', '+' and '-', with lengths from 1 to 15;
    // "FifteenCharsLon" is the longest and "SixteenCharsLong" is one too many.
    for (const char* name : {"A", "Beta", "Zuvek", "team_2", "a+b", "x-y", "0", "FifteenCharsLon"})
        EXPECT_TRUE(ConfigFile::isValidTeamName(name)) << name;
    for (const char* name : {"", "SixteenCharsLong", "a b", "a\tb", "a/b", "..", "a.b", "(Beta)", "Beta\n", "B\xc3\xa9ta",
                             "a\"b", "a#b"})
        EXPECT_FALSE(ConfigFile::isValidTeamName(name)) << name;
    // The explicit length 4 keeps the embedded NUL in the string, so the check must look at all of
    // its bytes.
    EXPECT_FALSE(ConfigFile::isValidTeamName(std::string("ab\0c", 4)));
}

TEST(ConfigFileCommandLineDeathTest, OptionOfAMissingGroupAborts)
{
    ConfigFile file;
    file.add("Server");
    std::string printed;
    // --offline writes into Server, which exists, and --goalie then needs the missing Public group
    // and aborts.
    EXPECT_DEATH(parse(file, {"--offline", "--goalie"}, printed), "Assertion `it != groups.end\\(\\)' failed");
}

// The whole start-up sequence in a process of its own: defaults, then
// "./Configs/Agent.conf", then the command line.
namespace {

// The path is formed by literal concatenation with ZUVEK_TEST_PROGRAM_DIR.
const std::string STARTUP_PROGRAM = ZUVEK_TEST_PROGRAM_DIR "/config_startup";

}

TEST(ConfigFileStartUp, FileOverridesDefaultsAndOptionsOverrideBoth)
{
    TemporaryDirectory directory;
    // The CRLF line ends check that the start-up read copes with them too.
    directory.writeFile("Configs/Agent.conf", "[Server]\r\nHostName = field.local\r\nPlayerPort = 7000\r\n"
                                              "[Public]\r\nTeamName = FileTeam\r\nUniformNum = 4\r\n");
    const ChildProcess::Outcome child = ChildProcess::run(
        STARTUP_PROGRAM, {"--team", "Alpha", "--player-port", "7100", "--goalie", "--team", "Beta"}, directory.path());
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.standardError, "");
    // HostName and UniformNum come from the file, PlayerPort 7100 replaces the file's 7000, the
    // later --team Beta beats Alpha, and CoachPort, Offline and RandomSeed keep their defaults.
    // Lines are printed in the defaults' order.
    EXPECT_EQ(child.standardOutput, "Server/HostName=field.local\n"
                                    "Server/PlayerPort=7100\n"
                                    "Server/CoachPort=6002\n"
                                    "Server/Offline=False\n"
                                    "Public/TeamName=Beta\n"
                                    "Public/IsGoalie=True\n"
                                    "Public/UniformNum=4\n"
                                    "Public/RandomSeed=0\n");
}

TEST(ConfigFileStartUp, RefusedCommandLineExitsWithOnlyTheUsage)
{
    TemporaryDirectory directory;
    directory.writeFile("Configs/Agent.conf", "[Server]\nHostName = localhost\n");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--goalie", "--team"}, {"--team", "Bad Name"}, {"--team", "../../tmp/x"}}) {
        const ChildProcess::Outcome child = ChildProcess::run(STARTUP_PROGRAM, arguments, directory.path());
        EXPECT_EQ(child.exitCode, 1) << describe(arguments);
        // The usage text names the program by the path it was started with, since that is its
        // argv[0].
        EXPECT_EQ(child.standardOutput, usageOf(STARTUP_PROGRAM)) << describe(arguments);
        EXPECT_EQ(child.standardError, "") << describe(arguments);
    }
}

TEST(ConfigFileStartUp, MissingFileExitsWithOneLine)
{
    TemporaryDirectory directory;
    const ChildProcess::Outcome child = ChildProcess::run(STARTUP_PROGRAM, {"--team", "Beta"}, directory.path());
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.standardOutput, "");
    // Reading the file comes before the command line, so a valid --team does not prevent the exit,
    // and only this one line reaches stderr.
    EXPECT_EQ(child.standardError,
              "Cannot open configuration file \"./Configs/Agent.conf\": No such file or directory\n");
}
