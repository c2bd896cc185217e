#include "core/event_manager.h"

#include <algorithm>

namespace Korvex::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    // Never destroyed: subscribers may unsubscribe from their destructors at process exit.
    static EventManager* instance = new EventManager();
    return *instance;
}

EventManager::~EventManager() = default;

EventManager::ListenerList* EventManager::Writable(const std::type_info& type) {
    auto it = delegates.find(&type);
    if (it == delegates.end()) return nullptr;
    if (it->second->pins == 0) return it->second.get();
    auto copy = std::make_unique<ListenerList>();
    copy->items = it->second->items;
    retired.push_back(std::move(it->second));
    it->second = std::move(copy);
    return it->second.get();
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
    delegates.emplace(&type, std::move(list));
}

void EventManager::Remove(const std::type_info& type, const detail::DelegateKey& key) {
    auto found = delegateLookup.find(key);
    if (found == delegateLookup.end()) return;
    if (ListenerList* list = Writable(type)) {
        auto& items = list->items;
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const detail::Listener& l) { return l.Key() == key; });
        if (it != items.end()) items.erase(it);
        if (items.empty()) delegates.erase(&type);  // never pinned: Writable copied it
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
    auto it = delegates.find(&typeid(e));
    if (it == delegates.end()) return;
    ListenerList* list = it->second.get();
    ++list->pins;
    // Unpins also when a callback throws, which ends the raise and reaches the raiser.
    struct PinGuard {
        EventManager* bus;
        ListenerList* list;
        ~PinGuard() { bus->Unpin(list); }
    } guard{this, list};
    for (const detail::Listener& l : list->items)
        if (l.IsAlive()) l.Call(e);
}

}  // namespace Korvex::Core::Runtime::EventManager
