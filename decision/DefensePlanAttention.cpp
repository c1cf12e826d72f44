// The defenders' attention and radar says (DefensePlan::decideAttention and
// the says it requests); the rest of the defenders' plan is in
// DefensePlan.cpp, DefensePlanPositioning.cpp and DefensePlanKick.cpp.

#include "decision/DefensePlan.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Logger.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <string>

namespace {

// The field in front of our goal, and the goal radar's rectangle.
const Rectangle DANGER_FIELD(Point(-53, 34), Point(-34, -34));
const Rectangle GOAL_RECTANGLE(Point(-53, 20), Point(-36, -20));
// The corner the radar watches (y negated for post 8).
const Point RADAR_CORNER(-52.5f, 34);
// 0.5 m in front of the middle of our goal line.
const Point GOAL_FRONT(-52, 0);

constexpr int GOALIE_UNUM = 1;
constexpr int COMMANDER_UNUM = 11;
constexpr int PLAY_MAKER_POST_A = 6;
constexpr int PLAY_MAKER_POST_B = 8;
constexpr int CENTRE_BACK_POST = 7;
// Nobody to attend to: the attention number is left alone.
constexpr int NO_CHANGE = -1;

// Possession streaks of our team up to this many cycles still count as the
// ball being contested.
constexpr int CONTESTED_POSSESSION = 9;
// Post 6 and 8 players say radars when in our half or this near the ball.
constexpr float MIDFIELD_RADAR_BALL_DISTANCE = 35;
// The commander is ready when less than this far ahead of the ball.
constexpr float COMMANDER_AHEAD_OF_BALL = 15;
// The ball's x behind which the commander is attended to (with our team
// holding the ball, or with the opponents reaching it first).
constexpr float COMMANDER_BALL_X = -20;
constexpr float COMMANDER_LOST_BALL_X = -10;
// The goalkeeper: the ball behind this x, the goalkeeper's sim counter from
// which it is thought to see little.
constexpr float GOALIE_BALL_X = -20;
constexpr unsigned int GOALIE_STALE = 4;
// The lost ball: sim counters from which it is lost anywhere, or near our
// goal (within the distance, metres); within the second distance the
// goalkeeper is asked.
constexpr unsigned int LOST_ANYWHERE = 6;
constexpr unsigned int LOST_NEAR_GOAL = 3;
constexpr float LOST_NEAR_GOAL_DISTANCE = 20;
constexpr float ASK_GOALIE_DISTANCE = 25;
constexpr float LOST_BALL_X = -20;
// The corner radar's ball owner: player 11 beyond this x, on every cycle
// that is a multiple of the period, more than this far from the ball.
constexpr float HERO_MIN_X = -5;
constexpr int HERO_PERIOD = 5;
constexpr float HERO_BALL_DISTANCE = 25;
// Radar entries, and the goal radar's bound on its search.
constexpr int RADAR_ENTRIES = 3;
constexpr int GOAL_RADAR_TRIES = 11;

bool isPlayMakerPost(int post)
{
    return post == PLAY_MAKER_POST_A || post == PLAY_MAKER_POST_B;
}

// The role-string character of a uniform number: '1' to '9', 'A' for 10,
// 'B' for 11.
char playerDigit(int unum)
{
    return unum < 10 ? static_cast<char>('0' + unum) : static_cast<char>('A' + unum - 10);
}

// cycle modulo 4 is 2 or 3 (the second half of every four cycles).
bool isLateQuarter(int cycle)
{
    const int quarter = cycle % 4;
    return quarter == 2 || quarter == 3;
}

}

int DefensePlan::decideAttention(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const int unum = static_cast<int>(body.getUniNum());
    const int post = WorldModelUtilities::getPostNum(unum);
    const int cycle = worldModel.getCurCycle();
    const Point ballPos = ball.getPos().asPoint();
    const bool contested = Share::ourTeamBallPossessorCount <= CONTESTED_POSSESSION;
    const bool playMaker = isPlayMakerPost(post);

    // 1. A play-maker listens to the commander while the ball is in our half.
    int result = playMaker && ballPos.x < 0 && contested ? COMMANDER_UNUM : NO_CHANGE;

    // 2. The radar says.
    if (playMaker && (body.getPos().getX() < 0 || body.getDistance(ball) < MIDFIELD_RADAR_BALL_DISTANCE)) {
        log << "myPost num is 6 or 8" << std::endl;
        const bool odd = cycle % 2 != 0;
        if ((post == PLAY_MAKER_POST_A && odd) || (post == PLAY_MAKER_POST_B && !odd)) {
            log << "sayRadar for 11" << std::endl;
            requestDefensiveRadar(form);
        } else {
            log << "sayRadar for backDefenders" << std::endl;
            requestCommanderPosition(form);
        }
    } else if (DANGER_FIELD.isInRectangle(ballPos)) {
        log << "say goalRadar for goalie" << std::endl;
        requestGoalRadar(form);
    } else {
        log << "sayRadar for backDefenders! az farte bikari" << std::endl;
        requestCommanderPosition(form);
    }

    // 3. The play-makers listen to each other by turns.
    if (ballPos < Point(0, 0) && contested) {
        log << "attention to midfielders" << std::endl;
        int target = cycle % 4 <= 1 ? PLAY_MAKER_POST_A : PLAY_MAKER_POST_B;
        if (target == post) {
            target = target == PLAY_MAKER_POST_A ? PLAY_MAKER_POST_B : PLAY_MAKER_POST_A;
            log << "nabayad be khodam attention konam!" << std::endl;
        }
        result = WorldModelUtilities::getUnumOfPost(target);
    }

    // 4 and 5. The commander, sticky until he is ready.
    if (worldModel.isCommanderReady()) {
        log << "refresh attention" << std::endl;
        Share::attentionToCommander = false;
    }
    const bool ready = commanderIsReady();
    log << "commanderIsReady : " << ready << std::endl;
    const bool engaged = ready || (playMaker && contested);
    const bool ballNearOurGoal = (ballPos.x < COMMANDER_BALL_X && contested)
                                 || (ballPos.x < COMMANDER_LOST_BALL_X
                                     && !worldModel.getFastIC().isOurTeamBallPossessor());
    if ((engaged && ballNearOurGoal) || Share::attentionToCommander) {
        log << "commander is 11" << std::endl;
        Share::attentionToCommander = true;
        result = COMMANDER_UNUM;
    }

    // 6. The goalkeeper, when he may not see the ball in front of our goal.
    const Player* goalie = worldModel.getOurGoalie();
    if (isLateQuarter(cycle) && ballPos.x < GOALIE_BALL_X
        && (goalie == nullptr || goalie->getSimCounter() >= GOALIE_STALE) && DANGER_FIELD.isInRectangle(ballPos)) {
        log << "goalie count is more than 3, attention to goalie" << std::endl;
        result = GOALIE_UNUM;
    }

    // 7. A lost ball: whoever may still see it.
    const unsigned int ballCount = ball.getSimCounter();
    const float goalDistance = ball.getDistance(GOAL_FRONT);
    const bool lost = ballCount >= LOST_ANYWHERE
                      || (ballCount >= LOST_NEAR_GOAL && goalDistance < LOST_NEAR_GOAL_DISTANCE);
    if (lost && isLateQuarter(cycle) && (ballPos.x < LOST_BALL_X || ballCount >= LOST_ANYWHERE)) {
        if (goalDistance < ASK_GOALIE_DISTANCE) {
            result = GOALIE_UNUM;
        } else {
            result = WorldModelUtilities::getUnumOfPost(cycle % 2 == 0 ? PLAY_MAKER_POST_A : PLAY_MAKER_POST_B);
            if (result == unum)
                result = WorldModelUtilities::getUnumOfPost(CENTRE_BACK_POST);
        }
    }

    // A post that no teammate holds (or the player himself) is nobody to
    // listen to: the attention the body decision chose stays.
    if (result != NO_CHANGE && (result < 1 || result > WorldModelBase::TEAM_SIZE || result == unum)) {
        log << "no teammate to attend to (" << result << ")" << std::endl;
        result = NO_CHANGE;
    }
    return result;
}

bool DefensePlan::commanderIsReady() const
{
    const Player* commander = worldModel.fullPlayer(TID_TEAMMATE, COMMANDER_UNUM - 1);
    if (!commander->isValid())
        return false;
    const float x = commander->getPos().getX();
    return x < 0 || x - worldModel.getBall()->getPos().getX() < COMMANDER_AHEAD_OF_BALL;
}

void DefensePlan::requestDefensiveRadar(DecideCommonTypes& form) const
{
    LogStream& log = logger["MainLog"];
    const Ball& ball = *worldModel.getBall();
    const int cycle = worldModel.getCurCycle();
    const Player* commander = worldModel.fullPlayer(TID_TEAMMATE, COMMANDER_UNUM - 1);
    if (commander->getPos().getX() > HERO_MIN_X && cycle % HERO_PERIOD == 0
        && commander->getDistance(ball) > HERO_BALL_DISTANCE) {
        log << "say ballPos for 11, im a hero!!" << std::endl;
        requestBallOwner(worldModel, form.sayForm);
    }

    const int post = WorldModelUtilities::getPostNum(static_cast<int>(worldModel.getBody()->getUniNum()));
    const Point corner(RADAR_CORNER.x, post == PLAY_MAKER_POST_B ? -RADAR_CORNER.y : RADAR_CORNER.y);
    std::string teammatesTaken;
    std::string opponentsTaken;
    SayDecisionForm& say = form.sayForm;
    int found = 0;
    for (; found < RADAR_ENTRIES; ++found) {
        const Player* player = worldModel.getNearestPlayerExcept(corner, teammatesTaken, opponentsTaken);
        if (player == nullptr)
            break;
        const bool teammate = player->getTeamId() == TID_TEAMMATE;
        const int playerUnum = static_cast<int>(player->getUniNum());
        (teammate ? teammatesTaken : opponentsTaken) += playerDigit(playerUnum);
        say.defRadarPlayers[found] = SayDecisionForm::RadarPlayer{teammate, playerUnum};
        say.defRadarPos[found] = player->getPos().asPoint();
        say.defRadarSimCounter[found] = static_cast<int>(player->getSimCounter());
    }
    // The form keeps its payloads from cycle to cycle: an entry not found
    // now must not repeat an old player as if just seen.
    for (int i = found; i < RADAR_ENTRIES; ++i) {
        say.defRadarPlayers[i] = SayDecisionForm::RadarPlayer{};
        say.defRadarPos[i] = Point();
        say.defRadarSimCounter[i] = 0;
    }
    log << "blackOpponents : " << opponentsTaken << std::endl;
    log << "blackTeammates : " << teammatesTaken << std::endl;
    say.addSayType(SAY_DEFENSIVE_RADAR);
}

void DefensePlan::requestCommanderPosition(DecideCommonTypes& form) const
{
    LogStream& log = logger["MainLog"];
    const Player* commander = worldModel.fullPlayer(TID_TEAMMATE, COMMANDER_UNUM - 1);
    SayDecisionForm& say = form.sayForm;
    if (commander->isValid()) {
        log << "say player 11 pos" << std::endl;
        say.positioningUnum = COMMANDER_UNUM;
        say.positioningPos = commander->getPos().asPoint();
        say.addSayType(SAY_POSITIONING);
    } else {
        log << "our 11 is not valid" << std::endl;
    }
    if (requestBallOwner(worldModel, say))
        log << "Haminja say shod!" << std::endl;
}

void DefensePlan::requestGoalRadar(DecideCommonTypes& form) const
{
    const Point bodyPos = worldModel.getBody()->getPos().asPoint();
    std::string taken;
    SayDecisionForm& say = form.sayForm;
    int count = 0;
    // The nearest opponent not yet taken; once one lies outside the
    // rectangle every further try would find him again.
    for (int tries = 0; tries < GOAL_RADAR_TRIES && count < RADAR_ENTRIES; ++tries) {
        const Player* opponent = worldModel.getNearestOpponentExcept(bodyPos, taken);
        if (opponent == nullptr || !GOAL_RECTANGLE.isInRectangle(opponent->getPos().asPoint()))
            break;
        const int opponentUnum = static_cast<int>(opponent->getUniNum());
        taken += playerDigit(opponentUnum);
        say.goalRadarPlayers[count] = SayDecisionForm::RadarPlayer{false, opponentUnum};
        say.goalRadarPos[count] = opponent->getPos().asPoint();
        say.goalRadarSimCounter[count] = static_cast<int>(opponent->getSimCounter());
        ++count;
    }
    if (count > 0)
        say.addSayType(SAY_GOAL_RADAR);
}
