#include "sharedstate/DecisionState.h"

std::vector<std::unique_ptr<DecisionState::Entry>>& DecisionState::slots()
{
    // Built on first use, so that registrations made during static
    // initialisation in any file find it.
    static std::vector<std::unique_ptr<Entry>> registered;
    return registered;
}

void DecisionState::save()
{
    for (auto& slot : slots())
        slot->save();
}

void DecisionState::restore()
{
    for (auto& slot : slots())
        slot->restore();
}

void DecisionState::reset()
{
    for (auto& slot : slots())
        slot->reset();
}
