#pragma once
// Frame-stepped routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { while (true) { co_await WaitSeconds{0.5f}; Toggle(); } }
//   StartCoroutine(Blink());
//
// A routine runs at once until its first co_await, then continues in the frame slot its
// wait names. It stops when its owner's object is destroyed or deactivated.
#include <coroutine>
#include <functional>
#include <variant>

namespace tv {

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;  // game (scaled) time
};
struct WaitRealSeconds {
    float seconds;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Identifies a started routine; awaiting it waits until that routine has finished or stopped.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct Waiting {
        enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Until } kind = Kind::NextFrame;
        double until = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Waiting wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame) { return Suspend({Waiting::Kind::NextFrame}); }
        auto await_transform(EndOfFrame) { return Suspend({Waiting::Kind::EndOfFrame}); }
        auto await_transform(WaitSeconds w);
        auto await_transform(WaitRealSeconds w);
        auto await_transform(WaitUntil w) { return Suspend({Waiting::Kind::Until, 0, std::move(w.condition)}); }
        auto await_transform(WaitWhile w) {
            return Suspend({Waiting::Kind::Until, 0, [c = std::move(w.condition)] { return !c(); }});
        }
        auto await_transform(RoutineHandle h);

    private:
        struct Suspend {
            Waiting w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().wait = std::move(w); }
            void await_resume() const noexcept {}
        };
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // Hands the coroutine over (to the scheduler).
    std::coroutine_handle<promise_type> Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

// Read by the awaiters below; defined by the engine.
double RoutineClockGame();
double RoutineClockReal();
bool RoutineIsRunning(RoutineHandle h);

inline auto Routine::promise_type::await_transform(WaitSeconds w) {
    return Suspend({Waiting::Kind::GameTime, RoutineClockGame() + w.seconds});
}
inline auto Routine::promise_type::await_transform(WaitRealSeconds w) {
    return Suspend({Waiting::Kind::RealTime, RoutineClockReal() + w.seconds});
}
inline auto Routine::promise_type::await_transform(RoutineHandle h) {
    return Suspend({Waiting::Kind::Until, 0, [h] { return !RoutineIsRunning(h); }});
}

}  // namespace tv
