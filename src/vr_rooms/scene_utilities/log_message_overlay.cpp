#include "vr_rooms/scene_utilities/log_message_overlay.h"

#include "engine/ui/graphics/text.h"
#include "vr_input/elements/input_rx.h"

using namespace Engine;

namespace {

std::string_view SeverityName(Log::Level level) {
    switch (level) {
    case Log::Level::Error: return "Error";
    case Log::Level::Warning: return "Warning";
    case Log::Level::Info: return "Log";
    }
    return "Log";
}

} // namespace

void LogMessageOverlay::OnCreate() {
    // The log is written on any thread; this hears it on the main one, a frame later.
    InputRx::LogCallbackAsObservable()
        .Subscribe([this](const LogCallbackEventArgs& message) {
            if (_text)
                _text->SetText(
                    fmt::format("{}\n{} - {}", _text->GetText(), SeverityName(message.logType), message.condition));
        })
        .AddTo(Disposable());
}
