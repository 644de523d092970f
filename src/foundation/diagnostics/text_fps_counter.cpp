/*
 * Two counters that write a frame rate into their node's text and colour it by two limits. The
 * global one averages over a little more than a second of unscaled time and takes its limits from
 * the target rate. The one in `Utils` counts the frames between ticks of a one-second real-time
 * interval and uses fixed limits.
 */
#include "foundation/diagnostics/text_fps_counter.h"

#include "engine/app/frame_rate.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/text.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// Both limits are exclusive: with 55 and 45, a rate of exactly 55 is yellow and one of exactly 45
// is red.
Color Rating(float rate, int goodAbove, int fairAbove) {
    return rate > float(goodAbove) ? Colors::Green : rate > float(fairAbove) ? Colors::Yellow : Colors::Red;
}

} // namespace

void TextFPSCounter::OnFrame() {
    ++_framesCount;
    _framesTime += Time::UnscaledDelta();
    if (_framesTime <= 1) return;

    // Divides by the time that really passed, not by one second: 61 frames in 1.02 s give 59.80.
    // The exchanges also start the next period from zero.
    const float rate = float(std::exchange(_framesCount, 0)) / std::exchange(_framesTime, 0.f);
    const int target = Service<FrameRate>().target;
    if (const auto text = GetNode().Get<Ui::Text>()) {
        text->SetText(fmt::format("{:.2f} FPS", rate));
        text->SetColor(Rating(rate, target - 5, target - 15));
    }
}

void Utils::TextFPSCounter::OnCreate() {
    const auto text = GetNode().Get<Ui::Text>();
    if (!text) return;
    // Outside development the text is blanked and nothing is subscribed, so no frames are counted.
    if (!World::Current().IsDevelopment()) return text->SetText("");

    const auto show = [this, text] {
        const int count = std::exchange(_framesCount, 0);
        text->SetText(fmt::format("{} FPS", count));
        text->SetColor(Rating(float(count), 54, 30));
    };
    EveryFrame().Subscribe([this] { ++_framesCount; }).AddTo(Disposable());
    Interval(1s, TimeBase::Real).Subscribe(show).AddTo(Disposable());
}
