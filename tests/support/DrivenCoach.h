#ifndef TESTS_SUPPORT_DRIVENCOACH_H
#define TESTS_SUPPORT_DRIVENCOACH_H

#include "support/RecordingConnection.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class Command;

// A coach run in the test process without signals: its connection is a
// RecordingConnection, each feed is one batch of messages for the coach's
// own message loop (onIO), and what it sent is read back from server().
// Coach is BasicCoach or a class derived from it, built with the command
// line "coach"; it reads "./Configs/Coach.conf" (see CoachDirectory).
//
//     CoachDirectory directory("[Server]\nOffline = True\n");
//     directory.enter();
//     DrivenCoach<AdvancedCoach> coach;
//     coach.feed({"(init l ok)"});
//     coach.feed({seeGlobal});
//     EXPECT_EQ(coach.server().getSent().back(), "(team_names)");
template <typename Coach>
class DrivenCoach : public Coach {
public:
    DrivenCoach() : Coach(1, arguments()), recording(new RecordingConnection)
    {
        this->connection.reset(recording);
    }

    // One batch: the texts are queued, then the message loop runs once.
    void feed(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            recording->pushMessage(text);
        this->onIO();
    }

    RecordingConnection& server() { return *recording; }
    const Command* getPendingCommand() const { return this->command.get(); }
    const std::string& getPendingMessage() const { return this->message; }
    bool isUsingTeamGraphic() const { return this->useTeamGraphic; }
    const std::set<std::pair<int, int>>& getAcknowledgedTiles() const { return this->acknowledgedTiles; }

private:
    static char** arguments()
    {
        static char name[] = "coach";
        static char* list[] = {name, nullptr};
        return list;
    }

    // Owned by the coach's connection member.
    RecordingConnection* recording;
};

#endif
