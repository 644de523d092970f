#include "engine/audio/audio_output.h"

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <cstdlib>

namespace Engine {
namespace {

/// The sound library, and the one beneath it, tell standard error of every backend that finds no device: a screenful
/// before the one line that matters. Whoever sets ALSOFT_LOGLEVEL hears them all again.
class QuietDeviceSearch {
public:
    QuietDeviceSearch() : _quiet(!std::getenv("ALSOFT_LOGLEVEL")) {
        if (!_quiet) return;
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        snd_lib_error_set_handler(Ignore);
    }
    ~QuietDeviceSearch() {
        if (_quiet) snd_lib_error_set_handler(nullptr);
    }
    QuietDeviceSearch(const QuietDeviceSearch&) = delete;
    QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;

private:
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
    bool _quiet;
};

/// OpenAL's space is right-handed.
Vec3 ToOpenAl(Vec3 vector) {
    return {vector.x, vector.y, -vector.z};
}

} // namespace

struct AudioOutput::Device {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;

    Device() = default;
    Device(const Device&) = delete;
    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

AudioOutput::Channel::Channel(std::shared_ptr<Device> device, const AudioClip::Shared& clip, const State& state)
    : _device(std::move(device)) {
    if (!_device) return;
    alGenBuffers(1, &_buffer);
    alBufferData(_buffer, AL_FORMAT_MONO16, clip->Samples().data(), ALsizei(clip->Samples().size() * 2),
                 clip->SampleRate());
    alGenSources(1, &_source);
    alSourcei(_source, AL_BUFFER, ALint(_buffer));
    // Full volume within reach, and still audible across the room.
    alSourcef(_source, AL_REFERENCE_DISTANCE, 2);
    alSourcef(_source, AL_ROLLOFF_FACTOR, 0.5f);
    Update(state);
}

AudioOutput::Channel::~Channel() {
    if (!_device) return;
    alDeleteSources(1, &_source);
    alDeleteBuffers(1, &_buffer);
}

void AudioOutput::Channel::Update(const State& state) {
    if (!_device) return;
    const Vec3 position = ToOpenAl(state.position.value_or(Vec3()));
    alSourcei(_source, AL_SOURCE_RELATIVE, !state.position);
    alSource3f(_source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(_source, AL_GAIN, state.gain);
    alSourcei(_source, AL_LOOPING, state.loop);
    if (std::exchange(_paused, state.paused) != state.paused) _paused ? alSourcePause(_source) : alSourcePlay(_source);
}

bool AudioOutput::Open() {
    if (_device) return true;
    auto device = [] {
        const QuietDeviceSearch quiet;
        return std::make_shared<Device>();
    }();
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Info("There is no sound device; running silently");
        return false;
    }
    _device = std::move(device);
    _everyFrame = EveryFrame(Phase::LateFrame).Subscribe([this] { FollowCamera(); });
    return true;
}

std::unique_ptr<AudioOutput::Channel> AudioOutput::Play(const AudioClip::Shared& clip, const Channel::State& state) {
    return std::make_unique<Channel>(_device, clip, state);
}

void AudioOutput::FollowCamera() {
    const auto camera = Camera::Main();
    if (!camera) return;
    const Node& head = camera->GetNode();
    const Vec3 position = ToOpenAl(head.Position());
    const std::array orientation{ToOpenAl(head.Forward()), ToOpenAl(head.Up())};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, &orientation[0].x);
}

} // namespace Engine
