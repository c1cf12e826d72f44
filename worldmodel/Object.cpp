#include "worldmodel/Object.h"

#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// A distance change of this size or more is not believed.
constexpr float MAX_SEEN_DIST_CHANGE = 100;

// No marker or player of a game is seen farther away than this: the farthest
// flags, 5 m outside the field's corners, are some 140 m apart. A see entry
// beyond it is not a sighting (the estimators' search regions grow with the
// distance, and one at thousands of metres would take seconds).
constexpr float MAX_SEEN_DIST = 200;

// Whether the last element of a see entry is the flag of a tackling ("t") or
// kicking ("k") player rather than a number.
bool endsWithPlayerFlag(const SExpression& entry)
{
    const std::string& last = entry.atomAt(static_cast<unsigned int>(entry.size() - 1)).asString();
    return last == "t" || last == "k";
}

}

Object::Object()
    : seen(false),
      posDeviation(MAX_POS_DEVIATION),
      posDeviation2(MAX_POS_DEVIATION),
      velDeviation(MAX_VEL_DEVIATION),
      seenDist(0),
      seenDir(0),
      seenDistChange(0),
      seenDirChange(0),
      seenTime(0),
      seenChangeTime(0),
      accelMax(0),
      decay(0),
      rand(0),
      size(0),
      speedMax(0),
      maxMoment(0),
      minMoment(0),
      maxPower(0),
      minPower(0),
      quantizeStep(0),
      quantizeStepL(0)
{
}

void Object::reset()
{
    posDeviation = MAX_POS_DEVIATION;
    posDeviation2 = MAX_POS_DEVIATION;
    velDeviation = MAX_VEL_DEVIATION;
    seenTime = 0;
    seenChangeTime = 0;
}

void Object::parse(const SExpression& entry, unsigned int time)
{
    // Everything is read before anything is stored, so that a bad entry
    // leaves the object as it was.
    const float dist = entry.atomAt(1).asFloat();
    if (!(dist >= 0 && dist <= MAX_SEEN_DIST))
        throw MessageError("see: distance out of range in " + entry.toString());
    const int count = entry.size() - (endsWithPlayerFlag(entry) ? 1 : 0);
    float dir = -NO_VALUE;
    float distChange = NO_VALUE;
    float dirChange = -NO_VALUE;
    bool hasChanges = false;
    bool distChangeTooLarge = false;
    if (count > 2)
        dir = entry.atomAt(2).asFloat();
    if (count > 4) {
        const float value = entry.atomAt(3).asFloat();
        if (value < MAX_SEEN_DIST_CHANGE)
            distChange = value;
        else
            distChangeTooLarge = true;
        dirChange = entry.atomAt(4).asFloat();
        hasChanges = true;
    }

    if (distChangeTooLarge)
        logger["MainLog"] << "seeDistChange > 100 !!" << std::endl;
    seenDist = dist;
    seenDir = -dir;
    seenDistChange = distChange;
    seenDirChange = -dirChange;
    if (hasChanges)
        seenChangeTime = time;
    seenTime = time;
    seen = true;
}

void Object::checkFullState(float x, float y, float velX, float velY)
{
    constexpr float MAX_COORDINATE = 200;
    constexpr float MAX_VELOCITY = 100;
    if (!(std::fabs(x) <= MAX_COORDINATE && std::fabs(y) <= MAX_COORDINATE))
        throw MessageError("full state: place out of range");
    if (!(std::fabs(velX) <= MAX_VELOCITY && std::fabs(velY) <= MAX_VELOCITY))
        throw MessageError("full state: velocity out of range");
}

void Object::markNoRelativeSighting()
{
    seenDistChange = NO_VALUE;
    seenDirChange = -NO_VALUE;
    seenDir = -NO_VALUE;
}

void Object::initServerParam(const ConfigGroup& serverParam)
{
    readMirroredRange(serverParam, "minmoment", "maxmoment", minMoment, maxMoment);
    readParameter(serverParam, "maxpower", maxPower);
    readParameter(serverParam, "minpower", minPower);
    readParameter(serverParam, "quantize_step", quantizeStep);
    readParameter(serverParam, "quantize_step_l", quantizeStepL);
}

void Object::readMirroredRange(const ConfigGroup& group, const std::string& minName, const std::string& maxName,
                               float& low, float& high)
{
    // 0 - x rather than -x: a bound of 0 stays 0, not -0, in log lines.
    float serverMin = 0 - high;
    float serverMax = 0 - low;
    readParameter(group, minName, serverMin);
    readParameter(group, maxName, serverMax);
    low = 0 - serverMax;
    high = 0 - serverMin;
}

bool Object::readParameter(const ConfigGroup& group, const std::string& name, float& value)
{
    if (!group.has(name)) {
        logger["MainLog"] << "Parameter " << name << " missing, kept " << value << std::endl;
        return false;
    }
    // The conversion below ends the process on a word that is no number, so
    // the word is checked first with the same reading (strtof of the first word).
    const ConfigValue& parameter = group[name];
    const char* begin = parameter[0].asString().c_str();
    char* end = nullptr;
    const float number = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(number)) {
        logger["MainLog"] << "Parameter " << name << " is not a number (" << parameter.asString() << "), kept "
                          << value << std::endl;
        return false;
    }
    value = parameter.asFloat();
    return true;
}

bool Object::readPresentParameter(const ConfigGroup& group, const std::string& name, float& value)
{
    return group.has(name) && readParameter(group, name, value);
}

bool Object::readPresentParameter(const ConfigGroup& group, const std::string& name, int& value)
{
    return group.has(name) && readParameter(group, name, value);
}

bool Object::readParameter(const ConfigGroup& group, const std::string& name, int& value)
{
    if (!group.has(name)) {
        logger["MainLog"] << "Parameter " << name << " missing, kept " << value << std::endl;
        return false;
    }
    // Read in double, which holds every int exactly, and checked against the
    // int range before the conversion.
    const ConfigValue& parameter = group[name];
    const char* begin = parameter[0].asString().c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(number) || number <= INT_MIN - 1.0 || number >= INT_MAX + 1.0) {
        logger["MainLog"] << "Parameter " << name << " is not an integer (" << parameter.asString() << "), kept "
                          << value << std::endl;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

void Object::updateRelVectors(const Vector& observerPos, float bodyDir, float headDir)
{
    relPos = pos - observerPos;
    bodyRelPos = relPos;
    bodyRelPos.rotate(-bodyDir);
    headRelPos = relPos;
    headRelPos.rotate(-headDir);
}

float Object::getDistance(const Point& p) const
{
    const float dx = pos.getX() - p.x;
    const float dy = pos.getY() - p.y;
    return static_cast<float>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
}

float Object::getDistance(const Object& other) const
{
    return getDistance(other.pos.asPoint());
}
