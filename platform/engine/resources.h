#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// Builds a template object tree; the object it returns is the template's root.
using PrefabBuilder = std::function<GameObject*()>;

// The resources store: named templates (prefab functions, or objects registered as templates)
// that Load returns and Instantiate clones. Templates live outside every scene and never run.
class Resources {
  public:
    static void RegisterPrefab(const std::string& name, PrefabBuilder builder);
    // Takes over `object` (and its children) as a template; it leaves its scene and stops.
    static void RegisterTemplate(const std::string& name, GameObject* object);
    static bool Has(const std::string& name);
    // The template called `name` (built on first use); null with a logged error when missing.
    static GameObject* Load(const std::string& name);
    // Load without the error line (for callers that report the miss themselves).
    static GameObject* TryLoad(const std::string& name);
    // Names of every registered template, in name order (for loading all under a folder).
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace platform
