#ifndef FOUNDATION_CONFIG_H
#define FOUNDATION_CONFIG_H

#include "foundation/ConfigFile.h"

#include <map>
#include <memory>
#include <string>

// Handle to the process-wide registry of named configurations. Every part of
// the program reads its settings through the global object `config`, by
// configuration, group and key:
//     config["Agent"]["Public"]["TeamName"].asString()
// The roles fill configuration "Agent" at start-up (defaults, then their
// file, then the command line); after that the registry is only read.
class Config {
public:
    // The registry: configurations by name, owned here.
    class ConfigFiles {
    public:
        virtual ~ConfigFiles() = default;

        // Creates an empty configuration under the name; an existing one stays.
        void add(const std::string& name);
        // Reads the file into the configuration of that name (over what it
        // holds), creating the configuration when there is none.
        void add(const std::string& name, const std::string& fileName);

        // The configuration. A missing name is a fatal error (an assertion).
        ConfigFile& operator[](const std::string& name);
        const ConfigFile& operator[](const std::string& name) const;

    private:
        std::map<std::string, std::unique_ptr<ConfigFile>> files;
    };

    // Creates the registry when no Config did before. Handles never delete
    // it: it lives until the static objects are destroyed at process end.
    Config();
    virtual ~Config() = default;

    // Forward to the registry; each asserts that it exists.
    void add(const std::string& name);
    void add(const std::string& name, const std::string& fileName);
    ConfigFile& operator[](const std::string& name);
    const ConfigFile& operator[](const std::string& name) const;

    // For tests: replaces the registry by an empty one. References into the
    // old registry become invalid.
    static void reset();

private:
    static std::unique_ptr<ConfigFiles> configFiles;
};

// The one handle every reader and writer of settings goes through; it exists
// from static initialisation on.
extern Config config;

#endif
