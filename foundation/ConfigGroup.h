#ifndef FOUNDATION_CONFIGGROUP_H
#define FOUNDATION_CONFIGGROUP_H

#include "foundation/ConfigValue.h"

#include <map>
#include <string>

// A group of keys with their values: one "[Name]" section of a configuration
// file, or the name and value pairs of one of the server's parameter messages.
// Keys are compared byte by byte, case-sensitive.
class ConfigGroup {
public:
    // Sets the key to a value built from the text. An existing value is
    // replaced in place, so references to it stay valid and see the new text.
    void add(const std::string& key, const std::string& text);

    // Whether the key was entered. Code that reads server input asks this
    // before a lookup, since a missing key ends the process.
    bool has(const std::string& key) const;

    // The key's value; the reference stays valid until the group is destroyed.
    // A missing key is a fatal error: the key is written to standard error
    // (followed by an end of line in the non-const form, alone in the const
    // form) and an assertion fails.
    ConfigValue& operator[](const std::string& key);
    const ConfigValue& operator[](const std::string& key) const;

private:
    std::map<std::string, ConfigValue> values;
};

#endif
