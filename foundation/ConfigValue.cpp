/*
 * Splits a value's text into Str words once, at construction, and converts words on demand. The
 * ConfigValue conversions forward to the first word, and each Str conversion parses its text with
 * the C library and asserts that something was parsed.
 */
#include "foundation/ConfigValue.h"

#include "foundation/Assert.h"

#include <cctype>
#include <cstdlib>

Str::Str(const std::string& text)
    : value(text)
{
}

const std::string& Str::asString() const
{
    return value;
}

float Str::asFloat() const
{
    char* end = nullptr;
    const float result = std::strtof(value.c_str(), &end);
    // strtof leaves end at the start when no number could be read, as for an empty word or "abc".
    ASSERT(end != value.c_str());
    return result;
}

int Str::asInt() const
{
    char* end = nullptr;
    const long result = std::strtol(value.c_str(), &end, 0);
    ASSERT(end != value.c_str());
    return static_cast<int>(result);
}

bool Str::asBool() const
{
    std::string tmp = value;
    for (char& c : tmp)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT(tmp == "true" || tmp == "1" || tmp == "false" || tmp == "0");
    return tmp == "true" || tmp == "1";
}

char Str::asChar() const
{
    ASSERT(value.length() == 1);
    return value[0];
}

namespace {

const char* const WORD_SEPARATORS = " \t";

}

ConfigValue::ConfigValue(const std::string& text)
    : text(text)
{
    std::string::size_type start = 0;
    for (;;) {
        // Example: "1.5  2" gives the words "1.5" and "2"; " x" gives "" and "x", because the
        // first search finds a separator at position 0.
        std::string::size_type end = text.find_first_of(WORD_SEPARATORS, start);
        if (end == std::string::npos)
            end = text.size();
        values.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(WORD_SEPARATORS, end);
        // npos here means only separators remain, so trailing blanks add no word.
        if (start == std::string::npos)
            break;
    }
}

const std::string& ConfigValue::asString() const
{
    return text;
}

float ConfigValue::asFloat() const
{
    // The constructor pushes a word before it can break out of its loop, so this holds for every
    // constructed value.
    ASSERT(values.size() > 0);
    return values[0].asFloat();
}

int ConfigValue::asInt() const
{
    ASSERT(values.size() > 0);
    return values[0].asInt();
}

bool ConfigValue::asBool() const
{
    ASSERT(values.size() > 0);
    return values[0].asBool();
}

char ConfigValue::asChar() const
{
    ASSERT(values.size() > 0);
    return values[0].asChar();
}

int ConfigValue::size() const
{
    return static_cast<int>(values.size());
}

const Str& ConfigValue::operator[](int index) const
{
    return values[index];
}
