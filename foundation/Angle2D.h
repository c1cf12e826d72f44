#ifndef FOUNDATION_ANGLE2D_H
#define FOUNDATION_ANGLE2D_H

// A double-precision angle in degrees, in the program's mirrored convention,
// normalised into [-180, 180] when it is made. The directions of Vector2D and
// the direction tests of the rays are Angle2D values. A plain value; the
// default angle is 0.
class Angle2D {
public:
    Angle2D() = default;
    // Normalised as by normalize.
    explicit Angle2D(double degrees) : value(normalize(degrees)) {}

    double degree() const { return value; }
    // |degree()|, in [0, 180].
    double abs() const;

    // The angle moved into [-180, 180]: a value below -360 or above 360 first
    // loses its whole turns by fmod, then a value below -180 gets +360 and one
    // above 180 gets -360. Values already in range, -180 and 180 included,
    // are kept. Terminates for every input; infinite or NaN gives NaN.
    static double normalize(double degrees);

private:
    double value = 0;
};

#endif
