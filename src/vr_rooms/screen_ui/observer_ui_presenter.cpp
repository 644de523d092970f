/*
 * Drives the observer's flat screen from what the anatomy presenter reports as presented. The
 * first frame wires the controls, then subscribes to the presented object, and Show writes each
 * new one into the labels, the detail text and the toggle. That toggle moves the information
 * panel, and a watch on the panel's height resizes the mask that clips the description.
 * Subscriptions sit in two disposables, which are cleared before they are filled.
 */
#include "vr_rooms/screen_ui/observer_ui_presenter.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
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

constexpr Seconds SlideTime = 0.5s, HandleFade = 0.4s, LabelTravel = 3s;

} // namespace

// Turns each backslash followed by an "n" into a real line break. Two characters become one, so
// the search goes on at `at + 1`, just behind the break: in a, backslash, n, b the pair is found
// at 1, and the next search starts at 2, on the b.
std::string UiPresenter::DetailText(const std::string& description) {
    std::string text = description;
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void UiPresenter::OnFirstFrame() {
    _uiDisposable.Clear();
    if (_setup.logOut)
        _setup.logOut->Clicked()
            .Subscribe([] {
                // The manager is looked up at the click and not when binding, so a click without
                // one does nothing.
                if (const auto manager = ::Networking::AnatomyNetworkManager::Instance()) manager->Disconnect();
            })
            .AddTo(_uiDisposable);
    if (const Ref<Node>& bottom = _setup.bottomPanel) {
        bottom->SetActive(true);
        if (const auto rect = bottom->Get<Ui::RectTransform>()) {
            const Ref<Ui::RectTransform>& panel = rect;
            TweenValue(
                *rect, [panel] { return panel->AnchoredPosition(); },
                [panel](Vec2 at) { panel->SetAnchoredPosition(at); }, _setup.bottomPanelOnPos, SlideTime);
        }
    }
    if (_setup.infoMonitorToggle) {
        // Nothing is presented yet, so there is no description to open; Show enables the toggle
        // once an item brings one.
        _setup.infoMonitorToggle->SetInteractable(false);
        _setup.infoMonitorToggle->ValueChanged()
            .Subscribe([this](bool open) {
                MoveInfoMonitor(open ? _setup.infoPanelMidPos : _setup.infoPanelOffPos, SlideTime);
            })
            .AddTo(_uiDisposable);
    }

    // The handle shows while the description moves, and fades when it rests.
    if (_setup.infoMonitorScrollBar && _setup.scrollBarHandle)
        _setup.infoMonitorScrollBar->ValueChanged()
            .Where([](float value) { return value > 0 && value < 1; })
            .Subscribe([handle = _setup.scrollBarHandle] {
                if (!handle) return;
                // Every movement restarts the fade. Without this, the fade begun by the previous
                // value would go on dimming the handle that the next line has just made fully
                // visible. The handle itself serves as the id by which the old tween is found.
                KillTweens(Ref<const Object>(handle));
                handle->SetColor(Colors::White);
                TweenFade(*handle, 0, HandleFade).SetEase(Ease::InQuart).SetId(Ref<const Object>(handle));
            })
            .AddTo(_uiDisposable);

    // Both labels are needed for this part: without either, nothing subscribes to the presented
    // object and Show is not called.
    if (_setup.labelTextPrimary && _setup.labelTextSecondary) {
        ScrollLabels();
        _presenterDisposable.Clear();
        if (const auto anatomy = ::Presenters::AnatomyPresenter::Instance())
            anatomy->PresentedInteractiveObject()
                .Throttle(_setup.throttle)
                .Subscribe([this](const Ref<Views::IPresentable>& item) {
                    // When nothing is presented any more, the last names and description stay on
                    // the screen.
                    if (item) Show(*item);
                })
                .AddTo(_presenterDisposable);
        SetMaskLowerOffset(_setup.infoPanelMaskOffset);
        MoveInfoMonitor(_setup.infoPanelOffPos, {});
    }
    // The mask's lower edge keeps pace with the panel.
    if (const Ref<Ui::RectTransform> panel =
            _setup.infoMonitor ? _setup.infoMonitor->Get<Ui::RectTransform>() : nullptr)
        Watch(*this, [panel] { return panel ? panel->AnchoredPosition().y : 0.f; })
            .Skip(1)
            .Subscribe([this](float y) { SetMaskLowerOffset(MaskLowerOffset(y)); })
            .AddTo(_uiDisposable);
    if (_setup.labelTextPrimary) _setup.labelTextPrimary->SetText("");
    if (_setup.labelTextSecondary) _setup.labelTextSecondary->SetText("");
    if (_setup.labelImage) _setup.labelImage->GetNode().SetActive(false);
}

void UiPresenter::ScrollLabels() {
    const auto travel = [](const Ref<Ui::ScrollView>& view, Tween& tween) {
        // The old tween runs forever, so it is ended before a new one takes over the same view.
        // Exchanging it first leaves the field empty even when there is no view to move.
        std::exchange(tween, {}).Kill();
        if (!view) return;
        view->SetHorizontalPosition(0);
        tween = TweenValue(
                    *view, [view] { return view->HorizontalPosition(); },
                    [view](float at) { view->SetHorizontalPosition(at); }, 1.f, LabelTravel)
                    .SetEase(Ease::InOutCubic)
                    .SetLoops(Forever, LoopType::Yoyo);
    };
    travel(_setup.labelScrollPrimary, _scrollPrimary);
    travel(_setup.labelScrollSecondary, _scrollSecondary);
}

// The offset is applied as a negative height. With the default places, a panel at -425 gives an
// offset of 285 and a height of -285, while one at -550 gives 285 + 125 = 410 and a height of
// -410.
void UiPresenter::SetMaskLowerOffset(float offset) const {
    const Ref<Ui::RectTransform> mask = _setup.infoPanelMask ? _setup.infoPanelMask->Get<Ui::RectTransform>() : nullptr;
    if (!mask) return;
    // It hangs from its top, so that a smaller height raises its lower edge.
    mask->SetSize({mask->GetPlacement().size.x, -offset});
}

void UiPresenter::Show(const Views::IPresentable& item) {
    if (_setup.labelTextPrimary) _setup.labelTextPrimary->SetText(item.Name());
    if (_setup.labelTextSecondary) _setup.labelTextSecondary->SetText(item.NameLat());
    const std::string description = item.Description();
    if (_setup.detailText) _setup.detailText->SetText(DetailText(description));
    if (_setup.labelImage) _setup.labelImage->GetNode().SetActive(!description.empty());
    if (_setup.infoMonitorToggle) {
        _setup.infoMonitorToggle->SetInteractable(!description.empty());
        // A disabled toggle could not be closed by hand, so an open panel is closed here: turning
        // the toggle off fires its ValueChanged subscription, which slides the panel away.
        if (description.empty() && _setup.infoMonitorToggle->IsOn()) _setup.infoMonitorToggle->SetIsOn(false);
    }
    // The new names may differ in length, so both lines start again from their beginning.
    ScrollLabels();
}

void UiPresenter::MoveInfoMonitor(Vec2 to, Seconds time) {
    const Ref<Ui::RectTransform> rect = _setup.infoMonitor ? _setup.infoMonitor->Get<Ui::RectTransform>() : nullptr;
    if (!rect) return;
    // A time of zero places the panel at once, as the first frame does to start it out of view.
    if (time <= Seconds{}) return rect->SetAnchoredPosition(to);
    TweenValue(
        *rect, [rect] { return rect->AnchoredPosition(); }, [rect](Vec2 at) { rect->SetAnchoredPosition(at); }, to,
        time);
}

} // namespace Screen::Presenters
