#pragma once
#include <functional>
#include <vector>

namespace tv {

// A list of handlers a widget calls (a button's click, a slider's change). Handlers added while
// it runs take part from the next call.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        const auto copy = handlers_;  // a handler may add or remove handlers
        for (const auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace tv
