// The commander's memory, the dangerous opponents and the mark table: who
// marks whom. The areas and what player 11 says are in CommanderSay.cpp.

#include "defence/Commander.h"

#include "defence/BlockOpponent.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Vector.h"
#include "foundation/WeightedMatching.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

std::map<const Player*, Commander::LastMark> Commander::lastMarkTable;
int Commander::lastMarkTableCycle = 0;
Commander::MarkTable Commander::lastCycleMarkTable{};
std::string Commander::dangerousOpp;
int Commander::radarNextNumber = 2;

namespace {

[[maybe_unused]] const bool registered = DecisionState::add(Commander::lastMarkTable)
                                         && DecisionState::add(Commander::lastMarkTableCycle)
                                         && DecisionState::add(Commander::lastCycleMarkTable)
                                         && DecisionState::add(Commander::dangerousOpp)
                                         && DecisionState::add(Commander::radarNextNumber);

// An opponent becomes dangerous in front of this x and stays so in front of
// the second while he was dangerous at the last search.
constexpr float DANGER_ENTER_X = -24;
constexpr float DANGER_STAY_X = -18;
// The weight of a pair: this less the defender's way to his block point,
// metres; the bonus for keeping last time's pair, and the further bonus for
// an opponent in front of our goal.
constexpr float BASE_WEIGHT = 125;
constexpr float KEEP_BONUS = 5;
constexpr float DANGER_FIELD_BONUS = 15;
// In front of our goal: x from -53 to -34 over the whole width.
const Rectangle DANGER_FIELD(Point(-53, 34), Point(-34, -34));

char playerCharacter(unsigned int unum)
{
    return unum <= 9 ? static_cast<char>('0' + unum) : static_cast<char>('A' + unum - 10);
}

}

int Commander::truncatedWeight(float weight)
{
    // A weight that is not a number (a position lost to arithmetic) counts
    // as no preference rather than as undefined.
    if (!std::isfinite(weight))
        return 0;
    const float limit = static_cast<float>(WeightedMatching::MAX_WEIGHT / 2);
    if (weight > limit)
        return static_cast<int>(limit);
    if (weight < -limit)
        return static_cast<int>(-limit);
    return static_cast<int>(weight);
}

Commander::Commander(const WorldModel& worldModel) : worldModel(worldModel) {}

void Commander::findDangerousOpponents()
{
    dangerousOpponents.clear();
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* opponent = worldModel.fullPlayer(TID_OPPONENT, i);
        if (!opponent->isValid())
            continue;
        const float x = opponent->getPos().getX();
        if (x < DANGER_ENTER_X || (x < DANGER_STAY_X && isInPlayerList(opponent->getUniNum(), dangerousOpp)))
            dangerousOpponents.push_back(opponent);
    }
    if (dangerousOpponents.size() > MAX_DANGEROUS)
        dangerousOpponents.resize(MAX_DANGEROUS);
    dangerousOpp.clear();
    for (const Player* opponent : dangerousOpponents)
        dangerousOpp += playerCharacter(opponent->getUniNum());
    logger["MainLog"] << "dangerousOpp String : " << dangerousOpp << std::endl;
}

void Commander::generateMarkTable()
{
    LogStream& log = logger["MainLog"];
    log << "Entering Commander::generateMarkTable()" << std::endl;
    const std::size_t n = defenders.size();
    const std::size_t k = dangerousOpponents.size();
    std::vector<std::vector<int>> weights(n, std::vector<int>(n, 0));
    const BlockOpponent block(worldModel);
    for (std::size_t r = 0; r < n; ++r) {
        const Player* defender = defenders[r];
        for (std::size_t c = 0; c < k && c < n; ++c) {
            const Player* opponent = dangerousOpponents[c];
            const Point blockPoint = block.getBlockPoint(defender->getPos(), opponent->getPos());
            float weight = BASE_WEIGHT - defender->getPos().getDistance(blockPoint);
            if (lastMarkTable[defender].opponent == opponent) {
                log << "weight += 5" << std::endl;
                log << "lastMarkTable[defenders:" << defender->getUniNum() << "] == dangerousOpp[number:"
                    << opponent->getUniNum() << "]" << std::endl;
                weight += KEEP_BONUS;
                if (DANGER_FIELD.isInRectangle(opponent->getPos().asPoint())) {
                    log << "opp is In dangerField, weight += 15" << std::endl;
                    weight += DANGER_FIELD_BONUS;
                }
            }
            weights[r][c] = truncatedWeight(weight);
        }
    }

    log << "weights --------------------------------" << std::endl;
    for (const Player* defender : defenders)
        log << defender->getUniNum() << " ";
    log << std::endl << "----------------------------------------" << std::endl;
    for (std::size_t r = 0; r < n; ++r) {
        log << defenders[r]->getUniNum() << "  ";
        for (int weight : weights[r])
            log << weight << " ";
        log << std::endl;
    }

    WeightedMatching matching(static_cast<int>(n), weights);
    matching.solve();

    for (const Player* defender : defenders)
        lastMarkTable[defender] = LastMark{true, nullptr};
    for (std::size_t c = 0; c < k && c < n; ++c) {
        const int row = matching.match[c];
        const Player* defender = defenders[static_cast<std::size_t>(row)];
        const Player* opponent = dangerousOpponents[c];
        markTargets[defender] = opponent;
        lastMarkTable[defender] = LastMark{false, opponent};
        marker.push_back(defender);
        log << "marker.size : " << marker.size() << " and i : " << c << std::endl;
        log << "defenders[" << row << "]" << std::endl;
        log << "marker[i].getUniNum() : " << defender->getUniNum() << std::endl;
    }
    log << "Exiting Commander::generateMarkTable()" << std::endl;
}
