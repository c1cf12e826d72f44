/*
 * Keeps each sent text as one entry, in sending order, instead of transmitting it.
 */
#include "support/RecordingConnection.h"

void RecordingConnection::sendText(const std::string& text)
{
    sent.push_back(text);
}
