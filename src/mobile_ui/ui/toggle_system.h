#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "engine/ui/graphics/image.h"

#include <array>

namespace Engine::Ui {
class Button;
class LinearLayout;
class RectTransform;
class Toggle;
} // namespace Engine::Ui

namespace Modules {
class IAnatomyDatabaseModule;
}

namespace Mobile::UI {

/// One system's row of the systems panel: a toggle with the system's icon, and beside it, while the system is on, a
/// plus and a minus that step its structure level (or, for the male skeleton of university content, the painted
/// regions of its bones). It reads the modules each frame and follows them; a toggle that the user switched stays
/// locked until the systems have followed it. It sits on the row's node, which the presenter's interface owns.
class ToggleSystem final : public Engine::Component {
public:
    /// A plus or minus: its rectangle, whose size unfolds it, and its two graphics, which fade.
    struct SignIcon {
        Engine::Ref<Engine::Ui::RectTransform> rect;
        Engine::Ref<Engine::Ui::Image> BackgroundImage, SignImage;
    };
    struct ToggleSystemUISettings {
        Engine::Seconds AnimationTime{0.5};
        /// The row of the toggle and the signs, whose spacing opens with them.
        Engine::Ref<Engine::Ui::LinearLayout> HorizontalLayoutGroup;
        float defaultHorizontalSpacing = 10;
        Engine::Vec2 DefaultSizeDelta{45, 100};
        SignIcon PlusSign, MinusSign;
        Engine::Color BackgroundImageColor, SignImageColor;
    };
    struct Setup {
        /// May be absent; then the row only follows the levels.
        Engine::Ref<Engine::Ui::Toggle> toggle;
        Database::SystemType system = Database::SystemType::None;
        /// Plus peels a level back on, minus takes one away.
        Engine::Ref<Engine::Ui::Button> levelPlus, levelMinus;
        /// The toggle's frame, its icon and what lights behind it while on; the frame and light may be absent.
        Engine::Ref<Engine::Ui::Image> ramik, icon, toggleBackground;
        Engine::Color toggleOnButton, toggleOffButton;
        /// The signs' faces for a system without levels, and with them.
        Engine::Ui::Sprite overwriteImage, defaultLevelImage;
        ToggleSystemUISettings ui;
        /// While it is on, the signs unfold and fold; otherwise they are set at once.
        Engine::Ref<Engine::Ui::Toggle> mainSwitchToggle;
    };
    /// The order in which plus steps the painted regions.
    static constexpr std::array<Database::SubpartType, 4> SubpartOrder{
        Database::SubpartType::None, Database::SubpartType::SP1, Database::SubpartType::SP0,
        Database::SubpartType::SP2};
    static int SubpartOrderIndex(Database::SubpartType type);

    explicit ToggleSystem(Setup setup) : _setup(std::move(setup)) {}

    /// Binds the row to the modules, in place of whatever an earlier call bound.
    void InitRx(Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory);
    const Engine::Ref<Engine::Ui::Toggle>& Toggle() const { return _setup.toggle; }
    Database::SystemType System() const { return _setup.system; }
    /// The user has switched the toggle, and the systems have not followed yet.
    bool IsChangingState() const { return _isChangingState; }
    void SetIsChangingState(bool value) { _isChangingState = value; }

private:
    void OnDestroy() override { _disposable.Clear(); }

    ::Modules::ModuleProvider& Reading() const { return _moduleProviderFactory->ModuleProvider(); }
    ::Modules::ModuleProvider& Acting() const { return _moduleProviderFactory->NetworkModuleProvider(); }
    bool IsActive() const;
    Database::DatabaseType ActiveDatabase() const;
    std::int32_t Level(::Modules::ModuleProvider& provider) const;
    Database::SubpartType ActiveSubpart() const;

    Engine::Task<> OnToggleValueChanged(bool value);
    void OnToggleIsOnChanged(bool value);
    void OnSystemSetActive(bool value);
    void OnDatabaseTypeChanged(Database::DatabaseType databaseType);
    void SetLevelButtonsInteractable(int current, int min, int max);
    void OnLevelPlusClickedUpdateStructureLevel();
    void OnLevelMinusClickedUpdateStructureLevel();
    void StepSubpart(int step);
    void SetVisual();
    void ShowSystemSelection(const SignIcon& icon, bool value);
    void AnimateSystemSelection(const SignIcon& icon, bool value);
    void SetSpacing(float spacing);

    Setup _setup;
    Engine::CompositeDisposable _disposable;
    Engine::Ref<::Modules::NetworkModuleProviderFactory> _moduleProviderFactory;
    std::shared_ptr<::Modules::IAnatomyDatabaseModule> _anatomyDatabase;
    bool _isChangingState = false;
};

} // namespace Mobile::UI
