// The data-table documents: the first byte picks the table, the rest is its JSON text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_quiet_log.h"
#include "game/flow/data/data_reader.h"
#include "game/flow/data/game_data.h"
#include "game/flow/data/game_data_loader.h"

namespace {

using game::DataReader;
using game::GameDataLoader;

// T is named by the caller and F is deduced from the parser, which must accept the document, an
// output of type T and a reader.
template <class T, class F>
void Run(const DataReader::Json& doc, F parse) {
    // The output starts value-initialised and is thrown away, as only the act of parsing matters
    // here.
    T out{};
    DataReader reader("data/fuzz.json");
    parse(doc, out, reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // The selector byte must exist, or data[0] would read out of bounds and size - 1 would wrap
    // round to a huge length.
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    DataReader reader("data/fuzz.json");
    DataReader::Json doc;
    // Text the reader rejects ends the run here, so the table parsers get only documents that it
    // accepted.
    if (!reader.Parse(text, doc)) return 0;
    // The remainder is 0 to 10, one for each case, so every byte value reaches a parser: 25 gives
    // 3, the pistols. A new table needs both a case and a larger divisor.
    switch (data[0] % 11) {
        case 0:
            Run<game::GameConfig>(doc, GameDataLoader::ParseGameConfig);
            break;
        case 1:
            Run<game::RawLevelMainGameData>(doc, GameDataLoader::ParseLevels);
            break;
        case 2:
            Run<game::RawRifleDataData>(doc, GameDataLoader::ParseRifles);
            break;
        case 3:
            Run<game::RawPistolDataData>(doc, GameDataLoader::ParsePistols);
            break;
        case 4:
            Run<game::RawWeaponDataData>(doc, GameDataLoader::ParseWeapons);
            break;
        case 5:
            Run<game::EnemyData>(doc, GameDataLoader::ParseEnemies);
            break;
        case 6:
            Run<game::RawPlayerData>(doc, GameDataLoader::ParsePlayer);
            break;
        case 7:
            Run<game::SpriteCollection>(doc, GameDataLoader::ParseSprites);
            break;
        case 8:
            Run<game::MaterialCollection>(doc, GameDataLoader::ParseMaterials);
            break;
        case 9:
            Run<game::ObjectPool>(doc, GameDataLoader::ParseObjectPool);
            break;
        case 10:
            Run<game::VibrationData>(doc, GameDataLoader::ParseVibration);
            break;
    }
    return 0;
}
