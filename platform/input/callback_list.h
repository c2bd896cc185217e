#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Subscribers of one notification, called in subscription order. Add returns a token for
// Remove; removing (or adding) from inside a callback is safe and takes effect after the call.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;

    int Add(Fn fn) {
        const int token = next_++;
        entries_.push_back({token, std::move(fn)});
        return token;
    }
    // False if the token is unknown (already removed).
    bool Remove(int token) {
        for (auto& e : entries_)
            if (e.token == token && e.fn) {
                e.fn = nullptr;
                dirty_ = true;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e.fn = nullptr;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    void Invoke(A... args) {
        ++depth_;
        const size_t n = entries_.size();  // subscribers added during the call wait for the next
        for (size_t i = 0; i < n; ++i)
            if (entries_[i].fn) {
                Fn fn = entries_[i].fn;  // the entry may move if a callback subscribes
                fn(args...);
            }
        if (--depth_ == 0 && dirty_) Compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        int token;
        Fn fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
        dirty_ = false;
    }
    std::vector<Entry> entries_;
    int next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
