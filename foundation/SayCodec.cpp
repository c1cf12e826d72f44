#include "foundation/SayCodec.h"

#include "foundation/Assert.h"
#include "foundation/Logger.h"

#include <cstring>

namespace {

// The alphabet as a constant array, usable before any dynamic initialisation
// (a say text may be built by code that runs before main).
const char ALPHABET[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-().+*/?<>_";
const int ALPHABET_SIZE = 73;
static_assert(sizeof(ALPHABET) - 1 == ALPHABET_SIZE, "73 say characters");

// Digits per say-text position are counted in this base.
const uint64_t TEXT_BASE = 73;

// Capacity of a flag outside the table: all bits set.
const uint64_t NO_SAY_BASE = UINT64_MAX;

// Capacity of each flag's payload, indexed by flag.
const uint64_t SAY_BASES[] = {
    40ULL,                   // SF_STRATEGY
    68187778560000ULL,       // SF_PASS
    153695361600000000ULL,   // SF_RADAR
    349795783065600ULL,      // SF_FAST_IC
    41312648518041600ULL,    // SF_MARK
    142568756359096320ULL,   // SF_GOAL_RADAR
    7892104ULL,              // SF_POSITIONING
    1ULL,                    // SF_ATTENTION
    21533213307174912ULL,    // SF_DEFENSIVE_RADAR
    764951040ULL,            // SF_BALL_OWNER
    88418496375000000ULL,    // SF_VIRTUAL_PASS
    40074642432ULL,          // 11, no sub-message
    106ULL,                  // SF_OFFSIDE
    49ULL,                   // SF_PLAY_MAKERS
    220ULL,                  // SF_OFF_ATTENTION
    35831808ULL,             // SF_ONLY_MARK
    NO_SAY_BASE,             // 16, no sub-message
    2470887536997888ULL,     // SF_WINDOW
};
const int SAY_BASE_COUNT = sizeof(SAY_BASES) / sizeof(SAY_BASES[0]);
static_assert(SAY_BASE_COUNT == SF_WINDOW + 1, "one say base per flag up to SF_WINDOW");

// An int (a range, a base, a digit) as an unsigned 64-bit operand: negative
// numbers wrap modulo 2^64.
uint64_t wrapped(int64_t number)
{
    return static_cast<uint64_t>(number);
}

// The digit value of a say character, -1 for any other byte.
int sayDigit(char c)
{
    const void* found = std::memchr(ALPHABET, c, ALPHABET_SIZE);
    return found == nullptr ? -1 : static_cast<int>(static_cast<const char*>(found) - ALPHABET);
}

}

const std::string sayAlphabet(ALPHABET, ALPHABET_SIZE);

SayCodec::SayCodec()
    : packed(0)
{
}

SayCodec::~SayCodec()
{
}

void SayCodec::add(int range, int value)
{
    // In 64 bits, so that range - 1 cannot overflow.
    int64_t clamped = value;
    if (clamped > static_cast<int64_t>(range) - 1)
        clamped = static_cast<int64_t>(range) - 1;
    if (clamped < 0)
        clamped = 0;
    items.push_back(SayItem{clamped, range});
}

uint64_t SayCodec::pack()
{
    if (items.empty())
        return packed;
    uint64_t sum = 0;
    uint64_t weight = 1;   // product of the ranges of the earlier items
    for (const SayItem& item : items) {
        sum += wrapped(item.value) * weight;
        weight *= wrapped(item.range);
    }
    packed = sum;
    return packed;
}

std::vector<SayItem> SayCodec::unpack(uint64_t n)
{
    for (std::size_t k = items.size(); k-- > 1;) {
        // The quotient by the product of the lower ranges, one range at a
        // time, so that no product that wraps past 2^64 is ever a divisor.
        uint64_t quotient = n;
        uint64_t lowerProduct = 1;
        for (std::size_t i = 0; i < k; ++i) {
            ASSERT(items[i].range != 0);
            quotient /= wrapped(items[i].range);
            lowerProduct *= wrapped(items[i].range);
        }
        items[k].value = static_cast<int64_t>(quotient);
        // A quotient above 0 means that the product does not exceed n, so it
        // did not wrap; a quotient of 0 leaves n whole. Either way n becomes n
        // modulo the true product.
        n -= quotient * lowerProduct;
    }
    if (!items.empty())
        items[0].value = static_cast<int64_t>(n);
    return items;
}

uint64_t SayCodec::textToNumber(const std::string& text, int base)
{
    uint64_t number = 0;
    uint64_t weight = 1;   // base^i
    for (char c : text) {
        number += wrapped(sayDigit(c)) * weight;
        weight *= wrapped(base);
    }
    return number;
}

std::string SayCodec::numberToText(uint64_t value, int base, std::string& text, int count)
{
    ASSERT(base >= 1 && base <= ALPHABET_SIZE);
    const uint64_t divisor = static_cast<uint64_t>(base);
    for (int position = 0; position < count; ++position) {
        text += ALPHABET[value % divisor];
        value /= divisor;
    }
    return text;
}

std::string SayCodec::numberToText(uint64_t value, int base, const std::string& text, int count)
{
    std::string extended = text;
    return numberToText(value, base, extended, count);
}

int SayCodec::digitCount(uint64_t value)
{
    int digits = 1;
    while (value >= TEXT_BASE) {
        value /= TEXT_BASE;
        ++digits;
    }
    return digits;
}

uint64_t SayCodec::getSayBase(int flag)
{
    const uint64_t base = flag >= 0 && flag < SAY_BASE_COUNT ? SAY_BASES[flag] : NO_SAY_BASE;
    logger["MainLog"] << "flag = " << flag << " say base = " << base << std::endl;
    return base;
}
