#pragma once
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/event_delegate.h"
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

namespace detail {
template <class M>
struct MemberEvent;
template <class C, class T>
struct MemberEvent<void (C::*)(const T&)> {
    using type = T;
};
template <class C, class T>
struct MemberEvent<void (C::*)(const T&) const> {
    using type = T;
};
}  // namespace detail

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
    // The same with the member fixed at compile time (called directly on raise):
    //   AddListener<&Hud::ShotEventCallback>(this)
    template <auto Method, class C>
    void AddListener(C* target) {
        using T = typename detail::MemberEvent<decltype(Method)>::type;
        AddListener<T>(EventDelegate<T>::template Bind<Method>(target));
    }
    template <auto Method, class C>
    void RemoveListener(C* target) {
        using T = typename detail::MemberEvent<decltype(Method)>::type;
        RemoveListener<T>(EventDelegate<T>(target, Method));
    }

    // Delivers `e` to the subscribers of its exact class, over the list as it stood when the
    // raise began: callbacks removed meanwhile still run, callbacks added run from the next raise.
    void Raise(const GameEvent& e) {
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
    void Unpin(ListenerList* list) {
        if (--list->pins == 0 && !retired.empty()) DropRetired(list);
    }
    void DropRetired(ListenerList* list);

    // Event class → its list, open addressing on the type_info address (every library here
    // is linked into one executable, where each class has exactly one type_info). A raise
    // looks its class up without hashing strings or dividing.
    class ListMap {
      public:
        // The raise's lookup, inline: one multiply, usually one probe.
        ListenerList* Find(const std::type_info* type) const {
            if (type == lastType_) return lastList_;  // the same class raised again
            if (!entries_) return nullptr;
            for (size_t i = Index(type);; i = (i + 1) & mask_) {
                const Entry& e = entries_[i];
                if (e.type == type) {
                    lastType_ = type;
                    lastList_ = e.list;  // null for an erased class
                    return e.list;
                }
                if (!e.type) return nullptr;
            }
        }
        void Insert(const std::type_info* type, std::unique_ptr<ListenerList> list);
        // Puts `list` in place of the class's list and hands the old one back.
        std::unique_ptr<ListenerList> Replace(const std::type_info* type,
                                              std::unique_ptr<ListenerList> list);
        void Erase(const std::type_info* type);

      private:
        // An erased class keeps its type with a null list, so that later probes walk past it.
        struct Entry {
            const std::type_info* type = nullptr;
            ListenerList* list = nullptr;
        };
        size_t Index(const std::type_info* type) const {
            return size_t((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >>
                          shift_);
        }
        void Grow();
        Entry* Live(const std::type_info* type);
        std::unique_ptr<ListenerList> Release(ListenerList* list);
        std::unique_ptr<Entry[]> entries_;
        std::vector<std::unique_ptr<ListenerList>> owned_;  // the lists the entries point at
        size_t size_ = 0;
        size_t mask_ = 0;
        size_t used_ = 0;  // live and erased entries
        int shift_ = 64;
        mutable const std::type_info* lastType_ = nullptr;  // cleared by every change
        mutable ListenerList* lastList_ = nullptr;
    };
    ListMap delegates;
    std::map<detail::DelegateKey, detail::Listener> delegateLookup;
    std::vector<std::unique_ptr<ListenerList>> retired;  // replaced while a raise walked them
};

}  // namespace Korvex::Core::Runtime::EventManager
