#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// Integer lists in the prefs store: decimal entries joined by "," with no spaces and no
// trailing separator; an empty list is the empty string.
class PlayerPrefsExtension {
  public:
    // Stores the encoded list under `key` (the store is not flushed).
    static void SetListInt(const std::string& key, const std::vector<int>& list);
    // The list under `key`; nullopt when the key is absent or its text empty. Pieces that are
    // not decimal integers are skipped, each with a logged error.
    static std::optional<std::vector<int>> GetListInt(const std::string& key);

    static std::string Encode(const std::vector<int>& list);
    static std::optional<std::vector<int>> Decode(const std::string& text);
};

}  // namespace game
