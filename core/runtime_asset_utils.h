#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace Korvex::Core::Runtime::Utils {

// Typed loads from the resources store. An asset is a named template object; "of type T"
// means the template itself for GameObject, else its component T.
class RuntimeAssetUtils {
  public:
    // The asset at `path`, or null when there is none (or it has no T).
    template <class T>
    static T* LoadAsset(const std::string& path) {
        platform::GameObject* asset = platform::Resources::TryLoad(path);
        return asset ? As<T>(asset) : nullptr;
    }

    // Every asset named `path` or stored under "path/", in name order; "" gives all.
    static std::vector<platform::GameObject*> LoadAllAssets(const std::string& path);

    // The assets as T; nullopt for an empty array, and, logged as an invalid cast, for an
    // element that is not a T.
    template <class T>
    static std::optional<std::vector<T*>> ConvertArray(
        const std::vector<platform::GameObject*>& assets) {
        if (assets.empty()) return std::nullopt;
        std::vector<T*> out;
        out.reserve(assets.size());
        for (platform::GameObject* asset : assets) {
            T* t = asset ? As<T>(asset) : nullptr;
            if (asset && !t) {
                platform::Log::Error("InvalidCastException: asset '" + asset->name() +
                                     "' is not of the requested type");
                return std::nullopt;
            }
            out.push_back(t);
        }
        return out;
    }

  private:
    template <class T>
    static T* As(platform::GameObject* asset) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return asset;
        else
            return asset->GetComponent<T>();
    }
};

}  // namespace Korvex::Core::Runtime::Utils
