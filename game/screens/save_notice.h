#pragma once
#include <deque>
#include <string>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// A strip at the top of the screen that tells the player about the save (a failed save, a
// repaired file) without stopping play: it takes no touches, shows each message for a few
// seconds of real time, sliding in from the top edge and back out. The messages come from
// GameManager::TakeSaveNotices (scene lifetime; on its own canvas above every screen).
class SaveNotice : public platform::Component {
  public:
    static constexpr float kSeconds = 4.f;  // real seconds each message stays up

    platform::Ref<platform::GameObject> strip;  // switched on while a message shows
    platform::Ref<platform::Text> text;

    // The message on show; empty when none.
    std::string Showing() const { return queue_.empty() ? std::string() : queue_.front(); }

    void Update() override;

  private:
    std::deque<std::string> queue_;
    float shownFor_ = 0.f;  // real seconds the front message has been up
};

// The notice on a canvas of its own at sorting order `order`, in the scene being built.
SaveNotice* BuildSaveNotice(int order);

}  // namespace game
