#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

// A multicast callback: subscribers run in subscription order. Add returns a token for
// Remove. Adding or removing from inside a call is safe: an added subscriber waits for the
// next call, a removed one is not called again, not even later in the same call. A copy (a
// component cloned by Instantiate) starts with no subscribers: they capture the original's
// objects, so the clone's owner binds its own. Empty lists take no memory beyond the handle.
//
// AddListener, RemoveListener, RemoveAllListeners and listenerCount are the same operations
// under the names the screens and the shooter template use for their events.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    int Add(Fn fn) {
        if (!state_) state_ = std::make_shared<State>();
        const int token = state_->next++;
        state_->entries.push_back({token, std::move(fn), false});
        return token;
    }
    // False if the token is unknown (already removed).
    bool Remove(int token) {
        if (!state_) return false;
        for (auto& e : state_->entries)
            if (e.token == token && !e.removed) {
                e.removed = true;  // destroyed in Compact: it may be the callback running now
                state_->dirty = true;
                state_->Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        if (!state_) return;
        for (auto& e : state_->entries) e.removed = true;
        state_->dirty = true;
        state_->Compact();
    }
    void Invoke(A... args) {
        if (!state_) return;
        // A callback may destroy the list's owner; the entries live until the call is done.
        const std::shared_ptr<State> keep = state_;
        ++keep->depth;
        // A deque keeps the running entry in place while subscribers are appended.
        const size_t n = keep->entries.size();
        for (size_t i = 0; i < n; ++i)
            if (!keep->entries[i].removed && keep->entries[i].fn) keep->entries[i].fn(args...);
        --keep->depth;
        keep->Compact();
    }
    size_t size() const {
        size_t n = 0;
        if (state_)
            for (auto& e : state_->entries) n += e.removed ? 0 : 1;
        return n;
    }
    bool empty() const { return size() == 0; }

    int AddListener(Fn fn) { return Add(std::move(fn)); }
    bool RemoveListener(int token) { return Remove(token); }
    void RemoveAllListeners() { Clear(); }
    int listenerCount() const { return int(size()); }

  private:
    struct Entry {
        int token;
        Fn fn;
        bool removed;
    };
    struct State {
        std::deque<Entry> entries;
        int next = 1;
        int depth = 0;       // calls under way; removed entries stay until the outermost ends
        bool dirty = false;  // an entry was removed since the last compaction
        void Compact() {
            if (depth != 0 || !dirty) return;
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            dirty = false;
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
