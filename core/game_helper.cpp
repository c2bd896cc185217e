/*
 * Builds shuffled word pairs and trims text endings. Both input lists are shuffled in place, so
 * the caller's own lists come back reordered.
 */
#include "core/game_helper.h"

#include <algorithm>

namespace Korvex::Core::Runtime::Utils {

std::vector<std::string> GameHelper::MixTwoListString(std::vector<std::string>& prefix,
                                                      std::vector<std::string>& suffixes) {
    MixStringList(prefix);
    MixStringList(suffixes);
    if (suffixes.size() < prefix.size())
        platform::Log::Error("GameHelper.MixTwoListString: fewer suffixes than prefixes");
    // Three prefixes and five suffixes give three pairs; the shuffle decides which two suffixes
    // are left out.
    const size_t n = std::min(prefix.size(), suffixes.size());
    std::vector<std::string> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(prefix[i] + " " + suffixes[i]);
    return out;
}

std::string GameHelper::TrimEnd(const std::string& source, const std::string& value) {
    if (value.empty() || source.size() < value.size() ||
        source.compare(source.size() - value.size(), value.size(), value) != 0)
        return source;
    // source ends with value here, so rfind hits exactly that ending: "a.b.b" without ".b" gives
    // "a.b".
    return source.substr(0, source.rfind(value));
}

}  // namespace Korvex::Core::Runtime::Utils
