/*
 * Keeps one cycle's remarks as a map from name to pointer list, beside the cycle count and the
 * lost flag; subscripting a name needs a prior addComment for it.
 */
#include "agent/DecideComment.h"

#include "foundation/Assert.h"

DecideComment::DecideComment() : cycle(0), bodyCommandLost(false) {}

void DecideComment::addComment(const std::string& name)
{
    // emplace leaves an existing entry untouched, so a repeated add keeps its pointers.
    comments.emplace(name, std::vector<void*>());
}

bool DecideComment::hasComment(const std::string& name) const
{
    return comments.find(name) != comments.end();
}

std::vector<void*>& DecideComment::operator[](const std::string& name)
{
    auto it = comments.find(name);
    ASSERT(it != comments.end());
    return it->second;
}

const std::vector<void*>& DecideComment::operator[](const std::string& name) const
{
    auto it = comments.find(name);
    ASSERT(it != comments.end());
    return it->second;
}

void DecideComment::clear()
{
    comments.clear();
    cycle = 0;
    bodyCommandLost = false;
}

void DecideComment::copyCommentsFrom(const DecideComment& other)
{
    // The cycle and the lost flag are not copied.
    if (&other != this)
        comments = other.comments;
}
