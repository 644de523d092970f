/*
 * Runs the observer's screen: a log-out button, a bottom panel that slides in, and labels and an
 * information monitor for the anatomy item presented. `OnFirstFrame` wires the controls and puts
 * the monitor off screen; from then on each presented item goes through `Show`, which fills the
 * texts and decides whether the toggle may be used. The toggle in turn moves the monitor. Nearly
 * every widget in `_setup` may be missing, and its part is then skipped.
 */
#include "rooms/screen_ui/observer_ui_presenter.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "vr_ui/widgets/text/presentable.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Screen::Presenters {
namespace {

constexpr Seconds SlideTime = 0.5s;

} // namespace

// Descriptions may hold a line break as two characters, a backslash and an n; each pair becomes
// one real break. The search goes on just past it.
std::string UiPresenter::DetailText(const std::string& description) {
    std::string text = description;
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void UiPresenter::OnFirstFrame() {
    // Cleared before subscribing, so that a second run would replace the handlers rather than
    // double them.
    _uiDisposable.Clear();
    if (_setup.logOut)
        _setup.logOut->Clicked()
            .Subscribe([] {
                // Looked up at the click, not at wiring, so a manager that is absent by then is
                // simply passed over.
                if (const auto manager = ::Networking::AnatomyNetworkManager::Instance()) manager->Disconnect();
            })
            .AddTo(_uiDisposable);
    if (const Ref<Node>& bottom = _setup.bottomPanel) {
        bottom->SetActive(true);
        if (const auto rect = bottom->Get<Ui::RectTransform>()) {
            // The callbacks capture a copy of this reference, as the slide runs on after this
            // method has returned.
            const Ref<Ui::RectTransform>& panel = rect;
            TweenValue(
                *rect, [panel] { return panel->AnchoredPosition(); },
                [panel](Vec2 at) { panel->SetAnchoredPosition(at); }, _setup.bottomPanelOnPos, SlideTime);
        }
    }
    if (_setup.infoMonitorToggle) {
        // Stays off until `Show` gets an item with a description.
        _setup.infoMonitorToggle->SetInteractable(false);
        _setup.infoMonitorToggle->ValueChanged()
            .Subscribe([this](bool open) {
                MoveInfoMonitor(open ? _setup.infoPanelMidPos : _setup.infoPanelOffPos, SlideTime);
            })
            .AddTo(_uiDisposable);
    }

    _presenterDisposable.Clear();
    if (const auto anatomy = ::Presenters::AnatomyPresenter::Instance())
        anatomy->PresentedInteractiveObject()
            .Throttle(_setup.throttle)
            .Subscribe([this](const Ref<Views::IPresentable>& item) {
                if (item) Show(*item);
            })
            .AddTo(_presenterDisposable);
    // No time means a jump, so the monitor is not seen sliding away at the start.
    MoveInfoMonitor(_setup.infoPanelOffPos, {});
    if (_setup.labelTextPrimary) _setup.labelTextPrimary->SetText("");
    if (_setup.labelTextSecondary) _setup.labelTextSecondary->SetText("");
    if (_setup.labelImage) _setup.labelImage->GetNode().SetActive(false);
}

void UiPresenter::Show(const Views::IPresentable& item) {
    if (_setup.labelTextPrimary) _setup.labelTextPrimary->SetText(item.Name());
    if (_setup.labelTextSecondary) _setup.labelTextSecondary->SetText(item.NameLat());
    const std::string description = item.Description();
    if (_setup.detailText) _setup.detailText->SetText(DetailText(description));
    if (_setup.labelImage) _setup.labelImage->GetNode().SetActive(!description.empty());
    // With nothing to read, the toggle is locked, and also switched off if it was on, or the user
    // could not close it.
    if (_setup.infoMonitorToggle) {
        _setup.infoMonitorToggle->SetInteractable(!description.empty());
        if (description.empty() && _setup.infoMonitorToggle->IsOn()) _setup.infoMonitorToggle->SetIsOn(false);
    }
}

void UiPresenter::MoveInfoMonitor(Vec2 to, Seconds time) {
    const Ref<Ui::RectTransform> rect = _setup.infoMonitor ? _setup.infoMonitor->Get<Ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Set directly, without a tween. Any longer time slides from wherever the monitor is at that
    // moment, even halfway.
    if (time <= Seconds{}) return rect->SetAnchoredPosition(to);
    TweenValue(
        *rect, [rect] { return rect->AnchoredPosition(); }, [rect](Vec2 at) { rect->SetAnchoredPosition(at); }, to,
        time);
}

} // namespace Screen::Presenters
