#ifndef SHAREDSTATE_DECISIONSTATE_H
#define SHAREDSTATE_DECISIONSTATE_H

#include <memory>
#include <vector>

// The process-wide state of the deciders that outlives one decision: the
// Share members, the team strategy's mode, the body decision's attention
// memory, and whatever memory a decider keeps from one cycle to the next.
// Every such variable is registered here once, next to its definition, with
// DecisionState::add.
//
// The body decision can run twice in one cycle (before the see and again
// after it, replacing the first command). The runtime saves the registered
// state before the first decision of a cycle and restores it before a
// repeat, so that a cycle ends as its last decision left it, starting from
// the state the cycle began with: a repeated decision never advances a
// counter twice.
class DecisionState {
public:
    DecisionState() = delete;

    // Registers a process-wide variable; its value now is its start value,
    // the one reset() gives back. Returns true, so that a registration can
    // initialise a namespace-scope constant next to the variable's
    // definition. The variable must live for the whole process.
    template <typename T>
    static bool add(T& variable)
    {
        slots().push_back(std::make_unique<Slot<T>>(variable));
        return true;
    }

    // Keeps the present value of every registered variable.
    static void save();
    // Gives every registered variable back the value save() kept.
    static void restore();
    // For tests: every registered variable back to its start value.
    static void reset();

private:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual void save() = 0;
        virtual void restore() = 0;
        virtual void reset() = 0;
    };

    template <typename T>
    class Slot : public Entry {
    public:
        explicit Slot(T& variable) : live(variable), start(variable), saved(variable) {}
        void save() override { saved = live; }
        void restore() override { live = saved; }
        void reset() override { live = start; }

    private:
        T& live;
        const T start;
        T saved;
    };

    static std::vector<std::unique_ptr<Entry>>& slots();
};

#endif
