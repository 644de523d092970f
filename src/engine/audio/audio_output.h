#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"

#include <span>

namespace Engine {

/// The loudspeakers, as `Service<AudioOutput>()`. Until it is opened, as in tests and headless runs, all is silent.
/// The listener is at the main camera.
class AudioOutput {
public:
    struct Device;

    /// One clip that is being heard, for as long as this lives.
    class Channel {
    public:
        struct State {
            float gain = 1;
            bool loop = false, paused = false;
            std::optional<Vec3> position; ///< None for a sound that is everywhere alike.
        };
        Channel(std::shared_ptr<Device> device, const AudioClip::Shared& clip, const State& state);
        ~Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        void Update(const State& state);

    private:
        std::shared_ptr<Device> _device;
        unsigned _source = 0, _buffer = 0;
        bool _paused = true;
    };

    /// A source that plays what is queued to it, a frame at a time, as speech from the network comes.
    class Stream {
    public:
        struct State {
            float gain = 1;
            std::optional<Vec3> position; ///< None for a voice that is everywhere alike.
            /// Full within `nearDistance`, fading in a straight line by `fade` of it at `farDistance`, and silent
            /// beyond.
            float nearDistance = 1, farDistance = 100, fade = 1;
        };
        Stream(std::shared_ptr<Device> device, int sampleRate);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        /// Queues one frame, and plays on if the queue had run dry.
        void Queue(std::span<const std::int16_t> samples);
        /// The frames queued and not yet played through.
        int Queued();
        void Update(const State& state);

    private:
        std::shared_ptr<Device> _device;
        int _sampleRate;
        unsigned _source = 0;
        std::vector<unsigned> _free;
    };

    /// The system's default device. Having none is no error: it gives false, and the program stays silent.
    bool Open();
    /// A device that plays into memory, read by `Render`, in place of the loudspeakers, also once they are open: two
    /// channels of `sampleRate`. What plays already goes silent.
    bool OpenLoopback(int sampleRate);
    /// The next frames of a loopback device, left and right, interleaved.
    void Render(std::span<float> stereo);
    bool IsOpen() const { return bool(_device); }
    /// While paused, every sound stands still, whatever its source says.
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    /// While there is no device, the channel is silent.
    std::unique_ptr<Channel> Play(const AudioClip::Shared& clip, const Channel::State& state);
    /// Null while there is no device. A stream may be used on another thread than the one that opened it.
    std::unique_ptr<Stream> OpenStream(int sampleRate);

private:
    bool Start(std::shared_ptr<Device> device);
    void FollowCamera();

    std::shared_ptr<Device> _device;
    SerialDisposable _everyFrame;
    bool _paused = false;
};

} // namespace Engine
