/*
 * Places, sizes and fades one label and draws the line that ties it to its anchor. `StartHandle`
 * settles where the label stands relative to the anchor; from then on `OnLateFrame` turns it to
 * the camera and lets `Follow` rebuild its place and layout from that offset. The line is drawn
 * last, from the points that these steps have moved. Fades run beside this as tweens on one shared
 * alpha.
 */
#include "anatomy/labels/label_object.h"

#include "anatomy/presentation/viewer.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"

#include <algorithm>
#include <array>

using namespace Engine;
using namespace std::chrono_literals;

namespace Labels {
namespace {

constexpr Seconds FadeInTime = 0.5s, SwapTime = 0.2s;
constexpr float NearestSize = 0.5f, FarthestSize = 4; ///< Between these distances it looks equally large.
constexpr float LineDrop = 5;                         ///< Below the text, in its units.
constexpr float PlateSides = 0.4f, PlateTop = 0.12f;  ///< In ems.
constexpr float WindowMargin = 24;                    ///< In pixels.

} // namespace

// `_setup` is declared before the other fields, so they can read the line and the plate through
// it. Both values are kept because `Resize` and `SetAlpha` overwrite the originals.
LabelObject::LabelObject(Setup setup)
    : _setup(std::move(setup)), _lineWidth(Line().Width()), _plateAlpha(_setup.plate ? _setup.plate->Alpha() : 0) {
    SetSynced(false);
}

void LabelObject::StartHandle(LabelItem label, Vec3 position, float fontSize) {
    _label = std::move(label);
    _defaultFontSize = fontSize;
    GetNode().SetPosition(position);
    if (const auto camera = Viewer::PlayerCamera(); camera && !Viewer::InHeadset()) MoveIntoView(*camera);
    // Measured after the move into view, so that `Follow` holds the label at the corrected spot.
    _positionOffset = GetNode().Position() - _label.EmptyChild->Position();

    SetAlpha(0);
    _fadeIn = TweenFloat(*this, 0, 1, FadeInTime, [this](float alpha) { SetAlpha(alpha); });
}

void LabelObject::FadeOut(Seconds time, std::function<void()> faded) {
    // A second request is dropped together with its callback.
    if (_fadeOut.IsActive()) return;
    _fadeIn.Kill();
    // Starts from the present alpha, so a label caught at 0.4 while fading in does not jump.
    _fadeOut = TweenFloat(*this, WorldText()->Alpha(), 0, time, [this](float alpha) { SetAlpha(alpha); });
    _fadeOut.OnComplete(std::move(faded));
}

void LabelObject::Restore() {
    if (!_fadeOut.IsActive()) return;
    _fadeOut.Kill();
    SetAlpha(1);
}

void LabelObject::OnLateFrame() {
    if (!_label.EmptyChild || !WorldText()) return GetNode().Destroy();
    const auto camera = Viewer::PlayerCamera();
    if (!camera) return;
    Viewer::Face(*_setup.sign, *camera);
    // A swap tweens the same two points that `FitToText` sets, so `Follow` waits for it to end.
    if (!_swap.IsActive()) Follow(*camera);
    Line().SetPoints({_label.EmptyChild->Position(), _setup.midTextPoint->Position(), End().Position()});
}

// The anchor hangs under the labelled node, where it would otherwise stay behind.
void LabelObject::OnDestroy() {
    if (_label.EmptyChild) _label.EmptyChild->Destroy();
}

void LabelObject::SetAlpha(float alpha) {
    if (WorldText()) WorldText()->SetAlpha(alpha);
    // A plate set up with an alpha of 0.6 stands at 0.3 halfway through a fade.
    if (_setup.plate) _setup.plate->SetAlpha(alpha * _plateAlpha);
    Material& line = *Line().OwnMaterial();
    line.SetColor(line.Color().WithAlpha(alpha));
}

void LabelObject::Resize(const Camera& camera) {
    const float distance =
        std::clamp(glm::distance(GetNode().Position(), camera.GetNode().Position()), NearestSize, FarthestSize);
    // With a default of 48 this gives 96 at two metres, and 192 at four metres and beyond.
    WorldText()->SetFontSize(distance * _defaultFontSize);
    Line().SetWidth(distance * _lineWidth);
}

/// A window ends where a headset's view goes on, and the middle of a large item may be far from the spot pointed at.
void LabelObject::MoveIntoView(const Camera& camera) {
    Vec3 point = camera.WorldToScreenPoint(GetNode().Position());
    // Too close or behind the camera, the label takes the anchor's place on the screen, at a depth
    // of at least 0.25. If the anchor is behind the camera too, the label stays where it is.
    if (point.z < NearestSize / 2) {
        point = camera.WorldToScreenPoint(_label.EmptyChild->Position());
        if (point.z <= 0) return;
        point.z = std::max(point.z, NearestSize / 2);
    }
    const Vec2 window = camera.PixelSize();
    // Twice, since its size depends on where it is.
    for (int pass = 0; pass < 2; ++pass) {
        GetNode().SetPosition(camera.ScreenToWorldPoint(point));
        Viewer::Face(*_setup.sign, camera);
        Resize(camera);
        const auto shown = Viewer::OnScreen(camera, WorldText()->GetNode(), WorldText()->TextBounds());
        if (!shown) break;
        // In a window 1920 wide, text that ends at 1950 gives -54 and moves left by that much.
        // Where the text is too wide for both margins, the maximum below favours its lower edge.
        const Vec2 back = glm::min(window - WindowMargin - shown->max, 0.f);
        point += Vec3(glm::max(WindowMargin - shown->min, back), 0);
    }
    // Applies the correction from the last pass, which has only changed `point` so far.
    GetNode().SetPosition(camera.ScreenToWorldPoint(point));
}

/// Moves it the least way clear, with a margin, and into the window where that can be done.
void LabelObject::KeepOff(const Camera& camera) {
    const auto area = _setup.keepOff ? _setup.keepOff(camera) : std::nullopt;
    if (!area) return;
    const auto shown = Viewer::OnScreen(camera, WorldText()->GetNode(), WorldText()->TextBounds());
    const Rect clear{area->min - WindowMargin, area->max + WindowMargin};
    if (!shown || Ui::IsEmpty(Ui::Intersection(*shown, clear))) return;

    const Rect window{{}, camera.PixelSize()};
    const std::array moves{Vec2(clear.max.x - shown->min.x, 0), Vec2(clear.min.x - shown->max.x, 0),
                           Vec2(0, clear.max.y - shown->min.y), Vec2(0, clear.min.y - shown->max.y)};
    // The flag is compared before the length, so a longer move that stays in the window beats a
    // shorter one that leaves it.
    const Vec2 move = *std::ranges::min_element(moves, {}, [&](Vec2 way) {
        return std::pair(!window.Contains(shown->min + way) || !window.Contains(shown->max + way), glm::length(way));
    });
    const Vec3 point = camera.WorldToScreenPoint(GetNode().Position());
    GetNode().SetPosition(camera.ScreenToWorldPoint(point + Vec3(move, 0)));
}

void LabelObject::FitToText() {
    const Rect bounds = WorldText()->TextBounds();
    // `_fitted` starts empty, which equals no bounds, so the first call lays everything out.
    if (std::exchange(_fitted, bounds) == bounds) return;
    const Vec3 left{bounds.min.x, bounds.min.y - LineDrop, 0}, right{bounds.max.x, left.y, 0};
    _setup.midTextPoint->SetLocalPosition(_rewound ? right : left);
    End().SetLocalPosition(_rewound ? left : right);
    if (!_setup.plate) return;

    const float em = WorldText()->FontSize();
    const Rect plate{Vec2(left) - Vec2(PlateSides * em, 0), bounds.max + Vec2(PlateSides, PlateTop) * em};
    _setup.plate->GetRectTransform().SetPlacement({.size = plate.Size(), .position = (plate.min + plate.max) / 2.f});
}

void LabelObject::Follow(const Camera& camera) {
    const Vec3 anchor = _label.EmptyChild->Position();
    // Starting from the offset each time keeps the shifts of `KeepOff` from adding up over the
    // frames.
    GetNode().SetPosition(anchor + _positionOffset);
    Resize(camera);
    FitToText();
    KeepOff(camera);
    _distanceToMid = glm::distance(anchor, _setup.midTextPoint->Position());
    if (_distanceToMid > glm::distance(anchor, End().Position())) SwapEnds();
    _isInit = true;
}

void LabelObject::SwapEnds() {
    _rewound = !_rewound;
    Node& middle = *_setup.midTextPoint;
    _swap = Sequence(*this)
                .Append(TweenLocalPosition(middle, End().LocalPosition(), SwapTime))
                .Join(TweenLocalPosition(End(), middle.LocalPosition(), SwapTime));
    // During the first `Follow` the swap is not left to run as an animation.
    if (!_isInit) _swap.Kill(true);
}

} // namespace Labels
