#pragma once
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/event_delegate.h"
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

// The process-wide publish/subscribe bus. A raise calls, synchronously and in subscription
// order, every callback subscribed to the event's exact run-time class. Main thread only.
//
//   EventManager::Instance().AddListener<ShotEvent>({this, &Hud::ShotEventCallback});
//   EventManager::Instance().Raise(shotEvent);
class EventManager {
  public:
    // The one bus, made on first use and kept for the life of the process.
    static EventManager& Instance();

    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager();

    // Subscribes `del` to T; a callback already subscribed is left as it is.
    template <class T>
    void AddListener(const EventDelegate<T>& del) {
        Add(typeid(T), del.Wrapper());
    }
    // Unsubscribes `del`; a callback never added is ignored.
    template <class T>
    void RemoveListener(const EventDelegate<T>& del) {
        Remove(typeid(T), del.Wrapper().Key());
    }
    // Shorthands deducing T from the member: AddListener(this, &Hud::ShotEventCallback).
    template <class C, class T>
    void AddListener(C* target, void (C::*method)(const T&)) {
        AddListener<T>(EventDelegate<T>(target, method));
    }
    template <class C, class T>
    void RemoveListener(C* target, void (C::*method)(const T&)) {
        RemoveListener<T>(EventDelegate<T>(target, method));
    }

    // Delivers `e` to the subscribers of its exact class, over the list as it stood when the
    // raise began: callbacks removed meanwhile still run, callbacks added run from the next raise.
    void Raise(const GameEvent& e);

    // Subscribed callbacks over all classes, destroyed subscribers included until removed.
    int DelegateLookupCount() const { return int(delegateLookup.size()); }

  private:
    // One class's subscribers. A raise pins the list it walks; a change while it is pinned
    // writes a new list, so a running raise never sees it and steady raises never allocate.
    struct ListenerList {
        std::vector<detail::Listener> items;
        int pins = 0;
    };

    void Add(const std::type_info& type, const detail::Listener& wrapper);
    void Remove(const std::type_info& type, const detail::DelegateKey& key);
    // The list of `type` ready to be changed in place (copied first if a raise walks it).
    ListenerList* Writable(const std::type_info& type);
    void Unpin(ListenerList* list);

    // Keyed by type_info address: every library here is linked into one executable, where
    // each class has exactly one type_info.
    std::unordered_map<const std::type_info*, std::unique_ptr<ListenerList>> delegates;
    std::map<detail::DelegateKey, detail::Listener> delegateLookup;
    std::vector<std::unique_ptr<ListenerList>> retired;  // replaced while a raise walked them
};

}  // namespace Korvex::Core::Runtime::EventManager
