/*
 * Tests PositioningTable, which reads tab-separated data lines (a ball position followed by one
 * position per player) into a list of samples for each player index, and answers where a player
 * should stand for a given ball. The helpers build the table text in memory, write it to a
 * temporary file and construct the table from that path, so every test goes through the file
 * reader. The reading tests fix how comments, blanks, short lines and stray text are parsed. The
 * lookup tests trace the nearest-sample and weighted-mean answers with hand-worked numbers. The
 * last group loads the Configs tables through readRequired and checks their coverage and formation
 * properties.
 */
#include "worldmodel/PositioningTable.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Player indices run from 1 to PLAYERS. The tests expect index 0 to be accepted and always empty,
// and PLAYERS + 1 to fail an assertion.
const int PLAYERS = PositioningTable::PLAYER_COUNT;

// These bound the field for the Configs checks: ball and player coordinates must lie within
// ±HALF_LENGTH in x and ±HALF_WIDTH in y, and the coverage test scans this rectangle in 1 m steps.
const float HALF_LENGTH = 52.5f;
const float HALF_WIDTH = 34;
const float CENTRE_CIRCLE_RADIUS = 9.15f;

// The numbers joined with tabs, as a data line is written.
std::string dataLine(std::initializer_list<float> numbers)
{
    std::ostringstream out;
    // The flag puts a tab only between numbers, so {1, 2} gives "1\t2" with no leading or trailing
    // tab.
    bool first = true;
    for (const float number : numbers) {
        if (!first)
            out << '\t';
        out << number;
        first = false;
    }
    return out.str();
}

// A full data line: the ball, and player u standing at (u, 10 u) + offset.
std::string fullLine(float ballX, float ballY, float offset = 0)
{
    std::ostringstream out;
    out << ballX << '\t' << ballY;
    // Each player gets distinct coordinates: with offset 0.5, player 3 stands at (3.5, 30.5). A
    // column read into the wrong player therefore shows up as a wrong value.
    for (int unum = 1; unum <= PLAYERS; ++unum)
        out << '\t' << unum + offset << '\t' << 10 * unum + offset;
    return out.str();
}

// The directory lives only for this call, so the tests rely on the table holding every sample once
// constructed, with no later reads of the file.
PositioningTable tableFrom(const std::string& content)
{
    TemporaryDirectory directory;
    return PositioningTable(directory.writeFile("table.conf", content));
}

// One player's samples as a table: each line puts the ball at `ball` and
// player 1 at `player` (the others at (0, 0)).
struct Sample {
    Point ball;
    Point player;
};

// Each line carries only four numbers, so by the short-line rule tested below players 2 to PLAYERS
// read as (0, 0). Only player 1's lookups are meaningful here.
PositioningTable tableOfPlayerOne(const std::vector<Sample>& samples)
{
    std::string content;
    for (const Sample& s : samples)
        content += dataLine({s.ball.x, s.ball.y, s.player.x, s.player.y}) + "\n";
    return tableFrom(content);
}

// Each coordinate is compared within 1e-4, so float rounding in results such as 63/13 does not
// fail the check; the label tells which case failed.
void expectPoint(Point actual, float x, float y, const std::string& what)
{
    EXPECT_NEAR(actual.x, x, 1e-4) << what;
    EXPECT_NEAR(actual.y, y, 1e-4) << what;
}

// The folder of the shipped tables: Configs/ at the top of the source tree.
std::string shippedTablePath(const std::string& name)
{
    const std::string thisFile = __FILE__;
    const std::string relative = "tests/worldmodel/PositioningTableTest.cpp";
    // Checks that __FILE__ ends with this file's path relative to the source root. Cutting that
    // suffix leaves the root, to which Configs/ is appended; if the path differs, the failure
    // prints the actual one.
    EXPECT_EQ(thisFile.compare(thisFile.size() - relative.size(), relative.size(), relative), 0) << thisFile;
    return thisFile.substr(0, thisFile.size() - relative.size()) + "Configs/" + name;
}

// Each Configs test below runs over all four tables unless it lists its own subset.
const char* const SHIPPED_TABLES[] = {"PlayOnPositioning.conf", "BeforeKickOffPositioning.conf",
                                      "NonPlayOnPositioning.conf", "OffensePositioning.conf"};

}

TEST(PositioningTableFile, SkipsCommentsAndBlankLinesOnly)
{
    // The skipped lines are a '#' line, an empty line, a whitespace-only line and a lone CR. The
    // '#'-prefixed full line at (50, 50) must not become a third sample. A trailing "\t# ..."
    // remark and a CRLF ending on a data line still leave the numbers before them read.
    const PositioningTable table = tableFrom("# samples\n"
                                             "\n"
                                             + fullLine(1, 2) + "\n"
                                             + "#" + fullLine(50, 50) + "\n"
                                             + " \t \n"
                                             + "\r\n"
                                             + fullLine(3, 4, 0.5f) + "\t# a remark after the numbers\r\n");
    for (int unum = 1; unum <= PLAYERS; ++unum) {
        const std::vector<PositioningEntry>& entries = table.getEntries(unum);
        ASSERT_EQ(entries.size(), 2u) << unum;
        expectPoint(entries[0].ballPos, 1, 2, "first ball");
        expectPoint(entries[0].playerPos, unum, 10 * unum, "first player");
        expectPoint(entries[1].ballPos, 3, 4, "second ball");
        expectPoint(entries[1].playerPos, unum + 0.5f, 10 * unum + 0.5f, "second player");
    }
    // Index 0 is a valid argument but never receives samples, since the player columns start at
    // player 1.
    EXPECT_TRUE(table.getEntries(0).empty());
}

TEST(PositioningTableFile, ReadsEachFieldOnItsOwn)
{
    struct Case {
        std::string line;
        Point ball;
        Point playerOne;
        Point playerTwo;
        Point playerEleven;
    };
    // Trace of the first case. Fields 1–2 are the ball, 3–4 player 1 ("1e1" reads as 10) and 5–6
    // player 2. The 17 tabs after "8" leave 16 empty fields, players 3 to 10, which read as 0.
    // Fields 23–24, "9" and "10", are player 11.
    const Case cases[] = {
        // Blanks before a number, text after it up to the next tab.
        {" 5.5m\t  -3 ball\t-50.25xx\t1e1\t7\t8" + std::string(17, '\t') + "9\t10", {5.5f, -3}, {-50.25f, 10},
         {7, 8}, {9, 10}},
        // A field without a number reads as 0; the next field is not taken instead.
        {"5\t\t-50\tabc\t7\t8", {5, 0}, {-50, 0}, {7, 8}, {0, 0}},
        // A short line: the missing numbers read as 0.
        {"10\t5\t-50\t1", {10, 5}, {-50, 1}, {0, 0}, {0, 0}},
        // A line of one number.
        {"12", {12, 0}, {0, 0}, {0, 0}, {0, 0}},
        // Numbers after the 24th are ignored.
        {fullLine(1, 2) + "\t99\t98\t97", {1, 2}, {1, 10}, {2, 20}, {11, 110}},
        // A '#' after the first column starts no comment.
        {" # not a comment", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    };
    // Each case checks players 1, 2 and PLAYERS, plus the ball copy held by the last player, so a
    // field shifted into another column fails at least one check.
    for (const Case& c : cases) {
        const PositioningTable table = tableFrom(c.line + "\n");
        ASSERT_EQ(table.getEntries(1).size(), 1u) << c.line;
        ASSERT_EQ(table.getEntries(PLAYERS).size(), 1u) << c.line;
        expectPoint(table.getEntries(1)[0].ballPos, c.ball.x, c.ball.y, c.line);
        expectPoint(table.getEntries(1)[0].playerPos, c.playerOne.x, c.playerOne.y, c.line);
        expectPoint(table.getEntries(2)[0].playerPos, c.playerTwo.x, c.playerTwo.y, c.line);
        expectPoint(table.getEntries(PLAYERS)[0].playerPos, c.playerEleven.x, c.playerEleven.y, c.line);
        expectPoint(table.getEntries(PLAYERS)[0].ballPos, c.ball.x, c.ball.y, c.line);
    }
}

TEST(PositioningTableFile, NothingToReadGivesAnEmptyTable)
{
    TemporaryDirectory directory;
    const std::string commentsOnly = directory.writeFile("comments.conf", "# nothing\n\n#\t1\t2\n");
    // An empty name, a missing file, a comments-only file and a directory all read as an empty
    // table rather than stopping; only readRequired treats these as errors.
    for (const std::string& name : {std::string(), directory.filePath("missing.conf"), commentsOnly, directory.path()}) {
        const PositioningTable table(name);
        EXPECT_TRUE(table.isEmpty()) << name;
        for (int unum = 0; unum <= PLAYERS; ++unum)
            EXPECT_TRUE(table.getEntries(unum).empty()) << name << " " << unum;
    }
    // One data line, even without a trailing newline, is enough to make the table non-empty.
    EXPECT_FALSE(PositioningTable(directory.writeFile("one.conf", fullLine(0, 0))).isEmpty());
}

TEST(PositioningTableFile, ClearEmptiesTheTable)
{
    PositioningTable table = tableFrom(fullLine(0, 0) + "\n" + fullLine(5, 5) + "\n");
    ASSERT_EQ(table.getEntries(7).size(), 2u);
    // clear drops the samples of every player; player 7 is checked as a representative.
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.getEntries(7).empty());
}

TEST(PositioningTableDeathTest, RequiredTableThatCannotBeUsedEndsStartUp)
{
    TemporaryDirectory directory;
    const std::string missing = directory.filePath("Missing.conf");
    // readRequired prints its message and exits with code 1 instead of returning. The regexes
    // expect a single line ending in the system error text for a missing file.
    EXPECT_EXIT(PositioningTable::readRequired(missing), testing::ExitedWithCode(1),
                "^Cannot read positioning table \"" + missing + "\": No such file or directory\n$");
    // For a directory, only the quoted path and the single-line shape are matched; the error text
    // after it is left open.
    EXPECT_EXIT(PositioningTable::readRequired(directory.path()), testing::ExitedWithCode(1),
                "^Cannot read positioning table \"" + directory.path() + "\"[^\n]*\n$");
    // A file that opens but yields no data line, whether empty or all comments, fails with a
    // different message from an unreadable one.
    const std::string empty = directory.writeFile("Empty.conf", "");
    EXPECT_EXIT(PositioningTable::readRequired(empty), testing::ExitedWithCode(1),
                "^Positioning table \"" + empty + "\" holds no data line\n$");
    const std::string comments = directory.writeFile("Comments.conf", "# only a comment\n\n");
    EXPECT_EXIT(PositioningTable::readRequired(comments), testing::ExitedWithCode(1),
                "^Positioning table \"" + comments + "\" holds no data line\n$");
}

TEST(PositioningTableFile, RequiredTableReadsLikeTheConstructor)
{
    TemporaryDirectory directory;
    const std::string path = directory.writeFile("Table.conf", "# two samples\n" + fullLine(1, 2) + "\n"
                                                                   + fullLine(3, 4, 1) + "\n");
    const PositioningTable table = PositioningTable::readRequired(path);
    ASSERT_EQ(table.getEntries(11).size(), 2u);
    // The second line has offset 1, so player 11 stands at (11 + 1, 110 + 1) = (12, 111).
    expectPoint(table.getEntries(11)[1].playerPos, 12, 111, "player 11");
}

TEST(PositioningTableLookup, NearestTakesTheNearestBallAndTheFirstOfEqualOnes)
{
    // The player positions (1, 1) to (4, 4) identify which sample a lookup chose; the ball
    // positions are spaced so the cases below separate them.
    const PositioningTable table = tableOfPlayerOne({{{10, 0}, {1, 1}},
                                                     {{0, 10}, {2, 2}},
                                                     {{-10, 0}, {3, 3}},
                                                     {{20, 20}, {4, 4}}});
    struct Case {
        Point ball;
        Point expected;
    };
    // For the ball at (500, 500), the nearest sample is (20, 20), about 679 m away, so even a ball
    // far off the field gets an answer.
    const Case cases[] = {
        {{9, 1}, {1, 1}},
        {{0, 0}, {1, 1}},      // three samples at 10 m: the first in the file
        {{-1, 5}, {2, 2}},     // (0, 10) at 5.1 m, (-10, 0) at 10.3 m
        {{-10, 0}, {3, 3}},    // the ball on a sample
        {{500, 500}, {4, 4}},  // far, but nearer than 1000 m
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << c.ball;
        expectPoint(table.getNearestPos(1, c.ball), c.expected.x, c.expected.y, what.str());
    }
}

TEST(PositioningTableLookup, NoSampleWithin1000MetresGivesTheOrigin)
{
    const PositioningTable loaded = tableOfPlayerOne({{{10, 0}, {1, 1}}, {{0, 10}, {2, 2}}});
    const PositioningTable empty;
    // (1011, 0) is 1001 m from the nearest sample at (10, 0), just past the 1000 m limit. Both
    // lookups then fall back to (0, 0), as for an empty table.
    const Point farBall(1011, 0);
    // The empty table and index 0 give the origin for any ball, near or far.
    for (const Point ball : {Point(0, 0), farBall}) {
        expectPoint(empty.getNearestPos(1, ball), 0, 0, "empty, nearest");
        expectPoint(empty.getWeightedPos(1, ball, 1.2f), 0, 0, "empty, weighted");
        expectPoint(loaded.getNearestPos(0, ball), 0, 0, "index 0, nearest");
        expectPoint(loaded.getWeightedPos(0, ball, 1.2f), 0, 0, "index 0, weighted");
    }
    expectPoint(loaded.getNearestPos(1, farBall), 0, 0, "far ball, nearest");
    expectPoint(loaded.getWeightedPos(1, farBall, 1.2f), 0, 0, "far ball, weighted");
}

// Each sample is weighted by 1 / distance^power between its ball and the query ball. A sample
// whose ball lies exactly on the query is left out of the mean instead of getting an infinite
// weight, so the remaining nearest five decide.
TEST(PositioningTableLookup, WeightedMeanOfTheFiveNearestSamples)
{
    // Ball at (0, 0). Samples in the file: one on the ball (left out), four
    // at 3 m standing at (0, 7), one at 1 m at (7, 0), and two (at 6 m and
    // 5 m) that the nearer five push out.
    const PositioningTable table = tableOfPlayerOne({{{6, 0}, {-100, -100}},
                                                     {{0, 0}, {100, 100}},
                                                     {{0, 3}, {0, 7}},
                                                     {{0, -3}, {0, 7}},
                                                     {{-3, 0}, {0, 7}},
                                                     {{1, 0}, {7, 0}},
                                                     {{5, 0}, {-100, -100}},
                                                     {{3, 0}, {0, 7}}});
    // Weights 1 and 4 x 1/3: ((7, 0) + 4/3 (0, 7)) / (7/3) = (3, 4).
    expectPoint(table.getWeightedPos(1, Point(0, 0), 1), 3, 4, "power 1");
    // With power 2, weights 1 and 4 x 1/9: ((7, 0) + 4/9 (0, 7)) / (13/9).
    expectPoint(table.getWeightedPos(1, Point(0, 0), 2), 63.0f / 13, 28.0f / 13, "power 2");
    // The nearest lookup does return the sample on the ball.
    expectPoint(table.getNearestPos(1, Point(0, 0)), 100, 100, "nearest");
}

TEST(PositioningTableLookup, MissingSamplesPullTowardsTheOrigin)
{
    const PositioningTable table = tableOfPlayerOne({{{10, 0}, {20, -30}}});
    const float power = 1.2f;
    // With one real sample, the four missing of the five act as samples 1000 m away standing at
    // the origin. Near = 1/10^1.2 ≈ 0.0631, and the missing samples add 4/1000^1.2 ≈ 0.0010. The
    // scale is about 0.984: just below 1, never reaching it.
    const float near = 1 / std::pow(10.0f, power);
    const float scale = near / (near + 4 / std::pow(1000.0f, power));
    expectPoint(table.getWeightedPos(1, Point(0, 0), power), 20 * scale, -30 * scale, "one sample");
    EXPECT_LT(scale, 1);
    EXPECT_GT(scale, 0.98f);
}

TEST(PositioningTableDeathTest, NumberOutsideTheTableFailsAnAssertion)
{
    const PositioningTable table;
    // Both lookups assert 0 <= unum <= PLAYER_COUNT. The death tests match the assertion text, so
    // they need assertions enabled in the build.
    EXPECT_DEATH(table.getNearestPos(12, Point(0, 0)), "unum <= PLAYER_COUNT");
    EXPECT_DEATH(table.getWeightedPos(-1, Point(0, 0), 1.2f), "unum >= 0");
}

TEST(ShippedPositioningTables, LoadWithOneSamplePerPlayerAndLine)
{
    for (const char* name : SHIPPED_TABLES) {
        const PositioningTable table = PositioningTable::readRequired(shippedTablePath(name));
        // Each line gives one sample to every player, so every player must hold as many samples as
        // player 1, and at least one.
        const std::size_t count = table.getEntries(1).size();
        EXPECT_GT(count, 0u) << name;
        for (int unum = 2; unum <= PLAYERS; ++unum)
            EXPECT_EQ(table.getEntries(unum).size(), count) << name << " " << unum;
    }
}

TEST(ShippedPositioningTables, BallSamplesCoverTheWholeField)
{
    // A grid of 10 m leaves no point further than half its diagonal from a sample.
    const float coverDistance = 5 * std::sqrt(2.0f);
    for (const char* name : SHIPPED_TABLES) {
        const PositioningTable table = PositioningTable::readRequired(shippedTablePath(name));
        float worst = 0;
        // Every player's samples on a line share that line's ball, so player 1's list stands for
        // all players. Each grid point's nearest ball sample is found by a full scan.
        for (float x = -HALF_LENGTH; x <= HALF_LENGTH; x += 1) {
            for (float y = -HALF_WIDTH; y <= HALF_WIDTH; y += 1) {
                float nearest = PositioningTable::FAR_DISTANCE;
                for (const PositioningEntry& entry : table.getEntries(1))
                    nearest = std::min(nearest, entry.ballPos.getDistance(Point(x, y)));
                worst = std::max(worst, nearest);
            }
        }
        // worst is the largest gap from any 1 m grid point to its nearest ball sample; the bound
        // is 5√2 ≈ 7.07 m.
        EXPECT_LE(worst, coverDistance) << name;
    }
}

TEST(ShippedPositioningTables, EveryPositionIsInsideTheField)
{
    for (const char* name : SHIPPED_TABLES) {
        const PositioningTable table = PositioningTable::readRequired(shippedTablePath(name));
        for (int unum = 1; unum <= PLAYERS; ++unum) {
            for (const PositioningEntry& entry : table.getEntries(unum)) {
                // Both the ball and the player position of every sample, for every player, must
                // lie on the field.
                EXPECT_LE(std::fabs(entry.ballPos.x), HALF_LENGTH) << name;
                EXPECT_LE(std::fabs(entry.ballPos.y), HALF_WIDTH) << name;
                EXPECT_LE(std::fabs(entry.playerPos.x), HALF_LENGTH) << name << " " << unum << " " << entry.ballPos;
                EXPECT_LE(std::fabs(entry.playerPos.y), HALF_WIDTH) << name << " " << unum << " " << entry.ballPos;
            }
        }
    }
}

// The kick-off taker (post 11) kicks off from where it stands: it cannot be
// moved once the kick-off is announced.
TEST(ShippedPositioningTables, BeforeKickOffEveryoneInOwnHalfOutsideTheCentreCircleButTheTaker)
{
    const PositioningTable table = PositioningTable::readRequired(shippedTablePath("BeforeKickOffPositioning.conf"));
    // Player 11 must stand within kickingDistance of the centre. Every other player must lie
    // outside the 9.15 m circle, and all must have x < 0.
    const int taker = 11;
    // Ball size + player size + the smallest kickable margin, less a safety margin.
    const float kickingDistance = 0.085f + 0.3f + 0.7f - 0.1f;
    // The program's reference points and a few ball positions on the field.
    for (const Point ball : {Point(-100, -100), Point(100, 100), Point(0, 0), Point(-30, 20), Point(45, -30)}) {
        for (int unum = 1; unum <= PLAYERS; ++unum) {
            // Both lookups are checked, since a weighted mean can land between samples, for
            // example inside the circle although no sample does.
            for (const Point p : {table.getNearestPos(unum, ball), table.getWeightedPos(unum, ball, 1.2f)}) {
                EXPECT_LT(p.x, 0) << ball << " " << unum << " " << p;
                if (unum == taker)
                    EXPECT_LT(p.getDistance(Point(0, 0)), kickingDistance) << ball << " " << p;
                else
                    EXPECT_GT(p.getDistance(Point(0, 0)), CENTRE_CIRCLE_RADIUS) << ball << " " << unum << " " << p;
            }
        }
    }
}

// The open-play and set-play tables move the team with the ball: up and down
// the field with its x, sideways with its y. The goalkeeper (column 1) stays
// nearest our goal.
TEST(ShippedPositioningTables, FormationFollowsTheBall)
{
    for (const char* name : {"PlayOnPositioning.conf", "NonPlayOnPositioning.conf", "OffensePositioning.conf"}) {
        const PositioningTable table = PositioningTable::readRequired(shippedTablePath(name));
        // The mean covers players 2 to PLAYERS under the weighted lookup with power 1.2; the
        // goalkeeper is left out.
        auto meanOfFieldPlayers = [&table](Point ball) {
            Point sum;
            for (int unum = 2; unum <= PLAYERS; ++unum)
                sum += table.getWeightedPos(unum, ball, 1.2f);
            return Point(sum.x / (PLAYERS - 1), sum.y / (PLAYERS - 1));
        };
        // Moving the ball 80 m along x must move the field players' mean by more than 20 m. Moving
        // it 50 m along y must move the mean by more than 10 m.
        EXPECT_GT(meanOfFieldPlayers(Point(40, 0)).x, meanOfFieldPlayers(Point(-40, 0)).x + 20) << name;
        EXPECT_GT(meanOfFieldPlayers(Point(0, 25)).y, meanOfFieldPlayers(Point(0, -25)).y + 10) << name;
        for (const Point ball : {Point(-45, 0), Point(0, 30), Point(50, -30)}) {
            // For each ball, the goalkeeper's x must be below every field player's.
            const float goalkeeperX = table.getWeightedPos(1, ball, 1.2f).x;
            for (int unum = 2; unum <= PLAYERS; ++unum)
                EXPECT_LT(goalkeeperX, table.getWeightedPos(unum, ball, 1.2f).x) << name << " " << ball << " " << unum;
        }
    }
}

// The post-indexed tables hold the forwards by post (post 10, the smaller-y
// forward, is uniform number 9 by default); the attacking table holds them by
// uniform number.
TEST(ShippedPositioningTables, ForwardsStandByPostOrByUniformNumber)
{
    struct Case {
        const char* name;
        int smallerY;
        int largerY;
    };
    for (const Case& c : {Case{"PlayOnPositioning.conf", 10, 9}, Case{"NonPlayOnPositioning.conf", 10, 9},
                          Case{"BeforeKickOffPositioning.conf", 10, 9}, Case{"OffensePositioning.conf", 9, 10}}) {
        const PositioningTable table = PositioningTable::readRequired(shippedTablePath(c.name));
        const Point ball(0, 0);
        // With the ball at the centre, player 11's y is the reference. The smaller-y forward must
        // stand more than 5 m below it and the larger-y forward more than 5 m above.
        const float centre = table.getNearestPos(11, ball).y;
        EXPECT_LT(table.getNearestPos(c.smallerY, ball).y, centre - 5) << c.name;
        EXPECT_GT(table.getNearestPos(c.largerY, ball).y, centre + 5) << c.name;
    }
}
