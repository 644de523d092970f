/*
 * Rewrites the node's text in every late frame with the local wall time in 24-hour form; the node
 * must have a `Ui::Text`.
 */
#include "foundation/diagnostics/digital_clock.h"

#include "engine/ui/graphics/text.h"

#include <fmt/chrono.h>

using namespace Engine;

void Utilities::DigitalClock::OnLateFrame() {
    const std::tm now = fmt::localtime(std::chrono::system_clock::to_time_t(Time::Wall()));
    GetNode().Get<Ui::Text>()->SetText(fmt::format("{:%H:%M}", now));
}
