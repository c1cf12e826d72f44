/*
 * Turns a message of the form (head (name value) ...) into a config group, adding each pair after
 * the head as a name and its value.
 */
#include "support/ParameterGroup.h"

#include "foundation/SExpression.h"

#include <gtest/gtest.h>

#include <memory>

ConfigGroup parameterGroupOf(const std::string& message)
{
    ConfigGroup group;
    const std::unique_ptr<SExpression> parsed = SExpression::parseMessage(message);
    for (int i = 1; i < parsed->size(); ++i) {
        const SExpression& pair = parsed->listAt(static_cast<unsigned int>(i));
        // A pair with any other size fails the test, though its first two atoms are still added.
        EXPECT_EQ(pair.size(), 2) << pair.toString();
        group.add(pair.atomAt(0).asString(), pair.atomAt(1).asString());
    }
    return group;
}
