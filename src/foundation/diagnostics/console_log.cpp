/*
 * The listener queues messages under a mutex, and the late frame hook moves them to the text, so
 * that the text is touched only from that hook.
 */
#include "foundation/diagnostics/console_log.h"

#include "engine/ui/graphics/text.h"

using namespace Engine;

void ConsoleLog::OnFirstFrame() {
    _listener.emplace([this](Log::Level, std::string_view message) {
        const std::lock_guard lock(_mutex);
        _unshown.append("\n ").append(message);
    });
}

void ConsoleLog::OnLateFrame() {
    std::string lines;
    {
        // The queue is swapped out and the lock released before the text is set, so a message
        // logged while setting it can still be queued.
        const std::lock_guard lock(_mutex);
        lines.swap(_unshown);
    }
    if (const auto text = GetNode().Get<Ui::Text>(); text && !lines.empty()) text->SetText(text->GetText() + lines);
}
