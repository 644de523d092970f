#include "scenes/mobile/animation_ui_presenter.h"

#include "anatomy_data/current_content.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "scenes/theme.h"
using namespace Engine;

namespace {

std::shared_ptr<Mobile::Modules::IAnimationControllerModule>
Module(const ::Modules::NetworkModuleProviderFactory& factory) {
    return factory.NetworkModuleProvider().GetModule<Mobile::Modules::IAnimationControllerModule>();
}

} // namespace

void AnimationUiPresenter::OnFirstFrame() {
    Node& panel = GetNode();
    _setup.addKey(panel, "Close", [this] { SetAnimationPanelActive(false); });
    std::vector<std::string> names;
    try {
        const auto animations = Service<Database::CurrentContent>().Pack().ReadAnimations();
        for (const auto& row : animations.Rows()) names.push_back(row.Name);
    } catch (const std::exception& error) {
        Log::Error("The list of animations could not be read: {}", error.what());
    }
    for (const std::string& name : names) {
        const std::string caption = Localization::Translate(name);
        Node& key = _setup.addKey(panel, caption.empty() ? name : caption, [this, name] { Choose(name); });
        _animationsButtons.emplace_back(name, key);
    }
    _playStop = _setup.addKey(panel, "Stop", [this] { SetPlaying(!_playing); });
    const auto speed = [this](float value) {
        return [this, value] {
            _speedMultiply = value;
            if (_playing)
                if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetAnimationSpeed(value);
        };
    };
    _slow = _setup.addKey(panel, "\u00bd\u00d7", speed(0.5f));
    _normal = _setup.addKey(panel, "1\u00d7", speed(1));
    _fast = _setup.addKey(panel, "2\u00d7", speed(2));

    Node& time = Ui::AddRect(panel, "Time");
    Node& rail = Ui::AddRect(time, "Rail", {.size = {-16, 6}, .anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}});
    rail.Add<Ui::Image>({.color = Theme::Line, .radius = 3});
    Node& fill = Ui::AddRect(rail, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}});
    fill.Add<Ui::Image>({.color = Theme::Accent, .radius = 3});
    auto& handle = Ui::AddRect(rail, "Time handle", {.size = Vec2(22)})
                       .Add<Ui::Image>({.color = Theme::Text, .radius = 11, .raycastTarget = true});
    time.Add<Ui::Image>({.color = Color::Hex(0x212936, 0.92f), .radius = 17, .raycastTarget = true});
    _slider = time.Add<Ui::Slider>(
        {.targetGraphic = handle, .handle = handle.GetRectTransform(), .fill = fill.Get<Ui::RectTransform>()});
    // Dragging the time stops the playing, and sets the moment.
    _slider->ValueChanged()
        .Subscribe([this](float value) {
            SetPlaying(false);
            if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetAnimationTime(value);
        })
        .AddTo(Disposable());
    panel.SetActive(false);
}

void AnimationUiPresenter::SetAnimationPanelActive(bool state) {
    _open = state;
    GetNode().SetActive(state);
    if (_setup.opened) _setup.opened(state);
    if (!state)
        if (const auto module = Module(*_setup.moduleProviderFactory)) module->SetActiveAnimation(std::nullopt);
}

void AnimationUiPresenter::Choose(const std::string& name) {
    const auto module = Module(*_setup.moduleProviderFactory);
    if (!module) return;
    _playing = true;
    _slider->SetValue(0, Ui::Notify::No);
    module->SetActiveAnimation(name);
}

void AnimationUiPresenter::SetPlaying(bool playing) {
    _playing = playing;
    if (const auto module = Module(*_setup.moduleProviderFactory))
        module->SetAnimationSpeed(playing ? _speedMultiply : 0);
}

void AnimationUiPresenter::OnFrame() {
    const auto module = Module(*_setup.moduleProviderFactory);
    if (!module || !_open) return;
    const auto active = module->ActiveAnimation();
    for (const auto& [name, key] : _animationsButtons) {
        const std::string caption = Localization::Translate(name);
        _setup.showKey(*key, caption.empty() ? name : caption, active == name);
    }
    _setup.showKey(*_playStop, _playing ? "Stop" : "Play", _playing && active);
    _setup.showKey(*_slow, "\u00bd\u00d7", _speedMultiply == 0.5f);
    _setup.showKey(*_normal, "1\u00d7", _speedMultiply == 1);
    _setup.showKey(*_fast, "2\u00d7", _speedMultiply == 2);
    if (_playing && active && _slider->Value() != module->AnimationTime())
        _slider->SetValue(module->AnimationTime(), Ui::Notify::No);
}
