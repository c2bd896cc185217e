// The remote-config documents: the service's parameter document, fetched, activated and read
// back typed, and the in-app defaults asset. Both arrive as files, so each input is written to
// one first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_quiet_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/services/remote_config_service.h"
#include "remote_config/remote_config_data.h"

namespace {

// Built once on the first input and kept for the whole process. The process id in the file name
// keeps fuzzers running side by side from overwriting each other's input.
struct World {
    World() : engine(Options()), driver(engine) {
        file = (std::filesystem::temp_directory_path() /
                ("bp_fuzz_remote_config_" + std::to_string(::getpid()) + ".json"))
                   .string();
    }
    ~World() { std::filesystem::remove(file); }
    // Static because it runs in the constructor's initialiser list, before any member of World
    // exists.
    static platform::EngineOptions Options() {
        platform::EngineOptions o;
        o.logEcho = false;
        return o;
    }
    // Must stay declared before driver: members are built in declaration order, and driver's
    // constructor takes the engine.
    platform::Engine engine;
    platform::TestDriver driver;
    std::string file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static World world;
    {
        // The inner scope closes the stream, so the bytes are flushed before the two readers below
        // open the same path.
        std::ofstream out(world.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Korvex::RemoteConfig::RemoteConfigData defaults;
    if (Korvex::RemoteConfig::RemoteConfigData::Load(world.file, defaults))
        defaults.SetDefaultValue();

    auto& service = platform::RemoteConfigService::Get();
    service.Reset();
    platform::RemoteConfigService::Settings s;
    s.documentPath = world.file;
    s.fetchLatency = 0;
    s.callLatency = 0;
    service.Configure(s);
    bool fetched = false, activated = false;
    // The callback sets the flag whatever the outcome, so a failed fetch goes on to activation
    // too.
    service.FetchAsync(0, [&](platform::TaskOutcome) { fetched = true; });
    world.driver.StepUntil([&] { return fetched; }, 10);
    service.ActivateAsync([&](bool) { activated = true; });
    world.driver.StepUntil([&] { return activated; }, 10);
    // The results are discarded, since only the conversions are under test; the empty key is tried
    // as well.
    for (const char* key : {"a", "level", "ads_interval", "checkInternet", ""}) {
        const auto v = service.GetValue(key);
        (void)v.LongValue();
        (void)v.BooleanValue();
    }
    return 0;
}
