/*
 * Counts down the paragraphs of a text as their clips end. `Speak` only sets the count; the clips
 * arrive through `PlayClip`, and `_isPlaying`, refreshed each frame, marks an end when it turns
 * false.
 */
#include "foundation/speech/tts_handler.h"

#include "engine/text/utf8.h"
#include "foundation/speech/spoken_text.h"

using namespace Engine;

void TTSHandler::OnCreate() {
    _audio = GetNode().GetOrAdd<AudioSource>();
    _isPlaying.Skip(1)
        .WhereIs(false)
        .Subscribe([this] {
            // At zero the end of a clip is ignored, so a clip cut off by `StopSpeaking` is not
            // counted.
            if (_paragraphsLeft > 0 && --_paragraphsLeft == 0) _completed.SetValue(true);
        })
        .AddTo(Disposable());
}

void TTSHandler::Speak(std::string text) {
    const auto lines = SpokenText::Lines(SpokenText::WithoutTags(std::move(text)));
    // Lines of fewer than two characters are left out: "Heart\n\n-" counts as one paragraph.
    _paragraphsLeft = std::ranges::count_if(lines, [](const std::string& line) { return Utf8::Length(line) > 1; });
    _completed.SetValue(false);
}

void TTSHandler::StopSpeaking() {
    _paragraphsLeft = 0;
    _completed.SetValue(true);
    _audio->Stop();
}

void TTSHandler::PlayClip(AudioClip::Shared clip) {
    if (!clip || _audio->IsPlaying()) return;
    _audio->SetSpatial(false);
    _audio->SetLoop(false);
    _audio->SetClip(std::move(clip));
    _audio->Play();
}
