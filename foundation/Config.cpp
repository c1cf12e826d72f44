/*
 * Implements the registry behind the global config handle: a single static map of named ConfigFile
 * objects, created by the first Config constructed. Every handle forwards to that map, and reset
 * swaps in an empty one.
 */
#include "foundation/Config.h"

#include "foundation/Assert.h"

// Constant-initialised (null) before any constructor runs, so the first
// Config constructed during static initialisation finds it in place.
std::unique_ptr<Config::ConfigFiles> Config::configFiles;

Config config;

void Config::ConfigFiles::add(const std::string& name)
{
    // An existing configuration is left untouched, including its values.
    if (files.find(name) == files.end())
        files.emplace(name, std::make_unique<ConfigFile>());
}

void Config::ConfigFiles::add(const std::string& name, const std::string& fileName)
{
    const auto it = files.find(name);
    // A configuration that already exists reads the file over its current values instead of being
    // replaced.
    if (it != files.end())
        it->second->readFile(fileName);
    else
        files.emplace(name, std::make_unique<ConfigFile>(fileName));
}

ConfigFile& Config::ConfigFiles::operator[](const std::string& name)
{
    const auto it = files.find(name);
    // A name that was never added aborts the process instead of creating an entry.
    ASSERT(it != files.end());
    return *it->second;
}

const ConfigFile& Config::ConfigFiles::operator[](const std::string& name) const
{
    const auto it = files.find(name);
    ASSERT(it != files.end());
    return *it->second;
}

Config::Config()
{
    // Later handles find the registry already made and share it.
    if (!configFiles)
        configFiles = std::make_unique<ConfigFiles>();
}

void Config::add(const std::string& name)
{
    ASSERT(configFiles);
    configFiles->add(name);
}

void Config::add(const std::string& name, const std::string& fileName)
{
    ASSERT(configFiles);
    configFiles->add(name, fileName);
}

ConfigFile& Config::operator[](const std::string& name)
{
    ASSERT(configFiles);
    return (*configFiles)[name];
}

const ConfigFile& Config::operator[](const std::string& name) const
{
    ASSERT(configFiles);
    // The const cast selects the const lookup, so a const handle gets no mutable access.
    return static_cast<const ConfigFiles&>(*configFiles)[name];
}

void Config::reset()
{
    configFiles = std::make_unique<ConfigFiles>();
}
