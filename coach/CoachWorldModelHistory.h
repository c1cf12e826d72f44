#ifndef COACH_COACHWORLDMODELHISTORY_H
#define COACH_COACHWORLDMODELHISTORY_H

class CoachWorldModel;

// A store of the coach's past models by cycle. The coach hands it its model
// after every see_global, but the store keeps nothing: it stays empty (size
// 0, both times -1), and nothing reads it.
class CoachWorldModelHistory {
public:
    static constexpr int SLOT_COUNT = 100;

    CoachWorldModelHistory();

    int getSize() const { return size; }
    int getCurTime() const { return curTime; }
    int getStartTime() const { return startTime; }
    void setSize(int value) { size = value; }
    void setCurTime(int value) { curTime = value; }
    void setStartTime(int value) { startTime = value; }

    // Offered a model and its time (the cycle count); records nothing.
    void add(const CoachWorldModel* model, int time);

    // The model of a cycle (time >= 0, between the oldest and the newest
    // stored time), or counted back from the newest (-1 the one before it).
    // A time outside what is stored is the caller's error (an assertion); as
    // nothing is stored, every lookup is.
    const CoachWorldModel* operator[](int time) const;

private:
    const CoachWorldModel* models[SLOT_COUNT];
    int size;
    int curTime;
    int startTime;
};

#endif
