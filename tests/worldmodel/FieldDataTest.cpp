/*
 * Tests that FieldData turns the marker names of see messages into flag, goal and line ids and
 * positions, mirrors those positions by the side and reverse signs, rejects names it does not map
 * with a MessageError, and aborts on ids or signs outside its tables. The reference tables give
 * each marker's expected id (its index) and position for m = +1, and fieldWithSigns builds a field
 * with given signs for each case. seenMarkers turns recorded transcripts into parsed markers. The
 * last two tests use them to check every recorded name against the tables and the table geometry
 * against the distances the server reported.
 */
#include "worldmodel/FieldData.h"

#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every flag in id order with its position for m = +1 (own goal line at
// x = -52.5, t names at positive y).
struct FlagCase {
    // Written with its parentheses, since it is parsed as an S-expression before lookup.
    const char* name;
    float x;
    float y;
};

// The index of each row is the flag id; the first test asserts the size equals FLAG_COUNT before
// indexing, so a flag added to FieldData needs a row here in the same place.
const std::vector<FlagCase> FLAG_TABLE = {
    {"(f c)", 0, 0},
    {"(f l t)", -52.5f, 34}, {"(f l b)", -52.5f, -34},
    {"(f c t)", 0, 34}, {"(f c b)", 0, -34},
    {"(f r t)", 52.5f, 34}, {"(f r b)", 52.5f, -34},
    {"(f p l t)", -36.2f, 20}, {"(f p l c)", -36.2f, 0}, {"(f p l b)", -36.2f, -20},
    {"(f p r t)", 36.2f, 20}, {"(f p r c)", 36.2f, 0}, {"(f p r b)", 36.2f, -20},
    {"(f g l t)", -52.5f, 7.32f}, {"(f g l b)", -52.5f, -7.32f},
    {"(f g r t)", 52.5f, 7.32f}, {"(f g r b)", 52.5f, -7.32f},
    {"(f l 0)", -57.5f, 0}, {"(f r 0)", 57.5f, 0},
    {"(f t 0)", 0, 39}, {"(f b 0)", 0, -39},
    {"(f t l 10)", -10, 39}, {"(f t l 20)", -20, 39}, {"(f t l 30)", -30, 39},
    {"(f t l 40)", -40, 39}, {"(f t l 50)", -50, 39},
    {"(f t r 10)", 10, 39}, {"(f t r 20)", 20, 39}, {"(f t r 30)", 30, 39},
    {"(f t r 40)", 40, 39}, {"(f t r 50)", 50, 39},
    {"(f b l 10)", -10, -39}, {"(f b l 20)", -20, -39}, {"(f b l 30)", -30, -39},
    {"(f b l 40)", -40, -39}, {"(f b l 50)", -50, -39},
    {"(f b r 10)", 10, -39}, {"(f b r 20)", 20, -39}, {"(f b r 30)", 30, -39},
    {"(f b r 40)", 40, -39}, {"(f b r 50)", 50, -39},
    {"(f l t 10)", -57.5f, 10}, {"(f l t 20)", -57.5f, 20}, {"(f l t 30)", -57.5f, 30},
    {"(f l b 10)", -57.5f, -10}, {"(f l b 20)", -57.5f, -20}, {"(f l b 30)", -57.5f, -30},
    {"(f r t 10)", 57.5f, 10}, {"(f r t 20)", 57.5f, 20}, {"(f r t 30)", 57.5f, 30},
    {"(f r b 10)", 57.5f, -10}, {"(f r b 20)", 57.5f, -20}, {"(f r b 30)", 57.5f, -30},
};

// Goals in id order, and lines in id order with their outward directions for
// m = +1 and m = -1.
const std::vector<FlagCase> GOAL_TABLE = {{"(g l)", -52.5f, 0}, {"(g r)", 52.5f, 0}};

// orientPlus is the expected prepend orientation when m > 0, orientMinus when the field is
// mirrored; each pair differs by 180 degrees.
struct LineCase {
    const char* name;
    float x;
    float y;
    float orientPlus;
    float orientMinus;
};

// Row index is the line id, as with the flag table.
const std::vector<LineCase> LINE_TABLE = {
    {"(l l)", -52.5f, 0, 180, 0},
    {"(l r)", 52.5f, 0, 0, 180},
    {"(l t)", 0, 34, 90, -90},
    {"(l b)", 0, -34, -90, 90},
};

// Callers dereference the result within one full expression, so the temporary unique_ptr lives
// until the lookup call returns.
std::unique_ptr<SExpression> parse(const std::string& text)
{
    return SExpression::parseMessage(text);
}

int flagId(const FieldData& field, const std::string& name)
{
    return field.getFlagId(*parse(name));
}

// Signs must be 1 or -1; any other value fails the assertion the death test checks.
FieldData fieldWithSigns(int sideSign, int reverseSign)
{
    FieldData field;
    field.setSideSign(sideSign);
    field.setReverseSign(reverseSign);
    return field;
}

}

TEST(FieldData, MapsEveryNameToItsIdAndPosition)
{
    // A default-constructed field is expected to behave as m = +1: positions come straight from
    // the tables and orientations from the plus column.
    const FieldData field;
    // Stops the test before the loop could read past the end of a shorter table.
    ASSERT_EQ(FLAG_TABLE.size(), static_cast<size_t>(FieldData::FLAG_COUNT));
    for (int id = 0; id < FieldData::FLAG_COUNT; ++id) {
        const FlagCase& c = FLAG_TABLE[id];
        EXPECT_EQ(flagId(field, c.name), id) << c.name;
        EXPECT_EQ(field.getFlagPos(id), Point(c.x, c.y)) << c.name;
    }
    for (int id = 0; id < FieldData::GOAL_COUNT; ++id) {
        EXPECT_EQ(field.getGoalId(*parse(GOAL_TABLE[id].name)), id) << GOAL_TABLE[id].name;
        EXPECT_EQ(field.getGoalPos(id), Point(GOAL_TABLE[id].x, GOAL_TABLE[id].y)) << GOAL_TABLE[id].name;
    }
    for (int id = 0; id < FieldData::LINE_COUNT; ++id) {
        const LineCase& c = LINE_TABLE[id];
        EXPECT_EQ(field.getLineId(*parse(c.name)), id) << c.name;
        EXPECT_EQ(field.getLinePos(id), Point(c.x, c.y)) << c.name;
        EXPECT_EQ(field.getPrependOrient(id), c.orientPlus) << c.name;
    }
}

// Positions are negated in both coordinates when exactly one of the two signs
// is -1; directions then come from the m = -1 column.
TEST(FieldData, MirrorsBySideAndReverseSigns)
{
    struct SignCase { int side; int reverse; float m; };
    // m is side times reverse: (1, 1) and (-1, -1) give +1, while one -1 gives -1. Ids stay the
    // same under every sign pair; only positions and orientations change.
    for (const SignCase& s : {SignCase{1, 1, 1}, SignCase{-1, 1, -1}, SignCase{1, -1, -1}, SignCase{-1, -1, 1}}) {
        const FieldData field = fieldWithSigns(s.side, s.reverse);
        const std::string signs = "side " + std::to_string(s.side) + " reverse " + std::to_string(s.reverse);
        for (int id = 0; id < FieldData::FLAG_COUNT; ++id) {
            const FlagCase& c = FLAG_TABLE[id];
            EXPECT_EQ(field.getFlagId(*parse(c.name)), id) << c.name << ", " << signs;
            EXPECT_EQ(field.getFlagPos(id), Point(s.m * c.x, s.m * c.y)) << c.name << ", " << signs;
        }
        for (int id = 0; id < FieldData::GOAL_COUNT; ++id)
            EXPECT_EQ(field.getGoalPos(id), Point(s.m * GOAL_TABLE[id].x, s.m * GOAL_TABLE[id].y)) << signs;
        for (int id = 0; id < FieldData::LINE_COUNT; ++id) {
            const LineCase& c = LINE_TABLE[id];
            EXPECT_EQ(field.getLinePos(id), Point(s.m * c.x, s.m * c.y)) << c.name << ", " << signs;
            EXPECT_EQ(field.getPrependOrient(id), s.m > 0 ? c.orientPlus : c.orientMinus) << c.name << ", " << signs;
        }
    }

    // A team on the right finds the left top corner at the bottom right.
    const FieldData right = fieldWithSigns(-1, 1);
    // (f l t) is (-52.5, 34) in the table; times m = -1 it becomes (52.5, -34).
    EXPECT_EQ(right.getFlagPos(flagId(right, "(f l t)")), Point(52.5f, -34));
    EXPECT_EQ(right.getPrependOrient(0), 0);
    EXPECT_EQ(right.getGoalPos(right.getGoalId(*parse("(g l)"))), Point(52.5f, 0));
}

TEST(FieldData, OnlyFirstCharactersAndElementCountDecide)
{
    struct Case { const char* name; int id; };
    const FieldData field;
    // Only the first character of a number is read: "(f t l 25)" gives id 22, the (f t l 20) flag,
    // "(f b r 59)" gives 40, the (f b r 50) flag, and "(f l 05)" gives 17. Words are read by their
    // first letter, so "(f c bottom extra)" maps like "(f c b)".
    for (const Case& c : {Case{"(f t l 25)", 22}, Case{"(f b r 59)", 40}, Case{"(f l t 35)", 43},
                          Case{"(f l t)", 1}, Case{"(f l t 10)", 41}, Case{"(f r b)", 6}, Case{"(f r b 30 x)", 52},
                          Case{"(f c)", 0}, Case{"(f c t)", 3}, Case{"(f c bottom extra)", 4},
                          Case{"(f t 0)", 19}, Case{"(f b 0)", 20}, Case{"(f l 05)", 17}, Case{"(f r 0)", 18},
                          Case{"(f penalty left centre)", 8}, Case{"(f goal right bottom)", 16}})
        EXPECT_EQ(flagId(field, c.name), c.id) << c.name;
    EXPECT_EQ(field.getGoalId(*parse("(g right)")), 1);
    EXPECT_EQ(field.getLineId(*parse("(l top)")), 2);
}

// Names come from the server: what the rules do not map is reported to the
// message loop, never an end of the process.
TEST(FieldData, RejectsNamesItDoesNotMap)
{
    const FieldData field;
    // Among these, numbers beyond a row's range ("(f t l 60)", "(f l t 40)"), zero where a row has
    // no zero flag, missing or nested elements and quoted atoms all raise MessageError.
    for (const char* name : {"(f x)", "(f)", "(f (c))", "(f c x)", "(f c (t))",
                             "(f t l 60)", "(f t l 0)", "(f t l)", "(f t x 10)", "(f t)", "(f b r (10))",
                             "(f l t 40)", "(f l t 0)", "(f l x)", "(f l)", "(f r b x)",
                             "(f p l)", "(f p x t)", "(f p l x)", "(f g l)", "(f g l c)", "(f g c t)",
                             "(f \"t\" l 10)"})
        EXPECT_THROW(flagId(field, name), MessageError) << name;
    for (const char* name : {"(g)", "(g c)", "(g (l))", "(g t)"})
        EXPECT_THROW(field.getGoalId(*parse(name)), MessageError) << name;
    for (const char* name : {"(l)", "(l c)", "(l (t))", "(l 0)"})
        EXPECT_THROW(field.getLineId(*parse(name)), MessageError) << name;

    // The error text must name the offending marker, so the message loop can report what it got.
    try {
        flagId(field, "(f t l 60)");
        ADD_FAILURE() << "no MessageError";
    } catch (const MessageError& error) {
        EXPECT_NE(std::string(error.what()).find("(f t l 60)"), std::string::npos) << error.what();
    }
}

// Ids and signs come from the program itself: a wrong one is a fault of the
// program and ends it.
TEST(FieldDataDeathTest, IdOrSignOutsideTheTablesAborts)
{
    FieldData field;
    // These patterns match the standard assert message, so they hold only in builds where assert
    // is active.
    EXPECT_DEATH(field.getFlagPos(53), "getFlagPos.*Assertion `id >= 0 && id < FLAG_COUNT' failed");
    EXPECT_DEATH(field.getFlagPos(-1), "getFlagPos.*Assertion `id >= 0 && id < FLAG_COUNT' failed");
    EXPECT_DEATH(field.getGoalPos(2), "getGoalPos.*Assertion `id >= 0 && id < GOAL_COUNT' failed");
    EXPECT_DEATH(field.getLinePos(4), "getLinePos.*Assertion `id >= 0 && id < LINE_COUNT' failed");
    EXPECT_DEATH(field.getPrependOrient(4), "getPrependOrient.*Assertion `id >= 0 && id < LINE_COUNT' failed");
    EXPECT_DEATH(field.setSideSign(0), "setSideSign.*Assertion `sign == 1 \\|\\| sign == -1' failed");
    EXPECT_DEATH(field.setReverseSign(2), "setReverseSign.*Assertion `sign == 1 \\|\\| sign == -1' failed");
}

namespace {

// One marker of a see message: its name list and, when the message gave a
// distance, where the player saw it relative to its head, in the program's
// convention (the server's direction negated).
struct SeenMarker {
    std::string name;
    // First character of the name's head: 'f', 'g' or 'l'.
    char kind;
    // True when the entry has at least three elements: name, distance and direction.
    bool hasDistance;
    float distance;
    // Left at the origin when the message gave no distance.
    Point relative;
};

// Returns one marker list per see line, in transcript order; ball and player entries are dropped.
std::vector<std::vector<SeenMarker>> seenMarkers(const std::string& transcript)
{
    std::vector<std::vector<SeenMarker>> sees;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(transcript)) {
        if (line.text.compare(0, 5, "(see ") != 0)
            continue;
        const std::unique_ptr<SExpression> see = parse(line.text);
        std::vector<SeenMarker> markers;
        // Starts at 2 to skip the "see" atom and the cycle number.
        for (int i = 2; i < see->size(); ++i) {
            const SExpression& entry = see->listAt(i);
            const SExpression& name = entry.listAt(0);
            const std::string head = name.atomAt(0).asString();
            if (head != "f" && head != "g" && head != "l")
                continue;
            // The reprinted name is later the key into the expected map, so it must be spelt as in
            // the tables.
            SeenMarker marker{name.toString(), head[0], entry.size() >= 3, 0, Point()};
            if (marker.hasDistance) {
                marker.distance = entry.atomAt(1).asFloat();
                // Direction negated and turned into radians: a server direction of 30 degrees at
                // 10 m gives (8.66, -5).
                const double direction = -entry.atomAt(2).asFloat() * M_PI / 180;
                marker.relative = Point(marker.distance * std::cos(direction), marker.distance * std::sin(direction));
            }
            markers.push_back(marker);
        }
        sees.push_back(markers);
    }
    return sees;
}

// The goalie transcript is from the right side, so both tests below use side sign -1 for it.
const char* const TRANSCRIPTS[] = {"player-left-10.txt", "goalie-right-1.txt"};

}

// Every flag, goal and line name of the recorded see messages maps to the id
// and position the tables above give it, for the side each player had, and
// together they name every marker of the field.
TEST(FieldData, MapsEveryNameOfRecordedSeeMessages)
{
    // Keyed by the name text, so flags, goals and lines share one map.
    std::map<std::string, Point> expected;
    for (const FlagCase& c : FLAG_TABLE)
        expected[c.name] = Point(c.x, c.y);
    for (const FlagCase& c : GOAL_TABLE)
        expected[c.name] = Point(c.x, c.y);
    for (const LineCase& c : LINE_TABLE)
        expected[c.name] = Point(c.x, c.y);

    std::set<std::string> namesSeen;
    for (const char* transcript : TRANSCRIPTS) {
        // Reverse sign stays 1; only the side sign follows the transcript.
        const float m = transcript == std::string("goalie-right-1.txt") ? -1 : 1;
        const FieldData field = fieldWithSigns(static_cast<int>(m), 1);
        for (const std::vector<SeenMarker>& see : seenMarkers(transcript)) {
            for (const SeenMarker& marker : see) {
                const std::unique_ptr<SExpression> name = parse(marker.name);
                Point position;
                if (marker.kind == 'f')
                    position = field.getFlagPos(field.getFlagId(*name));
                else if (marker.kind == 'g')
                    position = field.getGoalPos(field.getGoalId(*name));
                else
                    position = field.getLinePos(field.getLineId(*name));
                // Every recorded name must appear exactly once in the tables.
                ASSERT_EQ(expected.count(marker.name), 1u) << marker.name << " in " << transcript;
                const Point table = expected[marker.name];
                EXPECT_EQ(position, Point(m * table.x, m * table.y)) << marker.name << " in " << transcript;
                namesSeen.insert(marker.name);
            }
        }
    }
    // namesSeen only holds keys of expected, so equal sizes mean the transcripts between them show
    // every marker.
    EXPECT_EQ(namesSeen.size(), expected.size());
}

// The table agrees with the server's own field: in every recorded see
// message, the distance between two seen flags or goals matches the distance
// of their table positions within what the quantised observations (about
// 0.5 % of a distance, 0.5 degrees of a direction) and the table's rounder
// measures allow, and three of them turn the same way on the field as in the
// table (the mirror of the y axis and the side sign are right).
TEST(FieldData, AgreesWithTheRecordedServersField)
{
    int pairsChecked = 0;
    int trianglesChecked = 0;
    std::vector<std::string> failures;
    for (const char* transcript : TRANSCRIPTS) {
        const FieldData field = fieldWithSigns(transcript == std::string("goalie-right-1.txt") ? -1 : 1, 1);
        for (const std::vector<SeenMarker>& see : seenMarkers(transcript)) {
            std::vector<SeenMarker> seen;
            std::vector<Point> onField;
            for (const SeenMarker& marker : see) {
                // Lines are left out, and so is any marker without a distance; only flags and
                // goals are compared as points.
                if (marker.kind == 'l' || !marker.hasDistance)
                    continue;
                const std::unique_ptr<SExpression> name = parse(marker.name);
                seen.push_back(marker);
                onField.push_back(marker.kind == 'f' ? field.getFlagPos(field.getFlagId(*name))
                                                     : field.getGoalPos(field.getGoalId(*name)));
            }
            for (size_t a = 0; a < seen.size(); ++a) {
                for (size_t b = a + 1; b < seen.size(); ++b) {
                    const float observed = seen[a].relative.getDistance(seen[b].relative);
                    const float table = onField[a].getDistance(onField[b]);
                    // Grows with the two distances: markers seen at 20 and 30 m allow 0.02 * 50 +
                    // 1 = 2 m.
                    const float tolerance = 0.02f * (seen[a].distance + seen[b].distance) + 1;
                    ++pairsChecked;
                    if (std::fabs(observed - table) > tolerance) {
                        std::ostringstream out;
                        out << transcript << ": " << seen[a].name << " to " << seen[b].name << " seen " << observed
                            << ", table " << table;
                        failures.push_back(out.str());
                    }
                }
            }
            // Turning sense, for well-shaped triangles of nearby markers only.
            const auto cross = [](Point o, Point p, Point q) {
                // Positive when o, p, q turn counterclockwise; relative points already use the
                // program's direction sign, so both sets compare in the same handedness.
                return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
            };
            for (size_t a = 0; a < seen.size(); ++a) {
                for (size_t b = a + 1; b < seen.size(); ++b) {
                    for (size_t c = b + 1; c < seen.size(); ++c) {
                        // Far markers are skipped because their observation error grows with
                        // distance.
                        if (seen[a].distance > 40 || seen[b].distance > 40 || seen[c].distance > 40)
                            continue;
                        const float ab = onField[a].getDistance(onField[b]);
                        const float ac = onField[a].getDistance(onField[c]);
                        const float table = cross(onField[a], onField[b], onField[c]);
                        // |cross| is ab * ac * sin(angle at a), so the 0.3 bound keeps only
                        // triangles whose angle at a is between about 17.5 and 162.5 degrees,
                        // where a sign flip cannot come from rounding.
                        if (ab < 10 || ac < 10 || std::fabs(table) < 0.3f * ab * ac)
                            continue;
                        ++trianglesChecked;
                        if ((cross(seen[a].relative, seen[b].relative, seen[c].relative) > 0) != (table > 0))
                            failures.push_back(std::string(transcript) + ": " + seen[a].name + ", " + seen[b].name +
                                               ", " + seen[c].name + " turn the other way");
                    }
                }
            }
        }
    }
    // Minimum counts make sure the loops actually ran over the recorded data rather than passing
    // on empty input.
    EXPECT_GT(pairsChecked, 1000);
    EXPECT_GT(trianglesChecked, 1000);
    // The text after << is built only when the expectation fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " disagreements, first: " << failures.front();
}
