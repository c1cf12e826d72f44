/*
 * A message queue that hands out the pushed texts first in, first out; anything sent is dropped.
 */
#include "foundation/VirtualConnection.h"

VirtualConnection::VirtualConnection() = default;

bool VirtualConnection::init()
{
    return true;
}

void VirtualConnection::sendText(const std::string&)
{
}

int VirtualConnection::receive(std::string& text)
{
    // Clearing first leaves the text empty when the queue is empty.
    text.clear();
    if (messages.empty())
        return 0;
    text = messages.front();
    messages.pop_front();
    return 1;
}

void VirtualConnection::pushMessage(const std::string& text)
{
    messages.push_back(text);
}
