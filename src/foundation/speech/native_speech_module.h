#pragma once

#include "engine/audio/audio_source.h"
#include "engine/reactive/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundation/speech/text_to_speech_module.h"

namespace RQ::TTS::Modules {

/// Speaks with the machine's speech engine, which works on a worker. It is ready a frame or more after its creation; if
/// there is no engine it warns, and never is.
class TextToSpeechModuleNative final : public Engine::Object, public ITextToSpeechModule {
public:
    explicit TextToSpeechModuleNative(std::string language = "en-US");
    ~TextToSpeechModuleNative() override;

    /// For the next utterance; see `Localization::LanguageCode`.
    void SetLanguage(std::string language) override { _language = std::move(language); }

    Engine::Observable<> SpeakCompleted() const override { return _speakCompleted; }
    Engine::Observable<> Initialized() const override { return _initialized; }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsSpeaking() const override { return _isSpeaking; }
    void Speak(const std::string& text) override;
    void Stop() override;

private:
    Engine::Task<> InitializeAsync();
    Engine::Task<> SpeakAsync(std::string text, Engine::CancellationToken token);

    std::string _language;
    Engine::Ref<Engine::AudioSource> _voice;
    Engine::CancellationSource _utterance;
    Engine::Subject<> _speakCompleted, _initialized;
    bool _isInitialized = false, _isSpeaking = false;
};

} // namespace RQ::TTS::Modules
