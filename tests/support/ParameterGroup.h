#ifndef TESTS_SUPPORT_PARAMETERGROUP_H
#define TESTS_SUPPORT_PARAMETERGROUP_H

#include "foundation/ConfigGroup.h"

#include <string>

// The name and value pairs of a parameter message of the server,
//   (server_param (name value) (name value) ...)
// or "player_param", "player_type", stored in a ConfigGroup the way the world
// model keeps them: each pair's value text under its name, as received. For
// tests of the objects that load parameters:
//
//     ConfigGroup serverParam = parameterGroupOf(
//         fixtures::firstMessage("player-left-10.txt", "(server_param "));
//
// A message that is not a list of such pairs fails the calling test.
ConfigGroup parameterGroupOf(const std::string& message);

#endif
