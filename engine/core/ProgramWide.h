#pragma once
// A value that lives for the app's run and survives scene loads. Every ProgramWide registers
// itself, and each new Engine puts all of them back to their start values, so a new app (or a
// new test) begins exactly as the program does at start-up.
#include <functional>
#include <utility>

namespace tv {

class ProgramWideRegistry {
public:
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

template <class T>
class ProgramWide {
public:
    ProgramWide(T initial = T{}) : initial_(initial), value_(std::move(initial)) {
        ProgramWideRegistry::Add([this] { value_ = initial_; });
    }
    ProgramWide(const ProgramWide&) = delete;

    ProgramWide& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }

private:
    T initial_;
    T value_;
};

}  // namespace tv
