/*
 * Turns the attacking positioning table into a target point and a turn or dash for an attacker
 * without the ball. execute takes the table point from getHomePos and picks the opponent-specific
 * factors from OPPONENT_TEAMS. It then passes the point through shiftByPlayer, keepOnside, the
 * retreat points, spreadForwards and the straight-run check, each stage working on the previous
 * one's output. The final point is kept in target and the command in command, which getCommand
 * moves out, so execute has to run first. Besides the world model, only
 * Share::oppTeamBallPossessorCount is read, and no shared state is written.
 */
#include "decision/OffensePositioning.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "sharedstate/Share.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/OffsideLine.h"
#include "skills/TurnToAngle.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Opponent teams with a positioning of their own: the factor of player
// 11's shift with the ball's y, the extra distance by which 9 and 10 keep
// to their sides, and the line logged (its numbers are part of its fixed
// text, not the values used).
struct OpponentTeam {
    const char* name;
    float yFactor;
    float extraDistance;
    const char* logLine;
};
// Searched in order by execute with the plain team name; the first entry whose name matches
// exactly (case included) gives both values, and a name matching none keeps the defaults below.
const OpponentTeam OPPONENT_TEAMS[] = {
    {"Unique", 0.25f, 4, "Unique!!! => extraDist = 4.f"},
    {"Nemesis2010", 0, 10, "Nemesis!!! => extraDist = 2.f"},
    {"HELIOS2010", 0.25f, 8, "Helios!!! => extraDist = 6.f"},
    {"HELIOS2009", 0.25f, 8, "Helios!!! => extraDist = 6.f"},
};
// Every other team, and a name not yet known.
const float DEFAULT_Y_FACTOR = 0.25f;
const float DEFAULT_EXTRA_DISTANCE = 8;

// The forwards in the form isInPlayerList takes; getHomePos tests the uniform number against it,
// so these players use the table row of their own number.
const char* const FORWARDS = "9AB";
// The play maker posts in the same form; getDashPower tests the post, not the uniform number,
// against it.
const char* const PLAY_MAKER_POSTS = "68";
const int LEFT_FORWARD = 9;
const int RIGHT_FORWARD = 10;
const int CENTRE_FORWARD = 11;
const int LEFT_PLAY_MAKER_POST = 6;
const int RIGHT_PLAY_MAKER_POST = 8;

// The table lookup: inverse-distance weights of this power.
const float TABLE_POWER = 1.2f;

// Dash powers.
const float BASIC_BACK_X = -6;
const float BASIC_BACK_POWER = 75;
const float BASIC_POWER = 100;
const float TIRED_STAMINA = 4000;
// In getBasicDashPower a tired player behind x -6 gets 75 - 20 = 55, and ahead of it 100 - 20 =
// 80.
const float TIRED_POWER_CUT = 20;
const float CENTRE_FORWARD_DEEP_BALL = -20;
const float FULL_POWER = 100;
const float PLAY_MAKER_TIRED_STAMINA = 5000;
const float PLAY_MAKER_TIRED_POWER = 40;
const float PLAY_MAKER_POWER = 70;
const float DEEP_REACH_X = -10;
const float DEEP_POWER_CUT = 60;
const float OPPONENT_POWER_CUT = 30;
const float MIN_POWER = 30;

// Shifts by player and ball.
const int OPPONENT_BALL_CYCLES = 15;
// Subtracted from 11's x once Share::oppTeamBallPossessorCount exceeds OPPONENT_BALL_CYCLES, that
// is from the 16th counted cycle on.
const float CENTRE_FORWARD_DROP = 15;
const float CENTRE_FORWARD_NEAR_GOAL_X = 36;
const float CENTRE_FORWARD_NEAR_GOAL_Y_FACTOR = 0.1f;
const float CENTRE_FORWARD_NEAR_GOAL_DROP = 5;
const float NEAR_GOAL_X = 34;
const float WING_NEAR_GOAL_DROP = 3;
const float WING_DEEP_X = 36;
const float WING_FAR_SIDE_Y = 10;
const float WING_CROSS = 15;
const float PLAY_MAKER_SIDE = 4;
const float PLAY_MAKER_UP = 5;
const float PLAY_MAKER_BALL_Y_FACTOR = 0.4f;
const float PLAY_MAKER_MAX_X = 33;
// Onside by this much.
const float OFFSIDE_MARGIN = 0.75f;
// Retreat points with the ball behind RETREAT_BALL_X.
const float RETREAT_BALL_X = -25;
const Point LEFT_RETREAT(-16, -28);
const Point RIGHT_RETREAT(-16, 28);
const Point CENTRE_RETREAT(-16, 0);
// Lanes about the forward with the ball.
const float LANE_OFFSET_NEAR_GOAL = 5;
const float LANE_OFFSET = 10;
const float LANE_WIDTH = 3;
const float LANE_LIMIT_Y = 32;
// The straight run.
const float STRAIGHT_RUN_ANGLE = 25;
const float STRAIGHT_RUN_LENGTH = 20;
// Arrival thresholds, and how far beyond the offside line the player may be
// for the tight one and for the backward dash.
const float TIGHT_THRESHOLD = 0.25f;
const float THRESHOLD = 0.75f;
const float TIGHT_BEYOND_LINE = 2;
const float BACK_DASH_BEYOND_LINE = 3;
const float BACK_DASH_MAX_BODY_DIR = 15;
const float BACK_DASH_POWER = -100;
const float GOTO_ANGLE_TOLERANCE = 6;

// The direction in degrees of the way from one point to another; from (0, 0) to (0, 5) it is 90.
float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

} // namespace

OffensePositioning::OffensePositioning(const WorldModel& worldModel) : worldModel(worldModel) {}

OffensePositioning::~OffensePositioning() = default;

std::unique_ptr<Command> OffensePositioning::getCommand()
{
    return std::move(command);
}

// Strips one pair of quotes only when the name has at least two characters and starts and ends
// with a quote; a name quoted at one end only, or a lone quote, comes back unchanged.
std::string OffensePositioning::plainTeamName(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    return name;
}

Point OffensePositioning::getPlayerPos(int n) const
{
    LogStream& log = logger["MainLog"];
    const FastIC& fastIC = worldModel.getFastIC();
    Point reference = worldModel.getBall()->getPos().asPoint();
    // The front entry of the fast intercept results is taken as the point where the ball will be
    // won; with no results the ball's current position is used.
    if (!fastIC.getResults().empty())
        reference = fastIC.getResults().front().reachPoint;
    const Point position = WorldModelUtilities::getOffensePositioning().getWeightedPos(n, reference, TABLE_POWER);
    log << "getPlayerPos" << std::endl;
    log << "Ball Pos = " << reference << std::endl;
    log << "Pure Point = " << position << std::endl;
    log << "New Point = " << position << std::endl;
    return position;
}

Point OffensePositioning::getHomePos() const
{
    const unsigned int unum = worldModel.getBody()->getUniNum();
    if (isInPlayerList(unum, FORWARDS))
        return getPlayerPos(static_cast<int>(unum));
    // Non-forwards go through their post, so their row follows the post the number holds rather
    // than the number itself.
    return getPlayerPos(WorldModelUtilities::getPostNum(static_cast<int>(unum)));
}

float OffensePositioning::getBasicDashPower() const
{
    const Body& body = *worldModel.getBody();
    float power = body.getPos().getX() < BASIC_BACK_X ? BASIC_BACK_POWER : BASIC_POWER;
    if (body.getStamina() < TIRED_STAMINA)
        power -= TIRED_POWER_CUT;
    return power;
}

float OffensePositioning::getDashPower() const
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const FastIC& fastIC = worldModel.getFastIC();
    const float ballX = worldModel.getBall()->getPos().getX();
    const unsigned int unum = body.getUniNum();
    // Player 11 leaves the scheme here whenever our team is not the ball possessor or the ball is
    // behind x -20; everyone else, and 11 with our ball ahead of that, goes on.
    if (unum == CENTRE_FORWARD && (!fastIC.isOurTeamBallPossessor() || ballX < CENTRE_FORWARD_DEEP_BALL))
        return getBasicDashPower();

    float power = FULL_POWER;
    log << "1 - Positioning Dash Power = " << power << std::endl;
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(unum));
    if (isInPlayerList(static_cast<unsigned int>(post), PLAY_MAKER_POSTS)) {
        power = body.getStamina() < PLAY_MAKER_TIRED_STAMINA ? PLAY_MAKER_TIRED_POWER : PLAY_MAKER_POWER;
        log << "2 - Positioning Dash Power = " << power << std::endl;
    }

    const auto& results = fastIC.getResults();
    const float reachX = results.empty() ? ballX : results.front().reachPoint.x;
    // With no intercept results the ball's x is used and ours is false, so the ball then counts as
    // the opponents'.
    const bool ours = !results.empty() && results.front().teammate;
    // Example: a forward at 100 whose ball the opponents win at x 12 keeps 100 - 30 = 70; a tired
    // play maker at 40 whose ball is won at x -15 falls to -20 and is raised to the floor below.
    if (reachX < DEEP_REACH_X)
        power -= DEEP_POWER_CUT;
    else if (!ours)
        power -= reachX < 0 ? DEEP_POWER_CUT : OPPONENT_POWER_CUT;
    fastIC.logFastestPlayers();
    log << "3 - Positioning Dash Power = " << power << std::endl;

    // The floor comes after all cuts, so any of them can end at 30 but none below it.
    if (power <= MIN_POWER)
        power = MIN_POWER;
    log << "4 - Positioning Dash Power = " << power << std::endl;
    return power;
}

// The blocks are not exclusive: a forward whose post is 6 or 8 gets the play maker shift as well.
// The shifts use the ball's current position, while home came from the reach point.
Point OffensePositioning::shiftByPlayer(Point home, float yFactor, float extraDistance) const
{
    const Vector& ball = worldModel.getBall()->getPos();
    const float bx = ball.getX();
    const float by = ball.getY();
    const int unum = static_cast<int>(worldModel.getBody()->getUniNum());
    const int post = WorldModelUtilities::getPostNum(unum);

    if (unum == CENTRE_FORWARD) {
        if (Share::oppTeamBallPossessorCount > OPPONENT_BALL_CYCLES)
            home.x -= CENTRE_FORWARD_DROP;
        if (bx < CENTRE_FORWARD_NEAR_GOAL_X) {
            // With the ball at y 20 and the default factor, 11 moves 5 m towards it; against a
            // team with factor 0 he keeps the table's y.
            home.y += by * yFactor;
        } else {
            home.y += by * CENTRE_FORWARD_NEAR_GOAL_Y_FACTOR;
            home.x -= CENTRE_FORWARD_NEAR_GOAL_DROP;
        }
    }
    if (unum == RIGHT_FORWARD) {
        if (bx > NEAR_GOAL_X)
            home.x -= WING_NEAR_GOAL_DROP;
        else
            home.y -= extraDistance;
        // With the ball beyond x 36 and below y -10, 10 comes 15 m towards y 0 but never past it:
        // a home y of 20 becomes 5, and one of 8 becomes 0.
        if (bx > WING_DEEP_X && by < -WING_FAR_SIDE_Y)
            home.y = std::max(home.y - WING_CROSS, 0.0f);
    }
    if (unum == LEFT_FORWARD) {
        if (bx > NEAR_GOAL_X)
            home.x -= WING_NEAR_GOAL_DROP;
        else
            home.y += extraDistance;
        // The mirror case for 9: a home y of -20 becomes -5, and one of -8 becomes 0.
        if (bx > WING_DEEP_X && by > WING_FAR_SIDE_Y)
            home.y = std::min(home.y + WING_CROSS, 0.0f);
    }
    if (post == LEFT_PLAY_MAKER_POST || post == RIGHT_PLAY_MAKER_POST) {
        const float side = post == LEFT_PLAY_MAKER_POST ? PLAY_MAKER_SIDE : -PLAY_MAKER_SIDE;
        home.y += side;
        // Near the goal the side offset is undone and y follows the ball instead. For example,
        // post 6 with table point (30, 10) and the ball at (36, 20) goes to (35, 18), and then the
        // cap below pulls x to 33.
        if (bx > NEAR_GOAL_X) {
            home.x += PLAY_MAKER_UP;
            home.y = (home.y - side) + PLAY_MAKER_BALL_Y_FACTOR * by;
        }
        home.x = std::min(home.x, PLAY_MAKER_MAX_X);
    }
    return home;
}

Point OffensePositioning::keepOnside(Point home) const
{
    const Point self = worldModel.getBody()->getPos().asPoint();
    // The yAt below is where the straight way from the player to home crosses x = line, so a
    // clipped home stays on his way.
    const float line = getOffsideLine(&worldModel) - OFFSIDE_MARGIN;
    float yAt = Line(self, directionFrom(self, home)).getY(line);
    // A way straight along y has no crossing with x = line to speak of:
    // the player's own y stands for it.
    if (yAt == Line::VERTICAL_LINE_Y)
        yAt = self.y;
    if (self.x > line) {
        logger["MainLog"] << "Az Offside Rad Shodam Khak bar saram!!!" << std::endl;
        // Already beyond the line, the player goes straight back in x: both the crossing and home
        // take his own y, home even when it was behind the line.
        yAt = self.y;
        home.y = self.y;
    }
    // Example: the player at (20, 0), home (40, 10) and the line at 30: the way crosses x 30 at y
    // 5, so home becomes (30, 5).
    if (home.x > line)
        home = Point(line, yAt);
    return home;
}

Point OffensePositioning::spreadForwards(Point home) const
{
    const FastIC& fastIC = worldModel.getFastIC();
    // Nothing is spread unless our team will win the ball and a fastest teammate is known; the ±32
    // clamp is skipped then too.
    const Player* carrier = fastIC.getFastestTeammate(true);
    if (!fastIC.isOurTeamBallPossessor() || carrier == nullptr)
        return home;
    const Vector& ball = worldModel.getBall()->getPos();
    const float bx = ball.getX();
    const float by = ball.getY();
    const float offset = bx > NEAR_GOAL_X ? LANE_OFFSET_NEAR_GOAL : LANE_OFFSET;
    // The lane y is offset plus ball y, rounded toward zero to a multiple of 3; diff is its
    // distance from the ball. With the ball at (20, 4), 14 gives ly 12 and diff 8.
    const float ly = LANE_WIDTH * std::trunc((offset + by) / LANE_WIDTH);
    const float diff = ly - by;

    const unsigned int with = carrier->getUniNum();
    const unsigned int self = worldModel.getBody()->getUniNum();
    // With 11 on the ball in that example, 9 stays at y -4 or lower and 10 at 12 or higher. With
    // 10 on it, 9 goes to -12 or lower and 11 to -4 or lower. With 9 on it, 10 goes to 20 or
    // higher and 11 to 12 or higher. Players other than the forwards change only by the clamp.
    if (with == CENTRE_FORWARD) {
        if (self == LEFT_FORWARD)
            home.y = std::min(home.y, by - diff);
        else if (self == RIGHT_FORWARD)
            home.y = std::max(home.y, ly);
    } else if (with == RIGHT_FORWARD) {
        if (self == LEFT_FORWARD)
            home.y = std::min(home.y, by - 2 * diff);
        else if (self == CENTRE_FORWARD)
            home.y = std::min(home.y, by - diff);
    } else if (with == LEFT_FORWARD) {
        if (self == RIGHT_FORWARD)
            home.y = std::max(home.y, ly + diff);
        else if (self == CENTRE_FORWARD)
            home.y = std::max(home.y, ly);
    }
    home.y = std::min(std::max(home.y, -LANE_LIMIT_Y), LANE_LIMIT_Y);
    return home;
}

void OffensePositioning::execute()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const FastIC& fastIC = worldModel.getFastIC();
    const Point self = body.getPos().asPoint();
    const unsigned int unum = body.getUniNum();

    Point home = getHomePos();
    // Worked out from the ball and the reach point only, so the shifts below do not change it.
    const float power = getDashPower();
    const std::string teamName = worldModel.getOppTeamName();
    log << "Home Pos asl = " << home << std::endl;
    log << "Opponent Team Name = " << teamName << std::endl;

    float yFactor = DEFAULT_Y_FACTOR;
    float extraDistance = DEFAULT_EXTRA_DISTANCE;
    const std::string plainName = plainTeamName(teamName);
    for (const OpponentTeam& team : OPPONENT_TEAMS)
        if (plainName == team.name) {
            yFactor = team.yFactor;
            extraDistance = team.extraDistance;
            log << team.logLine << std::endl;
            break;
        }

    // The order matters. The onside clip runs after shiftByPlayer, so that shift cannot leave home
    // past the line. The retreat points and the lanes then replace or move the clipped point, and
    // the straight run comes last and overrides them all.
    home = shiftByPlayer(home, yFactor, extraDistance);
    log << "HomePos(After Y Change) = " << home << std::endl;
    home = keepOnside(home);

    if (ball.getPos().getX() < RETREAT_BALL_X) {
        if (unum == LEFT_FORWARD)
            home = LEFT_RETREAT;
        else if (unum == RIGHT_FORWARD)
            home = RIGHT_RETREAT;
        else if (unum == CENTRE_FORWARD)
            home = CENTRE_RETREAT;
    }
    home = spreadForwards(home);

    // When home lies less than 25 degrees off the body direction, the target becomes the point 20
    // m ahead along the body, so the dash goes straight on rather than towards home.
    if (std::fabs(angleDifference(directionFrom(self, home), body.getBodyDir())) < STRAIGHT_RUN_ANGLE) {
        Vector ahead;
        ahead.setByPolar(STRAIGHT_RUN_LENGTH, body.getBodyDir());
        home = Point(self.x + ahead.getX(), self.y + ahead.getY());
    }
    log << "homePos After Offside = " << home << std::endl;
    target = home;

    // Measured against the line itself, without the 0.75 m margin; a positive value means the
    // player is beyond it.
    const float beyondLine = self.x - getOffsideLine(&worldModel);
    const float threshold = beyondLine > 0 && beyondLine < TIGHT_BEYOND_LINE ? TIGHT_THRESHOLD : THRESHOLD;
    const bool ours = fastIC.isOurTeamBallPossessor();
    if (self.getDistance(home) <= threshold) {
        log << "Turning" << std::endl;
        // With our ball he faces direction 0, towards the opponents' goal in the program's frame;
        // otherwise he faces the ball.
        const float direction = ours ? 0 : directionFrom(self, ball.getPos().asPoint());
        command = TurnToAngle(direction, body, 0).getCommand();
        return;
    }

    log << "Dashing to " << home << std::endl;
    // The backward dash uses power -100, so the player moves back without turning. Any other case
    // dashes to home with the power worked out at the start.
    if (beyondLine > 0 && beyondLine < BACK_DASH_BEYOND_LINE && ours && body.getBodyDir() < BACK_DASH_MAX_BODY_DIR)
        command = std::make_unique<DashCommand>(BACK_DASH_POWER, 0);
    else
        command = DashNormalGotoPoint(home.x, home.y, threshold, body, power, GOTO_ANGLE_TOLERANCE).getCommand();
}
