#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

/// Plays speech that was synthesised elsewhere, a clip for each paragraph, on its node's source, and says when the
/// whole text is through.
class TTSHandler final : public Engine::Component {
public:
    Engine::ReactiveProperty<bool>& CompletedProperty() { return _completed; }
    /// Whether a clip is playing.
    const Engine::ReadOnlyReactiveProperty<bool>& OnClipStateChangeProperty() const { return _isPlaying; }

    /// Expects a clip for each line of the text.
    void Speak(std::string text);
    void StopSpeaking();
    /// Ignored while another plays.
    void PlayClip(Engine::AudioClip::Shared clip);
    void HandleToSpeechCallback(Engine::AudioClip::Shared clip) { PlayClip(std::move(clip)); }

private:
    void OnCreate() override;
    void OnFrame() override { _isPlaying.SetValue(_audio->IsPlaying()); }

    Engine::Ref<Engine::AudioSource> _audio;
    std::ptrdiff_t _paragraphsLeft = 0;
    Engine::ReactiveProperty<bool> _completed, _isPlaying;
};
