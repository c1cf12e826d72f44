#ifndef FOUNDATION_SAYCODEC_H
#define FOUNDATION_SAYCODEC_H

#include <cstdint>
#include <string>
#include <vector>

// The characters of a say text, "0123456789abcdefghijklmnopqrstuvwxyz
// ABCDEFGHIJKLMNOPQRSTUVWXYZ-().+*/?<>_" (73 of them, no blank); a
// character's digit value is its position: 0 for '0', 10 for 'a', 36 for 'A',
// 62 for '-', 72 for '_'. Built before main runs; never changes.
extern const std::string sayAlphabet;

// The kind of a sub-message of a say message: one base-20 digit in front of
// its payload. Flags 11 and 16 have no sub-message; 18 and 19 are unused.
enum SayFlag : int {
    SF_STRATEGY = 0,
    SF_PASS = 1,
    SF_RADAR = 2,
    SF_FAST_IC = 3,
    SF_MARK = 4,
    SF_GOAL_RADAR = 5,
    SF_POSITIONING = 6,
    SF_ATTENTION = 7,
    SF_DEFENSIVE_RADAR = 8,
    SF_BALL_OWNER = 9,
    SF_VIRTUAL_PASS = 10,
    SF_OFFSIDE = 12,
    SF_PLAY_MAKERS = 13,
    SF_OFF_ATTENTION = 14,
    SF_ONLY_MARK = 15,
    SF_WINDOW = 17
};

// One bounded integer of a sub-message: a value from 0 to range - 1 (after
// SayCodec::add) and the number of values it can take.
struct SayItem {
    int64_t value;
    int range;
};

// Packs the bounded integers of one sub-message into one number in mixed
// radix, the first item being the least significant digit, and splits such a
// number back; also writes and reads numbers as say texts and knows every
// flag's capacity (say base).
//
// A say message chains sub-messages into one unsigned 64-bit value M: starting
// from M = 0, a sub-message of flag f and payload v < getSayBase(f) is added as
//     M = M * (20 * getSayBase(f)) + (20 * v + f),
// so the one added last is the least significant. M is sent as
// numberToText(M, 73, "", 10) (nothing is said when M is 0). A reader takes
// textToNumber(text without its quotes, 73) and, while M is not 0, reads
// f = M % 20, M /= 20, v = M % getSayBase(f), M /= getSayBase(f). A
// sub-message of flag 0 with payload 0 added first is therefore never read
// back, and a value of 73^10 or more loses its digits above the tenth.
//
// All arithmetic on packed values is unsigned 64-bit and wraps modulo 2^64.
//
// Use: one codec on the stack per sub-message. An encoder adds its items with
// their values and calls pack() once; a decoder declares the same layout by
// adding every item with the value -1 and calls unpack(payload).
class SayCodec {
public:
    // No items, packed value 0.
    SayCodec();
    virtual ~SayCodec();

    // Appends the item {value, range}, the value first clamped to range - 1
    // when larger, then to 0 when negative (so a range of 0 or less stores 0).
    void add(int range, int value);

    // The mixed-radix number value0 + range0 * (value1 + range1 * (value2 +
    // ...)); stored as the packed value and returned. With no items, the
    // stored packed value (0 for a new codec).
    uint64_t pack();

    // Splits n over the declared items (each item's value is replaced) and
    // returns a copy of them. Every item below the top one gets its digit
    // (from 0 to its range - 1); the top item is not reduced modulo its range
    // and takes everything above the lower items, its bits kept as they are
    // in the signed value. A value made by pack() over the same ranges comes
    // back item for item. Any n is split without failure as long as every
    // range below the top one is positive (ranges are taken as unsigned 64-bit
    // numbers); a range of 0 below the top one is a mistake of the caller's
    // layout and fails an assertion.
    std::vector<SayItem> unpack(uint64_t n);

    // The text read as a number in the base with the first character as the
    // least significant digit: the sum of digit(c_i) * base^i, wrapping modulo
    // 2^64. A character outside sayAlphabet (a quote, a NUL, any byte) counts
    // as the digit -1. Accepts any text.
    static uint64_t textToNumber(const std::string& text, int base);

    // Appends exactly count characters to text, least significant digit first:
    // sayAlphabet[value % base], then value /= base, count times. Positions
    // above the value's highest digit are written '0'; digits beyond count are
    // dropped; a count of 0 or less appends nothing. Returns a copy of the
    // extended text. The base must be 1 to 73 (an assertion).
    static std::string numberToText(uint64_t value, int base, std::string& text, int count);
    // The same, for a prefix that is a constant or a literal
    // (numberToText(m, 73, "", 10)): returns the prefix with the digits.
    static std::string numberToText(uint64_t value, int base, const std::string& text, int count);

    // The number of base-73 digits of the value: 1 below 73 (0 included), 2
    // from 73 to 5328, ..., at most 11.
    static int digitCount(uint64_t value);

    // The exclusive upper bound of the packed payload of a flag's sub-message
    // (the product of its item ranges; 1 for a sub-message without payload).
    // Flag 11, which no sub-message uses, has 40074642432; flag 16 and every
    // number outside 0 to 17 give 18446744073709551615, all bits set. Each
    // call writes the line "flag = " flag " say base = " base to the main log.
    static uint64_t getSayBase(int flag);

private:
    std::vector<SayItem> items;
    uint64_t packed;
};

#endif
