// The integer lists of the prefs store, as GetListInt decodes them; a decoded list must encode
// back to text that decodes to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_quiet_log.h"
#include "game/flow/data/player_prefs_extension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = game::PlayerPrefsExtension::Decode(text);
    if (!list || list->empty()) return 0;
    const auto again =
        game::PlayerPrefsExtension::Decode(game::PlayerPrefsExtension::Encode(*list));
    if (!again || *again != *list) std::abort();
    return 0;
}
