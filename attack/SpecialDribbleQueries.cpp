// SpecialDribble, part two: the queries the planner rests on (zones, border
// tests, the danger ranking of the two fastest opponents, the same-side
// test, the ball's new spot, the turned dash target, the dash command and a
// few geometric helpers). The planner is in SpecialDribble.cpp, the kick
// planner in SpecialDribbleKick.cpp.

#include "attack/SpecialDribble.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "skills/DashNormalGotoPoint.h"
#include "worldmodel/Player.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// Border tests, metres.
const float NEAR_OUT_X = 46;
const float SPECIAL_NEAR_OUT_Y = 31;
const float SPECIAL_NEAR_OUT_X = -46;
// The ranking: an opponent this near (or this near and not behind the
// body) is the dangerous one outright.
const float RANK_CLOSE = 4.5f;
const float RANK_CLOSE_AHEAD = 5.5f;
// A pair of opponents to dribble around.
const float PAIR_MAX_DISTANCE = 8;
const float PAIR_MIN_LINE_DISTANCE = 3;
const float PAIR_MAX_DEGREE = 95;
// The turn of the dash target around a pair, and along a side line.
const float PAIR_TURN = 100;
const float SIDE_LINE_Y = 31;
const float SIDE_LINE_TURN = 90;
// doDash: the distance threshold as a share of the distance to the point.
const float DASH_THRESHOLD_SHARE = 0.36f;
const float DASH_MAX_POWER = 100;
// The corridor's half width, metres.
const float CORRIDOR_HALF_WIDTH = 1;

// The spots of changeBall by the ball's zone, in the frame whose +x axis
// points from the body to the target.
const Point CHANGE_BALL_SPOTS[4][2] = {
    {Point(-0.3f, -0.4f), Point(0.3f, -0.3f)},
    {Point(-0.3f, -0.3f), Point(0.3f, -0.3f)},
    {Point(0.3f, 0.3f), Point(-0.15f, 0.45f)},
    {Point(0.3f, 0.3f), Point(-0.3f, 0.55f)},
};

float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

Point plus(Point p, Point offset)
{
    return Point(p.x + offset.x, p.y + offset.y);
}

// p in the frame at origin whose +x axis points towards target (the field's
// axes when target is origin): along the axis and to its positive side, in
// double so that a point exactly on the axis gives exactly 0 beside it.
struct FramePosition {
    double along;
    double beside;
};

FramePosition inFrame(Point origin, Point target, Point p)
{
    double ux = static_cast<double>(target.x) - origin.x;
    double uy = static_cast<double>(target.y) - origin.y;
    const double length = std::hypot(ux, uy);
    if (length == 0) {
        ux = 1;
        uy = 0;
    } else {
        ux /= length;
        uy /= length;
    }
    const double qx = static_cast<double>(p.x) - origin.x;
    const double qy = static_cast<double>(p.y) - origin.y;
    return FramePosition{ux * qx + uy * qy, ux * qy - uy * qx};
}

} // namespace

// ---------------------------------------------------------------- zones

int SpecialDribble::zoneOf(Point target, Point p) const
{
    const Point body = worldModel.getBody()->getPos().asPoint();
    // The sign of each coordinate needs no unit axis: the unscaled products
    // are exact for points exactly on an axis.
    const double ux = static_cast<double>(target.x) - body.x;
    const double uy = static_cast<double>(target.y) - body.y;
    const double qx = static_cast<double>(p.x) - body.x;
    const double qy = static_cast<double>(p.y) - body.y;
    double along = ux * qx + uy * qy;
    double beside = ux * qy - uy * qx;
    if (ux == 0 && uy == 0) {
        along = qx;
        beside = qy;
    }
    if (along >= 0)
        return beside >= 0 ? 1 : 4;
    return beside >= 0 ? 2 : 3;
}

int SpecialDribble::showZoneBall(Point target) const
{
    return zoneOf(target, worldModel.getBall()->getPos().asPoint());
}

int SpecialDribble::showZonePoint(Point target, Point p) const
{
    return zoneOf(target, p);
}

int SpecialDribble::showZoneOpp(Point p, float direction) const
{
    const RankedOpponent a = bestOpponent(direction, 1);
    if (a.player == nullptr)
        return 1;
    return zoneOf(p, a.player->getPos().asPoint());
}

// -------------------------------------------------------------- borders

bool SpecialDribble::isNearOut(const Body& body)
{
    return body.getPos().getX() >= NEAR_OUT_X;
}

bool SpecialDribble::isSpecialNearOut(const Body& body)
{
    const Vector& pos = body.getPos();
    return pos.getY() >= SPECIAL_NEAR_OUT_Y || pos.getY() <= -SPECIAL_NEAR_OUT_Y || pos.getX() <= SPECIAL_NEAR_OUT_X;
}

// -------------------------------------------------------------- ranking

const Player* SpecialDribble::resultPlayer(int unum, const Player* fromResult) const
{
    if (unum >= 1 && unum <= WorldModelBase::TEAM_SIZE)
        return worldModel.fullPlayer(TID_OPPONENT, unum - 1);
    return fromResult;
}

SpecialDribble::RankedOpponent SpecialDribble::bestOpponent(float direction, int mode) const
{
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    const FastICResult* fastest = nullptr;
    const FastICResult* second = nullptr;
    int notTeammates = 0;
    for (const FastICResult& result : results) {
        if (fastest == nullptr && result.player != nullptr && result.player->getTeamId() == TID_OPPONENT)
            fastest = &result;
        if (!result.teammate && ++notTeammates == 2 && second == nullptr)
            second = &result;
    }
    if (fastest == nullptr)
        return RankedOpponent{0, nullptr};
    const RankedOpponent f{fastest->unum, resultPlayer(fastest->unum, fastest->player)};
    RankedOpponent s{0, nullptr};
    if (second != nullptr)
        s = RankedOpponent{second->unum, resultPlayer(second->unum, second->player)};
    if (f.player == nullptr)
        return f;

    const Body& body = *worldModel.getBody();
    const float d = body.getDistance(*f.player);
    if (d <= RANK_CLOSE || (d <= RANK_CLOSE_AHEAD && f.player->getPos().getX() >= body.getPos().getX())) {
        if (mode == 1)
            return f;
        return s.player != nullptr ? s : f;
    }
    if (s.player == nullptr)
        return f;

    // How far each bearing lies from the reference direction, the long way
    // through 0 when they lie on different sides of it.
    const Point self = body.getPos().asPoint();
    const auto difference = [&](const Player& player) {
        const float b = directionFrom(self, player.getPos().asPoint());
        const bool sameSign = (b >= 0 && direction >= 0) || (b <= 0 && direction <= 0);
        const float raw = sameSign ? std::fabs(b - direction) : std::fabs(b) + std::fabs(direction);
        return std::fabs(normalizeAngle(raw));
    };
    const float diffF = difference(*f.player);
    const float diffS = difference(*s.player);
    if (mode == 1)
        return diffS < diffF ? s : f;
    return diffF <= diffS ? s : f;
}

int SpecialDribble::bestOppNumReturner(float direction, int mode) const
{
    return bestOpponent(direction, mode).unum;
}

float SpecialDribble::getVecsDegree(float direction) const
{
    const RankedOpponent a = bestOpponent(direction, 1);
    const RankedOpponent b = bestOpponent(direction, 2);
    if (a.player == nullptr || b.player == nullptr)
        return 0;
    const Point self = worldModel.getBody()->getPos().asPoint();
    const float toA = directionFrom(self, a.player->getPos().asPoint());
    const float toB = directionFrom(self, b.player->getPos().asPoint());
    return normalizeAngle(std::fabs(toA + toB));
}

bool SpecialDribble::shspecialdribbles(float direction) const
{
    const RankedOpponent a = bestOpponent(direction, 1);
    const RankedOpponent b = bestOpponent(direction, 2);
    // One opponent named twice is no pair (and has no line through both).
    if (a.player == nullptr || b.player == nullptr || a.player == b.player)
        return false;
    const Point pa = a.player->getPos().asPoint();
    const Point pb = b.player->getPos().asPoint();
    if (pa == pb)
        return false;
    const Point self = worldModel.getBody()->getPos().asPoint();
    return pa.getDistance(pb) <= PAIR_MAX_DISTANCE && Line(pb, pa).getDistance(self) >= PAIR_MIN_LINE_DISTANCE
           && getVecsDegree(direction) <= PAIR_MAX_DEGREE;
}

bool SpecialDribble::checkSame(Point target, float direction) const
{
    const Point self = worldModel.getBody()->getPos().asPoint();
    const Point v(target.x - self.x, target.y - self.y);
    const Point side1 = plus(self, rotatePoint(v.x, v.y, 90));
    const Point side2 = plus(self, rotatePoint(v.x, v.y, -90));
    bool same = false;
    const RankedOpponent a = bestOpponent(direction, 1);
    if (a.player != nullptr) {
        const float dA1 = a.player->getDistance(side1);
        const float dA2 = a.player->getDistance(side2);
        const Ball& ball = *worldModel.getBall();
        const float dB1 = ball.getDistance(side1);
        const float dB2 = ball.getDistance(side2);
        same = (dA2 > dA1 && dB2 > dB1) || (dA1 > dA2 && dB1 > dB2);
    }
    logger["MainLog"] << (same ? "\t dar yek taraf hastan" : "\t dar yek taraf nistand") << std::endl;
    return same;
}

Point SpecialDribble::changeBall(Point target) const
{
    const int zone = showZoneBall(target);
    const Point self = worldModel.getBody()->getPos().asPoint();
    const float towards = directionFrom(self, target);
    const Point* spots = CHANGE_BALL_SPOTS[zone - 1];
    const Point point1 = plus(self, rotatePoint(spots[0].x, spots[0].y, towards));
    const Point point2 = plus(self, rotatePoint(spots[1].x, spots[1].y, towards));
    LogStream& log = logger["MainLog"];
    if (point1.getDistance(target) > point2.getDistance(target)) {
        log << "point1 is the best" << std::endl;
        return point1;
    }
    log << "point2 is the best" << std::endl;
    return point2;
}

Point SpecialDribble::changeTarget(Point target, float angle, float direction) const
{
    const Point self = worldModel.getBody()->getPos().asPoint();
    const Point v(target.x - self.x, target.y - self.y);
    Point d = v;
    LogStream& log = logger["MainLog"];
    if (shspecialdribbles(direction)) {
        log << "\t\t\t *****I HAVE DIFFRENT DRIBBLE*****" << std::endl;
        const RankedOpponent a = bestOpponent(direction, 1);
        const RankedOpponent b = bestOpponent(direction, 2);
        const Player& farther = self.getDistance(a.player->getPos().asPoint())
                                        > self.getDistance(b.player->getPos().asPoint())
                                    ? *a.player
                                    : *b.player;
        d = rotatePoint(v.x, v.y, farther.getPos().getY() > self.y ? -PAIR_TURN : PAIR_TURN);
    } else {
        const RankedOpponent a = bestOpponent(direction, 1);
        if (a.player != nullptr)
            d = rotatePoint(v.x, v.y,
                            a.player->getPos().getY() >= self.y ? normalizeAngle(-angle) : normalizeAngle(angle));
        if (self.y <= -SIDE_LINE_Y)
            d = rotatePoint(v.x, v.y, SIDE_LINE_TURN);
        if (self.y >= SIDE_LINE_Y)
            d = rotatePoint(v.x, v.y, -SIDE_LINE_TURN);
    }
    const Point result = plus(self, d);
    log << "\t NEW TARGET FOR DASHING:  " << result << std::endl;
    return result;
}

// ---------------------------------------------------------- dash, lines

std::unique_ptr<Command> SpecialDribble::doDash(const Body& body, float x, float y)
{
    const float distance = body.getPos().getDistance(Point(x, y));
    return DashNormalGotoPoint(x, y, DASH_THRESHOLD_SHARE * distance, body, DASH_MAX_POWER, 0).getCommand();
}

float SpecialDribble::ballToLineDistance(Point p) const
{
    const Point self = worldModel.getBody()->getPos().asPoint();
    const Point ball = worldModel.getBall()->getPos().asPoint();
    // A point on the body gives no line: the distance to the body then.
    if (p == self)
        return self.getDistance(ball);
    return Line(self, p).getDistance(ball);
}

float SpecialDribble::directionDifference(const Object& a, const Object& b, Point p)
{
    const float fromA = directionFrom(a.getPos().asPoint(), p);
    const float fromB = directionFrom(b.getPos().asPoint(), p);
    return std::fabs(fromA) >= std::fabs(fromB) ? fromA - fromB : fromB - fromA;
}

bool SpecialDribble::isFastestOppAhead(const Object& object, Point target) const
{
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    for (const FastICResult& result : results)
        if (result.player != nullptr && result.player->getTeamId() == TID_OPPONENT) {
            const Player* fastest = resultPlayer(result.unum, result.player);
            return inFrame(object.getPos().asPoint(), target, fastest->getPos().asPoint()).along >= 0;
        }
    return false;
}

bool SpecialDribble::isDangerOppInCorridor(const Object& object, Point target, float direction) const
{
    const RankedOpponent a = bestOpponent(direction, 1);
    if (a.player == nullptr)
        return false;
    const Point origin = object.getPos().asPoint();
    const FramePosition at = inFrame(origin, target, a.player->getPos().asPoint());
    const double x = origin.x + at.along;
    const double y = origin.y + at.beside;
    return origin.x <= x && x <= target.x && origin.y - CORRIDOR_HALF_WIDTH <= y && y <= origin.y + CORRIDOR_HALF_WIDTH;
}
