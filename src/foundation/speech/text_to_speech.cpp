/*
 * Cuts a text into paragraphs and feeds them to the speech module one at a time. `Speak` starts
 * the first, and the module's completion signal then drives `OnCompleted`, which drops the front
 * of the queue and starts the next until none is left.
 */
#include "foundation/speech/text_to_speech.h"

#include "foundation/speech/native_speech_module.h"
#include "foundation/speech/spoken_text.h"

using namespace Engine;

TextToSpeech::TextToSpeech() : TextToSpeech(std::make_shared<RQ::TTS::Modules::TextToSpeechModuleNative>()) {}

TextToSpeech::TextToSpeech(std::shared_ptr<RQ::TTS::ITextToSpeechModule> module) : _ttsModule(std::move(module)) {
    if (_ttsModule) _listening = _ttsModule->SpeakCompleted().Subscribe([this] { OnCompleted(); });
}

int TextToSpeech::Speak(std::string_view toSay) {
    using namespace SpokenText;
    if (!IsAvailable()) throw std::logic_error("TTS module not available.");
    _paragraphs.clear();
    // Unescaping comes first, so that an escaped line break separates paragraphs and an escaped
    // angle bracket can open a tag.
    for (const std::string& line : Lines(WithoutTags(Unescape(toSay))))
        if (std::string paragraph = SingleSpaced(line); !paragraph.empty()) _paragraphs.push_back(std::move(paragraph));

    const int count = int(_paragraphs.size());
    if (count > 0) _ttsModule->Speak(_paragraphs.front());
    return count;
}

void TextToSpeech::Stop() {
    // Emptied before the module is stopped, so that a completion signalled from within its `Stop`
    // finds no paragraph to go on with.
    const bool hadMore = !std::exchange(_paragraphs, {}).empty();
    if (IsSpeaking()) _ttsModule->Stop();
    if (hadMore) _speechCompleted.OnNext();
}

void TextToSpeech::OnCompleted() {
    if (_paragraphs.empty()) return;
    _paragraphs.pop_front();
    if (_paragraphs.empty())
        _speechCompleted.OnNext();
    else
        _ttsModule->Speak(_paragraphs.front());
}
