// Body: reading the server's "sense_body" message. The rest of the class is
// in Body.cpp and BodyLocalize.cpp.
#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"

#include <string>
#include <vector>

namespace {

// Positions of the elements of a "sense_body" message.
enum SenseBodyPosition : unsigned int {
    SB_HEAD = 0,
    SB_TIME = 1,
    SB_VIEW_MODE = 2,
    SB_STAMINA = 3,
    SB_SPEED = 4,
    SB_HEAD_ANGLE = 5,
    SB_KICK = 6,
    SB_DASH = 7,
    SB_TURN = 8,
    SB_SAY = 9,
    SB_TURN_NECK = 10,
    SB_CATCH = 11,
    SB_MOVE = 12,
    SB_CHANGE_VIEW = 13,
    SB_ARM = 14,
    SB_FOCUS = 15,
    SB_TACKLE = 16,
    SB_COLLISION = 17
};

// Everything one message carries, in the server's convention (no negation
// yet), read completely before the body is changed.
struct SensedBody {
    int time = 0;
    int viewQuality = 0;
    int viewWidth = 0;
    float stamina = 0;
    float effort = 0;
    float capacity = 0;
    float speedAmount = 0;
    float speedDir = 0;
    float headAngle = 0;
    int kickCount = 0;
    int dashCount = 0;
    int turnCount = 0;
    int sayCount = 0;
    int turnNeckCount = 0;
    int catchCount = 0;
    int moveCount = 0;
    int changeViewCount = 0;
    int armMovable = 0;
    int armExpires = 0;
    float armTargetDist = 0;
    float armTargetDir = 0;
    int armCount = 0;
    int focusUnum = 0;
    int focusTeam = 0;
    int focusCount = 0;
    int tackleExpires = 0;
    int tackleCount = 0;
    bool collisionBall = false;
    bool collisionPlayer = false;
    bool collisionPost = false;
    // The collision lines for the main log, in the message's order.
    std::vector<const char*> collisionLines;
};

[[noreturn]] void refuse(const SExpression& list, const std::string& what)
{
    throw MessageError("sense_body: " + what + " in " + list.toString());
}

// The child list at a position, which must be headed by the atom name.
const SExpression& namedList(const SExpression& parent, unsigned int position, const char* name)
{
    const SExpression& list = parent.listAt(position);
    if (list.atomAt(0).asString() != name)
        refuse(parent, std::string("no \"") + name + "\" at element " + std::to_string(position));
    return list;
}

// The single int of the list (NAME N) at a position.
int namedInt(const SExpression& parent, unsigned int position, const char* name)
{
    return namedList(parent, position, name).atomAt(1).asInt();
}

// "high" gives VQ_HIGH, "low" VQ_LOW; only the first letter is looked at.
int readViewQuality(const SExpression& viewMode)
{
    const std::string& word = viewMode.atomAt(1).asString();
    if (word[0] == 'l')
        return VQ_LOW;
    if (word[0] != 'h')
        refuse(viewMode, "unknown view quality");
    return VQ_HIGH;
}

// "wide", "narrow" and "normal", told apart by their first two letters.
int readViewWidth(const SExpression& viewMode)
{
    const std::string& word = viewMode.atomAt(2).asString();
    if (word[0] == 'w')
        return VW_WIDE;
    if (word[0] != 'n')
        refuse(viewMode, "unknown view width");
    if (word[1] == 'a')
        return VW_NARROW;
    if (word[1] != 'o')
        refuse(viewMode, "unknown view width");
    return VW_NORMAL;
}

// (focus (target none) (count N)) or (focus (target SIDE UNUM) (count N)).
// With "none" the number is 0 and the team stays as it was.
void readFocus(const SExpression& msg, Side side, SensedBody& sensed)
{
    const SExpression& focus = namedList(msg, SB_FOCUS, "focus");
    const SExpression& target = namedList(focus, 1, "target");
    const std::string& word = target.atomAt(1).asString();
    if (word == "none") {
        sensed.focusUnum = 0;
    } else {
        const char ourLetter = side == SI_LEFT ? 'l' : 'r';
        if (word[0] != 'l' && word[0] != 'r')
            refuse(focus, "unknown focus side");
        sensed.focusTeam = word[0] == ourLetter ? TID_TEAMMATE : TID_OPPONENT;
        sensed.focusUnum = target.atomAt(2).asInt();
    }
    sensed.focusCount = namedInt(focus, 2, "count");
}

// (collision none) clears the three flags; (collision (ball) (player)
// (post) ...) sets the flags of the kinds it lists and keeps the others.
// Kinds of other first letters are passed over.
void readCollision(const SExpression& msg, SensedBody& sensed)
{
    const SExpression& collision = namedList(msg, SB_COLLISION, "collision");
    if (collision.size() < 2)
        refuse(collision, "empty collision entry");
    if ((*collision[1]).getType() == 0) {
        if (collision.atomAt(1).asString()[0] != 'n')
            refuse(collision, "unknown collision word");
        sensed.collisionLines.push_back("collision NONE!");
        sensed.collisionBall = false;
        sensed.collisionPlayer = false;
        sensed.collisionPost = false;
        return;
    }
    for (int i = 1; i < collision.size(); ++i) {
        const std::string& kind = collision.listAt(static_cast<unsigned int>(i)).atomAt(0).asString();
        if (kind[0] == 'b') {
            sensed.collisionBall = true;
            sensed.collisionLines.push_back("collision BALL!");
        } else if (kind[0] == 'p') {
            if (kind[1] == 'l') {
                sensed.collisionPlayer = true;
                sensed.collisionLines.push_back("collision PLAYER!");
            } else if (kind[1] == 'o') {
                sensed.collisionPost = true;
                sensed.collisionLines.push_back("collision POST!");
            } else {
                refuse(collision, "unknown collision kind");
            }
        }
    }
}

}

void Body::parseSenseBody(const SExpression& msg, Side side)
{
    if (msg.atomAt(SB_HEAD).asString() != "sense_body")
        refuse(msg, "not a sense_body message");

    SensedBody sensed;
    sensed.focusTeam = focusTeam;
    sensed.collisionBall = collisionBall;
    sensed.collisionPlayer = collisionPlayer;
    sensed.collisionPost = collisionPost;

    sensed.time = msg.atomAt(SB_TIME).asCycle();
    const SExpression& viewMode = namedList(msg, SB_VIEW_MODE, "view_mode");
    sensed.viewQuality = readViewQuality(viewMode);
    sensed.viewWidth = readViewWidth(viewMode);
    const SExpression& staminaList = namedList(msg, SB_STAMINA, "stamina");
    sensed.stamina = staminaList.atomAt(1).asFloat();
    sensed.effort = staminaList.atomAt(2).asFloat();
    sensed.capacity = staminaList.atomAt(3).asFloat();
    const SExpression& speed = namedList(msg, SB_SPEED, "speed");
    sensed.speedAmount = speed.atomAt(1).asFloat();
    sensed.speedDir = speed.atomAt(2).asFloat();
    sensed.headAngle = namedList(msg, SB_HEAD_ANGLE, "head_angle").atomAt(1).asFloat();
    sensed.kickCount = namedInt(msg, SB_KICK, "kick");
    sensed.dashCount = namedInt(msg, SB_DASH, "dash");
    sensed.turnCount = namedInt(msg, SB_TURN, "turn");
    sensed.sayCount = namedInt(msg, SB_SAY, "say");
    sensed.turnNeckCount = namedInt(msg, SB_TURN_NECK, "turn_neck");
    sensed.catchCount = namedInt(msg, SB_CATCH, "catch");
    sensed.moveCount = namedInt(msg, SB_MOVE, "move");
    sensed.changeViewCount = namedInt(msg, SB_CHANGE_VIEW, "change_view");

    const SExpression& arm = namedList(msg, SB_ARM, "arm");
    sensed.armMovable = namedInt(arm, 1, "movable");
    sensed.armExpires = namedInt(arm, 2, "expires");
    const SExpression& armTarget = namedList(arm, 3, "target");
    sensed.armTargetDist = armTarget.atomAt(1).asFloat();
    sensed.armTargetDir = armTarget.atomAt(2).asFloat();
    sensed.armCount = namedInt(arm, 4, "count");

    readFocus(msg, side, sensed);

    const SExpression& tackle = namedList(msg, SB_TACKLE, "tackle");
    sensed.tackleExpires = namedInt(tackle, 1, "expires");
    sensed.tackleCount = namedInt(tackle, 2, "count");

    // Anything after the collision entry (such as a later protocol's foul
    // entry) is not read.
    if (msg.size() > static_cast<int>(SB_COLLISION))
        readCollision(msg, sensed);

    // The whole message is valid: keep the counters of the message before,
    // then store.
    previous = {kickCount,       dashCount,  turnCount, sayCount,   turnNeckCount, catchCount,    moveCount,
                changeViewCount, armExpires, armCount, focusCount, tackleExpires, tackleCount};

    senseBodyTime = sensed.time;
    viewQuality = sensed.viewQuality;
    viewWidth = sensed.viewWidth;
    stamina = sensed.stamina;
    effort = sensed.effort;
    capacity = sensed.capacity;
    speedAmount = sensed.speedAmount;
    speedDir = -sensed.speedDir;
    headAngle = -sensed.headAngle;
    kickCount = sensed.kickCount;
    dashCount = sensed.dashCount;
    turnCount = sensed.turnCount;
    sayCount = sensed.sayCount;
    turnNeckCount = sensed.turnNeckCount;
    catchCount = sensed.catchCount;
    moveCount = sensed.moveCount;
    changeViewCount = sensed.changeViewCount;
    armMovable = sensed.armMovable;
    armExpires = sensed.armExpires;
    armTargetDist = sensed.armTargetDist;
    armTargetDir = -sensed.armTargetDir;
    armCount = sensed.armCount;
    focusUnum = sensed.focusUnum;
    focusTeam = sensed.focusTeam;
    focusCount = sensed.focusCount;
    tackleExpires = sensed.tackleExpires;
    tackleCount = sensed.tackleCount;
    collisionBall = sensed.collisionBall;
    collisionPlayer = sensed.collisionPlayer;
    collisionPost = sensed.collisionPost;

    headDir = normalizeAngle(bodyDir + headAngle);
    viewAngle = calcViewAngle(viewWidth);

    for (const char* line : sensed.collisionLines)
        logger["MainLog"] << line << std::endl;
    logger["MainLog"] << "h = " << (collisionBall ? 1 : 0) << std::endl;
}
