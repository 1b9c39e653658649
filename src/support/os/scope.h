// "Put it back" state: work that happens on every way out of a scope.
#pragma once

#include <utility>

namespace support {

// Runs the action at the end of the scope unless it was dismissed. The action must not throw.
template <class Action>
class [[nodiscard]] OnExit {
public:
    explicit OnExit(Action action) : action{std::move(action)} {}
    OnExit(const OnExit&) = delete;
    ~OnExit() {
        if (armed) action();
    }

    void dismiss() { armed = false; }

private:
    Action action;
    bool armed = true;
};

// Gives a variable its present value back at the end of the scope, and optionally another one until then.
template <class T>
class [[nodiscard]] Restore {
public:
    explicit Restore(T& variable) : variable{variable}, saved{variable} {}
    template <class Value>
    Restore(T& variable, Value&& meanwhile)
        : variable{variable}, saved{std::exchange(variable, std::forward<Value>(meanwhile))} {}
    Restore(const Restore&) = delete;
    ~Restore() { variable = std::move(saved); }

private:
    T& variable;
    T saved;
};

}  // namespace support
