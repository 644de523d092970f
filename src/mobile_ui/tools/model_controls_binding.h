#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "foundation/localization/language.h"

namespace Engine::Ui {
class Button;
class Toggle;
} // namespace Engine::Ui
class UiSettings;

namespace Utils {
class OverlayScreen;
}

namespace Mobile::Presenters {

/// The controls of the phone's and tablet's screen for the body as a whole: the three databases, the animations and
/// their slider, the hint shown when every system is off, the interface's language and the backdrop. Each toggle shows
/// what the modules hold, read each frame; a switch of database locks the system controls until the body has followed,
/// or has failed to, and says meanwhile that the body is loading. The presenter puts it on the interface's root, which
/// owns the controls; a control left out of the interface loses its binding.
class ModelControlsBinding final : public Engine::Component {
public:
    using Language = ::Localization::LocalizationLanguage;
    static constexpr const char* LoadingKey = "Label_Loading";
    static constexpr Engine::Seconds LoadingNoticeAfter{0.25};
    struct LanguageToggle {
        Language language;
        Engine::Ref<Engine::Ui::Toggle> toggle;
    };
    struct Setup {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        Engine::Ref<UiSettings> uiSettings;
        /// The on/off toggles of the systems panel, which a switch of database locks with its own three.
        std::vector<Engine::Ref<Engine::Ui::Toggle>> systemToggles;
        /// Whether a system toggle waits for its system; the databases wait with it.
        std::function<bool()> systemChanging;
        Engine::Ref<Engine::Ui::Toggle> maleToggle, femaleToggle, microanatomyToggle;
        /// Says that every system is off.
        Engine::Ref<Engine::Node> infoText;
        Engine::Ref<Engine::Ui::Toggle> animationToggle;
        Engine::Ref<Engine::Ui::Button> openAnimationPanel, closeAnimationPanel;
        Engine::Ref<Engine::Node> animationSlider;
        /// Put away while an animation plays in place of the body.
        Engine::Ref<Engine::Ui::Toggle> isolateToggle, hide, fade, fadeOthersToggle;
        Engine::Ref<Engine::Ui::Button> openSearch;
        /// The animation panel's: closing it also takes the animation away.
        std::function<void(bool)> setAnimationPanelActive, setAnimationsButtonsActive;
        /// Shown where there is more than one language to choose.
        Engine::Ref<Engine::Node> languagesPanel;
        std::vector<LanguageToggle> languageToggles;
        Engine::Ref<Engine::Ui::Toggle> backgroundToggle;
        /// The UI settings' backdrop if not given.
        Engine::Ref<Engine::Node> bgImage;
        /// Says that the body is loading while a switch of database brings another.
        Engine::Ref<Utils::OverlayScreen> loadingOverlay;
    };
    explicit ModelControlsBinding(Setup setup) : _setup(std::move(setup)) {}

    /// The language that the user chose last, as the preferences keep it; none if they keep no valid one.
    static std::optional<Language> StoredLanguage();

private:
    void OnCreate() override;
    void BindDatabases();
    Engine::Task<> SwitchDatabase(Database::DatabaseType database);
    void ShowDatabase(Database::DatabaseType database, bool visible);
    void LockSystemControls(bool locked);
    void BindEmptyModelHint();
    void BindAnimations();
    void BindLanguages();
    void BindBackground();
    ::Modules::ModuleProvider& Reading() const { return _setup.moduleProviderFactory->ModuleProvider(); }
    ::Modules::ModuleProvider& Acting() const { return _setup.moduleProviderFactory->NetworkModuleProvider(); }

    Setup _setup;
};

} // namespace Mobile::Presenters
