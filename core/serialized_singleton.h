#pragma once
#include "core/singleton.h"

namespace Korvex::Core::Runtime::Singleton {

// The singleton base for managers whose set-up values are richer data (maps, owned
// interfaces). Components here are cloned by copy, so it keeps Singleton's contract unchanged;
// the distinct name keeps the managers' declared bases.
template <class T>
class SerializedSingleton : public Singleton<T> {};

}  // namespace Korvex::Core::Runtime::Singleton
