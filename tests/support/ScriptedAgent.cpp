/*
 * Drives a SyncedAgent by hand. connectDirectly installs a RecordingConnection; handle and tick
 * set the virtual timer's elapsed milliseconds and then run onIO or onAlarm. Each returns only the
 * texts sent during its own call, by noting the size of getSent beforehand. handle needs
 * connectDirectly first, and setClock needs a VirtualTimer, so the configuration must be offline.
 * The overridden decisions fill the cycle-command slots with fixed commands and log their names.
 */
#include "support/ScriptedAgent.h"

#include "foundation/Command.h"
#include "foundation/Types.h"
#include "foundation/VirtualTimer.h"
#include "sharedstate/Share.h"
#include "support/ProgramArguments.h"
#include "support/RecordingConnection.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>

ScriptedAgent::ScriptedAgent(int argc, char** argv)
    : SyncedAgent(argc, argv), repeatBody(false), headDecisionMs(0), recording(nullptr)
{
}

ScriptedAgent::~ScriptedAgent() = default;

std::unique_ptr<ScriptedAgent> ScriptedAgent::create(const std::vector<std::string>& options)
{
    ProgramArguments arguments(options);
    return std::make_unique<ScriptedAgent>(arguments.argc(), arguments.argv());
}

void ScriptedAgent::connectDirectly()
{
    std::unique_ptr<RecordingConnection> link(new RecordingConnection);
    recording = link.get();
    connection = std::move(link);
}

std::vector<std::string> ScriptedAgent::handle(const std::vector<std::string>& messages, int ms)
{
    // The returned slice starts at this count; for example, 3 texts before and 5 after return
    // entries 3 and 4.
    const size_t before = getSent().size();
    for (const std::string& message : messages)
        recording->pushMessage(message);
    setClock(ms);
    onIO();
    return std::vector<std::string>(getSent().begin() + before, getSent().end());
}

bool ScriptedAgent::tick(int ms, std::vector<std::string>* sent)
{
    const size_t before = getSent().size();
    setClock(ms);
    const bool result = onAlarm();
    // Passing no vector skips the copy of the sent texts.
    if (sent != nullptr)
        sent->assign(getSent().begin() + before, getSent().end());
    return result;
}

const std::vector<std::string>& ScriptedAgent::getSent() const
{
    // Before connectDirectly this gives an empty list, so the slices taken by handle and tick are
    // empty too.
    static const std::vector<std::string> none;
    return recording != nullptr ? recording->getSent() : none;
}

void ScriptedAgent::setClock(int ms)
{
    VirtualTimer* clock = dynamic_cast<VirtualTimer*>(getWorldModel()->getTimer());
    // On failure this ASSERT returns from setClock only; the caller goes on with the clock
    // unchanged.
    ASSERT_NE(clock, nullptr) << "the agent must be built with Server/Offline true";
    clock->setElapsedMs(ms);
}

bool ScriptedAgent::bodyDecide()
{
    decisions.push_back("body");
    // The dash power is the current cycle number, so each sent text shows which cycle's decision
    // went out.
    bodyCycleCommand = std::make_unique<DashCommand>(static_cast<float>(getWorldModel()->getCurCycle()), 0.0f);
    return repeatBody;
}

void ScriptedAgent::headDecide()
{
    decisions.push_back("head");
    // The clock moves on from its current reading. For example, at 40 ms with headDecisionMs 25 it
    // reads 65 ms for the rest of the handling.
    if (headDecisionMs != 0)
        setClock(getWorldModel()->getTimer()->getElapsedMs() + headDecisionMs);
    headCycleCommand = std::make_unique<TurnNeckCommand>(-10.0f);
    // Marks the head decision as taken in the shared state.
    Share::headDecided = true;
    changeViewCycleCommand = std::make_unique<ChangeViewCommand>(VQ_HIGH, VW_NARROW);
}

void ScriptedAgent::sayDecide()
{
    decisions.push_back("say");
    sayCycleCommand = std::make_unique<SayCommand>("zuvek");
    attentionCycleCommand = std::make_unique<AttentionToCommand>(0, 7);
}

void ScriptedAgent::pointToDecide()
{
    decisions.push_back("pointto");
    pointToCycleCommand = std::make_unique<PointToCommand>(false);
}
