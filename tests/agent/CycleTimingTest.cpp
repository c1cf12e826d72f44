#include "agent/CycleTiming.h"

#include "foundation/ConfigGroup.h"
#include "foundation/Types.h"
#include "foundation/VirtualTimer.h"
#include "support/Fixtures.h"
#include "support/ParameterGroup.h"

#include <gtest/gtest.h>

namespace {

const CycleTiming STANDARD(100, 150);

ConfigGroup realServerParam()
{
    return parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
}

VirtualTimer clockAt(int ms)
{
    VirtualTimer clock;
    clock.reset(1);
    clock.setElapsedMs(ms);
    return clock;
}

}

TEST(CycleTiming, LengthsComeFromTheServersParameters)
{
    bool usedDefault = true;
    const CycleTiming real = CycleTiming::fromServerParam(realServerParam(), &usedDefault);
    EXPECT_EQ(real.getCycleLength(), 100);
    EXPECT_EQ(real.getSeePeriod(), 150);
    EXPECT_FALSE(usedDefault);

    ConfigGroup slow;
    slow.add("sense_body_step", "100");
    slow.add("send_step", "75");
    slow.add("slow_down_factor", "2.5");
    const CycleTiming slowTiming = CycleTiming::fromServerParam(slow, &usedDefault);
    EXPECT_EQ(slowTiming.getCycleLength(), 250);
    EXPECT_EQ(slowTiming.getSeePeriod(), 187);  // 187.5 truncated
    EXPECT_FALSE(usedDefault);
}

TEST(CycleTiming, UnusableParametersFallBackToTheServersDefaults)
{
    struct Case { const char* senseBodyStep; const char* sendStep; const char* slowDown; int cycle; int period; };
    for (const Case& c : {Case{nullptr, "150", "1", 100, 150}, Case{"abc", "150", "1", 100, 150},
                          Case{"100", "nan", "1", 100, 150}, Case{"1e30", "1e30", "1e30", 100, 150},
                          Case{"-100", "300", "1", 100, 300}, Case{"0", "150", "1", 100, 150},
                          Case{"200", "150", "inf", 200, 150}}) {
        ConfigGroup group;
        if (c.senseBodyStep != nullptr)
            group.add("sense_body_step", c.senseBodyStep);
        group.add("send_step", c.sendStep);
        group.add("slow_down_factor", c.slowDown);
        bool usedDefault = false;
        const CycleTiming timing = CycleTiming::fromServerParam(group, &usedDefault);
        EXPECT_EQ(timing.getCycleLength(), c.cycle) << (c.senseBodyStep ? c.senseBodyStep : "missing");
        EXPECT_EQ(timing.getSeePeriod(), c.period) << c.sendStep;
        EXPECT_TRUE(usedDefault);
    }
    const CycleTiming empty = CycleTiming::fromServerParam(ConfigGroup());
    EXPECT_EQ(empty.getCycleLength(), 100);
    EXPECT_EQ(empty.getSeePeriod(), 150);
}

TEST(CycleTiming, SeeEstimatePerViewWidthAndSynchMode)
{
    // A see read at 40 ms; the estimate before it was 12.
    struct Case { int width; bool synch; int expected; };
    for (const Case& c : {Case{VW_NARROW, false, 115}, Case{VW_NORMAL, false, 190}, Case{VW_WIDE, false, 340},
                          Case{7, false, 12}, Case{VW_NARROW, true, 130}, Case{VW_NORMAL, true, 230},
                          Case{VW_WIDE, true, 330}, Case{7, true, 112}})
        EXPECT_EQ(STANDARD.afterSee(12, 40, c.width, c.synch), c.expected) << c.width << " " << c.synch;

    // P = 75 halves to 37.
    EXPECT_EQ(CycleTiming(100, 75).afterSee(0, 10, VW_NARROW, false), 47);
}

TEST(CycleTiming, SenseBodyMovesTheEstimateOntoTheNewCycle)
{
    // See-synch, wide view: 330 after the see, then 230, 130, 30.
    int estimate = STANDARD.afterSee(0, 35, VW_WIDE, true);
    EXPECT_EQ(estimate, 330);
    for (int expected : {230, 130, 30}) {
        estimate = STANDARD.afterSenseBody(estimate);
        EXPECT_EQ(estimate, expected);
    }
    // Without see-synch, narrow view, a see at 40 ms: 115, then 15.
    EXPECT_EQ(STANDARD.afterSenseBody(STANDARD.afterSee(0, 40, VW_NARROW, false)), 15);
}

TEST(CycleTiming, ChangeViewEstimateStartsOneCycleBack)
{
    // Estimate 130, so S = 30.
    struct Case { int width; bool synch; int expected; };
    for (const Case& c : {Case{VW_NARROW, false, 105}, Case{VW_NORMAL, false, 180}, Case{VW_WIDE, false, 330},
                          Case{7, false, 30}, Case{VW_NARROW, true, 130}, Case{VW_NORMAL, true, 230},
                          Case{VW_WIDE, true, 330}, Case{7, true, 130}})
        EXPECT_EQ(STANDARD.afterChangeView(130, c.width, c.synch), c.expected) << c.width << " " << c.synch;
}

TEST(CycleTiming, RecoveryUndoesAChangeViewThatDidNotTakeEffect)
{
    // In see-synch mode, with the neck decision's change_view sent, the
    // estimate set by a change_view comes back to 0 and then to -C.
    for (int width : {VW_NARROW, VW_NORMAL, VW_WIDE}) {
        const int afterChange = STANDARD.afterChangeView(130, width, true);
        const int recovered = STANDARD.afterRecoverView(afterChange, width, true, true);
        EXPECT_EQ(recovered, 0) << width;
        EXPECT_EQ(STANDARD.afterSenseBody(recovered), -100) << width;
    }
    // Otherwise only one cycle back.
    EXPECT_EQ(STANDARD.afterRecoverView(230, VW_NORMAL, false, true), 130);
    EXPECT_EQ(STANDARD.afterRecoverView(230, VW_NORMAL, true, false), 130);
    EXPECT_EQ(STANDARD.afterRecoverView(230, 7, true, true), 130);
}

TEST(CycleTiming, DecideNowOrWaitForTheSee)
{
    // For C = 100: wait for a see expected below 48; repeat an early decision
    // for a see expected below 97; send the say group without the see from 98.
    struct Case { int seeReceiveMS; bool tooLateToWait; bool reDecision; bool sayWithoutSee; };
    for (const Case& c : {Case{-70, false, true, false}, Case{30, false, true, false}, Case{47, false, true, false},
                          Case{48, true, true, false}, Case{96, true, true, false}, Case{97, true, false, false},
                          Case{98, true, false, true}, Case{130, true, false, true}}) {
        EXPECT_EQ(STANDARD.isSeeTooLateToWait(c.seeReceiveMS), c.tooLateToWait) << c.seeReceiveMS;
        EXPECT_EQ(STANDARD.isReDecisionWorthwhile(c.seeReceiveMS), c.reDecision) << c.seeReceiveMS;
        EXPECT_EQ(STANDARD.isSayDueWithoutSee(c.seeReceiveMS), c.sayWithoutSee) << c.seeReceiveMS;
    }
    // An odd cycle length halves downward: C = 101 waits below 48 too.
    EXPECT_FALSE(CycleTiming(101, 150).isSeeTooLateToWait(47));
    EXPECT_TRUE(CycleTiming(101, 150).isSeeTooLateToWait(48));
}

TEST(CycleTiming, ClockReadingsDecideTheEmergencyAndTheCycleEnd)
{
    struct Case { int ms; int seeReceiveMS; bool emergency; bool nearEnd; };
    for (const Case& c : {
             // The see is expected in a later cycle: only the cycle end counts.
             Case{0, 130, false, false}, Case{88, 130, false, false}, Case{90, 130, false, false},
             Case{91, 130, true, false}, Case{97, 130, true, false}, Case{98, 130, false, false},
             Case{99, 130, false, true},
             // Expected at 70 ms (after half the cycle): overdue from 87 ms.
             Case{86, 70, false, false}, Case{87, 70, true, false},
             // Expected at 50 ms or earlier: never overdue, only the cycle end.
             Case{80, 50, false, false}, Case{80, 30, false, false}, Case{91, 30, true, false},
         }) {
        const VirtualTimer clock = clockAt(c.ms);
        EXPECT_EQ(STANDARD.isEmergency(clock, c.seeReceiveMS), c.emergency) << c.ms << " ms, see " << c.seeReceiveMS;
        EXPECT_EQ(STANDARD.isNearCycleEnd(clock), c.nearEnd) << c.ms << " ms";
    }
    // C / 6 is a real division: for C = 200 a see expected at 120 is overdue
    // from 154 ms (above 153.33).
    const CycleTiming slow(200, 300);
    EXPECT_FALSE(slow.isEmergency(clockAt(153), 120));
    EXPECT_TRUE(slow.isEmergency(clockAt(154), 120));
}

TEST(CycleTiming, ServerCountsAsSilentAfter9990Ms)
{
    EXPECT_FALSE(CycleTiming::isServerSilent(clockAt(9990)));
    EXPECT_TRUE(CycleTiming::isServerSilent(clockAt(9991)));
}
