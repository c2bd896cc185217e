#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Korvex::Core::Runtime::Process {

// A multicast callback: subscribers run in subscription order; Add returns the id that
// Remove takes. Invoke walks the list as it stood when it began.
template <class... Args>
class CallbackEvent {
  public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void Clear() { entries_.clear(); }
    bool HasSubscribers() const { return !entries_.empty(); }

    void Invoke(Args... args) const {
        if (entries_.size() == 1) {
            Callback only = entries_.front().callback;  // survives a Remove from inside
            only(args...);
            return;
        }
        const auto snapshot = entries_;
        for (const Entry& e : snapshot) e.callback(args...);
    }

  private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Korvex::Core::Runtime::Process
