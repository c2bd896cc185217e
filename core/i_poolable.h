#pragma once

namespace Korvex::Core::Runtime::Pool {

// A plain object that MemoryPool can recycle.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    // Back to the freshly made state; called as the object returns to the pool.
    virtual void Reset() = 0;
};

}  // namespace Korvex::Core::Runtime::Pool
