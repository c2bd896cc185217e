#pragma once
#include <deque>
#include <functional>
#include <utility>

namespace platform {

// A notification the game binds to in its assemblies: listeners run in the order they were
// added. Adding or removing from inside a call is safe and takes effect after it. A copy (a
// component cloned by Instantiate) starts with no listeners: they capture the original's
// objects, so the clone's owner binds its own.
template <class... A>
class Notification {
  public:
    using Fn = std::function<void(A...)>;

    Notification() = default;
    Notification(const Notification&) {}
    Notification& operator=(const Notification&) { return *this; }

    // Returns a token for RemoveListener.
    int AddListener(Fn fn) {
        const int token = next_++;
        entries_.push_back({token, std::move(fn), false});
        return token;
    }
    // False when the token is unknown or already removed.
    bool RemoveListener(int token) {
        for (auto& e : entries_)
            if (e.token == token && !e.removed) {
                e.removed = true;
                Compact();
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    void Invoke(A... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entries_[i].removed && entries_[i].fn) entries_[i].fn(args...);
        --depth_;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

  private:
    struct Entry {
        int token;
        Fn fn;
        bool removed;
    };
    // Removed entries stay while a call runs: one of them may be the listener running now.
    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    std::deque<Entry> entries_;
    int next_ = 1;
    int depth_ = 0;
};

}  // namespace platform
