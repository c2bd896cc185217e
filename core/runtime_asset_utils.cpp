/*
 * Gathers templates from the resources store by filtering its list of names against one path.
 */
#include "core/runtime_asset_utils.h"

namespace Korvex::Core::Runtime::Utils {

std::vector<platform::GameObject*> RuntimeAssetUtils::LoadAllAssets(const std::string& path) {
    std::vector<platform::GameObject*> out;
    // The trailing slash keeps "ui" from matching "uikit/a"; an empty path stays empty, so the
    // prefix test passes every name.
    const std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
    for (const std::string& name : platform::Resources::Names()) {
        if (name != path && name.compare(0, folder.size(), folder) != 0) continue;
        if (platform::GameObject* asset = platform::Resources::TryLoad(name)) out.push_back(asset);
    }
    return out;
}

}  // namespace Korvex::Core::Runtime::Utils
