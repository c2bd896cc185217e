#pragma once
#include <deque>
#include <functional>
#include <utility>

namespace platform {

// Subscribers of one notification, called in subscription order. Add returns a token for
// Remove; removing (or adding) from inside a callback is safe and takes effect after the call.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;

    int Add(Fn fn) {
        const int token = next_++;
        entries_.push_back({token, std::move(fn), false});
        return token;
    }
    // False if the token is unknown (already removed).
    bool Remove(int token) {
        for (auto& e : entries_)
            if (e.token == token && !e.removed) {
                e.removed = true;  // destroyed in Compact: it may be the callback running now
                dirty_ = true;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    void Invoke(A... args) {
        ++depth_;
        // Subscribers added during the call wait for the next one; a deque keeps the running
        // entry in place while they are appended.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entries_[i].removed && entries_[i].fn) entries_[i].fn(args...);
        if (--depth_ == 0 && dirty_) Compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        int token;
        Fn fn;
        bool removed;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }
    std::deque<Entry> entries_;
    int next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
