/*
 * Builds one cycle's body command through a cascade in which the first stage that takes the cycle
 * stores its command in `command` and ends it. Before any stage runs, the attention target is
 * chosen from the fastest teammate and heard messages, and the possession streaks in Share are
 * advanced. The stages are pass receiving, the self-pass run, then the play-mode choice, which
 * leads to the goalkeeper, defence, offence or set-play logic. After the play-mode choice, the
 * close-teammate rule may redirect attention and ask for the marking table to be said. The two
 * statics carry state from one decision to the next and are registered with DecisionState when the
 * program starts.
 */
#include "decision/BodyDecision.h"

#include "agent/DecideCommonTypes.h"
#include "attack/PassReceive.h"
#include "attack/TackleShoot.h"
#include "decision/DefensePlan.h"
#include "decision/GoalieDecision.h"
#include "decision/NonPlayOnDecision.h"
#include "decision/OffensePlan.h"
#include "decision/Strategy.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

namespace {

// Uniform numbers that count close teammates.
const char* const CLOSE_TEAMMATE_COUNTERS = "2345678";
// The commander's uniform number: attending to him is never overridden.
const int COMMANDER_UNUM = 11;
// Decisions with a close teammate before the mark table is said.
const int CLOSE_TEAMMATE_PATIENCE = 8;
// Before this cycle the cycle after a set-play kick is decided as usual.
const int SET_PLAY_PAUSE_FROM_CYCLE = 10;
// Tackle probabilities of the tackle shot during a self-pass run.
const float SRP_TACKLE_MIN_PROBABILITY = 0.01f;
// Above this probability the tackle shot fires even while our team holds the ball.
const float SRP_TACKLE_SURE_PROBABILITY = 0.85f;
const int GOALIE_UNUM = 1;
const int TEAM_SIZE = 11;

// An attention target the server accepts: a teammate's uniform number, or 0
// (no attention).
int validAttention(int unum, int ownUnum)
{
    // With own number 4: a target of 4, 0 or 12 gives 0, and 7 gives 7.
    if (unum == ownUnum || unum < 1 || unum > TEAM_SIZE)
        return 0;
    return unum;
}

}

int BodyDecision::lastAttentionNum = 0;
int BodyDecision::tofCycle = 0;

namespace {

// The flag itself is never read; its initialiser is what registers both statics during static
// initialisation.
[[maybe_unused]] const bool registered =
    DecisionState::add(BodyDecision::lastAttentionNum) && DecisionState::add(BodyDecision::tofCycle);

}

BodyDecision::BodyDecision() = default;

BodyDecision::~BodyDecision() = default;

std::unique_ptr<Command> BodyDecision::getCommand()
{
    // The move leaves `command` null, so a second call returns null.
    return std::move(command);
}

int BodyDecision::chooseAttention(const WorldModel& worldModel) const
{
    auto& log = logger["MainLog"];
    const int ownUnum = static_cast<int>(worldModel.getBody()->getUniNum());
    const int cycle = worldModel.getCurCycle();
    const Ball& ball = *worldModel.getBall();

    // Falls back to the previous target; a fastest teammate with a non-zero number replaces it.
    int target = lastAttentionNum;
    if (const Player* fastest = worldModel.getFastIC().getFastestTeammate(false))
        if (fastest->getUniNum() != 0)
            target = static_cast<int>(fastest->getUniNum());
    if (target == ownUnum)
        target = 0;

    const int heardPassCycle = worldModel.getHeardPassCycle();
    // Later tests override earlier ones: heard attention beats the heard ball owner, which beats
    // the fastest teammate. Ball seen at 100, heard at 102 gives the owner; a pass heard at 103,
    // with the cycle at 105, gives the receiver.
    if (static_cast<int>(ball.getSeenCycle()) < worldModel.getHeardBallCycle()) {
        target = worldModel.getHeardBallOwner();
        log << "Attention to heard ball owner" << std::endl;
        if (heardPassCycle < cycle && worldModel.getHeardBallCycle() < heardPassCycle) {
            target = worldModel.getHeardPassReceiver();
            log << "Attention to heard pass receiver" << std::endl;
        }
    }
    // Cycle 200 with a sim counter of 3 gives 197, so a player heard at 198 becomes the target.
    const int lastBallCycle = cycle - static_cast<int>(ball.getSimCounter());
    if (lastBallCycle < worldModel.getHeardAttentionCycle()) {
        target = static_cast<int>(worldModel.getHeardAttentionPlayer());
        log << "Attention to heard Player" << std::endl;
        if (heardPassCycle < cycle && worldModel.getHeardAttentionCycle() < heardPassCycle) {
            target = worldModel.getHeardPassReceiver();
            log << "Attention to heard pass receiver(2)" << std::endl;
        }
    }
    // A teammate who names this player (as ball owner or pass receiver) or a
    // number out of range must not become the attention target.
    return validAttention(target, ownUnum);
}

void BodyDecision::updateCounters(const WorldModel& worldModel) const
{
    Share::cyclesSinceKickOff += 1;
    if (worldModel.getFastIC().isOurTeamBallPossessor()) {
        Share::ourTeamBallPossessorCount += 1;
        Share::oppTeamBallPossessorCount = 0;
    } else {
        Share::oppTeamBallPossessorCount += 1;
        Share::ourTeamBallPossessorCount = 0;
    }
}

bool BodyDecision::followSelfPass(WorldModel& worldModel, DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    // Any kickable ball or a mode other than play_on ends the run and clears the flag, so later
    // decisions stop following it.
    if (worldModel.isBallKickableForTeammate() || worldModel.isBallKickableForOpponent()
        || worldModel.isBallKickable() || worldModel.getPlayMode() != PM_PLAY_ON) {
        Share::srpInProgress = false;
        log << "Canceling SRP!" << std::endl;
        return false;
    }

    TackleShoot tackleShoot(worldModel);
    const float probability = worldModel.getTackleProbability(*worldModel.getBall(), *worldModel.getBody());
    // Needs a probability above 0.01 and the tackle shot's approval, and either the ball not ours
    // or a probability above 0.85.
    if (probability > SRP_TACKLE_MIN_PROBABILITY && tackleShoot.decide()
        && (!worldModel.getFastIC().isOurTeamBallPossessor() || probability > SRP_TACKLE_SURE_PROBABILITY)) {
        log << "Tackle Shoote Forute Ahmagh!" << std::endl;
        command = tackleShoot.getCommand();
        return true;
    }

    log << "Intercepting SRP!" << std::endl;
    // Otherwise it intercepts, so once the run goes on, this stage always takes the cycle.
    NewIntercept intercept(&worldModel);
    intercept.calculate();
    intercept.execute(form);
    command = intercept.getCommand();
    return true;
}

bool BodyDecision::chooseByPlayMode(WorldModel& worldModel, DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    const int cycle = worldModel.getCurCycle();
    // Cycle 0 counts as a known ball, so the first decision never only looks around.
    const bool ballKnown = worldModel.getBall()->isValid() || cycle == 0;

    if (!ballKnown) {
        form.headForm.tnMode = TNM_KEEP_NECK;
        // Turning on odd cycles and doing nothing on even ones makes the look-around a turn every
        // other cycle.
        if (cycle % 2 != 0)
            command = std::make_unique<TurnCommand>(LOOK_AROUND_MOMENT);
        else
            command = std::make_unique<EmptyCommand>();
        return true;
    }

    if (worldModel.getPlayMode() != PM_PLAY_ON) {
        NonPlayOnDecision nonPlayOn(worldModel);
        nonPlayOn.decide(form);
        command = nonPlayOn.getCommand();
        return true;
    }

    // After our kick at 40, cycle 41 gets an empty command and skips the close-teammate rule; up
    // to cycle 10 this pause never applies.
    if (cycle - Share::lastNonPlayOnCycleWithMyKick == 1 && cycle > SET_PLAY_PAUSE_FROM_CYCLE) {
        command = std::make_unique<EmptyCommand>();
        return false;
    }

    Strategy strategy(worldModel);
    strategy.decide();
    const std::string defenders = strategy.getDefendersString();
    log << "Defenders postNums : " << defenders << std::endl;

    const unsigned int ownUnum = worldModel.getBody()->getUniNum();
    if (ownUnum == GOALIE_UNUM) {
        GoalieDecision goalie(worldModel);
        goalie.decide(form);
        command = goalie.getCommand();
    } else if (isInPlayerList(static_cast<unsigned>(WorldModelUtilities::getPostNum(static_cast<int>(ownUnum))),
                              defenders)) {
        DefensePlan defense(worldModel);
        defense.decide(form);
        command = defense.getCommand();
    } else {
        OffensePlan offense(worldModel);
        offense.decide(form);
        command = offense.getCommand();
    }
    return true;
}

void BodyDecision::closeTeammateRule(const WorldModel& worldModel, DecideCommonTypes& form) const
{
    const Body& body = *worldModel.getBody();
    const Player* nearest = worldModel.getNearestTeammate(body.getPos().asPoint(), false);
    // Attention already on the commander is left alone, and only numbers 2 to 8 are counted.
    const bool close = form.sayForm.attentionNum != COMMANDER_UNUM && nearest != nullptr
                       && nearest->getDistance(body) < CLOSE_TEAMMATE_DISTANCE
                       && isInPlayerList(body.getUniNum(), CLOSE_TEAMMATE_COUNTERS);
    if (!close) {
        tofCycle = 0;
        return;
    }
    // Starting from 0, nine close decisions raise the counter to 9; the tenth and each one after
    // it fire the rule, because the counter is not reset here.
    if (tofCycle <= CLOSE_TEAMMATE_PATIENCE) {
        tofCycle += 1;
        return;
    }

    const int teammate = static_cast<int>(nearest->getUniNum());
    logger["MainLog"] << "tofCycle : " << tofCycle << " cycle E mishe sirish shode be ma!! attention to " << teammate
                      << std::endl;
    SayDecisionForm& say = form.sayForm;
    say.attentionNum = validAttention(teammate, static_cast<int>(body.getUniNum()));
    say.reset();
    // The table is filled after say.reset() so that the copied entries are what gets said.
    for (int i = 0; i < static_cast<int>(say.markTable.size()); ++i) {
        const auto pair = worldModel.getMarkPair(i);
        say.markTable[i].unum = pair.unum;
        say.markTable[i].target = pair.target;
    }
    say.addSayType(SAY_MARK);
    say.markFromCommander = false;
    // Cycle 300 with a table from 295 gives an age of 5.
    say.markTableAge = worldModel.getCurCycle() - worldModel.getMarkTableCycle();
}

void BodyDecision::decide(WorldModel& worldModel, DecideCommonTypes& form)
{
    auto& log = logger["MainLog"];
    log << "Decision Section" << std::endl;
    form.headForm.tnMode = TNM_DEFAULT;
    form.sayForm.attentionNum = 0;

    const int attention = chooseAttention(worldModel);
    // Stored before any stage runs, so the next decision can fall back on it even when this one
    // takes an early return.
    lastAttentionNum = attention;
    form.sayForm.attentionNum = attention;

    updateCounters(worldModel);

    PassReceive passReceive(worldModel);
    // A pass to receive overrides every later stage, the self-pass run included.
    if (passReceive.getValue()) {
        log << "Receiving Pass!" << std::endl;
        passReceive.execute(form);
        command = passReceive.getCommand();
        return;
    }

    // A cancelled run returns false and the cycle falls through to the play-mode choice.
    if (Share::srpInProgress && followSelfPass(worldModel, form))
        return;

    if (chooseByPlayMode(worldModel, form))
        closeTeammateRule(worldModel, form);
}
