// The input action map document, then the lookups the game makes on what it built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_quiet_log.h"
#include "platform/input/input_action_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto asset = platform::InputActionAsset::FromJson(text, &error);
    if (!asset) return 0;
    asset->FindAction("Move");
    asset->FindAction("Gameplay/Jump");
    asset->FindActionMap("Gameplay");
    asset->FindControlSchemeIndex("Keyboard");
    asset->Enable();
    asset->Disable();
    return 0;
}
