/*
 * Builds the animation panel once, then keeps its keys in step with the animation module. A tap or
 * drag runs a handler that passes the choice, speed or time to the module, and OnFrame reads the
 * module's state back into the keys and the slider. Those writes back use Notify::No, because a
 * notifying write would run the handlers as if the user had acted. _open and the panel's
 * visibility are separate states: the keys can be hidden while an animation runs and _open stays
 * true.
 */
#include "scenes/mobile/animation_ui_presenter.h"

#include "anatomy_data/current_content.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "scenes/mobile/screen_kit.h"
using namespace Engine;

namespace SK = Scenes::ScreenKit;

namespace {

// Asked for afresh at each use instead of being kept, so a call reaches the module of whichever
// provider the factory hands out at that moment. The result may be empty, so callers test it
// first.
std::shared_ptr<Mobile::Modules::IAnimationControllerModule>
Module(const ::Modules::NetworkModuleProviderFactory& factory) {
    return factory.NetworkModuleProvider().GetModule<Mobile::Modules::IAnimationControllerModule>();
}

} // namespace

void AnimationUiPresenter::OnCreate() {
    Node& panel = *_setup.panel;
    if (_setup.bar) _aboveBar = panel.Get<Ui::RectTransform>()->AnchoredPosition().y;
    SK::AddPlate(panel);
    Node& column = Kit::Column(panel, "Column", {.spacing = 10, .padding = Ui::Padding(14)});
    column.Get<Ui::RectTransform>()->SetPlacement(Ui::Placement::Fill());

    std::vector<std::string> names;
    // A failed read leaves the list short or empty, and the rest of the panel is still built. With
    // no names, row stays null and the loop that adds gaps does not run.
    try {
        const auto animations = Service<Database::CurrentContent>().Pack().ReadAnimations();
        for (const auto& row : animations.Rows()) names.push_back(row.Name);
    } catch (const std::exception& error) {
        Log::Error("The list of animations could not be read: {}", error.what());
    }
    // Rows of keys as wide as the panel allows, which scroll when the pack has more than the panel holds.
    const std::size_t columns = _setup.tablet ? 3 : 2;
    Ui::ScrollView& list = Kit::ScrollList(column, "Animations", {.flex = 1, .spacing = 10});
    // With 5 names in 3 columns, rows start at i = 0 and 3, and one gap fills the second row.
    Node* row = nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (i % columns == 0) row = &Kit::Row(list.Content().GetNode(), "Row", {.size = {0, 64}, .spacing = 10});
        // The name is translated with the structures'.
        Ui::Toggle& key = SK::WideToggle(*row, name, "play_arrow", name, 64);
        key.GetNode().Get<Ui::RectTransform>()->SetPlacement({.size = {0, 64}, .flex = 1});
        // Runs whether the key goes on or off, so a tap on the chosen key chooses it again. The
        // name is captured by copy, since names ends with OnCreate.
        key.ValueChanged().Subscribe([this, name] { Choose(name); }).AddTo(Disposable());
        _animationsButtons.emplace_back(name, key);
    }
    // The last row's keys keep the width of the others'.
    for (std::size_t i = names.size(); row && i % columns != 0; ++i) Ui::AddRect(*row, "Gap", {.flex = 1});

    Node& controls = Kit::Row(column, "Playing", {.size = {0, 88}, .spacing = 10});
    const SK::KeyLook look{.size = {96, 88}, .iconSize = 34, .fontSize = 17};
    SK::KeyLook pause = look;
    pause.icon = "pause";
    pause.caption = "Mobile_Pause";
    _pause = SK::Toggle(controls, "Pause", pause);
    _pause->ValueChanged().Subscribe([this](bool paused) { SetPlaying(!paused); }).AddTo(Disposable());
    for (const auto& [speed, caption] :
         {std::pair(0.5f, "\u00bd\u00d7"), std::pair(1.f, "1\u00d7"), std::pair(2.f, "2\u00d7")}) {
        SK::KeyLook key = look;
        key.caption = Kit::Literal(caption);
        Ui::Toggle& toggle = SK::Toggle(controls, caption, key, speed == 1);
        // A tap while paused just stores the speed, which SetPlaying applies on resuming.
        toggle.ValueChanged()
            .Subscribe([this, speed] {
                _speedMultiply = speed;
                if (_playing)
                    if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetAnimationSpeed(speed);
            })
            .AddTo(Disposable());
        _speeds.emplace_back(speed, toggle);
    }
    Kit::Spacer(controls);
    SK::KeyLook close = look;
    close.icon = "close";
    close.caption = "Mobile_Close";
    SK::Button(controls, "Close animations", close)
        .Clicked()
        .Subscribe([this] {
            // With an animation active, this hides the panel and leaves the animation running.
            // With none, it switches off the toggle that opens the panel, or closes the panel
            // directly if that toggle is absent or already off.
            const auto module = Module(*_setup.moduleProviderFactory);
            if (module && module->ActiveAnimation())
                SetAnimationsButtonsActive(false);
            else if (_setup.panelToggle && _setup.panelToggle->IsOn())
                _setup.panelToggle->SetIsOn(false);
            else
                SetAnimationPanelActive(false);
        })
        .AddTo(Disposable());

    if (const Ref<Ui::Slider> slider = _setup.timeSlider) {
        // Dragging the time stops the playing, and sets the moment.
        slider->ValueChanged()
            .Subscribe([this](float value) {
                // This write notifies, so the pause key's handler runs SetPlaying(false) and the
                // speed drops to 0 before the time is set.
                if (!_pause->IsOn()) _pause->SetIsOn(true);
                if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetAnimationTime(value);
            })
            .AddTo(Disposable());
    }
    panel.SetActive(false);
}

void AnimationUiPresenter::SetAnimationPanelActive(bool state) {
    _open = state;
    _setup.panel->SetActive(state);
    if (!state)
        if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetActiveAnimation(std::nullopt);
}

// Leaves _open and the animation alone, so OnFrame keeps moving the slider while the keys are
// hidden.
void AnimationUiPresenter::SetAnimationsButtonsActive(bool state) {
    _setup.panel->SetActive(state);
}

void AnimationUiPresenter::Choose(const std::string& name) {
    const auto module = Module(*_setup.moduleProviderFactory);
    if (!module) return;
    // The pause key and the slider are reset silently: a notifying slider write would pause the
    // animation that is being started.
    _pause->SetIsOn(false, Ui::Notify::No);
    SetPlaying(true);
    if (_setup.timeSlider) _setup.timeSlider->SetValue(0, Ui::Notify::No);
    module->SetActiveAnimation(name);
    // The keys make way for the animation; the interface's own key brings them back.
    SetAnimationsButtonsActive(false);
}

void AnimationUiPresenter::SetPlaying(bool playing) {
    // Pausing is a speed of 0 and leaves _speedMultiply as it was: at double speed the module gets
    // 0, then 2 again on resuming.
    _playing = playing;
    if (const auto module = Module(*_setup.moduleProviderFactory))
        module->SetAnimationSpeed(playing ? _speedMultiply : 0);
}

// With _aboveBar at 120, a bar at 60 puts the panel at 180, and a bar at -80 leaves it at 120.
void AnimationUiPresenter::StayAboveTheBar() {
    if (!_setup.bar || !_setup.panel->IsActiveSelf()) return;
    auto& panel = *_setup.panel->Get<Ui::RectTransform>();
    // The bar slides below its rest when the main panels go away; the keys stay where they were then.
    const float y = _aboveBar + std::max(0.f, _setup.bar->AnchoredPosition().y);
    if (panel.AnchoredPosition().y != y) panel.SetAnchoredPosition({panel.AnchoredPosition().x, y});
}

void AnimationUiPresenter::OnFrame() {
    StayAboveTheBar();
    const auto module = Module(*_setup.moduleProviderFactory);
    if (!module || !_open) return;
    const auto active = module->ActiveAnimation();
    // With nothing active no name matches and the keys go off. This also corrects a key that a tap
    // has just flipped.
    for (const auto& [name, key] : _animationsButtons) key->SetIsOn(active == name, Ui::Notify::No);
    for (const auto& [speed, key] : _speeds) key->SetIsOn(_speedMultiply == speed, Ui::Notify::No);
    const Ref<Ui::Slider> slider = _setup.timeSlider;
    // While paused the slider is left where the user dragged it.
    if (slider && _playing && active && slider->Value() != module->AnimationTime())
        slider->SetValue(module->AnimationTime(), Ui::Notify::No);
}
