#include "platform/services/json_lines_file.h"

#include <cstdio>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace platform {

std::string JsonLinesFile::Path() const {
    const std::string& dir = Application::persistentDataPath();
    if (dir.empty()) return {};
    return dir + "/" + fileName_;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) const {
    const std::string path = Path();
    if (path.empty()) return true;
    // Invalid UTF-8 from a caller is replaced rather than losing the whole line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::FILE* f = std::fopen(path.c_str(), "a+b");
    bool ok = f != nullptr;
    // A line torn by a full disk or a kill would swallow this record: it gets its own line.
    if (ok && std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n') text.insert(0, 1, '\n');
    // Appends go to the end whatever the position; the seek only turns the stream to writing.
    if (ok)
        ok = std::fseek(f, 0, SEEK_END) == 0 &&
             std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        Log::Error("services: cannot append to " + path);
        return false;
    }
    Application::FlushDataFolder();
    return true;
}

}  // namespace platform
