/*
 * Tests how TeamGraphic checks an XPM image against the size, colour and character limits and cuts
 * it into 8 x 8 tiles whose colour entries are shared with the whole image. It also tests how the
 * same store is filled from tile messages. Xpm keeps the lines alive behind a null-terminated
 * pointer array. loadError captures what a failed load writes to stderr, and tileText renders a
 * tile through its own print. The failure cases check that a refused image or message leaves the
 * earlier tiles and size as they were.
 */
#include "coach/TeamGraphic.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// An XPM image as the loader takes it: the lines and a null at the end.
class Xpm {
public:
    // The pointers are filled from this->lines, not from the moved-from parameter. That works
    // because lines is declared before pointers and so is built first.
    explicit Xpm(std::vector<std::string> lines) : lines(std::move(lines))
    {
        for (const std::string& line : this->lines)
            pointers.push_back(line.c_str());
        pointers.push_back(nullptr);
    }
    // The pointers refer to the strings this object holds, so the array is valid only while this
    // Xpm lives and its lines stay unchanged.
    const char* const* get() const { return pointers.data(); }

private:
    std::vector<std::string> lines;
    std::vector<const char*> pointers;
};

// A 16 x 8 image: tile (0, 0) all blank, tile (1, 0) with a black cross.
Xpm twoTiles()
{
    // Header "16 8 2 1" gives width 16, height 8, two colours and one character per pixel, which
    // makes two tiles side by side.
    std::vector<std::string> lines = {"16 8 2 1", "  c None", ". c #000000"};
    for (int r = 0; r < 8; ++r) {
        std::string row(16, ' ');
        // Columns 8 + r and 15 - r fall in the right-hand tile at positions r and 7 - r, so the
        // two diagonals cross. For r = 0 the row reads ".      ." and for r = 3 it reads "   ..
        // ".
        row[8 + r] = '.';
        row[15 - r] = '.';
        lines.push_back(row);
    }
    return Xpm(lines);
}

// Expects the load to fail and returns everything it printed to stderr, so a case can compare the
// exact message.
std::string loadError(TeamGraphic& graphic, const Xpm& xpm)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(graphic.loadXpm(xpm.get()));
    return ::testing::internal::GetCapturedStderr();
}

std::string unsupported(const std::string& numbers)
{
    return "Unsupported xpm data. \n  " + numbers +
           "\n  Width must be 8 x N and less then equal 256\n  Height must be 8 x N and less then equel 64"
           "\n  The number of color must be less than equal 256\n  And, characters per pixel must be 1.\n";
}

// Dereferences the tile without a check, so it must only be called for a tile that exists.
std::string tileText(const TeamGraphic& graphic, int x, int y)
{
    std::ostringstream out;
    graphic.getTile(x, y)->print(out);
    return out.str();
}

}

TEST(TeamGraphic, CutsAnImageIntoTilesThatShareItsColourLines)
{
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.loadXpm(twoTiles().get()));
    EXPECT_EQ(graphic.getWidth(), 16);
    EXPECT_EQ(graphic.getHeight(), 8);
    ASSERT_EQ(graphic.getTileCount(), 2);
    // Only the colours a tile uses, in the image's order.
    std::string blankRows;
    for (int r = 0; r < 8; ++r)
        blankRows += " \"        \"";
    // The blank tile declares one colour, "8 8 1 1", because only the None entry appears in its
    // pixels.
    EXPECT_EQ(tileText(graphic, 0, 0), "\"8 8 1 1\" \"  c None\"" + blankRows);
    EXPECT_EQ(tileText(graphic, 1, 0),
              "\"8 8 2 1\" \"  c None\" \". c #000000\" \".      .\" \" .    . \" \"  .  .  \" \"   ..   \" "
              "\"   ..   \" \"  .  .  \" \" .    . \" \".      .\"");
    // Comparing raw pointers shows the tile holds the image's own colour objects, not copies.
    EXPECT_EQ(graphic.getTile(1, 0)->getColors()[1].get(), graphic.getColors()[1].get());
    EXPECT_EQ(graphic.getTile(0, 0)->getColors()[0].get(), graphic.getColors()[0].get());
    EXPECT_EQ(graphic.getTile(2, 0), nullptr);

    std::ostringstream printed;
    graphic.print(printed);
    // The whole image prints one "(x y tile)" line per tile, in the order (0, 0) then (1, 0).
    EXPECT_EQ(printed.str(), "(0 0 " + tileText(graphic, 0, 0) + ")\n(1 0 " + tileText(graphic, 1, 0) + ")\n");
}

TEST(TeamGraphic, OurLogoShowsTheTeamNameOn256Tiles)
{
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.loadXpm(TeamGraphic::getTeamLogo()));
    EXPECT_EQ(graphic.getWidth(), 256);
    EXPECT_EQ(graphic.getHeight(), 64);
    // 256 / 8 = 32 columns times 64 / 8 = 8 rows gives 256 tiles, the last at (31, 7).
    EXPECT_EQ(graphic.getTileCount(), 256);
    EXPECT_NE(graphic.getTile(31, 7), nullptr);
    EXPECT_EQ(graphic.getColors().size(), 2u);
    // Black pixels inside the frame: the letters, on tiles across the image.
    int drawn = 0;
    // Skips the outer ring of tiles, leaving 30 x 6 = 180 inner tiles, and counts those that use
    // both colours.
    for (int x = 1; x < 31; ++x)
        for (int y = 1; y < 7; ++y)
            drawn += graphic.getTile(x, y)->getColors().size() == 2 ? 1 : 0;
    EXPECT_GT(drawn, 60);
}

TEST(TeamGraphic, RefusesImagesItCannotSendAndKeepsWhatItHad)
{
    const std::string row256(256, ' ');
    const std::string row8(8, ' ');
    struct Case {
        std::vector<std::string> lines;
        std::string error;
    };
    // Widths and heights over 256 and 64, a width of 12 that is not a multiple of 8, too many
    // colours or two characters per pixel get the "unsupported" text. A header that is short,
    // zero, negative or too large to read gets "illegal header".
    const Case cases[] = {
        {{"264 64 2 1"}, unsupported("width=264 height=64 nr_colors=2 cpp=1")},
        {{"256 72 2 1"}, unsupported("width=256 height=72 nr_colors=2 cpp=1")},
        {{"8 8 257 1"}, unsupported("width=8 height=8 nr_colors=257 cpp=1")},
        {{"8 8 2 2"}, unsupported("width=8 height=8 nr_colors=2 cpp=2")},
        {{"12 8 2 1"}, unsupported("width=12 height=8 nr_colors=2 cpp=1")},
        {{"8 8 2"}, "Illegal xpm header line [8 8 2]\n"},
        {{"8 0 2 1"}, "Illegal xpm header line [8 0 2 1]\n"},
        {{"8 8 -2 1"}, "Illegal xpm header line [8 8 -2 1]\n"},
        {{"8 8 99999999999 1"}, "Illegal xpm header line [8 8 99999999999 1]\n"},
        {{"8 8 2 1", "  c None"}, "Illegal xpm data. The number of color is not valid.\n"},
        {{"256 8 1 1", "  c None", row256, row256, row256, std::string(255, ' '), row256, row256, row256, row256},
         "Illegal xpm data format.\n"},
        {{"8 8 1 1", "  c None", row8, row8, row8}, "Illegal xpm data format.\n"},
    };
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.loadXpm(twoTiles().get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        EXPECT_EQ(loadError(graphic, Xpm(c.lines)), c.error);
        // After every refused image the sixteen-wide, two-tile state from twoTiles is still in
        // place.
        EXPECT_EQ(graphic.getTileCount(), 2);
        EXPECT_EQ(graphic.getWidth(), 16);
    }
    // A missing array is refused without a word; so is a missing header.
    EXPECT_EQ(loadError(graphic, Xpm({})), "Illegal xpm header line []\n");
    ::testing::internal::CaptureStderr();
    // A null array makes loadXpm return false with nothing written to stderr.
    EXPECT_FALSE(graphic.loadXpm(nullptr));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(graphic.getTileCount(), 2);
}

TEST(TeamGraphic, ReadsBroadcastTilesWithinTheImageLimits)
{
    const std::string tile = " \"8 8 2 1\" \"  c None\" \". c #000000\" \"........\" \"        \" \"........\" "
                             "\"        \" \"........\" \"        \" \"........\" \"        \"))";
    TeamGraphic graphic;
    // Index (3, 2) stretches the image to (3 + 1) * 8 = 32 wide and (2 + 1) * 8 = 24 high.
    EXPECT_TRUE(graphic.parseTileMessage(("(team_graphic_l (3 2" + tile).c_str()));
    EXPECT_EQ(graphic.getWidth(), 32);
    EXPECT_EQ(graphic.getHeight(), 24);
    EXPECT_EQ(graphic.getColors().size(), 2u);
    // The same colours again are shared, not added.
    EXPECT_TRUE(graphic.parseTileMessage(("(team_graphic_r (0 0" + tile).c_str()));
    EXPECT_EQ(graphic.getColors().size(), 2u);
    EXPECT_EQ(graphic.getTileCount(), 2);

    // A tile of an existing key leaves the old one.
    std::string blank = tile;
    blank.replace(blank.find("\"........\""), 10, "\"   .    \"");
    EXPECT_TRUE(graphic.parseTileMessage(("(team_graphic_l (3 2" + blank).c_str()));
    // The resend at (3, 2) returned true, yet the first pixel row still holds the original
    // "........".
    EXPECT_EQ(graphic.getTile(3, 2)->getPixelLines()[0], "........");

    struct Case {
        std::string message;
        std::string error;
    };
    // Indexes 32 and 8 pass the 31 and 7 limits and a bad header is echoed, each on stderr. An
    // unknown tag, a negative index, a short pixel row or a missing colour line fail without
    // output.
    const Case cases[] = {
        {"(team_graphic_l (32 0" + tile, "Unsupported xpm tile index [32,0]\n"},
        {"(team_graphic_l (0 8" + tile, "Unsupported xpm tile index [0,8]\n"},
        {"(team_graphic_l (1 1 \"8 9 2 1\" \"  c None\"))", "Illegal xpm header [\"8 9 2 1\" \"  c None\"))]\n"},
        {"(team_graphic_x (1 1" + tile, ""},
        {"(team_graphic_l (-1 1" + tile, ""},
        {"(team_graphic_l (1 1 \"8 8 1 1\" \"  c None\" \"short\"))", ""},
        {"(team_graphic_l (1 1 \"8 8 2 1\" \"  c None\"))", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.parseTileMessage(c.message.c_str()));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error);
    }
    EXPECT_EQ(graphic.getTileCount(), 2);
}
