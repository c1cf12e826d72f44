// The neck and view decision: the one-cycle prediction, the choice of the
// mode and the view width, and the view-part search. The look modes are in
// HeadDecisionLookModes.cpp.
#include "agent/HeadDecision.h"

#include "agent/SyncedAgent.h"
#include "foundation/Angle.h"
#include "foundation/Assert.h"
#include "foundation/Logger.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this distance (metres) from the ball the default look is a normal
// one, at it or nearer a careful one.
constexpr float CAREFUL_LOOK_DISTANCE = 7.5f;

// The four neck angles the view-part search chooses from, in degrees
// relative to the predicted body, in ascending order.
constexpr float SEARCH_NECK_ANGLES[] = {-82.5f, -27.5f, 27.5f, 82.5f};
// A view part counts for a candidate when its direction lies within the
// half view angle less this margin (degrees) of the candidate's centre.
constexpr float SEARCH_EDGE_MARGIN = 2.5f;

// A view part's weight grows with its age (cycles out of view) up to this
// age.
constexpr int WEIGHT_AGE_CAP = 5;
// The ball's direction counts only for a ball farther than this (metres);
// the part holding it is the one within this many degrees of it.
constexpr float BALL_DIR_MIN_DISTANCE = 2.0f;
constexpr float BALL_DIR_PART_MARGIN = 2.5f;
// Parts looking out over a line the ball is close to weigh this share.
constexpr float OUT_OF_FIELD_FACTOR = 0.3f;
// The ball is close to the opponents' end line beyond this x, close to a
// side line beyond this |y| (metres); a part looks out over the line when
// its direction lies within this many degrees of the line's normal.
constexpr float END_LINE_BALL_X = 48;
constexpr float SIDE_LINE_BALL_Y = 27.5f;
constexpr float OUT_OF_FIELD_SPREAD = 40;

} // namespace

HeadDecision::HeadDecision(const SyncedAgent* agent)
    : viewPartWeights(),
      body(),
      ball(),
      ballDirWeight(NORMAL_BALL_DIR_WEIGHT),
      agent(agent),
      worldModel(agent->getWorldModel())
{
}

HeadDecision::HeadDecision(const WorldModel* worldModel)
    : viewPartWeights(), body(), ball(), ballDirWeight(NORMAL_BALL_DIR_WEIGHT), agent(nullptr), worldModel(worldModel)
{
}

int HeadDecision::viewWidthFor(TurnNeckMode mode) const
{
    const bool normal = mode == TNM_LOOK_NORMALLY || mode == TNM_LOOK_NORMALLY_TO_BALL
                        || mode == TNM_LOOK_NORMALLY_TO_OUR_GOALIE || mode == TNM_KEEP_NECK;
    if (agent == nullptr)
        return normal ? VW_NORMAL : VW_NARROW;
    return normal ? agent->getNormalViewWidth() : agent->getCarefulViewWidth();
}

void HeadDecision::decide(const Command* bodyCommand, const HeadDecisionForm& form)
{
    turnNeckCommand.reset();
    changeViewCommand.reset();

    TurnNeckMode tnMode = form.tnMode;
    LogStream& log = logger["MainLog"];
    log << "HeadDecision::decide" << std::endl;
    log << "\tTurnNeckMode: " << static_cast<int>(tnMode) << std::endl;

    predict(bodyCommand);

    if (tnMode == TNM_DEFAULT)
        tnMode = worldModel->getBall()->getRelPos().getMagnitude() > CAREFUL_LOOK_DISTANCE ? TNM_LOOK_NORMALLY
                                                                                          : TNM_LOOK_CAREFULLY;
    ASSERT(tnMode != TNM_NONE);

    // A look mode that gives up switches to a search mode, which never
    // switches again: the loop runs at most twice.
    float halfViewAngle = 0;
    int viewWidth = VW_NORMAL;
    for (;;) {
        const TurnNeckMode requested = tnMode;
        viewWidth = viewWidthFor(tnMode);
        if (tnMode != TNM_KEEP_NECK)
            halfViewAngle = worldModel->getBody()->calcViewAngle(viewWidth);

        switch (tnMode) {
        case TNM_LOOK_NORMALLY:
            ballDirWeight = NORMAL_BALL_DIR_WEIGHT;
            break;
        case TNM_LOOK_CAREFULLY:
            ballDirWeight = CAREFUL_BALL_DIR_WEIGHT;
            break;
        case TNM_LOOK_NORMALLY_TO_BALL:
            decideForLookNormallyToBall(halfViewAngle, tnMode);
            break;
        case TNM_LOOK_CAREFULLY_TO_BALL:
            decideForLookCarefullyToBall();
            break;
        case TNM_LOOK_CAREFULLY_TO_OPP_GOALIE:
            decideForLookCarefullyToOppGoalie(tnMode);
            break;
        case TNM_LOOK_CAREFULLY_TO_OPP_PLAYER:
            decideForLookCarefullyToOppPlayer(tnMode, form.targetNum);
            break;
        case TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL:
            decideForLookCarefullyToOppAndBall(tnMode, form.targetNum);
            break;
        case TNM_LOOK_NORMALLY_TO_OUR_GOALIE:
            decideForLookNormallyToOurGoalie(tnMode);
            break;
        case TNM_OFFENSIVE_INTERCEPT:
            decideForOffensiveIntercept(tnMode);
            break;
        case TNM_OFFENSIVE_LOOK:
            decideForOffensiveLook(tnMode);
            break;
        case TNM_LOOK_TO_RECEIVER:
            decideForLookToReceiver(tnMode, form.targetNum);
            break;
        case TNM_KEEP_NECK:
            turnNeckCommand = std::make_unique<TurnNeckCommand>(0);
            break;
        case TNM_LOOK_TO_DIR:
            decideForLookToDir(tnMode, form.direction);
            break;
        case TNM_LOOK_TO_TMM_AND_BALL:
            decideForLookToTmmAndBall(tnMode, form.targetNum);
            break;
        default:
            ASSERT(0);
        }
        if (tnMode == requested)
            break;
    }

    changeViewCommand = std::make_unique<ChangeViewCommand>(VQ_HIGH, viewWidth);
    if (tnMode == TNM_LOOK_NORMALLY || tnMode == TNM_LOOK_CAREFULLY)
        decideByViewParts(halfViewAngle);
}

void HeadDecision::predict(const Command* bodyCommand)
{
    LogStream& log = logger["MainLog"];
    const Body& currentBody = *worldModel->getBody();
    body = currentBody;
    log << "current cycle dir = " << body.getBodyDir() << std::endl;
    body.simulateByAction(bodyCommand, false);
    body.simulateByDynamics(false);
    log << "next cycle dir = " << body.getBodyDir() << std::endl;

    // The kick acts on the ball from where the body stands now; the ball's
    // relative vectors are then taken from the predicted body.
    ball = *worldModel->getBall();
    ball.simulateByAction(currentBody, bodyCommand, false);
    ball.simulateByDynamics(body, 1, BS_NONE, static_cast<unsigned int>(worldModel->getCycleCount()));
}

float HeadDecision::getViewPartWeight(int i) const
{
    const float partDir = worldModel->getSectorDir(i);
    float weight = static_cast<float>(std::min(worldModel->getSectorAge(i), WEIGHT_AGE_CAP) + 1);

    const Ball& currentBall = *worldModel->getBall();
    const float ballDirGap = std::fabs(angleDifference(ball.getRelPos().getDirection(), partDir));
    if (currentBall.getDistance(*worldModel->getBody()) > BALL_DIR_MIN_DISTANCE && ballDirGap < BALL_DIR_PART_MARGIN)
        weight *= ballDirWeight;

    const float dir = normalizeAngle(partDir);
    const float ballX = currentBall.getPos().getX();
    const float ballY = currentBall.getPos().getY();
    if ((ballX > END_LINE_BALL_X && std::fabs(angleDifference(dir, 0)) < OUT_OF_FIELD_SPREAD) ||
        (ballY > SIDE_LINE_BALL_Y && std::fabs(angleDifference(dir, 90)) < OUT_OF_FIELD_SPREAD) ||
        (ballY < -SIDE_LINE_BALL_Y && std::fabs(angleDifference(dir, -90)) < OUT_OF_FIELD_SPREAD))
        weight *= OUT_OF_FIELD_FACTOR;
    return weight;
}

void HeadDecision::decideByViewParts(float halfViewAngle)
{
    for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
        viewPartWeights[i] = getViewPartWeight(i);

    LogStream& log = logger["MainLog"];
    constexpr int CANDIDATE_COUNT = sizeof SEARCH_NECK_ANGLES / sizeof SEARCH_NECK_ANGLES[0];
    float scores[CANDIDATE_COUNT];
    for (int c = 0; c < CANDIDATE_COUNT; ++c) {
        const float centre = body.getBodyDir() + SEARCH_NECK_ANGLES[c];
        scores[c] = 0;
        for (int i = 0; i < WorldModelBase::SECTOR_COUNT; ++i)
            if (std::fabs(angleDifference(worldModel->getSectorDir(i), centre)) < halfViewAngle - SEARCH_EDGE_MARGIN)
                scores[c] += viewPartWeights[i];
        log << "Turn Neck Weight [" << SEARCH_NECK_ANGLES[c] << "] = " << scores[c] << std::endl;
    }

    // Only a strictly greater score wins: a tie keeps the lower angle.
    int best = 0;
    for (int c = 1; c < CANDIDATE_COUNT; ++c)
        if (scores[c] > scores[best])
            best = c;
    log << "Turn Neck Angle = " << SEARCH_NECK_ANGLES[best] << std::endl;
    turnNeckCommand = std::make_unique<TurnNeckCommand>(SEARCH_NECK_ANGLES[best] - body.getHeadAngle());
}
