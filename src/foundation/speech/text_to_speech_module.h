#pragma once

#include "engine/scene/node.h"

namespace RQ::TTS {

/// Something that speaks, one utterance at a time.
class ITextToSpeechModule {
public:
    virtual ~ITextToSpeechModule() = default;

    /// An utterance has been spoken to its end.
    virtual Engine::Observable<> SpeakCompleted() const = 0;
    virtual Engine::Observable<> Initialized() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSpeaking() const = 0;
    /// In place of whatever it is saying.
    virtual void Speak(const std::string& text) = 0;
    virtual void Stop() = 0;
    /// The voice of the next utterance, by a code of `Localization::LanguageCode`; one with a single voice keeps it.
    virtual void SetLanguage(std::string /*language*/) {}
};

} // namespace RQ::TTS
