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

EventManager::ListMap::Entry* EventManager::ListMap::FindEntry(const std::type_info* type) const {
    if (entries_.empty()) return nullptr;
    const size_t mask = entries_.size() - 1;
    for (size_t i = Index(type);; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.type == type) return e.erased ? nullptr : const_cast<Entry*>(&e);
        if (!e.type) return nullptr;
    }
}

EventManager::ListenerList* EventManager::ListMap::Find(const std::type_info* type) const {
    const Entry* e = FindEntry(type);
    return e ? e->list.get() : nullptr;
}

std::unique_ptr<EventManager::ListenerList>* EventManager::ListMap::Slot(
    const std::type_info* type) {
    Entry* e = FindEntry(type);
    return e ? &e->list : nullptr;
}

void EventManager::ListMap::Insert(const std::type_info* type, std::unique_ptr<ListenerList> list) {
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    const size_t mask = entries_.size() - 1;
    for (size_t i = Index(type);; i = (i + 1) & mask) {
        Entry& e = entries_[i];
        if (e.type == type || !e.type) {  // an erased class comes back in its old place
            if (!e.type) ++used_;
            e.type = type;
            e.erased = false;
            e.list = std::move(list);
            return;
        }
    }
}

void EventManager::ListMap::Erase(const std::type_info* type) {
    if (Entry* e = FindEntry(type)) {
        e->list.reset();
        e->erased = true;  // kept as a marker so that later probes walk past it
    }
}

void EventManager::ListMap::Grow() {
    std::vector<Entry> old = std::move(entries_);
    const size_t size = old.empty() ? 16 : old.size() * 2;
    entries_ = std::vector<Entry>(size);
    shift_ = 64 - std::countr_zero(size);
    used_ = 0;
    for (Entry& e : old)
        if (e.type && !e.erased) Insert(e.type, std::move(e.list));
}

// --- Subscriptions ---------------------------------------------------------------------------

EventManager::ListenerList* EventManager::Writable(const std::type_info& type) {
    std::unique_ptr<ListenerList>* slot = delegates.Slot(&type);
    if (!slot) return nullptr;
    if ((*slot)->pins == 0) return slot->get();
    auto copy = std::make_unique<ListenerList>();
    copy->items = (*slot)->items;
    retired.push_back(std::move(*slot));
    *slot = std::move(copy);
    return slot->get();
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

void EventManager::Unpin(ListenerList* list) {
    if (--list->pins > 0) return;
    auto it =
        std::find_if(retired.begin(), retired.end(),
                     [list](const std::unique_ptr<ListenerList>& r) { return r.get() == list; });
    if (it != retired.end()) retired.erase(it);
}

void EventManager::Raise(const GameEvent& e) {
    ListenerList* list = delegates.Find(&typeid(e));
    if (!list) return;
    ++list->pins;
    // Unpins also when a callback throws, which ends the raise and reaches the raiser.
    struct PinGuard {
        EventManager* bus;
        ListenerList* list;
        ~PinGuard() { bus->Unpin(list); }
    } guard{this, list};
    for (const detail::Listener& l : list->items) l.CallIfAlive(e);
}

}  // namespace Korvex::Core::Runtime::EventManager
