/*
 * Exercises the in-memory connection. pushMessage queues text, and receive hands it back first in,
 * first out and returns 1. Once the queue is empty, receive returns 0 and clears the string, and
 * sends are accepted and ignored.
 */
#include "foundation/VirtualConnection.h"

#include "foundation/Command.h"

#include <gtest/gtest.h>

TEST(VirtualConnection, GivesPushedMessagesInOrderThenNothing)
{
    VirtualConnection connection;
    EXPECT_TRUE(connection.init());
    connection.pushMessage("(sense_body 0)");
    connection.pushMessage("(see 0)");

    // The stale text shows that an empty receive overwrites the caller's string with an empty one.
    std::string text = "stale";
    EXPECT_EQ(connection.receive(text), 1);
    EXPECT_EQ(text, "(sense_body 0)");
    EXPECT_EQ(connection.receive(text), 1);
    EXPECT_EQ(text, "(see 0)");
    EXPECT_EQ(connection.receive(text), 0);
    EXPECT_EQ(text, "");

    // Messages pushed after the queue ran dry still come out.
    connection.pushMessage("(hear 1 referee play_on)");
    EXPECT_EQ(connection.receive(text), 1);
    EXPECT_EQ(text, "(hear 1 referee play_on)");
}

// Sending does nothing: the queue keeps its messages and nothing fails.
TEST(VirtualConnection, SendingDoesNothing)
{
    VirtualConnection connection;
    connection.pushMessage("(see 0)");
    const ByeCommand bye;
    connection.send(&bye);
    // The empty string is sent too, to show that an empty send fails nothing and leaves the queue
    // alone.
    connection.sendText("(turn 30.00)");
    connection.sendText(std::string());

    std::string text;
    EXPECT_EQ(connection.receive(text), 1);
    EXPECT_EQ(text, "(see 0)");
    EXPECT_EQ(connection.receive(text), 0);
}
