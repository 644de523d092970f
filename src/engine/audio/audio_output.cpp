/*
 * Plays clips and streamed speech through OpenAL, and places the listener at the main camera. Open
 * and OpenLoopback each make a Device, and Start makes its context current, keeps it, and has
 * FollowCamera run every late frame. Channels and streams hold a share of the Device, so it is
 * closed only when the last of them and the output have let go. With no device, a Channel does
 * nothing, OpenStream gives null and Render writes zeros.
 */
#include "engine/audio/audio_output.h"

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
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
        // ALSA, beneath OpenAL, has a handler of its own for errors, which the variable above does
        // not reach.
        snd_lib_error_set_handler(Ignore);
    }
    ~QuietDeviceSearch() {
        // Null brings back ALSA's own handler, which prints.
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
    // Ours is left-handed, so z changes sign: (1, 2, 3) becomes (1, 2, -3). Positions and
    // directions alike must pass through here before they reach OpenAL.
    return {vector.x, vector.y, -vector.z};
}

/// Whether a place, in our space, is further than `distance` from the listener. The fall-off stops at its far distance,
/// and what lies beyond is not heard at all.
bool Beyond(Vec3 place, float distance) {
    Vec3 listener;
    alGetListener3f(AL_POSITION, &listener.x, &listener.y, &listener.z);
    // The listener was stored in OpenAL's space by FollowCamera, so the place has to be turned
    // into that space before the two are compared.
    return glm::distance(ToOpenAl(place), listener) > distance;
}

} // namespace

// Owns an OpenAL device and its context. Either may be null after a failure, which Start checks
// for, so one can be built from whatever opening gave.
struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set only for a loopback device, and so also the mark by which one is told from the
    // loudspeakers.
    LPALCRENDERSAMPLESSOFT render = nullptr;

    Device(ALCdevice* opened, const ALCint* attributes) : device(opened) {
        if (device) context = alcCreateContext(device, attributes);
    }
    Device(const Device&) = delete;
    ~Device() {
        if (context) {
            // A device in place of this one may be current by now.
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            // The order matters: a current context cannot be destroyed, and a device cannot be
            // closed while it still has a context.
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

// Copies the whole clip into one buffer and gives it to a source of its own. The closing Update
// starts the sound, unless `state` is paused.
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
    // By OpenAL's default inverse fall-off, the gain at distance d is 2 / (2 + 0.5 * (d - 2)):
    // full up to 2, and a third at 10.
    alSourcef(_source, AL_ROLLOFF_FACTOR, 0.5f);
    Update(state);
}

AudioOutput::Channel::~Channel() {
    if (!_device) return;
    // The source goes first, since a buffer still attached to a source cannot be deleted.
    alDeleteSources(1, &_source);
    alDeleteBuffers(1, &_buffer);
}

void AudioOutput::Channel::Update(const State& state) {
    if (!_device) return;
    const Vec3 position = ToOpenAl(state.position.value_or(Vec3()));
    // Without a position, the source sits at zero relative to the listener, so that neither
    // distance nor direction changes it as the camera moves.
    alSourcei(_source, AL_SOURCE_RELATIVE, !state.position);
    alSource3f(_source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(_source, AL_GAIN, state.gain);
    alSourcei(_source, AL_LOOPING, state.loop);
    // Acts only on a change, because playing a source that already plays would start it over from
    // the beginning. `_paused` starts as true, so the first state that is not paused begins the
    // sound.
    if (std::exchange(_paused, state.paused) != state.paused) _paused ? alSourcePause(_source) : alSourcePlay(_source);
}

bool AudioOutput::Open() {
    if (_device) return true;
    auto device = [] {
        // Lives only as long as this lambda, so later ALSA errors are printed again.
        const QuietDeviceSearch quiet;
        return std::make_shared<Device>(alcOpenDevice(nullptr), nullptr);
    }();
    if (!Start(std::move(device))) {
        Log::Info("There is no sound device; running silently");
        return false;
    }
    return true;
}

bool AudioOutput::OpenLoopback(int sampleRate) {
    if (_device && _device->render) return true;
    // The old device is let go before the new one is tried, so a failure from here on leaves the
    // output with none. Channels still holding the old one keep it open.
    _everyFrame = {};
    _device.reset();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // Pairs of name and value, ended by a zero. Stereo floats are what Render hands over.
    const std::array<ALCint, 7> attributes{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    auto device = std::make_shared<Device>(open(nullptr), attributes.data());
    device->render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device->device, "alcRenderSamplesSOFT"));
    return device->render && Start(std::move(device));
}

// Takes the device over only if its context exists and can be made current; otherwise the output
// keeps what it had. The context must be current first, since `alEnable` and all later source
// calls act on the current one.
bool AudioOutput::Start(std::shared_ptr<Device> device) {
    if (!device->context || !alcMakeContextCurrent(device->context)) return false;
    // Each source keeps its own fall-off: speech fades otherwise than the program's sounds.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    _device = std::move(device);
    _everyFrame = EveryFrame(Phase::LateFrame).Subscribe([this] { FollowCamera(); });
    return true;
}

void AudioOutput::Render(std::span<float> stereo) {
    if (_device && _device->render)
        _device->render(_device->device, stereo.data(), ALCsizei(stereo.size() / 2));
    else
        std::ranges::fill(stereo, 0.f);
}

std::unique_ptr<AudioOutput::Stream> AudioOutput::OpenStream(int sampleRate) {
    if (!_device) return nullptr;
    return std::make_unique<Stream>(_device, sampleRate);
}

AudioOutput::Stream::Stream(std::shared_ptr<Device> device, int sampleRate)
    : _device(std::move(device)), _sampleRate(sampleRate) {
    alGenSources(1, &_source);
    // Full within the near distance, which the clamped form keeps, rather than louder still.
    alSourcei(_source, AL_DISTANCE_MODEL, AL_LINEAR_DISTANCE_CLAMPED);
    // The listener's volume adjustment may lift a voice above full scale.
    alSourcef(_source, AL_MAX_GAIN, 4);
}

AudioOutput::Stream::~Stream() {
    // Once stopped, every queued buffer counts as played, and is taken back.
    alSourceStop(_source);
    // Called for what it does rather than for its count: it moves the played buffers to `_free`,
    // from where they are deleted below.
    Queued();
    alDeleteSources(1, &_source);
    if (!_free.empty()) alDeleteBuffers(ALsizei(_free.size()), _free.data());
}

// Takes the played buffers off the source and adds them to `_free` for Queue to use again. The
// count is asked for afterwards, so it leaves those out.
int AudioOutput::Stream::Queued() {
    ALint processed = 0, queued = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    if (processed > 0) {
        const std::size_t start = _free.size();
        _free.resize(start + std::size_t(processed));
        alSourceUnqueueBuffers(_source, processed, _free.data() + start);
    }
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

// Reuses a buffer from `_free`, or makes one if there is none. Only Queued refills that list, so
// without calls to it each frame would take a new buffer.
void AudioOutput::Stream::Queue(std::span<const std::int16_t> samples) {
    ALuint buffer = 0;
    if (_free.empty()) {
        alGenBuffers(1, &buffer);
    } else {
        buffer = _free.back();
        _free.pop_back();
    }
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size_bytes()), _sampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // A source stops by itself when its queue runs dry. Playing it again begins at the first
    // buffer still attached, so played ones have to be taken back by Queued beforehand or they are
    // heard twice.
    if (state != AL_PLAYING) alSourcePlay(_source);
}

void AudioOutput::Stream::Update(const State& state) {
    const Vec3 position = ToOpenAl(state.position.value_or(Vec3()));
    alSourcei(_source, AL_SOURCE_RELATIVE, !state.position);
    alSource3f(_source, AL_POSITION, position.x, position.y, position.z);
    // The linear fall-off holds its last value past the far distance, which with a `fade` below 1
    // is not silence, so the gain is cut to zero here.
    alSourcef(_source, AL_GAIN, state.position && Beyond(*state.position, state.farDistance) ? 0.f : state.gain);
    alSourcef(_source, AL_REFERENCE_DISTANCE, state.nearDistance);
    alSourcef(_source, AL_MAX_DISTANCE, state.farDistance);
    // The gain is multiplied by 1 - fade * (d - near) / (far - near). With near 1, far 100 and
    // fade 1, a voice at 50.5 is at half; with fade 0.5 it is at three quarters there, and at half
    // when it reaches 100.
    alSourcef(_source, AL_ROLLOFF_FACTOR, state.fade);
}

std::unique_ptr<AudioOutput::Channel> AudioOutput::Play(const AudioClip::Shared& clip, const Channel::State& state) {
    return std::make_unique<Channel>(_device, clip, state);
}

void AudioOutput::FollowCamera() {
    const auto camera = Camera::Main();
    // Without a main camera, the listener stays where it last was.
    if (!camera) return;
    const Node& head = camera->GetNode();
    const Vec3 position = ToOpenAl(head.Position());
    // OpenAL reads six floats in a row, the forward direction and then the up direction, so the
    // order of the two matters.
    const std::array orientation{ToOpenAl(head.Forward()), ToOpenAl(head.Up())};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, &orientation[0].x);
}

} // namespace Engine
