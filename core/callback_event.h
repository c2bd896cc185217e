#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Korvex::Core::Runtime::Process {

// A multicast callback: subscribers run in subscription order; Add returns the id that
// Remove takes. Invoke walks the list as it stood when it began. One pointer wide until the
// first subscription, since most processes never get one.
template <class... Args>
class CallbackEvent {
  public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        if (!list_) list_ = std::make_unique<List>();
        list_->entries.push_back({++list_->lastId, std::move(callback)});
        return list_->lastId;
    }
    void Remove(int id) {
        if (!list_) return;
        auto& entries = list_->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id == id) {
                entries.erase(it);
                return;
            }
    }
    void Clear() {
        if (list_) list_->entries.clear();
    }
    bool HasSubscribers() const { return list_ && !list_->entries.empty(); }

    void Invoke(Args... args) const {
        if (!HasSubscribers()) return;
        if (list_->entries.size() == 1) {
            Callback only = list_->entries.front().callback;  // survives a Remove from inside
            only(args...);
            return;
        }
        const auto snapshot = list_->entries;
        for (const Entry& e : snapshot) e.callback(args...);
    }

  private:
    struct Entry {
        int id;
        Callback callback;
    };
    struct List {
        std::vector<Entry> entries;
        int lastId = 0;
    };
    std::unique_ptr<List> list_;
};

}  // namespace Korvex::Core::Runtime::Process
