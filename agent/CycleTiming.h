#ifndef AGENT_CYCLETIMING_H
#define AGENT_CYCLETIMING_H

class ConfigGroup;
class Timer;

// The timing rules that keep a player in step with the server's cycle: when
// the next "see" is expected, whether the body decision may wait for it,
// when a held command must go out early and when the server counts as
// silent. All times are milliseconds on the cycle clock, which the cycle's
// "sense_body" restarts at 0; an expected see time may be negative (expected
// before the current cycle began) or beyond the cycle length (expected in a
// later cycle).
//
// The two lengths are whole milliseconds: the cycle length C (sense_body_step
// times slow_down_factor) and the see period P (send_step times
// slow_down_factor), both truncated toward zero. Halving them is integer
// division. A plain value; the player builds one from the server's parameters
// whenever it needs one.
class CycleTiming {
public:
    // The server's own defaults, used while its parameters are missing or
    // unusable.
    static constexpr float DEFAULT_SENSE_BODY_STEP = 100;
    static constexpr float DEFAULT_SEND_STEP = 150;
    static constexpr float DEFAULT_SLOW_DOWN_FACTOR = 1;
    // Longest cycle or see period taken from the server's parameters, in ms;
    // beyond it (or at 0 and below) the defaults apply.
    static constexpr float MAX_LENGTH_MS = 600000;

    // In see-synchronised mode a see comes this many ms after a sense_body.
    static constexpr int SYNCH_SEE_OFFSET_MS = 30;
    // Nothing but the say group goes out in the last ms of a cycle.
    static constexpr int CYCLE_END_MARGIN_MS = 2;
    // A cycle clock above this many ms means the server has gone silent.
    static constexpr int SILENCE_LIMIT_MS = 9990;

    CycleTiming(int cycleLength, int seePeriod);

    // C and P from the server-parameter group ("sense_body_step", "send_step",
    // "slow_down_factor"). A parameter the group lacks, or whose value is not
    // a finite number, and a product outside (0, MAX_LENGTH_MS], fall back to
    // the server's default; `usedDefault` (when given) then becomes true.
    static CycleTiming fromServerParam(const ConfigGroup& serverParam, bool* usedDefault = nullptr);

    int getCycleLength() const { return cycleLength; }
    int getSeePeriod() const { return seePeriod; }

    // ------------------------------------------- the expected see time
    // View widths are 0 narrow, 1 normal, 2 wide; the see period is P/2, P and
    // 2P for them. In see-synchronised mode a see comes SYNCH_SEE_OFFSET_MS
    // after the sense_body of the cycle 1, 2 or 3 cycles later instead.

    // After a see read at `receiveTime`, the body's view width `width`.
    // Another width keeps `seeReceiveMS` (and adds C in see-synch mode).
    int afterSee(int seeReceiveMS, int receiveTime, int width, bool seeSynch) const;
    // After a change_view to `width` went out: the estimate moved by one
    // cycle back (S = seeReceiveMS - C) plus the new width's period, or
    // replaced by the see-synch value. Another width gives S (plus C in
    // see-synch mode).
    int afterChangeView(int seeReceiveMS, int width, bool seeSynch) const;
    // When last cycle's change_view to `width` did not take effect: S, or in
    // see-synch mode while the neck decision's change_view went out
    // (`headDecided`) S less the width's extra cycles and the offset.
    int afterRecoverView(int seeReceiveMS, int width, bool seeSynch, bool headDecided) const;
    // Onto the clock of the cycle a sense_body has just opened: less C.
    int afterSenseBody(int seeReceiveMS) const;

    // ------------------------------------------------ deciding and sending
    // Whether the see is expected too late (from C/2 - 2 on) to wait for it
    // with the body decision.
    bool isSeeTooLateToWait(int seeReceiveMS) const;
    // Whether a body decision taken before the see is worth repeating when
    // the see comes: the see is expected before C - 3.
    bool isReDecisionWorthwhile(int seeReceiveMS) const;
    // Whether the say group goes out without the see: the see is not expected
    // before the last CYCLE_END_MARGIN_MS of the cycle.
    bool isSayDueWithoutSee(int seeReceiveMS) const;
    // Whether the clock is within the cycle's last CYCLE_END_MARGIN_MS
    // (above C - 2), when the body and head groups are held.
    bool isNearCycleEnd(const Timer& clock) const;
    // Whether the tick must send what is held: below C - 2, either the see is
    // overdue by more than C/6 when it was expected after half the cycle, or
    // the clock is past 0.9 C. These comparisons are made in floating point.
    bool isEmergency(const Timer& clock, int seeReceiveMS) const;
    // Whether the clock reads above SILENCE_LIMIT_MS.
    static bool isServerSilent(const Timer& clock);

private:
    int cycleLength;
    int seePeriod;
};

#endif
