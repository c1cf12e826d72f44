#ifndef FOUNDATION_CONFIGFILE_H
#define FOUNDATION_CONFIGFILE_H

#include "foundation/ConfigGroup.h"

#include <map>
#include <string>

// One named configuration: groups of keys with values, filled from defaults,
// configuration files and the command line. Group names are compared byte by
// byte, case-sensitive.
//
// File format, one entry per line (a line feed ends a line; a carriage return
// just before it is dropped, so CRLF files read like LF files):
//   # a comment, from the first '#' to the end of the line (also inside a value)
//   [GroupName]          the following keys go into this group
//   Key = some value     the key, '=', the value (blanks and tabs trimmed around both)
// Keys before the first group line go into the group named "". Lines with less
// than two characters outside the comment are skipped. A later line replaces
// the value of a key given before.
class ConfigFile {
public:
    // No groups.
    ConfigFile();
    // No groups, then load of the file.
    explicit ConfigFile(const std::string& fileName);
    ConfigFile(const ConfigFile&) = default;
    ConfigFile(ConfigFile&&) = default;
    ConfigFile& operator=(const ConfigFile&) = default;
    ConfigFile& operator=(ConfigFile&&) = default;

    // Reads the file through readFile, so a subclass may read another format.
    void load(const std::string& fileName);

    // Reads the file into this configuration. Reading adds: groups and keys
    // already present stay unless a line of the file sets them again. Files
    // are read at start-up only: a file that cannot be opened or read, or a
    // malformed line (a group line without its closing ']', a key line without
    // '=' before its comment, an empty key), ends the process with one line on
    // standard error naming the file (and the line's number and text) and exit
    // status 1. A key line with nothing after '=' stores an empty value.
    virtual void readFile(const std::string& fileName);

    virtual ~ConfigFile() = default;

    // Creates an empty group of that name; an existing group keeps its keys.
    void add(const std::string& groupName);

    // The group. A missing group is a fatal error (an assertion).
    ConfigGroup& operator[](const std::string& groupName);
    const ConfigGroup& operator[](const std::string& groupName) const;

    // Applies the program's options to groups "Server" and "Public", which
    // must exist; later options replace earlier ones and every value read
    // before. Values are stored as given and converted when read, except the
    // team name, which must pass isValidTeamName. Returns true when every
    // argument was used; for an unknown option, a value option without its
    // value or an invalid team name it prints the usage text and returns false
    // (options before the failing one have been applied). "--coach" is
    // accepted and ignored: the role is chosen before any configuration exists.
    bool parseCommandLine(int argc, char** argv);

    // Writes the usage text to standard output.
    static void printUsage(const std::string& programName);

    // Whether a team name is one the simulation server accepts: 1 to 15
    // letters, digits, '+', '-' and '_'. The name goes into the init command
    // and into log file paths, so nothing else may pass.
    static bool isValidTeamName(const std::string& name);

private:
    std::map<std::string, ConfigGroup> groups;
};

#endif
