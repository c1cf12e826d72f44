#ifndef AGENT_DECIDECOMMENT_H
#define AGENT_DECIDECOMMENT_H

#include <map>
#include <string>
#include <vector>

// Named remarks that the deciders of one cycle leave about the action they
// chose ("InterceptAdvAct" when the interception ran), so that the agent can
// ask afterwards whether something happened. Each name carries a list of
// untyped pointers that nothing here owns or reads. Also the record the agent
// keeps per cycle in its decision history: the cycle count it is stored under
// and whether that cycle's body command was lost.
class DecideComment {
public:
    // No remarks, cycle 0, body command not lost.
    DecideComment();

    // Adds the name with an empty list; an existing name is left as it is.
    void addComment(const std::string& name);
    // Whether the name was added (exact, case-sensitive).
    bool hasComment(const std::string& name) const;
    // The list of the name. The name must have been added: asking for an
    // absent name is a mistake of the caller and fails an assertion.
    std::vector<void*>& operator[](const std::string& name);
    const std::vector<void*>& operator[](const std::string& name) const;

    // Removes every remark and sets the cycle to 0 and the lost flag to false.
    void clear();

    // The world model's cycle count under which the record is stored.
    int getCycle() const { return cycle; }
    void setCycle(int value) { cycle = value; }

    // Whether the body command of this record's cycle was lost (set in the
    // following cycle, once the server's counters tell).
    bool isBodyCommandLost() const { return bodyCommandLost; }
    void setBodyCommandLost(bool value) { bodyCommandLost = value; }

    // Replaces the remarks by a copy of other's (the same object: nothing).
    void copyCommentsFrom(const DecideComment& other);

private:
    std::map<std::string, std::vector<void*>> comments;
    int cycle;
    bool bodyCommandLost;
};

#endif
