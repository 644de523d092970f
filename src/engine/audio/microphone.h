#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Where speech comes from: one channel at `VoiceFormat::SampleRate`, taken as it arrives, from one thread.
class Microphone {
public:
    virtual ~Microphone() = default;
    /// Appends what has arrived since the last call.
    virtual void Read(std::vector<std::int16_t>& into) = 0;
};

/// The system's default capture device. Null, with the reason in `why`, when there is none.
std::unique_ptr<Microphone> OpenMicrophone(std::string& why);

/// A steady tone in place of a voice, for trying the way speech travels where nobody talks.
class ToneMicrophone final : public Microphone {
public:
    struct Setup {
        float frequency = 440;
        /// Of full scale.
        float amplitude = 0.25f;
        /// As much as real time has brought; otherwise one frame for each read.
        bool realTime = true;
    };
    explicit ToneMicrophone(Setup setup);

    void Read(std::vector<std::int16_t>& into) override;

private:
    Setup _setup;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::int64_t _produced = 0;
};

} // namespace Engine
