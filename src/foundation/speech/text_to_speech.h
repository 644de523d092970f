#pragma once

#include "engine/reactive/subject.h"
#include "foundation/speech/text_to_speech_module.h"

#include <deque>

/// Reads a description aloud, paragraph by paragraph. The phone's interface owns one.
class TextToSpeech {
public:
    /// With the machine's speech engine.
    TextToSpeech();
    explicit TextToSpeech(std::shared_ptr<RQ::TTS::ITextToSpeechModule> module);

    bool IsAvailable() const { return _ttsModule && _ttsModule->IsInitialized(); }
    bool IsSpeaking() const { return IsAvailable() && _ttsModule->IsSpeaking(); }
    /// The last paragraph has been spoken, or speaking was stopped before it.
    Engine::Observable<> SpeechCompleted() const { return _speechCompleted; }

    /// Escapes are resolved and tags dropped. Gives the number of paragraphs. Throws `std::logic_error` if speech is
    /// not available, and `std::invalid_argument` for a malformed escape.
    int Speak(std::string_view toSay);
    void Stop();
    /// The voice from the next paragraph on, by a code of `Localization::LanguageCode`.
    void SetLanguage(std::string language) {
        if (_ttsModule) _ttsModule->SetLanguage(std::move(language));
    }

private:
    void OnCompleted();

    std::shared_ptr<RQ::TTS::ITextToSpeechModule> _ttsModule;
    std::deque<std::string> _paragraphs; ///< The first is being spoken.
    Engine::Subject<> _speechCompleted;
    Engine::SerialDisposable _listening;
};
