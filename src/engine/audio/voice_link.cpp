/*
 * Carries speech both ways in repeated passes, run either by a thread of the link's own or by its
 * owner. Calls that change speakers or the position only store values under the mutex. Each pass
 * copies those values, then encodes, sends, receives, decodes and queues without the lock, and
 * takes it again at the end to add its counts to the totals. Buffers, decoders and streams
 * therefore belong to the pumping thread alone.
 */
#include "engine/audio/voice_link.h"

#include "engine/core/log.h"
#include "engine/core/thread_time.h"

namespace Engine {
namespace {

/// Between two passes: well within a frame, so that neither sending nor playing waits for long.
constexpr auto PumpPeriod = std::chrono::milliseconds(5);

} // namespace

struct VoiceLink::Playback {
    explicit Playback(JitterBuffer::Setup setup) : buffer(setup) {}

    JitterBuffer buffer;
    VoiceDecoder decoder;
    std::optional<Vec3> position;
    std::unique_ptr<AudioOutput::Stream> stream;
};

VoiceLink::VoiceLink(Setup setup) : _setup(std::move(setup)), _encoder(_setup.bitsPerSecond) {
    // Started in the body, once every member exists, because the new thread uses them at once.
    if (_setup.ownThread) _thread = std::thread([this] { Run(); });
}

VoiceLink::~VoiceLink() {
    // Set before joining, since `Run` ends only when it sees this flag. A link without its own
    // thread has nothing to join.
    _stopping = true;
    if (_thread.joinable()) _thread.join();
}

void VoiceLink::SetSpeaker(std::uint32_t speaker, const Speaker& how) {
    const std::scoped_lock lock(_mutex);
    _speakers[speaker] = how;
}

void VoiceLink::SetPosition(std::optional<Vec3> position) {
    const std::scoped_lock lock(_mutex);
    _position = position;
}

// Only forgets the settings. The next pass frees the playback, on the thread that uses it.
void VoiceLink::RemoveSpeaker(std::uint32_t speaker) {
    const std::scoped_lock lock(_mutex);
    _speakers.erase(speaker);
}

VoiceLink::Statistics VoiceLink::GetStatistics() const {
    const std::scoped_lock lock(_mutex);
    return _statistics;
}

void VoiceLink::Run() {
    auto next = std::chrono::steady_clock::now();
    while (!_stopping) {
        Log::Guarded("Carrying speech", [this] { Pump(); });
        // Counted from the previous deadline and not from now, so a pass that takes 2 ms is
        // followed by a sleep of 3 ms and the rhythm holds.
        next += PumpPeriod;
        std::this_thread::sleep_until(next);
        // A thread that fell far behind, as under a debugger, starts afresh rather than hurrying.
        next = std::max(next, std::chrono::steady_clock::now() - PumpPeriod);
    }
}

void VoiceLink::Pump() {
    const auto started = ThreadTime();
    Statistics done;

    std::map<std::uint32_t, Speaker> speakers;
    std::optional<Vec3> position;
    {
        // Held only for the copy, so that callers never wait for the codec or the carrier.
        const std::scoped_lock lock(_mutex);
        speakers = _speakers;
        position = _position;
    }

    if (_setup.microphone) _setup.microphone->Read(_captured);
    std::size_t used = 0;
    // Takes whole frames only. Of two and a half frames captured, two are used and the half stays
    // at the front for the next pass.
    for (; _captured.size() - used >= std::size_t(VoiceFormat::FrameSamples); used += VoiceFormat::FrameSamples) {
        // Counts dropped frames too, so numbers follow captured time: if 10 is sent and 11 to 15
        // are dropped, the next one sent is 16.
        const std::uint32_t sequence = _sequence++;
        if (!_transmitting || !_setup.carrier) continue;
        const auto packet = _encoder.Encode(std::span(_captured).subspan(used, std::size_t(VoiceFormat::FrameSamples)));
        _setup.carrier->Send(sequence, packet, position);
        ++done.framesSent;
        done.bytesSent += packet.size();
    }
    _captured.erase(_captured.begin(), _captured.begin() + std::ptrdiff_t(used));

    // Must come before the playing loop, whose `speakers.at` relies on every playback having a
    // speaker in this pass's copy.
    std::erase_if(_playbacks, [&](const auto& entry) { return !speakers.contains(entry.first); });

    _arrived.clear();
    if (_setup.carrier) _setup.carrier->Receive(_arrived);
    for (VoiceCarrier::Frame& frame : _arrived) {
        const auto speaker = speakers.find(frame.speaker);
        if (speaker == speakers.end() || speaker->second.muted) continue;
        auto& playback = _playbacks[frame.speaker];
        if (!playback) playback = std::make_unique<Playback>(_setup.jitter);
        // A frame that names no position leaves the last known one in force.
        if (frame.position) playback->position = frame.position;
        playback->buffer.Push(frame.sequence, std::move(frame.packet));
    }

    for (auto& [id, playback] : _playbacks) {
        const Speaker& speaker = speakers.at(id);
        if (!playback->stream && _setup.output) playback->stream = _setup.output->OpenStream(VoiceFormat::SampleRate);
        if (!playback->stream) {
            // Nowhere to be heard: what came is dropped.
            playback->buffer = JitterBuffer(_setup.jitter);
            continue;
        }
        AudioOutput::Stream::State state = speaker.fade;
        // Frames queued before the speaker was muted still run, but at zero gain.
        state.gain *= speaker.muted ? 0 : speaker.gain;
        state.position = speaker.positional ? playback->position : std::nullopt;
        playback->stream->Update(state);
        // Tops the stream up to the wanted number of frames. A lost frame is replaced by the
        // decoder's guess and counted apart, while a buffer that is still waiting ends the loop
        // until a later pass.
        while (playback->stream->Queued() < _setup.queuedFrames) {
            const JitterBuffer::Next next = playback->buffer.Pop();
            if (next.turn == JitterBuffer::Turn::Waiting) break;
            const bool lost = next.turn == JitterBuffer::Turn::Lost;
            playback->stream->Queue(lost ? playback->decoder.DecodeLost() : playback->decoder.Decode(next.packet));
            ++(lost ? done.framesGuessed : done.framesPlayed);
        }
    }

    const std::scoped_lock lock(_mutex);
    _statistics.framesSent += done.framesSent;
    _statistics.bytesSent += done.bytesSent;
    _statistics.framesPlayed += done.framesPlayed;
    _statistics.framesGuessed += done.framesGuessed;
    _statistics.busy += ThreadTime() - started;
}

} // namespace Engine
