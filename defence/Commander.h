#ifndef DEFENCE_COMMANDER_H
#define DEFENCE_COMMANDER_H

#include "foundation/Rectangle.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class DecideCommonTypes;
class Player;
class WorldModel;

// Player 11's command of the back line for one cycle. Player 11, a forward,
// watches our defence from the front: it finds the dangerous opponents deep
// in our half, gives each a marker among defenders 2 to 8 by a
// maximum-weight assignment (the defender nearest the point where it would
// block him, with a bonus for keeping last time's pair), hands the seven
// defensive areas of DefendersArea to the seven defenders, and says the
// resulting mark table with the blocker area, or a defensive radar of up to
// three players. It sets player 11's neck mode and attention and, when it
// says the table, rewrites player 11's own post numbers to match the areas.
// It builds no body command: everything goes into the decision record.
//
// Built on the caller's stack for one call of execute. The commander's
// memory across cycles is the class statics below (decision state, restored
// before a repeated decision of the same cycle). The players it keeps are
// the world model's fixed full-player entries, so a pointer names one player
// for the whole game. Positions are metres in the program's frame (our goal
// at x = -52.5). Every search here is bounded: two matchings of at most 7 by
// 7 and block-point walks of BlockOpponent.
//
// The mark table (area owner, marked opponent) is implemented in
// Commander.cpp, execute with the areas and the says in CommanderSay.cpp.
class Commander {
public:
    // Fewer defenders than this (valid teammates of "2345678") means no table
    // this cycle.
    static constexpr unsigned int DEFENDER_COUNT = 7;
    // The most dangerous opponents that get a marker.
    static constexpr unsigned int MAX_DANGEROUS = 6;
    // The value chooseAttention answers to leave the attention as it is.
    static constexpr int KEEP_ATTENTION = 20;
    // The owner of an area nobody holds yet, and of an area kept for the
    // marker of a dangerous opponent.
    static constexpr int NO_OWNER = -1;
    static constexpr int RESERVED = 10;
    // The blocker area when every area is reserved.
    static constexpr int NO_BLOCKER_AREA = 99;

    // One of the seven areas and the defender who holds it.
    struct DefenderArea {
        int owner;
        Rectangle area;
    };
    // An area left over for the defenders who mark nobody; index is its
    // number among the seven.
    struct FreeArea {
        int index;
        int owner;
        Rectangle area;
    };
    // One pair of the mark table: the owner of an area and the opponent he
    // marks, 0 for none.
    struct MarkPair {
        int owner = 0;
        int target = 0;
        bool operator==(const MarkPair& other) const { return owner == other.owner && target == other.target; }
    };
    using MarkTable = std::array<MarkPair, DEFENDER_COUNT>;
    // A defender's mark of the last table generation: none (never given, or
    // a missing entry that a lookup added), cleared (given no mark, or
    // forgotten after a newer heard table), or an opponent.
    struct LastMark {
        bool cleared = false;
        const Player* opponent = nullptr;
    };

    // The commander's memory, process-wide decision state with the shared
    // reset.
    // Each defender's mark of the last generation; the keep bonus reads it.
    static std::map<const Player*, LastMark> lastMarkTable;
    // The cycle of the last table, 0 at start.
    static int lastMarkTableCycle;
    // The pairs last said, all (0, 0) at start.
    static MarkTable lastCycleMarkTable;
    // One player character per dangerous opponent of the last search; the
    // danger test's memory.
    static std::string dangerousOpp;
    // The next opponent number the defensive radar looks for, 2 at start.
    static int radarNextNumber;

    explicit Commander(const WorldModel& worldModel);

    // One commander cycle: neck mode, attention, areas, dangerous opponents,
    // defenders, mark table and areas for seven defenders, and the say of
    // the table or the radar; with fewer than seven defenders only the
    // radar.
    void execute(DecideCommonTypes& form);

    // The opponents deep in our half, at most six, lowest numbers first: an
    // opponent enters at x < -24 and stays while x < -18. Rebuilds
    // dangerousOpp.
    void findDangerousOpponents();
    // Gives each dangerous opponent one marker among the defenders by
    // maximum-weight assignment; fills markTargets and marker and rewrites
    // the defenders' entries of lastMarkTable. Needs defenders and
    // dangerousOpponents filled.
    void generateMarkTable();
    // The teammate of 2 to 8 holding post 6 on odd cycles and post 8 on even
    // ones, 1 when none does; KEEP_ATTENTION while our team has had the ball
    // for more than 10 cycles.
    int chooseAttention() const;
    // The post rewrite of a said table: the owner of area i gets the post of
    // area i (5, 4, 7, 3, 2, 8, 6). Only owners that are defenders' uniform
    // numbers, 2 to 8, are rewritten; any other owner is left alone.
    static void rewritePosts(const MarkTable& table);
    // Replaces the record's say requests by the defensive radar of three
    // players (opponents deep in our half by number in turn, our goalkeeper
    // once per pass), or by nothing when fewer than three are known.
    void sayRadar(DecideCommonTypes& form) const;

    // This cycle's data, for the tests.
    const std::vector<DefenderArea>& getDefendersArea() const { return defendersArea; }
    const std::vector<const Player*>& getDefenders() const { return defenders; }
    const std::vector<const Player*>& getDangerousOpponents() const { return dangerousOpponents; }
    const std::vector<const Player*>& getMarker() const { return marker; }
    const std::map<const Player*, const Player*>& getMarkTargets() const { return markTargets; }
    // The table said, or that would have been said, this cycle.
    const MarkTable& getMarkTable() const { return markTable; }
    // Test setup: the defenders taking part, in place of execute's search.
    void setDefenders(const std::vector<const Player*>& players) { defenders = players; }

private:
    // Execute's steps after the mark table: the reserved areas and the
    // blocker area (returned), the owners of the areas, the table, and what
    // to say.
    int reserveAreas();
    void assignReservedAreas(int reserved);
    void assignFreeAreas();
    void buildMarkTable();
    void sayTable(DecideCommonTypes& form);
    // The reservation order of the areas by the ball's side.
    std::string reservationOrder() const;
    // A weight for the matchings: truncated toward zero, kept well inside
    // the matching's range, 0 for a weight that is not a number.
    static int truncatedWeight(float weight);

    const WorldModel& worldModel;
    std::vector<DefenderArea> defendersArea;
    std::vector<const Player*> defenders;
    std::vector<const Player*> dangerousOpponents;
    std::vector<const Player*> marker;
    std::map<const Player*, const Player*> markTargets;
    MarkTable markTable{};
};

#endif
