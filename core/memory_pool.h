#pragma once
#include <concepts>
#include <memory>
#include <mutex>
#include <vector>

#include "core/i_poolable.h"

namespace Korvex::Core::Runtime::Pool {

// Recycles plain objects. Get and Free take a lock, so one pool may be shared between threads.
template <class T>
requires std::derived_from<T, IPoolable> && std::default_initializable<T>
class MemoryPool {
  public:
    // Makes maxCount objects up front.
    explicit MemoryPool(int maxCount) {
        if (maxCount > 0) _items.reserve(size_t(maxCount));
        for (int i = 0; i < maxCount; ++i) _items.push_back(std::make_unique<T>());
    }

    // A pooled object, or a new one when the pool is empty.
    std::unique_ptr<T> Get() {
        std::lock_guard lock(_sync);
        if (_items.empty()) return std::make_unique<T>();
        std::unique_ptr<T> item = std::move(_items.back());
        _items.pop_back();
        return item;
    }

    // Resets the object and keeps it (no upper bound).
    void Free(std::unique_ptr<T> item) {
        if (!item) return;
        std::lock_guard lock(_sync);
        item->Reset();
        _items.push_back(std::move(item));
    }

    size_t Count() const {
        std::lock_guard lock(_sync);
        return _items.size();
    }

  private:
    std::vector<std::unique_ptr<T>> _items;  // a stack
    mutable std::mutex _sync;
};

}  // namespace Korvex::Core::Runtime::Pool
