#pragma once
#include <algorithm>
#include <vector>

namespace platform {

// The live (enabled, active) components of one kind, in the order they were enabled, so the
// renderer and canvas walk them without searching the object tree. Process lifetime.
template <class T>
class ComponentRegistry {
  public:
    static std::vector<T*>& All() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* c) {
        auto& v = All();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void Remove(T* c) {
        auto& v = All();
        auto it = std::find(v.begin(), v.end(), c);
        if (it != v.end()) v.erase(it);
    }
};

}  // namespace platform
