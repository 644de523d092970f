#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/engine.h"
#include "foundation/undo/function_stack.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
} // namespace Engine::Ui

namespace Engine::Ui {
class Slider;
}

namespace Mobile {
class InputHandler;
class Search;
} // namespace Mobile

class ARSwitcher;
class AnimationUiPresenter;

namespace Scenes {

/// The plain screen of the phone and tablet edition, until it gets its own: the systems and the database, what can be
/// done to the selected structure, the painted regions of the bones, undo, and a line that names what is selected. Each
/// key shows the state of the modules, read each frame, and a key whose change is on its way stays locked until then.
/// The interface spawner puts it on the screen canvas's node, on a phone and on a tablet alike.
class MainArScreen final : public Engine::Component, public Mobile::Presenters::IMobileUiPresenter {
public:
    /// Before its first frame.
    void Init(Services services) override { _services = std::move(services); }

private:
    struct Key {
        Engine::Ref<Engine::Ui::Button> button;
        Engine::Ref<Engine::Ui::Image> face;
        Engine::Ref<Engine::Ui::Text> caption;
        Engine::Ref<Engine::Node> node;
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    Key AddKey(Engine::Node& row, const std::string& name, std::function<void()> clicked);
    void Show(Key& key, const std::string& caption, bool lit, bool enabled);
    void ToggleSystem(std::size_t slot);
    Engine::Task<> SwitchSystem(Database::SystemType system, bool on);
    Engine::Task<> SwitchDatabase(Database::DatabaseType database);
    void StepSubparts(int step);
    std::string InfoLine() const;
    void AddScaleSlider(Engine::Node& keys);
    void AddSearchPanel(Engine::Node& screen);
    void OpenSearch();
    void CloseSearch();
    void ShowAr(bool inAr);
    ::Modules::ModuleProvider& Reading() const { return _services.moduleProvider->ModuleProvider(); }
    ::Modules::ModuleProvider& Writing() const { return _services.moduleProvider->NetworkModuleProvider(); }

    Services _services;
    std::vector<Key> _systemKeys, _databaseKeys;
    Key _hide, _fade, _fadeOthers, _isolate, _minus, _plus, _undo, _doubleTap, _ar, _place, _lying, _size, _animations;
    Engine::Ref<AnimationUiPresenter> _animationPanel;
    Engine::Ref<Engine::Node> _keys;
    Engine::Ref<Engine::Ui::Slider> _scale;
    Engine::Tween _placing;
    Engine::Ref<Engine::Ui::Text> _info;
    Key _searchKey;
    Engine::Ref<Engine::Node> _searchPanel;
    Engine::Ref<Mobile::Search> _search;
    /// Switches on their way; their keys stay locked.
    int _pending = 0;
    std::shared_ptr<FunctionsStack::IFuncCommand> _fadeOthersCommand;
};

} // namespace Scenes
