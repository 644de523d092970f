/*
 * Synthesises each utterance on a worker, then plays the clip from an audio source on a node in
 * the persistent scene. A trial run at construction decides whether the module becomes ready.
 * `Speak` and `Stop` replace `_utterance`, and each `SpeakAsync` task carries the token of its own
 * utterance, by which it tells whether it has been superseded.
 */
#include "foundation/speech/native_speech_module.h"

#include "engine/audio/speech_synthesis.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"

using namespace Engine;

namespace RQ::TTS::Modules {

TextToSpeechModuleNative::TextToSpeechModuleNative(std::string language)
    : _language(std::move(language)), _voice(World::Current().PersistentScene().AddNode("Speech").Add<AudioSource>()) {
    InitializeAsync();
}

TextToSpeechModuleNative::~TextToSpeechModuleNative() {
    // The node belongs to the persistent scene, not to this object, so it has to be removed by
    // hand.
    if (_voice) _voice->GetNode().Destroy();
}

Task<> TextToSpeechModuleNative::InitializeAsync() {
    try {
        // A trial synthesis whose clip is dropped: if it throws `std::runtime_error`,
        // `_isInitialized` stays false and `_initialized` never fires.
        co_await RunOnWorker([language = _language] { SynthesizeSpeech("", language); });
    } catch (const std::runtime_error& error) {
        Log::Warning("Can't use TTS: {}", error.what());
        co_return;
    }
    _isInitialized = true;
    _initialized.OnNext();
}

void TextToSpeechModuleNative::Speak(const std::string& text) {
    Stop();
    // Set after `Stop`, which clears it, and before the worker starts, so that `IsSpeaking` holds
    // during synthesis too.
    _isSpeaking = true;
    SpeakAsync(text, _utterance.Token());
}

void TextToSpeechModuleNative::Stop() {
    _utterance = {};
    _isSpeaking = false;
    if (_voice) _voice->Stop();
}

Task<> TextToSpeechModuleNative::SpeakAsync(std::string text, CancellationToken token) {
    AudioClip::Shared clip;
    try {
        clip = co_await RunOnWorker([text, language = _language] { return SynthesizeSpeech(text, language); });
    } catch (const std::runtime_error& error) {
        // It counts as spoken, so that nobody waits for ever.
        Log::Error("{}", error.what());
    }
    // `Stop` may have been called while the worker was busy; a stopped text must not start to
    // play.
    token.ThrowIfCancellationRequested();
    _voice->PlayOneShot(clip);
    co_await WaitUntil([&] { return token.IsCancellationRequested() || !_voice->IsPlaying(); });
    // The wait ends for a stop as well as for the end of the clip. After a stop, `_isSpeaking` may
    // already belong to the next utterance, so it must not be cleared here, nor completion
    // reported.
    token.ThrowIfCancellationRequested();
    _isSpeaking = false;
    _speakCompleted.OnNext();
}

} // namespace RQ::TTS::Modules
