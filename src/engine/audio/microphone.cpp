/*
 * Supplies samples of 16 bits either from OpenAL's default capture device or as a computed sine
 * wave. Both kinds add to the end of the caller's vector and keep what it holds. A CaptureDevice
 * records from its construction to its destruction, and OpenMicrophone makes one only around a
 * device that did open.
 */
#include "engine/audio/microphone.h"

#include "engine/audio/voice_codec.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

class CaptureDevice final : public Microphone {
public:
    explicit CaptureDevice(ALCdevice* device) : _device(device) { alcCaptureStart(_device); }
    ~CaptureDevice() override {
        alcCaptureStop(_device);
        alcCaptureCloseDevice(_device);
    }
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    void Read(std::vector<std::int16_t>& into) override {
        ALCint available = 0;
        alcGetIntegerv(_device, ALC_CAPTURE_SAMPLES, 1, &available);
        if (available <= 0) return;
        const std::size_t start = into.size();
        into.resize(start + std::size_t(available));
        // Asks for exactly the number reported above, since asking for more than has arrived is an
        // error that yields nothing.
        alcCaptureSamples(_device, into.data() + start, available);
    }

private:
    ALCdevice* _device;
};

} // namespace

std::unique_ptr<Microphone> OpenMicrophone(std::string& why) {
    // Room for a fifth of a second, far more than the time between two reads.
    ALCdevice* device =
        alcCaptureOpenDevice(nullptr, VoiceFormat::SampleRate, AL_FORMAT_MONO16, VoiceFormat::SampleRate / 5);
    if (!device) {
        why = "there is no microphone";
        return nullptr;
    }
    return std::make_unique<CaptureDevice>(device);
}

ToneMicrophone::ToneMicrophone(Setup setup) : _setup(setup) {}

void ToneMicrophone::Read(std::vector<std::int16_t>& into) {
    std::int64_t count = VoiceFormat::FrameSamples;
    if (_setup.realTime) {
        const auto elapsed = std::chrono::steady_clock::now() - _start;
        // What is due since the start, less what was already made, so that rounding never adds up.
        // After 10 ms, 480 samples are due; if 300 were made, 180 follow.
        count = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * VoiceFormat::SampleRate /
                    1'000'000 -
                _produced;
    }
    const double step = 2 * std::numbers::pi * _setup.frequency / VoiceFormat::SampleRate;
    // The phase follows `_produced`, which runs on from one read to the next, so the wave has no
    // break between them.
    for (std::int64_t i = 0; i < count; ++i, ++_produced)
        into.push_back(std::int16_t(std::lround(32767 * _setup.amplitude * std::sin(step * double(_produced)))));
}

} // namespace Engine
