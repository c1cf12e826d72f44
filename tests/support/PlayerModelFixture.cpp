/*
 * Gives each test a fresh AgentDirectory as its working directory, on top of WorldModelFixture's
 * setup. It clears the process-wide model state both before and after the test.
 */
#include "support/PlayerModelFixture.h"

#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "support/AgentDirectory.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

PlayerModelFixture::PlayerModelFixture() = default;

PlayerModelFixture::~PlayerModelFixture() = default;

void PlayerModelFixture::SetUp()
{
    WorldModelFixture::SetUp();
    // Resetting before the test as well keeps leftovers of an earlier test in the process away
    // from this test's first model.
    resetProcessState();
    directory = std::make_unique<AgentDirectory>();
    directory->enter();
}

void PlayerModelFixture::TearDown()
{
    directory.reset();
    resetProcessState();
    WorldModelFixture::TearDown();
}

void PlayerModelFixture::resetProcessState()
{
    WorldModel::resetSetUp();
    WorldModelUtilities::resetPostNums();
    WorldModelUtilities::resetPositioningTables();
    FastIC::resetTypeTable();
    Share::reset();
    DecisionState::reset();
}
