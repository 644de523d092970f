/*
 * Checks how a text is split into paragraphs and spoken one at a time, the next waiting until the
 * module reports the end of the last. A scripted module shows the exact calls, while the engine
 * and the substitute are timed by running the world.
 */
#include "engine/audio/speech_synthesis.h"
#include "foundation/localization/language.h"
#include "foundation/speech/dummy_text_to_speech_module.h"
#include "foundation/speech/native_speech_module.h"
#include "foundation/speech/text_to_speech.h"
#include "foundation/speech/tts_handler.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Testing {
namespace {

using testing::ElementsAre;

// Finishes a paragraph only when a test fires done, and records Stop among the texts so that its
// place in the order shows.
struct ScriptedModule : RQ::TTS::ITextToSpeechModule {
    Observable<> SpeakCompleted() const override { return done; }
    Observable<> Initialized() const override { return {}; }
    bool IsInitialized() const override { return true; }
    bool IsSpeaking() const override { return !said.empty(); }
    void Speak(const std::string& text) override { said.push_back(text); }
    void Stop() override { said.emplace_back("(stop)"); }

    Subject<> done;
    std::vector<std::string> said;
};

AudioClip::Shared HalfASecond() {
    // 4000 samples at 8000 a second.
    return std::make_shared<AudioClip>(std::vector<std::int16_t>(4000), 8000);
}

using Speech = WorldTest;

TEST_F(Speech, GoesParagraphByParagraphUntilStopped) {
    const auto module = std::make_shared<ScriptedModule>();
    TextToSpeech speech(module);
    const Recorder<Unit> completed(speech.SpeechCompleted());
    EXPECT_EQ(speech.Speak("<b></b>\n \n"), 0);
    EXPECT_THROW(speech.Speak("\\u12"), std::invalid_argument);
    // Nothing is being spoken, so this must not reach the module.
    speech.Stop();

    EXPECT_EQ(speech.Speak(" The <b>heart</b>\t pumps.\\n\nSrdce \\u010derp\\xe1.\nNever said"), 3);
    module->done.OnNext();
    // Stop drops the rest, so the done that follows brings no third paragraph.
    speech.Stop();
    module->done.OnNext();
    EXPECT_THAT(module->said, ElementsAre("The heart pumps.", "Srdce čerpá.", "(stop)"));
    EXPECT_EQ(completed.values.size(), 1u);
}

TEST_F(Speech, TheEngineSpeaksToTheEndAndCanBeInterrupted) {
    TextToSpeech speech;
    const Recorder<Unit> completed(speech.SpeechCompleted());
    EXPECT_THROW(speech.Speak("Too early"), std::logic_error);
    RunUntil([&] { return speech.IsAvailable(); });

    speech.Speak("This is cut short.");
    // Replaces the first text, whose interruption must not count as a completion.
    speech.Speak("The femur.\nThe longest bone.");
    RunFor(1s);
    EXPECT_TRUE(speech.IsSpeaking());
    EXPECT_TRUE(completed.values.empty());
    RunFor(5s);
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_EQ(completed.values.size(), 1u);
}

TEST_F(Speech, EveryLanguageHasAVoiceAndAMissingOneLeavesSpeechOff) {
    for (const auto language : Localization::AllLanguages)
        EXPECT_GT(SynthesizeSpeech("Femur", LanguageCode(language))->Length(), 0.2s);

    const TextToSpeech speech(std::make_shared<RQ::TTS::Modules::TextToSpeechModuleNative>("no-such"));
    RunFrames(5);
    EXPECT_FALSE(speech.IsAvailable());
}

TEST_F(Speech, TheSubstitutePlaysItsClipOnceForEachParagraph) {
    auto& source = NewNode("Voice").Add<AudioSource>({.clip = HalfASecond()});
    TextToSpeech speech(std::make_shared<TTS::DummyTextToSpeechModule>(source));
    const Recorder<Unit> completed(speech.SpeechCompleted());
    speech.Speak("One.\nTwo.");
    // Two clips of 0.5 s last until about 1 s, so 0.8 s falls within the second and 1.3 s after
    // it.
    RunFor(0.8s);
    EXPECT_TRUE(speech.IsSpeaking());
    EXPECT_TRUE(completed.values.empty());
    RunFor(0.5s);
    EXPECT_EQ(completed.values.size(), 1u);
}

TEST_F(Speech, TheHandlerExpectsAClipForEachLineOfMoreThanOneCharacter) {
    auto& handler = NewNode("Voice").Add<TTSHandler>();
    // Without its tags č is one character, though two bytes in UTF-8, so that line and the empty
    // one need no clip and two remain.
    handler.Speak("Srdce.\n<b>č</b>\n\nPumpa.");
    for (const bool last : {false, true}) {
        handler.PlayClip(HalfASecond());
        RunFor(0.7s);
        EXPECT_EQ(handler.CompletedProperty().Value(), last);
    }
}

} // namespace
} // namespace Testing
