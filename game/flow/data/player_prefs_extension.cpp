/*
 * Turns integer lists into comma-joined text for the prefs store and back. SetListInt stores what
 * Encode builds; GetListInt passes the stored text to Decode, which cuts it at the commas and
 * gives each piece to ParsePiece. Encode builds in one static string, so two threads must not
 * encode at once.
 */
#include "game/flow/data/player_prefs_extension.h"

#include <charconv>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"

namespace game {
namespace {

// One builder for every write, cleared at the start of each.
std::string& SharedBuilder() {
    static std::string builder;
    return builder;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::optional<int> ParsePiece(std::string_view piece) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so a plus is dropped first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check refuses trailing text: "12a" parses as 12 but stops at the a. A number outside
    // int's range fails through ec.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string PlayerPrefsExtension::Encode(const std::vector<int>& list) {
    std::string& s = SharedBuilder();
    s.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(list[i]);
    }
    // Returns a copy, so the caller's text survives the next Encode.
    return s;
}

std::optional<std::vector<int>> PlayerPrefsExtension::Decode(const std::string& text) {
    // A saved empty list therefore reads back like an absent key.
    if (text.empty()) return std::nullopt;
    // A damaged list may hold thousands of bad pieces: the first few are named, the rest
    // counted, and none is logged longer than a line.
    constexpr int kNamed = 10;
    int failed = 0;
    std::vector<int> out;
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        // Without a comma left, the count is npos and the piece is the whole rest. A skipped piece
        // leaves no gap: "7,x,9" gives {7, 9}.
        const std::string_view piece = rest.substr(0, comma);
        if (const auto v = ParsePiece(piece))
            out.push_back(*v);
        else if (++failed <= kNamed)
            platform::Log::Error(
                "GetListInt error : parse to int failed : " + std::string(piece.substr(0, 40)) +
                (piece.size() > 40 ? "..." : ""));
        if (comma == std::string_view::npos) break;
        // After a trailing comma the rest is empty and fails as one more piece: "5," gives {5} and
        // one error.
        rest.remove_prefix(comma + 1);
    }
    if (failed > kNamed)
        platform::Log::Error("GetListInt error : " + std::to_string(failed - kNamed) +
                             " more pieces failed to parse");
    return out;
}

void PlayerPrefsExtension::SetListInt(const std::string& key, const std::vector<int>& list) {
    platform::PlayerPrefs::SetString(key, Encode(list));
}

std::optional<std::vector<int>> PlayerPrefsExtension::GetListInt(const std::string& key) {
    return Decode(platform::PlayerPrefs::GetString(key, ""));
}

}  // namespace game
