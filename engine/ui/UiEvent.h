#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace tv {

// A list of handlers a widget calls (a button's click, a slider's change). Handlers added while
// it runs take part from the next call.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::make_shared<Handler>(std::move(h))); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        // A handler may add or remove handlers: run the list as it was, each handler itself (so
        // that one keeping state between calls keeps it).
        const auto current = handlers_;
        for (const auto& h : current) (*h)(args...);
    }

private:
    std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace tv
