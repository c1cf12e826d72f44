/*
 * Turns the server's parameters into two whole-millisecond lengths, the cycle length C and the see
 * period P, and answers timing questions from them alone. The expected-see methods each take the
 * current estimate and return the new one, so the caller keeps the estimate between cycles. The
 * decision checks compare that estimate, or a Timer's elapsed ms, with fractions of C. Nothing is
 * shared between calls; a value built by fromServerParam or the constructor is all the state there
 * is.
 */
#include "agent/CycleTiming.h"

#include "foundation/ConfigGroup.h"
#include "foundation/Timer.h"
#include "foundation/Types.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The parameter's value when the group holds a finite number under the name;
// otherwise `fallback`, and `usedDefault` is set.
float readOrDefault(const ConfigGroup& group, const char* name, float fallback, bool& usedDefault)
{
    if (group.has(name)) {
        const std::string& text = group[name].asString();
        char* end = nullptr;
        // strtof reads only a leading number, so text such as "100ms" yields 100, while text with
        // no number leaves end at the start and falls through to the default.
        const float value = std::strtof(text.c_str(), &end);
        if (end != text.c_str() && std::isfinite(value))
            return value;
    }
    // The flag is only ever set here, never cleared, so one flag can gather the outcome of several
    // reads.
    usedDefault = true;
    return fallback;
}

// step times slow_down_factor, truncated to whole ms; the product of the
// defaults when it is not a usable length.
int lengthMs(float step, float slowDownFactor, float defaultStep, bool& usedDefault)
{
    const float length = step * slowDownFactor;
    // Written negated so that a NaN product also fails. Example: step 100 with slow_down_factor 0
    // gives 0, which is refused, and the result is 100 * 1 = 100 whatever factor was read.
    if (!(length > 0 && length <= CycleTiming::MAX_LENGTH_MS)) {
        usedDefault = true;
        return static_cast<int>(defaultStep * CycleTiming::DEFAULT_SLOW_DOWN_FACTOR);
    }
    return static_cast<int>(length);
}

}

CycleTiming::CycleTiming(int cycleLength, int seePeriod) : cycleLength(cycleLength), seePeriod(seePeriod) {}

CycleTiming CycleTiming::fromServerParam(const ConfigGroup& serverParam, bool* usedDefault)
{
    // One flag for all five reads: any single fallback makes usedDefault true.
    bool fallback = false;
    const float senseBodyStep = readOrDefault(serverParam, "sense_body_step", DEFAULT_SENSE_BODY_STEP, fallback);
    const float sendStep = readOrDefault(serverParam, "send_step", DEFAULT_SEND_STEP, fallback);
    const float slowDownFactor = readOrDefault(serverParam, "slow_down_factor", DEFAULT_SLOW_DOWN_FACTOR, fallback);
    const int cycle = lengthMs(senseBodyStep, slowDownFactor, DEFAULT_SENSE_BODY_STEP, fallback);
    const int period = lengthMs(sendStep, slowDownFactor, DEFAULT_SEND_STEP, fallback);
    if (usedDefault != nullptr)
        *usedDefault = fallback;
    return CycleTiming(cycle, period);
}

int CycleTiming::afterSee(int seeReceiveMS, int receiveTime, int width, bool seeSynch) const
{
    int estimate = seeReceiveMS;
    // Example with P = 150 and a see read at 20: narrow gives 20 + 75 = 95, normal 170, wide 320.
    switch (width) {
    case VW_NARROW:
        estimate = receiveTime + seePeriod / 2;
        break;
    case VW_NORMAL:
        estimate = receiveTime + seePeriod;
        break;
    case VW_WIDE:
        estimate = receiveTime + 2 * seePeriod;
        break;
    default:
        break;
    }
    if (!seeSynch)
        return estimate;
    // In see-synch mode the receive time no longer matters: with C = 100 a normal width gives 230.
    switch (width) {
    case VW_NARROW:
        return cycleLength + SYNCH_SEE_OFFSET_MS;
    case VW_NORMAL:
        return 2 * cycleLength + SYNCH_SEE_OFFSET_MS;
    case VW_WIDE:
        return 3 * cycleLength + SYNCH_SEE_OFFSET_MS;
    default:
        return estimate + cycleLength;
    }
}

int CycleTiming::afterChangeView(int seeReceiveMS, int width, bool seeSynch) const
{
    // Only the first step differs from a see: it starts one cycle back
    // instead of at the receive time.
    return afterSee(seeReceiveMS - cycleLength, seeReceiveMS - cycleLength, width, seeSynch);
}

int CycleTiming::afterRecoverView(int seeReceiveMS, int width, bool seeSynch, bool headDecided) const
{
    // Example with C = 100: an estimate of 130 becomes 30; in see-synch mode with a normal width
    // and headDecided it becomes 30 - 100 - 30 = -100.
    const int lessCycle = seeReceiveMS - cycleLength;
    if (!seeSynch || !headDecided)
        return lessCycle;
    switch (width) {
    case VW_NARROW:
        return lessCycle - SYNCH_SEE_OFFSET_MS;
    case VW_NORMAL:
        return lessCycle - cycleLength - SYNCH_SEE_OFFSET_MS;
    case VW_WIDE:
        return lessCycle - 2 * cycleLength - SYNCH_SEE_OFFSET_MS;
    default:
        return lessCycle;
    }
}

int CycleTiming::afterSenseBody(int seeReceiveMS) const
{
    return seeReceiveMS - cycleLength;
}

bool CycleTiming::isSeeTooLateToWait(int seeReceiveMS) const
{
    // With C = 100 the see is too late to wait for once it is expected at 48 or later.
    return seeReceiveMS >= cycleLength / 2 - 2;
}

bool CycleTiming::isReDecisionWorthwhile(int seeReceiveMS) const
{
    return seeReceiveMS < cycleLength - 3;
}

bool CycleTiming::isSayDueWithoutSee(int seeReceiveMS) const
{
    return seeReceiveMS >= cycleLength - CYCLE_END_MARGIN_MS;
}

bool CycleTiming::isNearCycleEnd(const Timer& clock) const
{
    return clock.getElapsedMs() > cycleLength - CYCLE_END_MARGIN_MS;
}

bool CycleTiming::isEmergency(const Timer& clock, int seeReceiveMS) const
{
    // Example with C = 100 and the see expected at 55: elapsed 70 passes 55 + 16.67 with 55 above
    // 50, so the call returns true; elapsed 98 returns false at the margin.
    const int elapsed = clock.getElapsedMs();
    if (elapsed >= cycleLength - CYCLE_END_MARGIN_MS)
        return false;
    // Held in double so that C/6 and 0.9 C are not truncated.
    const double cycle = cycleLength;
    const bool seeOverdue = elapsed > seeReceiveMS + cycle / 6 && seeReceiveMS > 0.5 * cycle;
    return seeOverdue || elapsed > 0.9 * cycle;
}

bool CycleTiming::isServerSilent(const Timer& clock)
{
    return clock.getElapsedMs() > SILENCE_LIMIT_MS;
}
