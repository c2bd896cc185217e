/*
 * Keeps subscriptions in two structures that change together: delegateLookup, keyed by callback
 * identity, rejects duplicates, and one ordered list per event class is what a raise walks. Add
 * and Remove get that list through Writable, which swaps in a copy while a raise has the old one
 * pinned. The old list then waits in retired until its last pin goes and Unpin calls DropRetired.
 */
#include "core/event_manager.h"

#include <algorithm>

namespace Korvex::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    // Never destroyed: subscribers may unsubscribe from their destructors at process exit.
    static EventManager* instance = new EventManager();
    return *instance;
}

EventManager::~EventManager() = default;

// --- ListMap ---------------------------------------------------------------------------------

EventManager::ListMap::Entry* EventManager::ListMap::Live(const std::type_info* type) {
    if (!entries_) return nullptr;
    // The probe must meet an empty slot to stop on an unknown class; Insert guarantees one by
    // keeping at least half the table empty.
    for (size_t i = Index(type);; i = (i + 1) & mask_) {
        Entry& e = entries_[i];
        if (e.type == type) return e.list ? &e : nullptr;
        if (!e.type) return nullptr;
    }
}

std::unique_ptr<EventManager::ListenerList> EventManager::ListMap::Release(ListenerList* list) {
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
        if (it->get() == list) {
            std::unique_ptr<ListenerList> out = std::move(*it);
            owned_.erase(it);
            return out;
        }
    return nullptr;
}

std::unique_ptr<EventManager::ListenerList> EventManager::ListMap::Replace(
    const std::type_info* type, std::unique_ptr<ListenerList> list) {
    // Find remembers its last class and list, and a stale pair would send the next raise to the
    // replaced list.
    lastType_ = nullptr;
    Entry* e = Live(type);
    if (!e) return nullptr;
    std::unique_ptr<ListenerList> old = Release(e->list);
    e->list = list.get();
    owned_.push_back(std::move(list));
    return old;
}

void EventManager::ListMap::Insert(const std::type_info* type, std::unique_ptr<ListenerList> list) {
    lastType_ = nullptr;
    // Erased entries count as used, because probes walk past them too. With 16 slots, eight used
    // entries make the next insert double the table.
    if ((used_ + 1) * 2 > size_) Grow();
    for (size_t i = Index(type);; i = (i + 1) & mask_) {
        Entry& e = entries_[i];
        // The class must have no live list here, or the old one would stay in owned_ unreachable;
        // Add inserts only after Writable returned null.
        if (e.type == type || !e.type) {  // an erased class comes back in its old place
            if (!e.type) ++used_;
            e.type = type;
            e.list = list.get();
            owned_.push_back(std::move(list));
            return;
        }
    }
}

void EventManager::ListMap::Erase(const std::type_info* type) {
    lastType_ = nullptr;
    if (Entry* e = Live(type)) {
        // Discarding the returned owner frees the list at once, so no raise may still be walking
        // it.
        Release(e->list);
        e->list = nullptr;  // the type stays as a marker that later probes walk past
    }
}

void EventManager::ListMap::Grow() {
    lastType_ = nullptr;
    std::unique_ptr<Entry[]> old = std::move(entries_);
    const size_t oldSize = size_;
    size_ = oldSize == 0 ? 16 : oldSize * 2;
    mask_ = size_ - 1;
    // 16 slots give a shift of 60: Index keeps the top 4 bits of the product, a slot from 0 to 15.
    shift_ = 64 - std::countr_zero(size_);
    entries_ = std::make_unique<Entry[]>(size_);
    used_ = 0;
    for (size_t j = 0; j < oldSize; ++j) {
        const Entry& e = old[j];
        // Erased markers are left behind, so used_ restarts at the number of live classes.
        if (!e.type || !e.list) continue;
        for (size_t i = Index(e.type);; i = (i + 1) & mask_)
            if (!entries_[i].type) {
                entries_[i] = e;
                ++used_;
                break;
            }
    }
}

// --- Subscriptions ---------------------------------------------------------------------------

EventManager::ListenerList* EventManager::Writable(const std::type_info& type) {
    ListenerList* list = delegates.Find(&type);
    if (!list || list->pins == 0) return list;
    auto copy = std::make_unique<ListenerList>();
    copy->items = list->items;
    ListenerList* fresh = copy.get();
    // Moving the owner leaves the old list at its address, so the running raise can go on walking
    // it, while a nested raise finds the copy.
    retired.push_back(delegates.Replace(&type, std::move(copy)));
    return fresh;
}

void EventManager::Add(const std::type_info& type, const detail::Listener& wrapper) {
    if (delegateLookup.count(wrapper.Key())) return;
    delegateLookup.emplace(wrapper.Key(), wrapper);
    if (ListenerList* list = Writable(type)) {
        list->items.push_back(wrapper);
        return;
    }
    auto list = std::make_unique<ListenerList>();
    list->items.push_back(wrapper);
    delegates.Insert(&type, std::move(list));
}

void EventManager::Remove(const std::type_info& type, const detail::DelegateKey& key) {
    auto found = delegateLookup.find(key);
    if (found == delegateLookup.end()) return;
    if (ListenerList* list = Writable(type)) {
        auto& items = list->items;
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const detail::Listener& l) { return l.Key() == key; });
        if (it != items.end()) items.erase(it);
        if (items.empty()) delegates.Erase(&type);  // never pinned: Writable copied it
    }
    delegateLookup.erase(found);
}

// A list that was never replaced is not in retired, so unpinning it frees nothing.
void EventManager::DropRetired(ListenerList* list) {
    std::erase_if(retired,
                  [list](const std::unique_ptr<ListenerList>& r) { return r.get() == list; });
}

}  // namespace Korvex::Core::Runtime::EventManager
