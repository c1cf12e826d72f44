/*
 * Checks the mixed-radix say codec. Each item is stored as a digit below its range, with the first
 * added item least significant, and pack and unpack turn the item list into one 64-bit number and
 * back. Sub-message payloads are chained the same way under a flag digit of base 20. The whole
 * number is then written as base-73 text over sayAlphabet, least significant character first. The
 * helpers rebuild the writer's chaining and the reader's loop, so each test can round-trip values,
 * payloads, numbers and text, including clamping, wrapped arithmetic and arbitrary heard bytes.
 */
#include "foundation/SayCodec.h"

#include "support/CapturedMainLog.h"
#include "support/CapturingLogStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

typedef std::vector<int> Ranges;

// 2^64 - 1; the tests expect it as the base of every flag outside the table and as the wrapped
// result of reading characters outside the alphabet.
const uint64_t ALL_ONES = 18446744073709551615ULL;
const uint64_t TEN_DIGITS = 4297625829703557649ULL;   // 73^10, the first value a say text cannot hold

// Concatenates entry the given number of times, for layouts that repeat a group of items per
// entry; a count of 0 or less gives an empty list.
Ranges repeated(const Ranges& entry, int times)
{
    Ranges ranges;
    for (int i = 0; i < times; ++i)
        ranges.insert(ranges.end(), entry.begin(), entry.end());
    return ranges;
}

// The item ranges, in packing order, of every sub-message the players send.
const std::map<int, Ranges>& layouts()
{
    // Built once, on the first call, by an immediately invoked lambda; each key is a flag whose
    // product of ranges must equal getSayBase of that flag. SF_ATTENTION has no items, so its
    // product is 1.
    static const std::map<int, Ranges> table = [] {
        std::map<int, Ranges> t;
        t[SF_STRATEGY] = {2, 20};
        t[SF_PASS] = {20, 11, 2104, 1364, 360, 300};
        t[SF_RADAR] = repeated({2, 11, 60, 15}, 4);
        t[SF_FAST_IC] = {276, 424, 36, 30, 12, 31, 12, 31, 20};
        t[SF_MARK] = repeated({7, 12}, 7);
        // After the seven pairs of 7 and 12 comes a tail of 7, 2 and 100.
        t[SF_MARK].insert(t[SF_MARK].end(), {7, 2, 100});
        t[SF_GOAL_RADAR] = {20};
        Ranges goalEntries = repeated({2, 12, 33, 81, 3}, 3);
        t[SF_GOAL_RADAR].insert(t[SF_GOAL_RADAR].end(), goalEntries.begin(), goalEntries.end());
        t[SF_POSITIONING] = {1052, 682, 11};
        t[SF_ATTENTION] = {};
        t[SF_DEFENSIVE_RADAR] = repeated({2, 12, 56, 69, 3}, 3);
        t[SF_BALL_OWNER] = {210, 136, 72, 31, 12};
        t[SF_VIRTUAL_PASS] = repeated({90, 30, 15, 11}, 3);
        t[SF_OFFSIDE] = {106};
        t[SF_PLAY_MAKERS] = {7, 7};
        t[SF_OFF_ATTENTION] = {20, 11};
        t[SF_ONLY_MARK] = repeated({12}, 7);
        t[SF_WINDOW] = repeated({12, 131, 86}, 3);
        return t;
    }();
    return table;
}

// Drops the ranges from decoded items so that results compare as plain value lists.
std::vector<int64_t> valuesOf(const std::vector<SayItem>& items)
{
    std::vector<int64_t> values;
    for (const SayItem& item : items)
        values.push_back(item.value);
    return values;
}

// Adds ranges and values in order to a fresh codec and packs it; values needs at least as many
// entries as ranges. Values are narrowed to int and clamped by add, e.g. {2, 20} with {1, 13}
// gives 1 + 2*13 = 27.
uint64_t packed(const Ranges& ranges, const std::vector<int64_t>& values)
{
    SayCodec codec;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        codec.add(ranges[i], static_cast<int>(values[i]));
    return codec.pack();
}

// What a decoder does: declare the layout with values -1, then split.
std::vector<SayItem> unpacked(const Ranges& ranges, uint64_t payload)
{
    // A fresh codec per call keeps items from earlier calls out of the layout.
    SayCodec codec;
    for (int range : ranges)
        codec.add(range, -1);
    return codec.unpack(payload);
}

// One chained sub-message: its flag, held in a digit of base 20, and its packed payload, held in a
// digit of base getSayBase(flag).
struct SubMessage {
    int flag;
    uint64_t payload;
};

// The writer's chaining: the last sub-message becomes the least significant.
// Each sub-message must fit in what the ten characters can still hold.
uint64_t messageValue(const std::vector<SubMessage>& subMessages)
{
    uint64_t value = 0;
    uint64_t capacity = 1;
    for (const SubMessage& s : subMessages) {
        // Each sub-message takes a digit of base 20 times its say base, with the flag below the
        // payload; attention, flag 7 with base 1, has width 20 and alone gives the value 7.
        const uint64_t width = 20 * SayCodec::getSayBase(s.flag);
        // Dividing TEN_DIGITS by capacity keeps the check from overflowing capacity*width; a
        // failure is reported but the value is still built.
        EXPECT_LT(width, TEN_DIGITS / capacity) << "flag " << s.flag << " does not fit";
        // Earlier sub-messages are shifted up by the new width, so a first sub-message whose whole
        // digit is 0 disappears into the leading zeros.
        value = value * width + (20 * s.payload + s.flag);
        capacity *= width;
    }
    return value;
}

// The reader's loop, sub-messages in the order they are read.
std::vector<SubMessage> readMessage(uint64_t value)
{
    std::vector<SubMessage> read;
    // Stops at the first zero remainder, so a zero-valued top sub-message is never read. Each pass
    // divides by at least 20, so the loop ends for any input. A flag with base ALL_ONES takes all
    // that is left as its payload.
    while (value != 0) {
        const int flag = static_cast<int>(value % 20);
        value /= 20;
        const uint64_t base = SayCodec::getSayBase(flag);
        read.push_back(SubMessage{flag, value % base});
        value /= base;
    }
    return read;
}

}

TEST(SayCodec, AlphabetGivesEachCharacterItsPosition)
{
    // Pins the 73 digit characters in order; textToNumber of a single character must give its
    // index, e.g. 'a' gives 10.
    ASSERT_EQ(sayAlphabet, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-().+*/?<>_");
    for (std::size_t digit = 0; digit < sayAlphabet.size(); ++digit)
        EXPECT_EQ(SayCodec::textToNumber(std::string(1, sayAlphabet[digit]), 73), digit) << sayAlphabet[digit];
}

TEST(SayCodec, AddClampsIntoTheRange)
{
    struct Case { int range; int value; uint64_t stored; };
    // Values are clamped to 0..range-1, and any range of 1 or less, INT_MIN included, stores 0;
    // INT_MAX with INT_MAX keeps INT_MAX - 1. Unpacking the stored number through the same
    // one-item codec returns it unchanged.
    for (const Case& c : {Case{5, 7, 4}, Case{5, 4, 4}, Case{5, 0, 0}, Case{5, -3, 0}, Case{5, -1, 0},
                          Case{1, 9, 0}, Case{0, 0, 0}, Case{0, 5, 0}, Case{-4, 2, 0}, Case{INT_MIN, -1, 0},
                          Case{INT_MAX, INT_MAX, INT_MAX - 1}}) {
        SayCodec codec;
        codec.add(c.range, c.value);
        EXPECT_EQ(codec.pack(), c.stored) << c.range << " " << c.value;
        EXPECT_EQ(valuesOf(codec.unpack(c.stored)), std::vector<int64_t>{static_cast<int64_t>(c.stored)});
    }
}

TEST(SayCodec, PacksTheFirstItemAsTheLeastSignificantDigit)
{
    struct Case { Ranges ranges; std::vector<int64_t> values; uint64_t number; };
    // 1 + 2*13 = 27; swapping the order gives 13 + 20*1 = 33; with ranges of 10 the digits 3, 2, 1
    // read as 123; no items packs to 0.
    for (const Case& c : {Case{{2, 20}, {1, 13}, 27},
                          Case{{20, 2}, {13, 1}, 33},
                          Case{{10, 10, 10}, {3, 2, 1}, 123},
                          Case{{7}, {6}, 6},
                          Case{{}, {}, 0}}) {
        EXPECT_EQ(packed(c.ranges, c.values), c.number) << c.number;
        EXPECT_EQ(valuesOf(unpacked(c.ranges, c.number)), c.values) << c.number;
    }
}

// The top item takes everything above the lower items, not reduced modulo its
// own range; with one item it takes the whole number, bits unchanged.
TEST(SayCodec, UnpackLeavesTheTopItemWhole)
{
    // 1000 = 0 + 2*500, and 500 is kept though the top range is 20; 98765 gives 5, then 6, and 987
    // is left for the top item.
    EXPECT_EQ(valuesOf(unpacked({2, 20}, 1000)), (std::vector<int64_t>{0, 500}));
    EXPECT_EQ(valuesOf(unpacked({10, 10, 10}, 98765)), (std::vector<int64_t>{5, 6, 987}));
    // The value field is signed 64-bit, so ALL_ONES shows only after the bits are cast back.
    EXPECT_EQ(static_cast<uint64_t>(unpacked({3}, ALL_ONES)[0].value), ALL_ONES);
    EXPECT_EQ(static_cast<uint64_t>(unpacked({3, 5}, ALL_ONES)[1].value), ALL_ONES / 3);
    EXPECT_TRUE(unpacked({}, 12345).empty());

    // A codec packed after unpacking gives the number back, top item included.
    SayCodec codec;
    codec.add(2, -1);
    codec.add(20, -1);
    // unpack stores the decoded values into the codec's own items, so a later pack rebuilds the
    // number, top value above its range included.
    const std::vector<SayItem> items = codec.unpack(ALL_ONES - 6);
    EXPECT_EQ(items[0].range, 2);
    EXPECT_EQ(items[1].range, 20);
    EXPECT_EQ(codec.pack(), ALL_ONES - 6);
}

// Every sub-message kind: the say base is the product of its ranges, and any
// payload below it comes back item for item.
TEST(SayCodec, EveryLayoutRoundTripsBelowItsSayBase)
{
    // A fixed seed keeps the random trials repeatable.
    std::mt19937_64 random(114);
    for (const auto& entry : layouts()) {
        const int flag = entry.first;
        const Ranges& ranges = entry.second;
        uint64_t product = 1;
        for (int range : ranges)
            product *= static_cast<uint64_t>(range);
        EXPECT_EQ(product, SayCodec::getSayBase(flag)) << "flag " << flag;

        std::vector<int64_t> highest;
        for (int range : ranges)
            highest.push_back(range - 1);
        // Every item at its maximum must fill the base exactly, giving product - 1.
        EXPECT_EQ(packed(ranges, highest), product - 1) << "flag " << flag;
        EXPECT_EQ(valuesOf(unpacked(ranges, product - 1)), highest) << "flag " << flag;

        for (int trial = 0; trial < 200; ++trial) {
            std::vector<int64_t> values;
            for (int range : ranges)
                values.push_back(static_cast<int64_t>(random() % static_cast<uint64_t>(range)));
            const uint64_t payload = packed(ranges, values);
            EXPECT_LT(payload, product);
            EXPECT_EQ(valuesOf(unpacked(ranges, payload)), values) << "flag " << flag << " payload " << payload;
        }
    }
}

// Lower ranges whose product passes 2^64 (the product wraps, to 0 for powers
// of two): the number is still split digit by digit, and nothing is divided
// by the wrapped product.
TEST(SayCodec, UnpackSplitsNumbersWhenTheLowerRangesMultiplyPast64Bits)
{
    // 65536^4 is 2^64, which wraps to 0. The four lower items still take the 16-bit groups cdef,
    // 89ab, 4567 and 0123, and the top item gets the 0 that is left.
    const uint64_t n = 0x0123456789abcdefULL;
    EXPECT_EQ(valuesOf(unpacked({65536, 65536, 65536, 65536, 5}, n)),
              (std::vector<int64_t>{0xcdef, 0x89ab, 0x4567, 0x0123, 0}));

    // Three ranges of INT_MAX (2^31 - 1) multiply past 2^64. ALL_ONES / r / r is about 4, already
    // below r, and after the third division nothing is left for the top range of 7.
    const Ranges large = {INT_MAX, INT_MAX, INT_MAX, 7};
    const std::vector<SayItem> items = unpacked(large, ALL_ONES);
    const uint64_t r = INT_MAX;
    EXPECT_EQ(static_cast<uint64_t>(items[0].value), ALL_ONES % r);
    EXPECT_EQ(static_cast<uint64_t>(items[1].value), ALL_ONES / r % r);
    EXPECT_EQ(static_cast<uint64_t>(items[2].value), ALL_ONES / r / r);
    EXPECT_EQ(items[3].value, 0);
}

TEST(SayCodecDeathTest, UnpackOverALowerRangeOfZeroFailsAnAssertion)
{
    // A zero range below the top is asserted on before it can be used as a divisor, and the death
    // test needs assertions enabled. With {5, 0}, 17 still splits as 2 + 5*3.
    EXPECT_DEATH(unpacked({5, 0, 3}, 100), "Assertion `items\\[i\\].range != 0' failed");
    // The top range is never a divisor.
    EXPECT_EQ(valuesOf(unpacked({5, 0}, 17)), (std::vector<int64_t>{2, 3}));
}

TEST(SayCodec, TextConversionsAndDigitCounts)
{
    struct ToText { uint64_t value; int count; const char* text; };
    // numberToText writes exactly count digits, least significant first: 73 is "01" and 147 = 1 +
    // 2*73 is "12" padded with zeros. Digits above the count are dropped, so TEN_DIGITS + 5 gives
    // "5000000000", and a count of 0 or less writes nothing.
    for (const ToText& c : {ToText{0, 3, "000"}, ToText{73, 2, "01"}, ToText{72, 1, "_"},
                            ToText{7, 10, "7000000000"}, ToText{147, 10, "1200000000"},
                            ToText{TEN_DIGITS - 1, 10, "__________"}, ToText{TEN_DIGITS + 5, 10, "5000000000"},
                            ToText{TEN_DIGITS, 11, "00000000001"}, ToText{5, 0, ""}, ToText{5, -2, ""}})
        EXPECT_EQ(SayCodec::numberToText(c.value, 73, "", c.count), c.text) << c.value << " " << c.count;
    // Base 2 keeps the same order: 5 = 1 + 0*2 + 1*4 + 0*8 is written 1010.
    EXPECT_EQ(SayCodec::numberToText(5, 2, "", 4), "1010");

    struct ToNumber { const char* text; uint64_t number; };
    // The first character is read as least significant. A character outside the alphabet acts as a
    // digit of -1 under wrapping arithmetic: "!" gives ALL_ONES, and "0!" gives 0 + 73*(-1) =
    // ALL_ONES - 72.
    for (const ToNumber& c : {ToNumber{"01", 73}, ToNumber{"a", 10}, ToNumber{"", 0}, ToNumber{"7000000000", 7},
                              ToNumber{"__________", TEN_DIGITS - 1}, ToNumber{"00000000001", TEN_DIGITS},
                              ToNumber{"!", ALL_ONES}, ToNumber{"0!", ALL_ONES - 72},
                              ToNumber{"\"7\"", ALL_ONES - 73 * 73 + 7 * 73}})
        EXPECT_EQ(SayCodec::textToNumber(c.text, 73), c.number) << c.text;
    EXPECT_EQ(SayCodec::textToNumber("1010", 2), 5u);
    // A NUL byte and a high byte also read as outside the alphabet, so the NUL is taken as a
    // character rather than as an end.
    EXPECT_EQ(SayCodec::textToNumber(std::string(1, '\0'), 73), ALL_ONES);
    EXPECT_EQ(SayCodec::textToNumber("\xff", 73), ALL_ONES);

    struct Digits { uint64_t value; int count; };
    // Counts base-73 digits, with at least 1 for 0: 5328 = 73^2 - 1 has 2, 5329 has 3, and values
    // from 73^10 up to ALL_ONES have 11.
    for (const Digits& c : {Digits{0, 1}, Digits{72, 1}, Digits{73, 2}, Digits{5328, 2}, Digits{5329, 3},
                            Digits{TEN_DIGITS - 1, 10}, Digits{TEN_DIGITS, 11}, Digits{ALL_ONES, 11}})
        EXPECT_EQ(SayCodec::digitCount(c.value), c.count) << c.value;
}

TEST(SayCodec, NumberToTextAppendsToTheCallersText)
{
    std::string text = "ab";
    // The caller's string is appended to and also returned: 5330 = 1 + 0*73 + 1*73^2 appends
    // "101", and a count of 0 leaves it unchanged.
    const std::string result = SayCodec::numberToText(73 * 73 + 1, 73, text, 3);
    EXPECT_EQ(text, "ab101");
    EXPECT_EQ(result, "ab101");
    SayCodec::numberToText(0, 73, text, 0);
    EXPECT_EQ(text, "ab101");
}

TEST(SayCodec, SayBaseTable)
{
    struct Case { int flag; uint64_t base; };
    // Each base is the product of that flag's ranges in layouts(). Flag 11 has a base but no named
    // constant, and 16, 18, 19 and flags outside 0..19 give ALL_ONES.
    for (const Case& c : {Case{SF_STRATEGY, 40}, Case{SF_PASS, 68187778560000ULL}, Case{SF_RADAR, 153695361600000000ULL},
                          Case{SF_FAST_IC, 349795783065600ULL}, Case{SF_MARK, 41312648518041600ULL},
                          Case{SF_GOAL_RADAR, 142568756359096320ULL}, Case{SF_POSITIONING, 7892104},
                          Case{SF_ATTENTION, 1}, Case{SF_DEFENSIVE_RADAR, 21533213307174912ULL},
                          Case{SF_BALL_OWNER, 764951040}, Case{SF_VIRTUAL_PASS, 88418496375000000ULL},
                          Case{11, 40074642432ULL}, Case{SF_OFFSIDE, 106}, Case{SF_PLAY_MAKERS, 49},
                          Case{SF_OFF_ATTENTION, 220}, Case{SF_ONLY_MARK, 35831808}, Case{16, ALL_ONES},
                          Case{SF_WINDOW, 2470887536997888ULL}, Case{18, ALL_ONES}, Case{19, ALL_ONES},
                          Case{-1, ALL_ONES}, Case{INT_MIN, ALL_ONES}, Case{INT_MAX, ALL_ONES}})
        EXPECT_EQ(SayCodec::getSayBase(c.flag), c.base) << c.flag;
    // Pins the flag numbers that the integer cases above rely on.
    EXPECT_EQ(SF_OFFSIDE, 12);
    EXPECT_EQ(SF_WINDOW, 17);
}

TEST(SayCodec, GetSayBaseWritesOneMainLogLinePerCall)
{
    CapturedMainLog captured(nullptr);
    // What getSayBase writes to the main log is read back through captured.stream.
    CapturingLogStream& mainLog = captured.stream;
    SayCodec::getSayBase(SF_PASS);
    SayCodec::getSayBase(18);
    // One line per call, unknown flags included, with the base printed as an unsigned number.
    EXPECT_EQ(mainLog.text(),
              "  0000. flag = 1 say base = 68187778560000\n"
              "  0000. flag = 18 say base = 18446744073709551615\n");
}

// Whole say messages: sub-messages packed by the encoders' layouts, chained,
// written as ten characters, read back and split by the decoders' layouts.
TEST(SayCodec, SayMessagesRoundTripThroughTheirText)
{
    // Combinations whose widths multiply to fit within ten characters; messageValue checks each
    // fit.
    const std::vector<std::vector<int>> messages = {
        {SF_STRATEGY, SF_PASS},
        {SF_PASS, SF_OFFSIDE},
        {SF_FAST_IC, SF_ATTENTION},
        {SF_BALL_OWNER, SF_PLAY_MAKERS, SF_OFF_ATTENTION, SF_ATTENTION},
        {SF_POSITIONING, SF_ONLY_MARK, SF_ATTENTION},
        {SF_WINDOW, SF_ATTENTION},
        {SF_ATTENTION, SF_ATTENTION},
        {SF_RADAR},
        {SF_GOAL_RADAR},
        {SF_MARK},
        {SF_VIRTUAL_PASS},
        {SF_DEFENSIVE_RADAR},
    };
    // A fixed seed keeps the random payloads repeatable.
    std::mt19937_64 random(1114);
    for (const std::vector<int>& flags : messages) {
        for (int trial = 0; trial < 100; ++trial) {
            // A first strategy of payload 0 would not be read back (see
            // EdgesOfTheMessageFormat): it carries at least 1 here.
            std::vector<SubMessage> written;
            std::vector<std::vector<int64_t>> writtenValues;
            for (int flag : flags) {
                const Ranges& ranges = layouts().at(flag);
                std::vector<int64_t> values;
                for (int range : ranges) {
                    const uint64_t r = static_cast<uint64_t>(range);
                    // Trial 0 puts every item at its maximum, the largest payload each layout can
                    // produce.
                    values.push_back(static_cast<int64_t>(trial == 0 ? r - 1 : random() % r));
                }
                if (written.empty() && flag == SF_STRATEGY && packed(ranges, values) == 0)
                    values[0] = 1;
                written.push_back(SubMessage{flag, packed(ranges, values)});
                writtenValues.push_back(values);
            }
            const uint64_t value = messageValue(written);
            // Ten base-73 characters must read back to the same number.
            const std::string text = SayCodec::numberToText(value, 73, "", 10);
            ASSERT_EQ(text.size(), 10u);
            EXPECT_LE(SayCodec::digitCount(value), 10);
            EXPECT_EQ(SayCodec::textToNumber(text, 73), value) << text;

            const std::vector<SubMessage> read = readMessage(SayCodec::textToNumber(text, 73));
            ASSERT_EQ(read.size(), written.size()) << text;
            for (std::size_t i = 0; i < read.size(); ++i) {
                const std::size_t w = written.size() - 1 - i;   // read last-added first
                EXPECT_EQ(read[i].flag, written[w].flag) << text;
                EXPECT_EQ(read[i].payload, written[w].payload) << text;
                // Each payload must split back into the exact values drawn for it.
                EXPECT_EQ(valuesOf(unpacked(layouts().at(read[i].flag), read[i].payload)), writtenValues[w]) << text;
            }
        }
    }
}

TEST(SayCodec, EdgesOfTheMessageFormat)
{
    // Attention alone has no payload: the value 7.
    EXPECT_EQ(messageValue({{SF_ATTENTION, 0}}), 7u);
    EXPECT_EQ(SayCodec::numberToText(messageValue({{SF_ATTENTION, 0}}), 73, "", 10), "7000000000");

    // A strategy of payload 0 added first is the same message as without it.
    const uint64_t withSilentStrategy = messageValue({{SF_STRATEGY, 0}, {SF_ATTENTION, 0}});
    // The strategy's whole digit is 20*0 + 0 and sits above attention's, so the value is just 7
    // and reading stops after attention.
    EXPECT_EQ(withSilentStrategy, 7u);
    const std::vector<SubMessage> read = readMessage(withSilentStrategy);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].flag, SF_ATTENTION);

    // Ten characters hold values below 73^10; the digits above are dropped.
    for (uint64_t value : {TEN_DIGITS, TEN_DIGITS + 12345, ALL_ONES}) {
        // The eleventh digit is lost, so the text reads back as value mod 73^10; TEN_DIGITS + 7 is
        // written the same as 7.
        const std::string text = SayCodec::numberToText(value, 73, "", 10);
        EXPECT_EQ(SayCodec::textToNumber(text, 73), value % TEN_DIGITS) << value;
    }
    EXPECT_EQ(SayCodec::numberToText(TEN_DIGITS + 7, 73, "", 10), "7000000000");
}

// Heard texts come from other players: any bytes, any length. Reading them and
// splitting every sub-message over every layout ends, keeps the lower items
// within their ranges and loses nothing of the number.
TEST(SayCodec, AnyHeardTextIsReadAndSplit)
{
    // A fixed seed keeps the random texts repeatable.
    std::mt19937_64 random(73);
    // Fixed texts: empty, bare and wrapping quotes, eleven NULs, a million '?', 64 high bytes, and
    // ten and eleven copies of the last alphabet character.
    std::vector<std::string> texts = {"", "\"\"", "\"7000000000\"", std::string(11, '\0'), std::string(1000000, '?'),
                                      std::string(64, '\xff'), "__________", "___________"};
    for (int i = 0; i < 300; ++i) {
        // Random lengths from 0 to 23, filled with any byte values.
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = static_cast<char>(random() % 256);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const uint64_t number = SayCodec::textToNumber(text, 73);
        // The whole number is tried as a payload too, not only the payloads the reader loop finds.
        std::vector<uint64_t> payloads = {number};
        for (const SubMessage& s : readMessage(number))
            payloads.push_back(s.payload);
        for (uint64_t payload : payloads) {
            for (const auto& entry : layouts()) {
                const Ranges& ranges = entry.second;
                SayCodec codec;
                for (int range : ranges)
                    codec.add(range, -1);
                const std::vector<SayItem> items = codec.unpack(payload);
                ASSERT_EQ(items.size(), ranges.size());
                // Only lower items are bounded; the top item keeps whatever is left.
                for (std::size_t i = 0; i + 1 < items.size(); ++i) {
                    EXPECT_GE(items[i].value, 0);
                    EXPECT_LT(items[i].value, ranges[i]);
                }
                // An empty layout packs to 0 whatever the payload, so only a nonempty layout must
                // give the payload back.
                if (!ranges.empty()) {
                    EXPECT_EQ(codec.pack(), payload) << "flag " << entry.first;
                }
            }
        }
    }
}
