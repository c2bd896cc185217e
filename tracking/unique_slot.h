#pragma once
#include <memory>

namespace Korvex::Tracking {

// An object a component owns and creates at run time (an SDK module). A copied component (a
// clone of a template) starts without one, which keeps the owning component copyable.
template <class T>
class UniqueSlot {
  public:
    UniqueSlot() = default;
    UniqueSlot(const UniqueSlot&) {}
    UniqueSlot& operator=(const UniqueSlot&) { return *this; }
    UniqueSlot(UniqueSlot&&) = default;
    UniqueSlot& operator=(UniqueSlot&&) = default;

    void Reset(std::unique_ptr<T> p) { p_ = std::move(p); }
    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    std::unique_ptr<T> p_;
};

}  // namespace Korvex::Tracking
