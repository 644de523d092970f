#pragma once

#include "anatomy/model/reactive_ui_model.h"
#include "anatomy_data/database/anatomy_types.h"
#include "foundation/settings/interaction_settings.h"
#include "foundation/settings/settings_manager.h"
#include "vr_shell/environments/scene_environments_asset.h"
#include "vr_shell/main_menu/main_menu_wiring.h"

namespace Presenters {

class SystemEntryBinding;

/// Binds the keys of the hand menu to the anatomy and the scene's panels, and owns the scene's tool switches. It never
/// changes the anatomy itself: everything goes through the commands of the `AnatomyPresenter`. It binds once, when the
/// model has loaded; whatever is not wired by then is left out, and a key with nothing behind it is hidden.
class UiPresenter final : public DisposableBehaviour,
                          public VR::Models::IUiModelSource,
                          public OsmiraSettings::IQuizState {
public:
    using Setup = MainMenuWiring;
    explicit UiPresenter(Setup setup);
    ~UiPresenter() override;
    static Engine::Ref<UiPresenter> Instance();

    /// For the scene's builder, which hangs its panels here: `presenter.Wiring().searchWindow = window;`
    Setup& Wiring() { return _setup; }
    /// Whether the key is there for this user, with what it works, if nothing going on hides it.
    bool Offered(MenuKey key) const { return Wired(RowOf(key).needs) && Sees(RowOf(key).audience); }

    VR::Models::ReactiveUiModel& ReactiveUiModel() { return _reactiveUiModel; }
    VR::Models::ReactiveUiModel& UiModel() override { return _reactiveUiModel; }
    bool QuizRunning() const override;
    /// Whether choosing a search result in ant mode takes the user there.
    bool SearchMoveToggleIsOn() const;
    Engine::Ref<Views::UI::SystemsPanel> SystemsPanel();
    Engine::Ref<Views::UI::InteractiveMenuToggle> PuzzleToggle() const { return _setup.keys.Toggle(MenuKey::Puzzle); }

    Engine::Task<> LoadSelectedEnvironment();
    void SetEnviroment(OsmiraSettings::SettingsManager::Environment env);
    /// Only the first call counts.
    void InitRx();
    void SetupSystemToggle(Views::UI::InteractiveSystemUiComponent& toggle);
    /// Each also puts its tool away.
    void SetHideInteractable(bool val);
    void SetHighlightInteractable(bool val);
    void OnNetworkPlayersCountChanged(int value);
    /// What Escape does at a desk: closes the search, or else the scan browser. False when neither was open.
    bool CloseTopPanel();
    /// What the Log out key does once the user has said yes: back to the start menu, leaving any room.
    void Logout();
    /// A name as a heading over its description, in rich text.
    static std::string GetDisplayText(const std::string& itemName, const std::string& description);

private:
    void OnFirstFrame() override { StartAsync(); }
    Engine::Task<> StartAsync();
    Presenters::AnatomyPresenter& Anatomy() const { return *_setup.anatomyPresenter; }
    Engine::Ref<Views::UI::InteractiveUiMenuElement> KeyOf(MenuKey key) const { return _setup.keys[key]; }
    Engine::Ref<Views::UI::InteractiveMenuToggle> ToggleOf(MenuKey key) const { return _setup.keys.Toggle(key); }

    // What the table of keys says.
    bool Wired(MenuNeed need) const;
    static bool Sees(MenuAudience audience);
    /// A student whom the teacher keeps from the body, by locking or hiding the students.
    bool LockedOut() const;
    void HideUnwiredKeys();
    void ApplyRole();
    /// Locks and hides the keys that it does, from now until it ends.
    void SetState(MenuState state, bool on);
    /// Switches off the toggles that it puts away; before it locks them, for a locked one stays as it is.
    void PutAway(MenuState state);
    void RefreshKeys();

    void LoadEnvironment(Views::EnvironmentType type);
    void UnloadEnvironments();
    void BindBackground();
    void BindResetAndLogout();

    // ui_presenter_panels.cpp
    void BindSearchWindow();
    void BindPanels();
    /// What the key opens puts away whatever else stands in its place.
    void PutAwayWhatStandsIn(const MenuKeyRow& opened);
    void OnAnimationPanelToggled(bool open);
    void BindInfoMonitor();

    // ui_presenter_tools.cpp
    void BindContainer();
    void BindLocation();
    void BindMoreTools();
    void BindItemTools();
    void BindAntMode();
    void OnAntModeToggled(bool on);
    void ShowAntModeKeys(bool on);
    void BindDatabases();
    void ShowDatabase(Database::DatabaseType type, bool notify);
    void ShowMoreTools(bool shown);
    void BindSlice();
    void BindSliceLock();

    // ui_presenter_classroom.cpp
    void BindQuizzes();
    void OnChooseQuizToggled(bool on);
    void OnPuzzleToggled(bool on);
    void BindMute();
    void BindRoomSwitches();
    void BindStudents();

    Setup _setup;
    mutable VR::Models::ReactiveUiModel _reactiveUiModel;
    /// Whether a search flies to what it finds, as its key says.
    Engine::ReactiveProperty<bool> _searchMove{false};
    std::vector<std::unique_ptr<SystemEntryBinding>> _systemEntries;
    Database::DatabaseType _lastDatabaseType = Database::DatabaseType::None;
    MenuStates _states;
    Engine::SerialDisposable _antModePause;
    bool _initialized = false;
};

} // namespace Presenters
