#include "platform/services/json_lines_file.h"

#include <fstream>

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
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    out.flush();
    if (!out) {
        Log::Error("services: cannot append to " + path);
        return false;
    }
    Application::FlushDataFolder();
    return true;
}

}  // namespace platform
