#pragma once
// An ordered list of callbacks that other code adds to and removes by id. Packages use it for
// the points where the game adds behaviour without editing them.
#include <functional>
#include <utility>
#include <vector>

namespace tv {

template <class Signature>
class HookList;

template <class... Args>
class HookList<void(Args...)> {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        hooks_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
    }
    bool empty() const { return hooks_.empty(); }
    // In the order they were added. A hook may add or remove hooks; those changes apply from the
    // next call on.
    void operator()(Args... args) const {
        const auto copy = hooks_;
        for (const auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> hooks_;
    int nextId_ = 1;
};

}  // namespace tv
