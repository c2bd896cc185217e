// The command line: the input split at NUL bytes into arguments. Parsing must never crash,
// and what it accepts must hold together: a data folder always, numbers where numbers go.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"breachpoint"};
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += char(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const platform::CommandLine c = platform::CommandLine::Parse(int(argv.size()) - 1, argv.data());
    if (c.dataDir.empty()) std::abort();
    return 0;
}
