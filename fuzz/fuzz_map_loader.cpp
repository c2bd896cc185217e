// A map file as the map loader reads it: the JSON text, then the checks of every field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_quiet_log.h"
#include "game/flow/data/data_reader.h"
#include "game/flow/data/map_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::DataReader reader(game::MapLoader::Label(1));
    game::DataReader::Json doc;
    if (!reader.Parse(text, doc)) return 0;
    game::MapData map;
    game::MapLoader::Parse(doc, 1, map, reader);
    return 0;
}
