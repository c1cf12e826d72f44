#ifndef COACH_TEAMGRAPHIC_H
#define COACH_TEAMGRAPHIC_H

// The team's logo, an XPM image cut into 8 x 8 pixel tiles that the coach
// uploads before kick-off. Not built yet: this stand-in loads no image and
// holds no tile, so the coach sends none.
class TeamGraphic {
public:
    // Empty: no tile.
    TeamGraphic();

    // Loads an XPM image given as its lines; false when it is refused. The
    // stand-in refuses every image (a missing one without a message).
    bool loadXpm(const char* const* xpm);

    // The number of tiles; 0.
    int getTileCount() const;
};

#endif
