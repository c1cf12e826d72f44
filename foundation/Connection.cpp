/*
 * Routes both send paths into the pure virtual sendText(const std::string&) that a concrete
 * connection implements.
 */
#include "foundation/Connection.h"

#include "foundation/Assert.h"
#include "foundation/Command.h"

Connection::~Connection() = default;

void Connection::send(const Command* command)
{
    ASSERT(command != nullptr);
    sendText(command->toString());
}

void Connection::sendText(const char* text)
{
    sendText(std::string(text));
}
