#ifndef COACH_PLAYERTYPEDETECTOR_H
#define COACH_PLAYERTYPEDETECTOR_H

#include "foundation/Vector.h"

#include <vector>

class WorldModel;

// One player as the type detection last saw him (the snapshot of the
// previous analysed cycle), with what the detection has learnt about him.
struct PlayerSnapshot {
    PlayerSnapshot();

    Vector pos;
    Vector vel;
    float bodyDir;  // degrees, program convention
    // Our players: their type as the model knows it. Opponents: -1 until
    // found, then the found type (never changed again).
    int type;
    // Per cycle: close enough to the ball at the snapshot to have kicked it;
    // turned by more than 0.5 degree; touching the ball or another player.
    bool possibleKicker;
    bool turned;
    bool collided;
    // The decay samples (speed / distance moved) so far.
    float decaySum;
    unsigned int decaySamples;
    // excluded[t]: player type t is ruled out. Sized to the announced types
    // at each analysis; types beyond the end count as not excluded.
    std::vector<bool> excluded;
};

// Finds the opponents' player types from their motion, cycle by cycle in
// play on. Each analysis compares the coach's world model with the snapshot
// of the cycle before and, for each opponent, rules out the player types
// that cannot explain what he did: a turn larger than the type allows, a
// decay of speed other than the type's player_decay, a kick from farther
// than the type's kickable distance, a gain of speed larger than the type's
// dash gives. When one type is left it is set on the opponent in the world
// model (Player::setPlayerType); a type other than the default one is then
// ruled out for every other opponent. After cycle 500 each opponent not yet
// known is narrowed to the type whose player_decay is nearest the mean of
// his decay samples. Once all eleven are known isAllTypesKnown is true and
// the coach says them.
//
// Only the announced player types (the world model's) take part; with none
// announced an analysis only takes its snapshot. Decay samples come only
// from moves of at least 0.01 m, so that a standing opponent never spoils
// his mean. Positions and directions are the coach model's (whole field,
// program y and angle convention).
//
// Process-wide state: the last analysed cycle and the completion flag (see
// resetProcessState).
class PlayerTypeDetector {
public:
    // The model is borrowed for the coach's whole life. Takes the first
    // snapshot (opponents' types -1, all flags false).
    explicit PlayerTypeDetector(WorldModel* worldModel);

    // One play-on cycle: "Types OK!" once all are known; otherwise, when the
    // cycle follows the last analysed one, the five tests and the choice of
    // the types; always a new snapshot at the end. A cycle that does not
    // follow the last analysed one (the first after a stoppage, a second call
    // in one cycle) only takes the snapshot.
    void analyze();
    bool isAllTypesKnown() const;

    // Copies the model's players (our players' types too) and ball into the
    // snapshot and clears the three per-cycle flags of all 22 records; the
    // opponents' types, decay sums and exclusions stay.
    void takeSnapshot();

    void testTurn();
    void markCollisions();
    void testDecay();
    void testKick();
    void testDash();

    // The record of an opponent (index = uniform number - 1, 0 to 10).
    const PlayerSnapshot& getOpponent(int index) const { return opponents[index]; }
    bool isExcluded(int index, int type) const;

    // For tests: the process back to "nothing analysed, types unknown".
    static void resetProcessState();

private:
    // The values of one announced player type the tests read.
    struct TypeValues {
        float playerDecay;
        float inertiaMoment;
        float kickableMargin;
        float playerSize;
        float dashPowerRate;
        float effortMax;
    };

    void readTypes();
    void exclude(PlayerSnapshot& record, int type);
    // Of the announced types, the one whose player_decay is nearest to v
    // and less than 1 away (the first of equals); type 0 when none is.
    int bestDecayType(float v) const;
    // Every announced type ruled out but one.
    void narrowTo(PlayerSnapshot& record, int type);
    void chooseTypes();
    float serverParameter(const char* name) const;

    WorldModel* worldModel;
    PlayerSnapshot teammates[11];
    PlayerSnapshot opponents[11];
    Vector ballPos;
    Vector ballVel;
    // The announced types, read at each analysis.
    std::vector<TypeValues> types;

    static int lastAnalysedCycle;
    static bool allTypesKnown;
};

#endif
