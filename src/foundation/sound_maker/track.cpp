/*
 * Mixes notes and filtered noise in a circular buffer of floating-point samples. `Play` and `Blow`
 * add to what is there and return the track, so calls can be chained in any order. A sound that
 * runs past the end continues at the start, which lets a clip loop without a seam. `Finish` sets
 * the final loudness and converts to 16 bits.
 */
#include "foundation/sound_maker/track.h"

#include <numbers>

namespace SoundMaker {
namespace {

constexpr double Turn = 2 * std::numbers::pi;

/// From 0 to 1 without a corner, which would be heard as a click.
double Ramp(double fraction) {
    // The cubic is level at both ends, and above 1 it holds, so an attack stays at full once
    // reached.
    return fraction >= 1 ? 1 : fraction * fraction * (3 - 2 * fraction);
}

} // namespace

// The length must give at least one sample, since positions are taken modulo the size.
Track::Track(float length, int sampleRate) : _sampleRate(sampleRate), _samples(Count(length)) {}

Track& Track::Play(const Note& note) {
    const std::size_t first = Count(note.at), count = Count(note.length), size = _samples.size();
    const double attackSamples = note.attack * _sampleRate, releaseSamples = 0.4 * double(count);
    // Factors for one sample that add up over the note: a glide of 12 doubles the frequency by its
    // end, and a decay of 1 leaves the level at 1/e.
    const double glide = std::exp2(note.glide / 12.0 / double(count)), fall = std::exp(-note.decay / double(count));
    double step = Turn * 440 * std::exp2((note.pitch - 69) / 12.0) / _sampleRate, phase = 0, level = note.gain;

    float* const samples = _samples.data();
    // The phase is accumulated, not computed from `i`, so the wave stays continuous while the
    // pitch bends.
    for (std::size_t i = 0; i < count; ++i, phase += step, step *= glide, level *= fall) {
        // The release covers the last 40% of the note: one of 1 s starts to fade at 0.6 s.
        const double envelope = level * Ramp(double(i) / attackSamples) * Ramp(double(count - i) / releaseSamples);
        samples[(first + i) % size] += float(envelope * (std::sin(phase) + note.overtone * std::sin(2 * phase)));
    }
    return *this;
}

Track& Track::Blow(const Breath& breath) {
    const std::size_t first = Count(breath.at), count = Count(breath.length);
    // The default seed makes the noise the same in every run.
    std::minstd_rand random;
    double low = 0, band = 0; // A state-variable filter.
    for (std::size_t i = 0; i < count; ++i) {
        const double fraction = double(i) / double(count);
        // Sweeps by equal ratios, as pitch is heard: halfway from 300 to 2400 Hz is about 849 Hz,
        // not 1350. Both ends must be above zero.
        const double hertz = breath.fromHertz * std::pow(breath.toHertz / breath.fromHertz, fraction);
        const double tuning = 2 * std::sin(Turn / 2 * hertz / _sampleRate);
        const double noise = 2.0 * double(random()) / std::minstd_rand::max() - 1;
        low += tuning * band;
        // Uses the `low` just updated, so the order of these two steps is part of the filter.
        band += tuning * (noise - low - 0.5 * band);
        _samples[(first + i) % _samples.size()] +=
            float(breath.gain * band * Ramp(2 * std::min(fraction, 1 - fraction)));
    }
    return *this;
}

Engine::AudioClip Track::Finish(float peak) const {
    // Above zero, so that a silent track does not divide by zero.
    float loudest = 1e-6f;
    for (const float sample : _samples) loudest = std::max(loudest, std::abs(sample));
    std::vector<std::int16_t> samples;
    samples.reserve(_samples.size());
    // The loudest sample lands on the peak: 0.3 gives 9830. A peak above 1 would not fit 16 bits.
    for (const float sample : _samples) samples.push_back(std::int16_t(sample / loudest * peak * 32'767));
    return {std::move(samples), _sampleRate};
}

} // namespace SoundMaker
