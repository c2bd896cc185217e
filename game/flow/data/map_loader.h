#pragma once
#include <filesystem>
#include <string>

#include "game/flow/data/data_reader.h"
#include "game/flow/data/map_data.h"

namespace game {

// Reads and checks one map file, MainGame_<id>.json. Checks what the file alone can tell:
// every field present and typed, sizes positive, everything inside the map's bounds, the id
// matching the file name. Whether the map suits its levels and the enemy table is checked by
// GameDataLoader, which knows both.
class MapLoader {
  public:
    // Messages name the file as "maps/MainGame_<id>.json". False with `error` set on a fault;
    // `out` is then unchanged.
    static bool Load(const std::filesystem::path& mapsDir, int id, MapData& out,
                     std::string& error);
    static bool Parse(const DataReader::Json& doc, int id, MapData& out, DataReader& reader);

    static std::string FileName(int id) { return "MainGame_" + std::to_string(id) + ".json"; }
    // How messages name the map file of `id`.
    static std::string Label(int id) { return "maps/" + FileName(id); }
};

}  // namespace game
