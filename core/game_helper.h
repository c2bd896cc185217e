#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace Korvex::Core::Runtime::Utils {

// List shuffles on the shared random generator, value remapping, and lists as JSON objects
// with one member "Items".
class GameHelper {
  public:
    // The JSON form of a list: {"Items": [...]}.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // In place: item i swaps with a uniformly drawn position of [0, count), for each i.
    static std::vector<std::string>& MixStringList(std::vector<std::string>& list) {
        return MixElementList(list);
    }
    template <class T>
    static std::vector<T>& MixElementList(std::vector<T>& list) {
        const int count = int(list.size());
        for (int i = 0; i < count; ++i)
            std::swap(list[size_t(i)], list[size_t(platform::Random::Range(0, count))]);
        return list;
    }
    // Shuffles both lists, then pairs prefix[i] + " " + suffixes[i]. Suffixes shorter than
    // the prefixes are an error: only the complete pairs are returned.
    static std::vector<std::string> MixTwoListString(std::vector<std::string>& prefix,
                                                     std::vector<std::string>& suffixes);

    // Maps _value from [_from1, _to1] onto [_from2, _to2], unclamped.
    static float Remap(float _value, float _from1, float _to1, float _from2, float _to2) {
        return (_value - _from1) * (_to2 - _from2) / (_to1 - _from1) + _from2;
    }
    // source without a trailing `value` (cut at its last occurrence); otherwise source.
    static std::string TrimEnd(const std::string& source, const std::string& value);

    // An empty text gives an empty list; a text that is not such an object is logged and
    // gives an empty list too.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        if (json.empty()) return {};
        const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("Items")) {
            platform::Log::Error("GameHelper.FromJson: not a JSON object with \"Items\"");
            return {};
        }
        try {
            return j.at("Items").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            platform::Log::Error(std::string("GameHelper.FromJson: ") + e.what());
            return {};
        }
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
        nlohmann::json j = nlohmann::json::object();
        j["Items"] = list;
        return j.dump(prettyPrint ? 4 : -1);
    }
};

}  // namespace Korvex::Core::Runtime::Utils
