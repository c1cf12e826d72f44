/*
 * Checks that field flags, goals and lines take their global position from FieldData after a see
 * entry is parsed, for a team on either side, with the position mirrored through the centre when
 * the side sign is -1. A table of MarkerCase rows drives one shared template, which parses each
 * entry at time 6, calls updateBySee and compares the id, position, seen polar vector and
 * deviations. Further tests check that a malformed see entry or full-state entry throws
 * MessageError and leaves the last sighting as it was, and that the recorded coach global view
 * yields exactly two goals.
 */
#include "worldmodel/FieldMarker.h"

#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/Fixtures.h"
#include "worldmodel/FieldData.h"
#include "worldmodel/FieldFlag.h"
#include "worldmodel/FieldGoal.h"
#include "worldmodel/FieldLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Each call returns a new owning tree, so every case parses its own copy of the entry.
std::unique_ptr<SExpression> parsed(const std::string& text)
{
    return SExpression::parseMessage(text);
}

// A marker entry of the recorded see messages (both players' transcripts) and
// where the marker stands for a team playing from the left (m = +1); from the
// right (m = -1) it stands at the mirrored point. Lines also give their
// outward direction for both signs.
struct MarkerCase {
    const char* entry;
    float x;
    float y;
    float seenDir;       // the seen direction, negated into the program's convention
    float posDeviation;  // seenDist / 20
    // The orient fields default to 0, so flag and goal rows can leave them out; only FieldLine
    // rows read them.
    float orientLeft = 0;
    float orientRight = 0;
};

// For both side signs: parses each entry into a new marker with the id the
// field data gives its name, places it with updateBySee and checks the result.
template <class Marker>
void expectPlacedForBothSides(const std::vector<MarkerCase>& cases,
                              int (FieldData::*idOf)(const SExpression&) const)
{
    // The side sign is set on a fresh FieldData for each pass. For example, "(f r t)" expects
    // (52.5, 34) with +1 and (-52.5, -34) with -1.
    for (const int mirror : {1, -1}) {
        FieldData field;
        field.setSideSign(mirror);
        for (const MarkerCase& c : cases) {
            SCOPED_TRACE(std::string(c.entry) + (mirror > 0 ? " left" : " right"));
            const std::unique_ptr<SExpression> entry = parsed(c.entry);
            // The id comes from the name list at index 0, such as "(f r t)", and not from the
            // whole entry.
            const int id = (field.*idOf)(entry->listAt(0));
            Marker marker;
            // Time 6 here is what the getSeenTime check below expects.
            marker.parse(id, *entry, 6);
            marker.updateBySee(field);
            EXPECT_EQ(marker.getId(), id);
            EXPECT_EQ(marker.getPos().getX(), mirror * c.x);
            EXPECT_EQ(marker.getPos().getY(), mirror * c.y);
            // The seen distance is kept as sent: 69.4 stays 69.4, while the direction -29 is
            // negated to 29.
            EXPECT_EQ(marker.getHeadRelPos().getMagnitude(), entry->atomAt(1).asFloat());
            EXPECT_EQ(marker.getHeadRelPos().getDirection(), c.seenDir);
            // Both deviations are the distance over 20: 69.4 gives 3.47 and 8 gives 0.4.
            EXPECT_EQ(marker.getPosDeviation(), c.posDeviation);
            EXPECT_EQ(marker.getPosDeviation2(), c.posDeviation);
            EXPECT_EQ(marker.getSeenTime(), 6u);
            EXPECT_TRUE(marker.isSeen());
            // This is a compile-time branch, so getPrependOrient is only named when the type is
            // FieldLine.
            if constexpr (std::is_same<Marker, FieldLine>::value) {
                EXPECT_EQ(marker.getPrependOrient(), mirror > 0 ? c.orientLeft : c.orientRight);
            }
        }
    }
}

TEST(FieldFlag, IsPlacedFromTheFieldDataForBothSides)
{
    expectPlacedForBothSides<FieldFlag>(
        {
            {"((f r t) 69.4 -29)", 52.5f, 34, 29, 69.4f / 20},
            {"((f c) 8 0 0 0)", 0, 0, 0, 0.4f},
            {"((f p r b) 30 30 -0 0.1)", 36.2f, -20, -30, 1.5f},
            {"((f l b 20) 30 -37)", -57.5f, -20, 37, 1.5f},
            {"((f t l 10) 53.5 23)", -10, 39, -23, 53.5f / 20},
        },
        &FieldData::getFlagId);
}

TEST(FieldGoal, IsPlacedFromTheFieldDataForBothSides)
{
    expectPlacedForBothSides<FieldGoal>(
        {
            {"((g r) 60.3 0)", 52.5f, 0, 0, 60.3f / 20},
            {"((g r) 30.6 -1 -0 -0)", 52.5f, 0, 1, 30.6f / 20},
            {"((g l) 100.5 -6)", -52.5f, 0, 6, 100.5f / 20},
        },
        &FieldData::getGoalId);
}

TEST(FieldLine, IsPlacedWithItsOutwardDirectionForBothSides)
{
    expectPlacedForBothSides<FieldLine>(
        {
            {"((l r) 60.3 90)", 52.5f, 0, -90, 60.3f / 20, 0, 180},
            {"((l b) 33.8 81)", 0, -34, -81, 33.8f / 20, -90, 90},
            {"((l l) 100.5 -84)", -52.5f, 0, 84, 100.5f / 20, 180, 0},
            {"((l t) 37 75)", 0, 34, -75, 37.0f / 20, 90, -90},
        },
        &FieldData::getLineId);
}

TEST(FieldFlag, ARefusedEntryKeepsTheLastSighting)
{
    FieldData field;
    FieldFlag flag;
    // The first parse succeeds at time 6 and fixes the state the two refused parses below must
    // keep.
    flag.parse(field.getFlagId(*parsed("(f r t)")), *parsed("((f r t) 69.4 -29)"), 6);
    const int id = flag.getId();
    // Id 0 and time 7 differ from the stored values, so any partial write would show in the checks
    // that follow.
    EXPECT_THROW(flag.parse(0, *parsed("((f c) (8) 0)"), 7), MessageError);
    EXPECT_THROW(flag.parse(0, *parsed("((f c) 8 zero)"), 7), MessageError);
    EXPECT_EQ(flag.getId(), id);
    EXPECT_EQ(flag.getSeenTime(), 6u);
    EXPECT_EQ(flag.getSeenDist(), 69.4f);
    EXPECT_EQ(flag.getSeenDir(), 29);
}

TEST(FieldGoal, ReadsTheRecordedGlobalView)
{
    FieldData field;
    const std::unique_ptr<SExpression> see =
        parsed(fixtures::firstMessage("coach-left.txt", "(see_global "));
    int goals = 0;
    // Scanning starts at the third element, where the object entries of the message begin.
    for (int i = 2; i < see->size(); ++i) {
        const SExpression& entry = see->listAt(static_cast<unsigned int>(i));
        if (entry.listAt(0).atomAt(0).asString() != "g")
            continue;
        FieldGoal goal;
        const int id = field.getGoalId(entry.listAt(0));
        goal.parseFullState(id, entry, 11);
        SCOPED_TRACE(entry.toString());
        EXPECT_EQ(goal.getId(), id);
        // Id 0 is the left goal at -52.5; any other id here is the right goal at +52.5.
        EXPECT_EQ(goal.getPos().getX(), id == 0 ? -52.5f : 52.5f);
        EXPECT_EQ(goal.getPos().getY(), 0);
        EXPECT_EQ(goal.getSeenTime(), 11u);
        // No sighting: the markers of missing values, not negated.
        EXPECT_EQ(goal.getSeenDir(), -Object::NO_VALUE);
        EXPECT_EQ(goal.getSeenDirChange(), -Object::NO_VALUE);
        EXPECT_EQ(goal.getSeenDistChange(), Object::NO_VALUE);
        ++goals;
    }
    // Exactly two goal entries are expected in that message.
    EXPECT_EQ(goals, 2);
}

TEST(FieldGoal, FullStateMirrorsYAndRefusesMalformedEntries)
{
    FieldGoal goal;
    // The sent y of 3.5 is stored as -3.5, while x keeps its sign.
    goal.parseFullState(1, *parsed("((g r) 52.5 3.5)"), 4);
    EXPECT_EQ(goal.getPos().getX(), 52.5f);
    EXPECT_EQ(goal.getPos().getY(), -3.5f);
    // The bad entries are a missing y, a y given as a list, a word in place of x, and a y of 1e30
    // that is too large.
    for (const char* entry : {"((g l) -52.5)", "((g l) -52.5 (0))", "((g l) west 0)", "((g l) -52.5 1e30)"}) {
        EXPECT_THROW(goal.parseFullState(0, *parsed(entry), 9), MessageError) << entry;
        EXPECT_EQ(goal.getId(), 1) << entry;
        EXPECT_EQ(goal.getSeenTime(), 4u) << entry;
        EXPECT_EQ(goal.getPos().getY(), -3.5f) << entry;
    }
}

}
