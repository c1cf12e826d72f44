/*
 * Tests ConfigValue and Str. ConfigValue keeps a setting's full text and splits it into words on
 * runs of blanks and tabs. Str is one word whose asInt, asFloat, asBool and asChar convert it.
 * ConfigValue's own conversions read its first word. The tables show which inputs each conversion
 * accepts, and that the rest fail an assertion and abort.
 */
#include "foundation/ConfigValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects every word through size() and operator[], so a whole split can be compared in one
// check.
std::vector<std::string> wordsOf(const ConfigValue& value)
{
    std::vector<std::string> words;
    for (int i = 0; i < value.size(); ++i)
        words.push_back(value[i].asString());
    return words;
}

}

// Runs of blanks and tabs separate words; the full text keeps them.
TEST(ConfigValue, SplitsTextIntoWords)
{
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // A leading blank or tab yields an empty first word, while trailing blanks add none. Empty
    // text still gives one empty word, so size() is 1, not 0.
    for (const Case& c : {Case{"6000", {"6000"}}, Case{"a  b", {"a", "b"}}, Case{"a\t \tb", {"a", "b"}},
                          Case{"", {""}}, Case{" a", {"", "a"}}, Case{"\ta", {"", "a"}}, Case{"a b  ", {"a", "b"}},
                          Case{"x=y z", {"x=y", "z"}}}) {
        const ConfigValue value(c.text);
        EXPECT_EQ(value.asString(), c.text);
        EXPECT_EQ(wordsOf(value), c.words) << '"' << c.text << '"';
    }
}

TEST(ConfigValue, ConvertsTheFirstWord)
{
    const ConfigValue value("12 34 true");
    EXPECT_EQ(value.asInt(), 12);
    EXPECT_FLOAT_EQ(value.asFloat(), 12.0f);
    EXPECT_EQ(value.asString(), "12 34 true");
    EXPECT_TRUE(ConfigValue("True 0").asBool());
    EXPECT_EQ(ConfigValue("x y").asChar(), 'x');
}

TEST(ConfigValue, CopiesAreIndependent)
{
    ConfigValue original("1 2");
    const ConfigValue copy = original;
    original = ConfigValue("3");
    EXPECT_EQ(copy.asString(), "1 2");
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(original.size(), 1);
    EXPECT_EQ(original.asInt(), 3);
}

TEST(Str, AsIntReadsDecimalHexadecimalAndOctal)
{
    struct Case {
        const char* word;
        int expected;
    };
    // A leading 0x or 0X reads hexadecimal and a leading 0 reads octal, so "089" stops after the 0
    // and gives 0. Trailing text such as "ab" or ".9" is ignored, so "9.9" gives 9.
    for (const Case& c : {Case{"6000", 6000}, Case{"-7", -7}, Case{"+3", 3}, Case{"0x1A", 26}, Case{"0X1a", 26},
                          Case{"010", 8}, Case{"0", 0}, Case{"12ab", 12}, Case{"9.9", 9}, Case{"089", 0}})
        EXPECT_EQ(Str(c.word).asInt(), c.expected) << c.word;
}

TEST(Str, AsFloatReadsWhatStrtofReads)
{
    struct Case {
        const char* word;
        float expected;
    };
    // Exponents in either case and a hexadecimal "0x10" (16) are read as well, and trailing
    // letters are ignored.
    for (const Case& c : {Case{"0.94", 0.94f}, Case{"-52.5", -52.5f}, Case{"1e3", 1000.0f}, Case{"2.5E-1", 0.25f},
                          Case{"12ab", 12.0f}, Case{"0x10", 16.0f}, Case{".5", 0.5f}})
        EXPECT_FLOAT_EQ(Str(c.word).asFloat(), c.expected) << c.word;
}

TEST(Str, AsBoolAcceptsTheFourWordsInAnyCase)
{
    struct Case {
        const char* word;
        bool expected;
    };
    for (const Case& c : {Case{"true", true}, Case{"True", true}, Case{"TRUE", true}, Case{"tRuE", true},
                          Case{"1", true}, Case{"false", false}, Case{"False", false}, Case{"FALSE", false},
                          Case{"0", false}})
        EXPECT_EQ(Str(c.word).asBool(), c.expected) << c.word;
}

TEST(Str, AsCharGivesTheOnlyCharacter)
{
    EXPECT_EQ(Str("L").asChar(), 'L');
    EXPECT_EQ(Str("7").asChar(), '7');
}

TEST(StrDeathTest, WordsThatDoNotConvertAbort)
{
    // A number conversion aborts only when no character was read at all, as for empty text or a
    // leading letter. ConfigValue(" 5") aborts because its first word is the empty one before the
    // blank.
    const char* const numberCheck = "Assertion `end != value.c_str\\(\\)' failed";
    EXPECT_DEATH(Str("abc").asInt(), numberCheck);
    EXPECT_DEATH(Str("").asInt(), numberCheck);
    EXPECT_DEATH(Str("x1").asFloat(), numberCheck);
    EXPECT_DEATH(ConfigValue("").asFloat(), numberCheck);
    EXPECT_DEATH(ConfigValue(" 5").asInt(), numberCheck);

    // Case is ignored, so tRuE passes, but any extra character, even a carriage return or a
    // leading blank, makes the word fail.
    const char* const boolCheck = "Assertion `tmp == \"true\" \\|\\| tmp == \"1\" \\|\\| tmp == \"false\" \\|\\| tmp == \"0\"' failed";
    for (const char* word : {"yes", "", "2", "truee", "true\r", " true"})
        EXPECT_DEATH(Str(word).asBool(), boolCheck) << word;

    // asChar takes only words of exactly one character, so both a longer word and an empty one
    // abort.
    const char* const charCheck = "Assertion `value.length\\(\\) == 1' failed";
    EXPECT_DEATH(Str("ab").asChar(), charCheck);
    EXPECT_DEATH(Str("").asChar(), charCheck);
}
