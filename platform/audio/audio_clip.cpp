/*
 * Holds the samples of a mono sound, measures their peak and exports them as a WAV file.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

float AudioClip::Peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

bool AudioClip::WriteWav(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Values go out in the host's byte order; WAV is little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(samples_.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 36 bytes of header plus the samples. One second has 88200
    // sample bytes, giving 88236.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : samples_) {
        // Clamped before scaling, as 1.5 would become 49151 and not fit 16 bits.
        const int16_t v = int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
    return bool(f);
}

}  // namespace platform
