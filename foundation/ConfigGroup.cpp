/*
 * Keeps a group's values in a std::map keyed by name. add overwrites an existing entry in place.
 * Both lookups write the missing key to standard error before the assertion, so the failure names
 * the key.
 */
#include "foundation/ConfigGroup.h"

#include "foundation/Assert.h"

#include <iostream>

void ConfigGroup::add(const std::string& key, const std::string& text)
{
    const auto it = values.find(key);
    if (it != values.end())
        it->second = ConfigValue(text);
    else
        values.emplace(key, ConfigValue(text));
}

bool ConfigGroup::has(const std::string& key) const
{
    return values.find(key) != values.end();
}

ConfigValue& ConfigGroup::operator[](const std::string& key)
{
    const auto it = values.find(key);
    if (it == values.end())
        std::cerr << key << std::endl;
    ASSERT(it != values.end());
    return it->second;
}

const ConfigValue& ConfigGroup::operator[](const std::string& key) const
{
    const auto it = values.find(key);
    if (it == values.end())
        std::cerr << key;
    ASSERT(it != values.end());
    return it->second;
}
