/*
 * Turns text into a clip with eSpeak NG in synchronous mode: `espeak_Synth` hands each piece of
 * sound to Collect, which adds it to the vector passed as user data, so all samples are there when
 * the call returns.
 */
#include "engine/audio/speech_synthesis.h"

#include "engine/text/unicode.h"

#include <espeak-ng/speak_lib.h>

namespace Engine {
namespace {

constexpr int WordsPerMinute = 160;

int Collect(short* samples, int count, espeak_EVENT* events) {
    auto& collected = *static_cast<std::vector<std::int16_t>*>(events->user_data);
    // The samples are null in the call that marks the end.
    if (samples) collected.insert(collected.end(), samples, samples + count);
    // Zero tells the library to go on.
    return 0;
}

} // namespace

AudioClip::Shared SynthesizeSpeech(const std::string& text, const std::string& language) {
    // The library has one state for the whole process.
    static std::mutex inUse;
    const std::lock_guard lock(inUse);
    // Runs once, under the lock. Its result is kept, so a failure here makes every later call
    // throw as well.
    static const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) throw std::runtime_error("The speech engine's data is missing");
    if (espeak_SetVoiceByName(Unicode::ToLower(language).c_str()) != EE_OK)
        throw std::runtime_error(fmt::format("There is no voice for \"{}\"", language));
    // Checked after the voice, so a language without one throws even for a blank text.
    if (Unicode::IsBlank(text)) return nullptr;

    espeak_SetParameter(espeakRATE, WordsPerMinute, 0);
    espeak_SetSynthCallback(Collect);
    std::vector<std::int16_t> samples;
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE, nullptr,
                     &samples) != EE_OK)
        throw std::runtime_error("The speech engine failed");
    return samples.empty() ? nullptr : std::make_shared<AudioClip>(std::move(samples), sampleRate);
}

} // namespace Engine
