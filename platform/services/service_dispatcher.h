#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/engine_system.h"

namespace platform {

// Delivers the service stand-ins' results on the main thread, on a later frame and after a
// delay in real time (so a game paused at time scale 0 still gets its ads and fetches), as the
// real SDKs post their callbacks back to the main loop. Joins the current engine by itself.
class ServiceDispatcher final : public EngineSystem {
  public:
    static ServiceDispatcher& Get();

    // Runs `fn` at step 1 of the first frame after this one once `delaySeconds` real seconds
    // have passed. Items due at the same frame run in posting order.
    void Post(float delaySeconds, std::function<void()> fn);
    // A draw in [0, 1) for the stand-ins' outcomes. Its own stream, seeded from the engine's
    // seed, so that ad fill never shifts the game's random numbers.
    double Draw();
    size_t Pending() const { return queue_.size(); }
    // Drops every pending item (a new engine, or a test's reset).
    void Clear();

    int SystemOrder() const override { return -1000; }
    void PollEvents() override;

  private:
    ServiceDispatcher() = default;
    void Attach();

    struct Item {
        double due;
        int64_t frame;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Item> queue_;
    uint64_t nextSeq_ = 0;
    uint64_t rng_ = 0;
    bool seeded_ = false;
    int64_t lastFrame_ = 0;
};

}  // namespace platform
