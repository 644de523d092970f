#pragma once

#include "engine/audio/audio_output.h"
#include "engine/audio/jitter_buffer.h"
#include "engine/audio/microphone.h"
#include "engine/audio/voice_codec.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace Engine {

/// Carries one member's frames to the others of its channel, and theirs to it, unreliably: a packet may be lost, come
/// late or out of order. Used by one thread at a time.
class VoiceCarrier {
public:
    struct Frame {
        std::uint32_t speaker = 0;
        std::uint32_t sequence = 0;
        std::vector<std::uint8_t> packet;
        /// Where the speaker was, if it says.
        std::optional<Vec3> position;
    };
    virtual ~VoiceCarrier() = default;
    virtual void Send(std::uint32_t sequence, std::span<const std::uint8_t> packet,
                      const std::optional<Vec3>& position) = 0;
    /// Appends what has arrived since the last call.
    virtual void Receive(std::vector<Frame>& into) = 0;
};

/// Speech both ways for one member, on a thread of its own: it compresses what the microphone hears and sends it while
/// transmitting, with where this member is, and plays each speaker that it is told of from a jitter buffer into a
/// streaming source of the `AudioOutput`, placed where the speaker says it is. Frames of a speaker that it was not told
/// of are dropped. Without a microphone it only listens; without a sound device it drops what comes.
class VoiceLink {
public:
    struct Setup {
        std::unique_ptr<Microphone> microphone;
        std::unique_ptr<VoiceCarrier> carrier;
        /// Where speakers are heard; it must outlive the link. None, or one without a device, is silent.
        AudioOutput* output = nullptr;
        JitterBuffer::Setup jitter;
        /// Frames handed to a source ahead of the one it plays.
        int queuedFrames = 2;
        int bitsPerSecond = 16'000;
        /// Otherwise whoever owns it calls `Pump`.
        bool ownThread = true;
    };
    struct Speaker {
        float gain = 1;
        bool muted = false;
        /// Heard from where its frames say it is, fading as `fade` says; otherwise everywhere alike.
        bool positional = false;
        AudioOutput::Stream::State fade;
    };
    struct Statistics {
        std::uint64_t framesSent = 0, bytesSent = 0, framesPlayed = 0, framesGuessed = 0;
        /// The processor time of the link's own work.
        std::chrono::nanoseconds busy{};
    };

    explicit VoiceLink(Setup setup);
    ~VoiceLink();
    VoiceLink(const VoiceLink&) = delete;
    VoiceLink& operator=(const VoiceLink&) = delete;

    bool HasMicrophone() const { return bool(_setup.microphone); }
    VoiceCarrier* Carrier() const { return _setup.carrier.get(); }
    /// While off, what the microphone hears is dropped.
    void SetTransmitting(bool transmitting) { _transmitting = transmitting; }
    bool IsTransmitting() const { return _transmitting; }
    /// Where this member is heard from by the others; none for nowhere in particular.
    void SetPosition(std::optional<Vec3> position);
    /// Tells of a speaker, or changes how it is heard.
    void SetSpeaker(std::uint32_t speaker, const Speaker& how);
    void RemoveSpeaker(std::uint32_t speaker);
    Statistics GetStatistics() const;

    /// One pass: sends what the microphone has brought, takes in what has come, and keeps each source fed.
    void Pump();

private:
    struct Playback;
    void Run();

    Setup _setup;
    VoiceEncoder _encoder;
    std::vector<std::int16_t> _captured;
    std::vector<VoiceCarrier::Frame> _arrived;
    std::uint32_t _sequence = 0;
    std::atomic<bool> _transmitting = true, _stopping = false;

    mutable std::mutex _mutex;
    /// Guarded by the mutex: what the main thread says.
    std::map<std::uint32_t, Speaker> _speakers;
    std::optional<Vec3> _position;
    Statistics _statistics;
    /// The pumping thread's own.
    std::map<std::uint32_t, std::unique_ptr<Playback>> _playbacks;
    std::thread _thread;
};

} // namespace Engine
