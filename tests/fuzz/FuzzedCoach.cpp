#include "fuzz/FuzzedCoach.h"

#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "fuzz/FuzzConnection.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/MutedStandardOutput.h"
#include "fuzz/ProjectFolder.h"
#include "fuzz/RegisteredLogs.h"

#include <stdexcept>

const char* const FuzzedCoach::TRANSCRIPT = "coach-left.txt";

namespace {

// The offline clock, and the team of the transcript, so that its players
// are seen as ours.
char programName[] = "zuvek";
char coachOption[] = "--coach";
char offlineOption[] = "--offline";
char teamOption[] = "--team";
char teamName[] = "Alpha";
char* arguments[] = {programName, coachOption, offlineOption, teamOption, teamName, nullptr};
const int ARGUMENT_COUNT = 5;

// Nothing of the fuzzed coach is written to files.
void switchLogFilesOff()
{
    ConfigGroup& logs = config["Agent"]["AgentLog"];
    for (const char* key : {"LogToFile", "OffLogToFile"})
        logs.add(key, "False");
}

}

FuzzedCoach& FuzzedCoach::instance()
{
    // Built inside the first call, so destroyed at the process's end before
    // the logger and the configuration, which were set up before it.
    static const std::unique_ptr<FuzzedCoach> coach = [] {
        const ProjectFolder projectFolder;
        const MutedStandardOutput mute;
        return std::unique_ptr<FuzzedCoach>(new FuzzedCoach(ARGUMENT_COUNT, arguments));
    }();
    return *coach;
}

FuzzedCoach::FuzzedCoach(int argc, char** argv)
    : AdvancedCoach(argc, argv), link(nullptr), openingUseTeamGraphic(false), openingInitialised(false),
      openingFlags(), openingFreeformCount(0), openingTypesSent(false), openingSubstituteIndex(0)
{
    // The logs the init reply registers go again at the end of the opening.
    const RegisteredLogs logs;
    switchLogFilesOff();
    auto own = std::make_unique<FuzzConnection>();
    link = own.get();
    connection = std::move(own);
    for (const std::string& text : FuzzInput::openingMessages(TRANSCRIPT)) {
        link->pushMessage(text);
        onIO();
    }
    keepOpening();
}

FuzzedCoach::~FuzzedCoach() = default;

void FuzzedCoach::keepOpening()
{
    // The opening holds no see_global, so no process has run: no command is
    // pending, as restoreOpening sets it.
    if (command)
        throw std::logic_error("the opening messages left a pending command");
    if (!initialised)
        throw std::logic_error("the opening messages did not connect the coach");
    openingSetUp.keep();
    openingModel = std::make_unique<CoachWorldModel>();
    *openingModel = *worldModel;
    openingHistory = history;
    openingMessage = message;
    openingUseTeamGraphic = useTeamGraphic;
    openingTiles = acknowledgedTiles;
    openingInitialised = initialised;
    openingFlags[0] = isSeeGlobalReceived();
    openingFlags[1] = isCommandSent();
    openingFlags[2] = isMessageSent();
    openingFreeformCount = getFreeformCount();
    openingTypesSent = isTypesSent();
    openingSubstituteIndex = getSubstituteIndex();
    openingDetector = std::make_unique<PlayerTypeDetector>(getTypeDetector());
    openingGraphic = std::make_unique<TeamGraphic>(getTeamGraphic());
}

void FuzzedCoach::restoreOpening()
{
    *worldModel = *openingModel;
    history = openingHistory;
    command.reset();
    message = openingMessage;
    useTeamGraphic = openingUseTeamGraphic;
    acknowledgedTiles = openingTiles;
    initialised = openingInitialised;
    setSeeGlobalReceived(openingFlags[0]);
    setCommandSent(openingFlags[1]);
    setMessageSent(openingFlags[2]);
    setFreeformCount(openingFreeformCount);
    setTypesSent(openingTypesSent);
    setSubstituteIndex(openingSubstituteIndex);
    setTypeDetector(*openingDetector);
    setTeamGraphic(*openingGraphic);
    AdvancedCoach::resetProcessState();
    WorldModelUtilities::resetPostNums();
    WorldModelUtilities::initPostNums();
}

void FuzzedCoach::handle(const uint8_t* data, std::size_t size)
{
    // The logs an init reply of the input registers go again at its end.
    const RegisteredLogs logs;
    MutedStandardOutput mute;
    openingSetUp.putBack();
    // The coach's own process-wide state as the opening left it: its start.
    AdvancedCoach::resetProcessState();
    link->clearSent();
    for (const FuzzInput::Batch& batch : FuzzInput::batches(data, size)) {
        for (const std::string& text : batch)
            link->pushMessage(text);
        onIO();
    }
    // Restored at the end, so that what the input made is freed within its
    // run (libFuzzer's leak check compares the run's allocations and frees).
    restoreOpening();
}

const std::vector<std::string>& FuzzedCoach::getSent() const
{
    return link->getSent();
}
