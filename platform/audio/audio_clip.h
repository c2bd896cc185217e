#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A mono sound at the mixer's rate, samples in -1..1. Shared (std::shared_ptr) by the sources
// that play it; made at start-up and kept for the process.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    // Seconds.
    float length() const { return float(samples_.size()) / float(kSampleRate); }
    // Largest absolute sample.
    float Peak() const;
    // Writes a 16-bit mono WAV (to listen to or measure a sound); false on an I/O error.
    bool WriteWav(const std::string& path) const;

  private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
