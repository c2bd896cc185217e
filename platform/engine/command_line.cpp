/*
 * Turns program arguments, or a web page's query, into a filled-in options record. A query is
 * first rewritten as ordinary "--name value" arguments, so both forms go through the same option
 * chain and the same checks. Bad input does not stop the parse: each problem adds a message to the
 * error list and the loop goes on. Range checks and the default data folder come last, once every
 * argument has been seen.
 */
#include "platform/engine/command_line.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {
// Succeeds only if the whole text is a number, so "12x", " 12" and "" fail, and so does "-1" for
// an unsigned target. Floats pick the plain overload below, which beats a template on an equal
// match.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The web build's standard library has no std::from_chars for floating point; strtof reads the
// same text in the C locale the program runs in.
bool ParseNumber(std::string_view s, float& out) {
    // strtof needs a terminating zero, which a view does not promise.
    const std::string text(s);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Stopping early means trailing text, as in "0.5x". Empty text is tested apart, because there
    // the start is also the end.
    if (text.empty() || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

// "%41+b" -> "A b", as a browser encodes a query; a bad escape stays as it is.
std::string UrlDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned v = 0;
        // Works on the raw text and never rescans its output, so "%2B" stays a plus and "%2541"
        // becomes "%41", not "A".
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() &&
                   std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16).ptr ==
                       s.data() + i + 3) {
            // Both hex digits were consumed: "%41" gives 65, the letter A. With the loop's own
            // step, the next line skips all three characters.
            out += char(v);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::vector<std::string> CommandLine::QueryArguments(std::string_view query,
                                                     std::vector<std::string>& errors) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    bool autoplay = false, headlessGiven = false;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        // Without a further "&", amp is npos and substr takes all that is left; the next line then
        // empties the query, which ends the loop.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Doubled or trailing separators, as in "a&&b", are not errors.
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Decoded only after the split, so an encoded "&" or "=" inside a value cannot break the
        // pair apart.
        const std::string key = UrlDecode(pair.substr(0, eq));
        const std::string value =
            eq == std::string_view::npos ? "" : UrlDecode(pair.substr(eq + 1));
        if (key == "headless" || key == "editor" || key == "demo") {
            // "?demo", "?demo=1" and "?demo=true" switch it on; "=0" and "=false" leave it off.
            headlessGiven |= key == "headless";
            // "headless=0" adds no argument but has been noted above, which keeps autoplay from
            // adding the flag at the end.
            if (value != "0" && value != "false") args.push_back("--" + key);
        } else if (key == "autoplay" || key == "seed" || key == "frames") {
            autoplay |= key == "autoplay";
            args.push_back("--" + key);
            // Pushed even when empty: "?seed&headless" then reports the seed as not a number
            // instead of swallowing "--headless" as its value.
            args.push_back(value);
        } else if (key == "data-dir" || key == "report" || key == "screenshot") {
            // A link must not choose where the game reads or writes its files.
            errors.push_back("the URL parameter " + key + " is not accepted; it names a file");
        } else {
            errors.push_back("unknown URL parameter " + key);
        }
    }
    // A page playing by itself runs at the bot's speed, without drawing, unless asked to show it.
    if (autoplay && !headlessGiven) args.push_back("--headless");
    return args;
}

// Expands queries in place first, then reads the flat list once. Arguments keep their order, so
// when a valid option is repeated the later one wins.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine c;
    // The web page passes its URL's query ("?autoplay=3&seed=1") as one argument.
    std::vector<std::string> expanded;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '?') {
            expanded.emplace_back(argv[i]);
            continue;
        }
        // Refused URL parameters land in the same error list as bad options.
        for (std::string& a : QueryArguments(argv[i], c.errors)) expanded.push_back(std::move(a));
    }
    const int count = int(expanded.size());
    for (int i = 0; i < count; ++i) {
        // A view into expanded, which must not grow or change during this loop.
        const std::string_view a = expanded[size_t(i)];
        // Set once this option's value has failed and been reported, so the helpers below add no
        // second message.
        bool missing = false;
        // Takes the following argument and advances i past it, so the loop does not read the value
        // as an option. As the last argument, "--seed" has nothing to take and is reported.
        auto value = [&](const char* what) -> std::string_view {
            if (i + 1 >= count) {
                c.errors.push_back(std::string(a) + " needs " + what);
                missing = true;
                return {};
            }
            return expanded[size_t(++i)];
        };
        auto number = [&](auto& out, const char* what) {
            const std::string_view v = value(what);
            if (!missing && !ParseNumber(v, out)) {
                c.errors.push_back(std::string(a) + ": not a number: \"" + std::string(v) + "\"");
                missing = true;
            }
        };
        // Counts and sizes: zero or less would run nothing or draw nothing.
        auto positive = [&](auto& out) {
            // Parsed into a copy, so a refused value leaves the default: "--width 0" reports an
            // error and the width stays 1280.
            auto v = out;
            number(v, "a positive number");
            if (missing) return;
            if (v <= 0)
                c.errors.push_back(std::string(a) + " needs a positive number, not " +
                                   std::to_string(v));
            else
                out = v;
        };
        // Like positive, leaves the target as it was when the value is absent or empty.
        auto text = [&](std::string& out, const char* what) {
            const std::string_view v = value(what);
            if (missing) return;
            if (v.empty())
                c.errors.push_back(std::string(a) + " needs " + what + ", not an empty text");
            else
                out = std::string(v);
        };
        if (a == "--headless")
            c.headless = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--editor")
            c.editor = true;
        else if (a == "--fullscreen")
            c.fullscreen = true;
        else if (a == "--render-scale")
            number(c.renderScale, "a number from 0.5 to 1");
        else if (a == "--demo")
            c.demo = true;
        else if (a == "--data-dir")
            text(c.dataDir, "a folder");
        else if (a == "--seed")
            number(c.seed, "a number");
        else if (a == "--frames")
            positive(c.frames);
        else if (a == "--screenshot")
            text(c.screenshot, "a file name");
        else if (a == "--autoplay")
            positive(c.autoplay);
        else if (a == "--report")
            text(c.report, "a file name");
        else if (a == "--width")
            positive(c.width);
        else if (a == "--height")
            positive(c.height);
        else
            c.errors.push_back("unknown option " + std::string(a));
    }
    // Zero means no override, so it skips the range check. The negated form also refuses "nan",
    // which strtof accepts but which fails every comparison.
    if (c.renderScale != 0.f && !(c.renderScale >= 0.5f && c.renderScale <= 1.f)) {
        c.errors.push_back("--render-scale: not from 0.5 to 1");
        c.renderScale = 0.f;
    }
    // The environment is consulted only when no folder was given.
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    return c;
}

// A variable set to empty text counts as unset and falls through to the next choice; with neither,
// the folder is relative to the working directory.
std::string CommandLine::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/breachpoint";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/breachpoint";
    return "./breachpoint-data";
}

// Written by hand, apart from the option chain in Parse: an option or default changed there needs
// its line changed here.
std::string CommandLine::Usage() {
    return "Usage: breachpoint [options]\n"
           "  --headless          no window and no audio device; fixed time step\n"
           "  --data-dir DIR      where saves and logs go (default $XDG_DATA_HOME/breachpoint)\n"
           "  --seed N            seed of the shared random generator\n"
           "  --frames N          stop after N frames (N > 0)\n"
           "  --screenshot FILE   render off-screen and write a PNG of the last frame\n"
           "  --autoplay N        the bot plays N missions (N > 0) through player inputs only\n"
           "  --report FILE       write a JSON summary of the run at exit\n"
           "  --width W --height H  window size (default 1280 x 720)\n"
           "  --fullscreen        start in full screen\n"
           "  --render-scale S    draw the 3D view at S (0.5 to 1) of the window's resolution,\n"
           "                      whatever the settings screen chose\n"
           "  --editor            development switch: ads behave as in the editor\n"
           "  --demo              show the renderer's demo scene instead of the game\n"
           "  --help              this text\n";
}

}  // namespace platform
