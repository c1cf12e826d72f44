#ifndef FOUNDATION_CONFIGVALUE_H
#define FOUNDATION_CONFIGVALUE_H

#include <string>
#include <vector>

// One word of a configuration value (or of a server parameter's value), with
// its conversions. The conversions are the program's own start-up checks: a
// word that does not convert fails an assertion and ends the process, so code
// that handles server input checks a value before converting it.
class Str {
public:
    explicit Str(const std::string& text);
    Str(const Str&) = default;
    Str(Str&&) = default;
    Str& operator=(const Str&) = default;
    Str& operator=(Str&&) = default;
    virtual ~Str() = default;

    const std::string& asString() const;

    // strtof over the word: leading white space is skipped and characters
    // after the number are ignored ("12ab" gives 12); exponent, hexadecimal,
    // infinity and not-a-number forms are read as strtof reads them. At least
    // one character must form a number.
    float asFloat() const;
    // strtol with base 0, narrowed to int: decimal, hexadecimal after "0x" or
    // "0X", octal after a leading "0" ("010" gives 8); characters after the
    // number are ignored. At least one character must form a number.
    int asInt() const;
    // "true" and "1" give true, "false" and "0" false, letters in any case
    // ("True", "FALSE"); any other word fails an assertion.
    bool asBool() const;
    // The word's only character; a word of any other length fails an assertion.
    char asChar() const;

private:
    std::string value;
};

// One value: its full text and the text split into words. Runs of blanks and
// tabs separate words; an empty text gives one empty word, a text beginning
// with a blank or tab gives an empty first word, trailing blanks and tabs add
// no word. The conversions read the first word again on every call.
class ConfigValue {
public:
    explicit ConfigValue(const std::string& text);
    ConfigValue(const ConfigValue&) = default;
    ConfigValue(ConfigValue&&) = default;
    ConfigValue& operator=(const ConfigValue&) = default;
    ConfigValue& operator=(ConfigValue&&) = default;
    virtual ~ConfigValue() = default;

    // The full text, blanks between the words included.
    const std::string& asString() const;

    // The conversions of Str applied to the first word.
    float asFloat() const;
    int asInt() const;
    bool asBool() const;
    char asChar() const;

    // The number of words, and the word at an index (no range check).
    int size() const;
    const Str& operator[](int index) const;

private:
    std::string text;
    std::vector<Str> values;
};

#endif
