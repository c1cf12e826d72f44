#ifndef COACH_TEAMGRAPHIC_H
#define COACH_TEAMGRAPHIC_H

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The team's logo, an XPM image cut into 8 x 8 pixel tiles that the coach
// uploads before kick-off, one tile per message.
//
// An image is given as the lines of an XPM file's string array: the header
// "WIDTH HEIGHT COLOURS CPP", the colour lines (a pixel key, then its
// colour, e.g. ". c #000000"), the pixel rows. It is accepted when the width
// is a multiple of 8 up to 256, the height a multiple of 8 up to 64, there
// are at most 256 colours and one character per pixel; tile (x, y) covers
// the pixel columns 8x to 8x + 7 and rows 8y to 8y + 7. The colour lines are
// held once and shared by the tiles that use them.
//
// Refused images and tiles leave the graphic as it was (except colour lines
// a failing parseTileMessage had already added) and write their message to
// standard error.
class TeamGraphic {
public:
    // One 8 x 8 tile: the colour lines its pixels use (in the graphic's
    // order) and its pixel rows.
    class XpmTile {
    public:
        XpmTile(int width, int height, int cpp);

        // The tile's XPM text: "\"8 8 N 1\"", then each colour line and each
        // pixel row as a blank and the line in double quotes.
        std::ostream& print(std::ostream& out) const;

        int getWidth() const { return width; }
        int getHeight() const { return height; }
        int getCpp() const { return cpp; }
        const std::vector<std::shared_ptr<std::string>>& getColors() const { return colors; }
        const std::vector<std::string>& getPixelLines() const { return pixelLines; }
        void addColor(const std::shared_ptr<std::string>& color) { colors.push_back(color); }
        void addPixelLine(const std::string& line) { pixelLines.push_back(line); }

    private:
        int width;
        int height;
        int cpp;
        std::vector<std::shared_ptr<std::string>> colors;
        std::vector<std::string> pixelLines;
    };

    typedef std::pair<int, int> Index;
    typedef std::map<Index, std::shared_ptr<XpmTile>> TileMap;

    // The largest image, in pixels, and the largest number of colours.
    static constexpr int MAX_WIDTH = 256;
    static constexpr int MAX_HEIGHT = 64;
    static constexpr int MAX_COLORS = 256;
    static constexpr int TILE_SIZE = 8;

    // Empty: width and height 0, cpp 1, no colours, no tiles.
    TeamGraphic();

    // Checks the image and, when it passes, replaces the whole content with
    // it. False on any error, with its message on standard error ("Illegal
    // xpm header line [...]", "Unsupported xpm data. ..." with the limits,
    // "Illegal xpm data. The number of color is not valid.", "Illegal xpm
    // data format."); a missing array is refused without a message. The array
    // must hold the header, the colour lines and the rows; a null entry where
    // one is expected counts as missing. Lines beyond the rows are ignored.
    bool loadXpm(const char* const* xpm);

    // The first colour line equal to the text, or an empty pointer.
    std::shared_ptr<std::string> findColor(const std::string& color) const;
    void clear();
    // Each tile in ascending key order: "(" x " " y " " the tile's text ")\n".
    std::ostream& print(std::ostream& out) const;

    // Reads one tile in the server's broadcast form
    // "(team_graphic_l (X Y TILE))" (or _r) into the graphic; an existing
    // tile of that key stays. False when the text is no such tile, with
    // "Unsupported xpm tile index [X,Y]" or "Illegal xpm header [...]" on
    // standard error for a tile outside the image's limits or a header
    // other than "8 8 N 1".
    bool parseTileMessage(const char* message);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getCpp() const { return cpp; }
    const std::vector<std::shared_ptr<std::string>>& getColors() const { return colors; }
    const TileMap& getTiles() const { return tiles; }
    int getTileCount() const { return static_cast<int>(tiles.size()); }
    // The tile at (x, y); null when there is none.
    const XpmTile* getTile(int x, int y) const;

    // Our logo: a 256 x 64 two-colour image (a blank for the transparent
    // colour, "." for black) that shows the team's name; a null-terminated
    // array of its 67 lines.
    static const char* const* getTeamLogo();

private:
    int width;
    int height;
    int cpp;
    std::vector<std::shared_ptr<std::string>> colors;
    TileMap tiles;
};

#endif
