/*
 * Couples two independently typed values that can be replaced separately but are compared
 * together, key first.
 */
#pragma once
#include <cstdint>
#include <utility>

namespace Korvex::Core::Runtime::Utils {

template <class T1, class T2>
class Pair {
  public:
    Pair() = default;
    Pair(T1 key, T2 value) : _key(std::move(key)), _value(std::move(value)) {}

    const T1& Key() const { return _key; }
    void SetKey(T1 key) { _key = std::move(key); }
    const T2& Value() const { return _value; }
    void SetValue(T2 value) { _value = std::move(value); }

    bool operator==(const Pair&) const = default;

  private:
    // The braces zero plain numbers, so a default pair of ints equals Pair(0, 0).
    T1 _key{};
    T2 _value{};
};

}  // namespace Korvex::Core::Runtime::Utils
