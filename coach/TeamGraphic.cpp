// TeamGraphic: loading, printing and reading tiles. The embedded logo image
// is in TeamGraphicLogo.cpp.
#include "coach/TeamGraphic.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Reads the text piece by piece, the way a scanf pattern would: blanks are
// skipped where the pattern has a blank, numbers must fit an int.
class Scanner {
public:
    // Keeps `text` at the start so consumed() can count what was read, while `at` moves forward as
    // pieces match; on a failed match `at` stays where it was.
    explicit Scanner(const char* text) : text(text), at(text) {}

    void skipBlanks()
    {
        while (*at != '\0' && std::isspace(static_cast<unsigned char>(*at)))
            ++at;
    }
    // Matches one character exactly, without skipping blanks first, so callers call skipBlanks
    // where the pattern has a blank.
    bool literal(char c)
    {
        if (*at != c)
            return false;
        ++at;
        return true;
    }
    bool literal(const char* word)
    {
        const std::size_t length = std::strlen(word);
        if (std::strncmp(at, word, length) != 0)
            return false;
        at += length;
        return true;
    }
    // Takes any character at all, a blank included, as %c does; only the end of the text fails.
    bool anyCharacter(char& c)
    {
        if (*at == '\0')
            return false;
        c = *at++;
        return true;
    }
    // Blanks, then a whole number within the int range.
    bool number(int& value)
    {
        skipBlanks();
        char* end = nullptr;
        // errno is cleared first because strtol sets it only on overflow, so a stale ERANGE would
        // refuse a good number. No digits leaves end at `at`; a value such as 3000000000 fails the
        // int range check.
        errno = 0;
        const long read = std::strtol(at, &end, 10);
        if (end == at || errno == ERANGE || read < INT_MIN || read > INT_MAX)
            return false;
        value = static_cast<int>(read);
        at = end;
        return true;
    }
    // Blanks, then one to `limit` characters other than '"' between double
    // quotes.
    bool quoted(std::string& value, std::size_t limit)
    {
        skipBlanks();
        if (*at != '"')
            return false;
        // The first '"' after the opening one closes the string, with no escapes; an empty "" is
        // refused, and so is a string longer than `limit`, e.g. 8192 characters against 8191.
        const char* close = std::strchr(at + 1, '"');
        if (close == nullptr || close == at + 1 || static_cast<std::size_t>(close - at - 1) > limit)
            return false;
        value.assign(at + 1, close);
        at = close + 1;
        return true;
    }
    std::size_t consumed() const { return static_cast<std::size_t>(at - text); }
    const char* rest() const { return at; }

private:
    const char* text;
    const char* at;
};

// Up to four whole numbers separated by blanks at the start of the text
// (" %d %d %d %d "); the count read.
int readHeader(const char* header, int numbers[4])
{
    // Stops at the first piece that is not a number, so "16 8 2 1" gives 4, "16 8 x" gives 2; text
    // after the fourth number is never looked at.
    Scanner scanner(header);
    int count = 0;
    while (count < 4 && scanner.number(numbers[count]))
        ++count;
    return count;
}

// The longest quoted string a broadcast tile may hold.
const std::size_t MAX_QUOTED = 8191;

}

TeamGraphic::XpmTile::XpmTile(int width, int height, int cpp) : width(width), height(height), cpp(cpp)
{
    pixelLines.reserve(TILE_SIZE);
}

std::ostream& TeamGraphic::XpmTile::print(std::ostream& out) const
{
    // The colour count printed is the number of colour lines attached to the tile, not a value
    // read from the input.
    out << '"' << width << ' ' << height << ' ' << colors.size() << ' ' << cpp << '"';
    for (const std::shared_ptr<std::string>& color : colors)
        out << " \"" << *color << '"';
    for (const std::string& line : pixelLines)
        out << " \"" << line << '"';
    return out;
}

TeamGraphic::TeamGraphic() : width(0), height(0), cpp(1) {}

void TeamGraphic::clear()
{
    width = 0;
    height = 0;
    cpp = 1;
    colors.clear();
    tiles.clear();
}

const TeamGraphic::XpmTile* TeamGraphic::getTile(int x, int y) const
{
    // The pointer belongs to the shared_ptr held in the map and stays valid only while the tile
    // stays there (clear or a successful loadXpm drops it).
    const TileMap::const_iterator found = tiles.find(Index(x, y));
    return found == tiles.end() ? nullptr : found->second.get();
}

std::shared_ptr<std::string> TeamGraphic::findColor(const std::string& color) const
{
    // Compares the whole colour line, key and colour together, so lines that differ only in colour
    // stay separate.
    for (const std::shared_ptr<std::string>& line : colors)
        if (*line == color)
            return line;
    return std::shared_ptr<std::string>();
}

std::ostream& TeamGraphic::print(std::ostream& out) const
{
    // The map orders its pair keys by x, then y, so the output runs (0,0), (0,1), ... (0,7),
    // (1,0), and so on.
    for (const TileMap::value_type& tile : tiles) {
        out << "(" << tile.first.first << " " << tile.first.second << " ";
        tile.second->print(out);
        out << ")\n";
    }
    return out;
}

bool TeamGraphic::loadXpm(const char* const* xpm)
{
    if (xpm == nullptr)
        return false;
    int header[4] = {0, 0, 0, 0};
    // All four numbers must be read and positive; a header with only three numbers fails here,
    // before the limits are checked.
    if (xpm[0] == nullptr || readHeader(xpm[0], header) != 4 || header[0] <= 0 || header[1] <= 0 ||
        header[2] <= 0 || header[3] <= 0) {
        std::cerr << "Illegal xpm header line [" << (xpm[0] != nullptr ? xpm[0] : "") << "]" << std::endl;
        return false;
    }
    const int newWidth = header[0];
    const int newHeight = header[1];
    const int colorCount = header[2];
    const int charsPerPixel = header[3];
    // A 256 x 64 image passes and yields 32 x 8 = 256 tiles; a width of 260 is refused because 260
    // % 8 = 4.
    if (newWidth % TILE_SIZE != 0 || newWidth > MAX_WIDTH || newHeight % TILE_SIZE != 0 || newHeight > MAX_HEIGHT ||
        colorCount > MAX_COLORS || charsPerPixel != 1) {
        std::cerr << "Unsupported xpm data. \n"
                  << "  width=" << newWidth << " height=" << newHeight << " nr_colors=" << colorCount
                  << " cpp=" << charsPerPixel << "\n  Width must be " << TILE_SIZE << " x N and less then equal "
                  << MAX_WIDTH << "\n  Height must be " << TILE_SIZE << " x N and less then equel " << MAX_HEIGHT
                  << "\n  The number of color must be less than equal " << MAX_COLORS
                  << "\n  And, characters per pixel must be 1." << std::endl;
        return false;
    }
    // Every colour line and row is checked before clear, so a refused image leaves the current
    // graphic untouched.
    for (int i = 1; i <= colorCount; ++i) {
        if (xpm[i] == nullptr) {
            std::cerr << "Illegal xpm data. The number of color is not valid." << std::endl;
            return false;
        }
    }
    const char* const* rows = xpm + 1 + colorCount;
    for (int r = 0; r < newHeight; ++r) {
        // With one character per pixel, a row must be exactly width characters long, neither
        // shorter nor longer.
        if (rows[r] == nullptr || std::strlen(rows[r]) != static_cast<std::size_t>(newWidth)) {
            std::cerr << "Illegal xpm data format." << std::endl;
            return false;
        }
    }

    clear();
    width = newWidth;
    height = newHeight;
    for (int i = 1; i <= colorCount; ++i)
        colors.push_back(std::make_shared<std::string>(xpm[i]));
    // b walks tile rows and a tile columns; pixel (20, 10) lands in tile (2, 1), at column 4 of
    // that tile's row 2.
    for (int b = 0; TILE_SIZE * b < height; ++b) {
        for (int a = 0; TILE_SIZE * a < width; ++a) {
            std::shared_ptr<XpmTile> tile = std::make_shared<XpmTile>(TILE_SIZE, TILE_SIZE, 1);
            for (int r = TILE_SIZE * b; r < TILE_SIZE * b + TILE_SIZE; ++r)
                tile->addPixelLine(std::string(rows[r] + TILE_SIZE * a, TILE_SIZE));
            tiles[Index(a, b)] = tile;
        }
    }
    // A tile lists a colour once, when its key occurs in any of its rows (the break stops the row
    // scan), and in the graphic's colour order; an empty colour line has no key and is skipped.
    for (const std::shared_ptr<std::string>& color : colors) {
        if (color->empty())
            continue;
        const char key = (*color)[0];
        for (TileMap::value_type& tile : tiles) {
            for (const std::string& line : tile.second->getPixelLines()) {
                if (line.find(key) != std::string::npos) {
                    tile.second->addColor(color);
                    break;
                }
            }
        }
    }
    return true;
}

bool TeamGraphic::parseTileMessage(const char* message)
{
    if (message == nullptr)
        return false;
    // "(team_graphic_%c ( %d %d %n "
    Scanner scanner(message);
    char side = 0;
    int x = -1;
    int y = -1;
    if (!scanner.literal("(team_graphic_") || !scanner.anyCharacter(side))
        return false;
    scanner.skipBlanks();
    if (!scanner.literal('(') || !scanner.number(x) || !scanner.number(y))
        return false;
    scanner.skipBlanks();
    // Only the two sides are accepted, and negative indices are refused before the limit test.
    if ((side != 'l' && side != 'r') || x < 0 || y < 0)
        return false;
    // Tile x 31 ends at 256 and passes, x 32 ends at 264 and is refused; along y, 7 is the last
    // index that fits.
    if (TILE_SIZE * static_cast<long>(x) + TILE_SIZE > MAX_WIDTH ||
        TILE_SIZE * static_cast<long>(y) + TILE_SIZE > MAX_HEIGHT) {
        std::cerr << "Unsupported xpm tile index [" << x << "," << y << "]" << std::endl;
        return false;
    }

    // " \" %d %d %d %d \" %n "
    const char* headerText = scanner.rest();
    int tileWidth = 0;
    int tileHeight = 0;
    int colorCount = 0;
    int charsPerPixel = 0;
    scanner.skipBlanks();
    const bool headerRead = scanner.literal('"') && scanner.number(tileWidth) && scanner.number(tileHeight) &&
                            scanner.number(colorCount) && scanner.number(charsPerPixel);
    scanner.skipBlanks();
    // The four numbers need a closing quote after them, and the header must read 8 8 N 1 with N at
    // least 1.
    if (!headerRead || !scanner.literal('"') || tileWidth != TILE_SIZE || tileHeight != TILE_SIZE ||
        colorCount <= 0 || charsPerPixel != 1) {
        std::cerr << "Illegal xpm header [" << headerText << "]" << std::endl;
        return false;
    }

    std::shared_ptr<XpmTile> tile = std::make_shared<XpmTile>(TILE_SIZE, TILE_SIZE, 1);
    std::string text;
    // A colour line already in the graphic is shared, not copied; a new one is appended at once,
    // so it stays in the graphic even when a later string fails.
    for (int i = 0; i < colorCount; ++i) {
        if (!scanner.quoted(text, MAX_QUOTED))
            return false;
        std::shared_ptr<std::string> color = findColor(text);
        if (!color) {
            color = std::make_shared<std::string>(text);
            colors.push_back(color);
        }
        tile->addColor(color);
    }
    // Exactly eight pixel rows must follow, each exactly eight characters long.
    for (int i = 0; i < TILE_SIZE; ++i) {
        if (!scanner.quoted(text, MAX_QUOTED) || text.size() != static_cast<std::size_t>(TILE_SIZE))
            return false;
        tile->addPixelLine(text);
    }
    // insert keeps an existing tile of that key, yet the call still returns true and still widens
    // the size.
    tiles.insert(TileMap::value_type(Index(x, y), tile));
    // The size grows to cover the tile: tile (3, 1) makes the width at least 32 and the height at
    // least 16.
    if (width < TILE_SIZE * x + TILE_SIZE)
        width = TILE_SIZE * x + TILE_SIZE;
    if (height < TILE_SIZE * y + TILE_SIZE)
        height = TILE_SIZE * y + TILE_SIZE;
    return true;
}
