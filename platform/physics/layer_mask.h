#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Physics layers are 0..31; a mask has bit `1 << layer` set for every layer it selects.
// Names are process-wide (the game registers its own at start-up next to the built-in ones).
class LayerMask {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr uint32_t kEverything = 0xffffffffu;
    // Every layer but "Ignore Raycast": what queries select when given no mask.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // Layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Name of the layer, empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Names a layer (0..31); out-of-range layers are refused with a logged error.
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
