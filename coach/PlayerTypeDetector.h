#ifndef COACH_PLAYERTYPEDETECTOR_H
#define COACH_PLAYERTYPEDETECTOR_H

class WorldModel;

// Finds the opponents' player types from their motion, cycle by cycle in
// play on. Not built yet: this stand-in watches nothing and never reports
// the types as known, so the coach never says them.
class PlayerTypeDetector {
public:
    // The coach's world model, borrowed for the coach's whole life.
    explicit PlayerTypeDetector(WorldModel* worldModel);

    // One play-on cycle's analysis; does nothing yet.
    void analyze();
    // Whether every opponent's type is known; false.
    bool isAllTypesKnown() const;

private:
    WorldModel* worldModel;
};

#endif
