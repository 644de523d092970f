#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"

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

    /// The system's default device. Having none is no error: it gives false, and the program stays silent.
    bool Open();
    bool IsOpen() const { return bool(_device); }
    /// While paused, every sound stands still, whatever its source says.
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    /// While there is no device, the channel is silent.
    std::unique_ptr<Channel> Play(const AudioClip::Shared& clip, const Channel::State& state);

private:
    void FollowCamera();

    std::shared_ptr<Device> _device;
    SerialDisposable _everyFrame;
    bool _paused = false;
};

} // namespace Engine
