/*
 * Keeps a list of voices, one for each clip that sounds or waits to. Play and PlayOneShot only add
 * to it through Start; OnLateFrame then moves each voice's time on, opens its channel when its
 * time comes, passes on the current settings and removes those that have ended. A voice's end is
 * reckoned from the clock and the clip's length, never asked of the output.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Beyond this many at once, the oldest one-shot gives way.
constexpr std::size_t MostVoices = 16;

} // namespace

struct AudioSource::Voice {
    AudioClip::Shared clip;
    Seconds time; ///< Negative while it waits to begin.
    // Whether Play started it rather than PlayOneShot. At most one voice has this set, and only
    // that one loops.
    bool own = false;
    std::unique_ptr<AudioOutput::Channel> channel;
};

AudioSource::AudioSource(Setup setup) : _setup(std::move(setup)) {}
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Play(Seconds delay) {
    // One-shots play on; only the source's own earlier voice is replaced.
    std::erase_if(_voices, [](const Voice& voice) { return voice.own; });
    _paused = false;
    Start(_setup.clip, delay, true);
}

void AudioSource::PlayOneShot(AudioClip::Shared clip) {
    // Voices are added at the end, so the first one-shot found is the oldest. One is always found,
    // since at most one of the 16 or more voices is not a one-shot.
    if (_voices.size() >= MostVoices) _voices.erase(std::ranges::find(_voices, false, &Voice::own));
    Start(std::move(clip), {}, false);
}

void AudioSource::Start(AudioClip::Shared clip, Seconds delay, bool own) {
    // A null clip, such as a lost sound, is passed over, and so is any clip while the source is
    // inactive. A delay of 2 seconds becomes a time of -2, which OnLateFrame counts up to zero.
    if (clip && IsActiveAndEnabled()) _voices.push_back({.clip = std::move(clip), .time = -delay, .own = own});
}

void AudioSource::Stop() {
    _voices.clear();
    _paused = false;
}

std::vector<AudioClip::Shared> AudioSource::PlayingClips() const {
    std::vector<AudioClip::Shared> clips;
    // Voices still waiting out a delay are left out, though IsPlaying counts them.
    for (const Voice& voice : _voices)
        if (voice.time >= Seconds()) clips.push_back(voice.clip);
    return clips;
}

void AudioSource::OnEnable() {
    // Starts the clock afresh, so the time spent disabled is not added to the first voice's.
    _lastFrame = Time::Now(TimeBase::Real);
    if (_setup.playOnEnable) Play();
}

void AudioSource::OnLateFrame() {
    const Instant now = Time::Now(TimeBase::Real);
    // The last frame is noted even while paused, so that the length of a pause is not made up for
    // in one leap afterwards.
    const Seconds elapsed = now - std::exchange(_lastFrame, now);
    const bool paused = _paused || Service<AudioOutput>().IsPaused();
    const auto loops = [this](const Voice& voice) { return voice.own && _setup.loop; };

    // With a delay of 0.05 seconds and frames of 0.02, the time goes from -0.05 to -0.03, -0.01
    // and 0.01, and the channel opens on the third frame.
    for (Voice& voice : _voices) {
        // A voice is first heard here, so the frame in which it was asked for does not count towards its end.
        if (!paused && (voice.channel || voice.time < Seconds())) voice.time += elapsed;
        if (voice.time < Seconds()) continue;
        // The channel repeats by itself; this only keeps the time within the clip, so that once
        // looping is turned off, the voice ends with the round it is in.
        if (loops(voice) && voice.time >= voice.clip->Length()) voice.time -= voice.clip->Length();

        // Built anew each frame, which is how changes of volume, muting, looping and place reach a
        // sound already playing. Muting sets the gain to zero and lets the time run on.
        const AudioOutput::Channel::State state{.gain = _muted ? 0 : _setup.volume,
                                                .loop = loops(voice),
                                                .paused = paused,
                                                .position = _setup.spatial ? std::optional(GetNode().Position())
                                                                           : std::nullopt};
        if (voice.channel)
            voice.channel->Update(state);
        else
            voice.channel = Service<AudioOutput>().Play(voice.clip, state);
    }
    std::erase_if(_voices, [&](const Voice& voice) { return !loops(voice) && voice.time >= voice.clip->Length(); });
}

// The tween holds `source` by reference. Each step goes through SetVolume, so values outside 0 to
// 1 are clamped.
Tween TweenVolume(AudioSource& source, float end, Seconds duration) {
    return TweenValue(
        source, [&source] { return source.Volume(); }, [&source](float volume) { source.SetVolume(volume); }, end,
        duration);
}

} // namespace Engine
