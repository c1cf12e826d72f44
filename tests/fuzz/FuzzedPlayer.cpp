#include "fuzz/FuzzedPlayer.h"

#include "foundation/Command.h"
#include "foundation/Config.h"
#include "fuzz/FuzzConnection.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/MutedStandardOutput.h"
#include "fuzz/ProjectFolder.h"
#include "fuzz/RegisteredLogs.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <stdexcept>

const char* const FuzzedPlayer::TRANSCRIPT = "player-left-10.txt";

namespace {

// The offline clock, and the team of the transcript, so that its players
// are seen as teammates.
char programName[] = "zuvek";
char offlineOption[] = "--offline";
char teamOption[] = "--team";
char teamName[] = "Alpha";
char* arguments[] = {programName, offlineOption, teamOption, teamName, nullptr};
const int ARGUMENT_COUNT = 4;

// Nothing of the fuzzed player is written to files.
void switchLogFilesOff()
{
    ConfigGroup& logs = config["Agent"]["AgentLog"];
    for (const char* key : {"LogToFile", "OffLogToFile", "DrawLogToFile"})
        logs.add(key, "False");
}

}

FuzzedPlayer& FuzzedPlayer::instance()
{
    // Built inside the first call, so destroyed at the process's end before
    // the logger and the configuration, which were set up before it.
    static const std::unique_ptr<FuzzedPlayer> player = [] {
        const ProjectFolder projectFolder;
        const MutedStandardOutput mute;
        return std::unique_ptr<FuzzedPlayer>(new FuzzedPlayer(ARGUMENT_COUNT, arguments));
    }();
    return *player;
}

FuzzedPlayer::FuzzedPlayer(int argc, char** argv)
    : AdvancedAgent(argc, argv), link(nullptr), openingReceiveTime(0), openingPermissions(), openingSeeReceiveMS(0),
      openingFlags()
{
    // The logs the init reply registers go again at the end of the opening.
    const RegisteredLogs logs;
    switchLogFilesOff();
    auto own = std::make_unique<FuzzConnection>();
    link = own.get();
    connection = std::move(own);
    for (const std::string& message : FuzzInput::openingMessages(TRANSCRIPT)) {
        link->pushMessage(message);
        onIO();
    }
    // The intercept tables of the player types are process-wide and filled at
    // the first use; filled here, they hold the opening's types whatever an
    // input announces later.
    FastIC(getWorldModel(), true);
    keepOpening();
}

FuzzedPlayer::~FuzzedPlayer() = default;

void FuzzedPlayer::keepOpening()
{
    // The opening runs no decision: the slots are empty and the shared
    // decision state is the start state, as restoreOpening sets them.
    if (sayCycleCommand || bodyCycleCommand || headCycleCommand || pointToCycleCommand || attentionCycleCommand
        || changeViewCycleCommand || dynamic_cast<const EmptyCommand*>(lastBodyCommand.get()) == nullptr)
        throw std::logic_error("the opening messages filled a cycle-command slot");
    openingSetUp.keep();
    openingModel = std::make_unique<WorldModel>();
    *openingModel = *getWorldModel();
    openingReceiveTime = lastReceiveTime;
    openingPermissions[0] = bodyDecisionAllowed;
    openingPermissions[1] = bodySendAllowed;
    openingPermissions[2] = headDecisionAllowed;
    openingPermissions[3] = headSendAllowed;
    openingSeeReceiveMS = getSeeReceiveMS();
    openingFlags[0] = isSeeReceived();
    openingFlags[1] = isSenseBodyReceived();
    openingFlags[2] = isReDecisionPending();
    openingFlags[3] = isBodyCommandSent();
    openingFlags[4] = isHeadCommandSent();
    openingFlags[5] = isBodyCommandLost();
    openingFlags[6] = isHeadCommandLost();
    openingForm = form;
    openingHistory = decisionHistory;
}

void FuzzedPlayer::restoreOpening()
{
    *getWorldModel() = *openingModel;
    sayCycleCommand.reset();
    bodyCycleCommand.reset();
    headCycleCommand.reset();
    pointToCycleCommand.reset();
    attentionCycleCommand.reset();
    changeViewCycleCommand.reset();
    lastBodyCommand = std::make_unique<EmptyCommand>();
    lastReceiveTime = openingReceiveTime;
    bodyDecisionAllowed = openingPermissions[0];
    bodySendAllowed = openingPermissions[1];
    headDecisionAllowed = openingPermissions[2];
    headSendAllowed = openingPermissions[3];
    setSeeReceiveMS(openingSeeReceiveMS);
    setSeeReceived(openingFlags[0]);
    setSenseBodyReceived(openingFlags[1]);
    setReDecisionPending(openingFlags[2]);
    setBodyCommandSent(openingFlags[3]);
    setHeadCommandSent(openingFlags[4]);
    setBodyCommandLost(openingFlags[5]);
    setHeadCommandLost(openingFlags[6]);
    refreshCycleTiming();
    form = openingForm;
    decisionHistory = openingHistory;
    Share::reset();
    NewIntercept::reset();
    WorldModelUtilities::resetPostNums();
    WorldModelUtilities::initPostNums();
}

void FuzzedPlayer::handle(const uint8_t* data, std::size_t size)
{
    // The logs an init reply of the input registers go again at its end.
    const RegisteredLogs logs;
    MutedStandardOutput mute;
    openingSetUp.putBack();
    // The player types' records, if another test emptied them meanwhile, are
    // filled again from the opening's types.
    if (!FastIC::isTypeTableFilled())
        FastIC(getWorldModel(), true);
    link->clearSent();
    for (const FuzzInput::Batch& batch : FuzzInput::batches(data, size)) {
        for (const std::string& message : batch)
            link->pushMessage(message);
        onIO();
    }
    // Restored at the end, so that what the input made is freed within its
    // run (libFuzzer's leak check compares the run's allocations and frees).
    restoreOpening();
}

const std::vector<std::string>& FuzzedPlayer::getSent() const
{
    return link->getSent();
}
