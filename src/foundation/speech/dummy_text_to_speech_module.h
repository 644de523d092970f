#pragma once

#include "engine/audio/audio_source.h"
#include "engine/reactive/frame_streams.h"
#include "engine/reactive/subject.h"
#include "foundation/speech/text_to_speech_module.h"

namespace TTS {

/// For a set-up without a speech engine: plays a source's own clip in place of any text.
class DummyTextToSpeechModule final : public RQ::TTS::ITextToSpeechModule {
public:
    explicit DummyTextToSpeechModule(Engine::AudioSource& audioSource)
        : _audioSource(audioSource),
          _watch(Watch(audioSource, [&audioSource] { return audioSource.IsPlaying(); })
                     .Skip(1)
                     .WhereIs(false)
                     .Subscribe([this] { _speakCompleted.OnNext(); })) {}

    Engine::Observable<> SpeakCompleted() const override { return _speakCompleted; }
    /// Silent: it is ready from the start.
    Engine::Observable<> Initialized() const override { return {}; }
    bool IsInitialized() const override { return bool(_audioSource); }
    bool IsSpeaking() const override { return _audioSource && _audioSource->IsPlaying(); }
    void Speak(const std::string&) override { _audioSource->Play(); }
    void Stop() override { _audioSource->Stop(); }

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Subject<> _speakCompleted;
    Engine::SerialDisposable _watch;
};

} // namespace TTS
