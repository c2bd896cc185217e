/*
 * The kinds of parameter value and the stages of a fetch, as 32-bit numbers.
 */
#pragma once
#include <cstdint>

namespace Korvex::RemoteConfig {

enum class RemoteConfigType : int32_t { BOOL = 0, INT = 1, STRING = 2 };
enum class RemoteFetchStatus : int32_t { NotFetch = 0, Fetching = 1, FetchFinish = 2 };

}  // namespace Korvex::RemoteConfig
