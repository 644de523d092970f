/*
 * Fits the observer's screen to the way it is held. Each late frame compares the screen's width
 * with its height and sets one flag; subscriptions made on the first frame act on that flag, one
 * swapping the background picture, the other moving the information panel and the logout key. The
 * toggle at the end has no part in this layout: it changes when its base class hears of a
 * deselection.
 */
#include "vr_rooms/screen_ui/observer_ui_manager.h"

#include "engine/devices/input.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/ui/events/pointer_event_data.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/services/device_type_identifier.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Screen::UI {
namespace {

constexpr Seconds FitTime = 0.5s;

} // namespace

// The background.

void BackgroundImageController::OnFirstFrame() {
    // A first choice by the kind of device, with a tablet taken as held across; a later call from
    // the layout replaces it.
    SetImageBasedOnOrientation(DeviceTypeIdentifier::IsDeviceATablet());
}

void BackgroundImageController::SetImageBasedOnOrientation(bool isHorizontal) {
    if (_setup.backgroundImage)
        _setup.backgroundImage->SetSprite(isHorizontal ? _setup.tabletBackgroundSprite : _setup.phoneBackgroundSprite);
}

// The layout.

void ObserverUIManager::OnFirstFrame() {
    // Read before the layout subscription exists, because SetInfoMonitorParent overwrites the
    // key's height when upright and puts this place back when crosswise.
    if (const auto button = _setup.logoutButton ? _setup.logoutButton->Get<Ui::RectTransform>() : nullptr)
        _logoutButtonPosition = button->AnchoredPosition();
    if (const auto& background = _setup.backgroundImageController)
        _isHorizontal
            .Subscribe([background](bool horizontal) {
                if (background) background->SetImageBasedOnOrientation(horizontal);
            })
            .AddTo(Disposable());
    if (_setup.verticalSafaArea && _setup.horizontalSaveArea)
        _isHorizontal.Subscribe([this](bool horizontal) { SetInfoMonitorParent(horizontal); }).AddTo(Disposable());
}

void ObserverUIManager::OnLateFrame() {
    const glm::ivec2 screen = Service<Input>().ScreenSize();
    // A square window counts as crosswise: 1920 by 1080 and 1000 by 1000 give true, 1080 by 1920
    // gives false.
    _isHorizontal.SetValue(screen.x >= screen.y);
}

void ObserverUIManager::SetInfoMonitorParent(bool isHorizontal) {
    const Ref<Node>& area = isHorizontal ? _setup.horizontalSaveArea : _setup.verticalSafaArea;
    if (!area || !_setup.infoMonitorPanel) return;
    Node& panel = *_setup.infoMonitorPanel;
    panel.SetParent(*area, Keep::WorldPose);
    if (const Ref<Ui::RectTransform> rect = panel.Get<Ui::RectTransform>()) {
        // It fills the area, from wherever it stood in the other.
        Ui::Placement placement = rect->GetPlacement();
        // With the anchors on opposite corners, the size is what the panel adds to the area's own,
        // so the tween towards zero ends in an exact fit.
        placement.anchorMin = {0, 0}, placement.anchorMax = {1, 1}, placement.position = {};
        rect->SetPlacement(placement);
        TweenValue(
            *rect, [rect] { return rect->GetPlacement().size; }, [rect](Vec2 size) { rect->SetSize(size); }, Vec2(),
            FitTime);
    }
    const Ref<Ui::RectTransform> button = _setup.logoutButton ? _setup.logoutButton->Get<Ui::RectTransform>() : nullptr;
    if (!button) return;
    if (isHorizontal) return button->SetAnchoredPosition(_logoutButtonPosition);
    // Held upright, the key moves down by what lies outside the safe area, which a window does not have: its bar is at
    // the very bottom.
    button->SetAnchoredPosition({button->AnchoredPosition().x, 0});
}

// The toggle.

void ToggleWithoutDeselect::OnFirstFrame() {
    Toggle::OnFirstFrame();
    ValueChanged()
        .WhereIs(false)
        .Subscribe([this] {
            // OnDeselect swallowed any deselection that came while the toggle was on, so turning
            // off has to deliver one itself. It gets through because IsOn() is false by then.
            Ui::BaseEventData event;
            OnDeselect(event);
        })
        .AddTo(Disposable());
}

void ToggleWithoutDeselect::OnDeselect(Ui::BaseEventData& event) {
    if (!IsOn()) Toggle::OnDeselect(event);
}

} // namespace Screen::UI
