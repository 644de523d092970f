#pragma once

#include "foundation/application/application_controller.h"
#include "foundation/settings/interaction_settings.h"

/// The application's locator, beside the `ApplicationController`. Whatever the scene lacks reads as empty.
///
/// A getter for a class of a later folder is defined beside that class, in a line:
///
///     Ref<Labels::LabelHandler> OsmiraApplicationController::LabelHandler() { return Own<Labels::LabelHandler>(); }
class OsmiraApplicationController final : public ApplicationControllerPartial {
public:
    struct Setup {
        Template infoBubbleTemplate;
        std::shared_ptr<const Avatars::AvatarModelContainer> avatarModelContainer;
    };
    explicit OsmiraApplicationController(Setup setup = {}) : _setup(std::move(setup)) {}

    static Ref<OsmiraApplicationController> Instance();
    static bool IsHost();
    /// In a room that another device hosts.
    static bool IsRoomClient() { return ApplicationController::NetworkingActive() && !IsHost(); }
    /// The teacher of a room is always its host.
    static bool IsTeacher() { return IsHost(); }
    static std::shared_ptr<const Avatars::AvatarModelContainer> AvatarModelContainer();
    const Template& InfoBubbleTemplate() const { return _setup.infoBubbleTemplate; }
    /// Back at its defaults after every scene load.
    OsmiraSettings::InteractionSettings& InteractionSettings() { return _interactionSettings; }

    // On this node, through `Own`.
    Ref<OsmiraSettings::SettingsManager> SettingsManager();
    Ref<Localization::LocalizationManager> LocalizationManager();
    Ref<STTHandler> SttHandler();
    Ref<Labels::LabelHandler> LabelHandler();

    // The first active one in the scenes, through `InScene`.
    Ref<::SceneSingletonReferences> SceneSingletonReferences();
    Ref<::RadialMenu::RadialMenu> RadialMenu();
    Ref<DisassembleSpherePoolHandler> BallsHandler();
    Ref<Tutorial::TutorialManager> TutorialManager();
    Ref<Tutorial::TutorialAnimationContainer> TutorialAnimationContainer();
    void SetTutorialAnimationContainer(const Ref<Tutorial::TutorialAnimationContainer>& container);

    // What the scene's `SceneSingletonReferences` name. These are all defined here.
    Ref<Presenters::AnatomyPresenter> AnatomyPresenter();
    Ref<Presenters::UiPresenter> UiPresenter();
    Ref<Testing::TestController> TestController();
    Ref<Testing::TestManager> TestManager();
    Ref<Utils::AudioHandler> AudioHandler();
    Ref<Utils::AudioContainer> AudioContainer();
    Ref<Utils::InfomonitorHandler> InfomonitorHandler();
    Ref<::HandMenuHandler> HandMenuHandler();

private:
    void OnFirstFrame() override;

    template <class T>
    Ref<T> Own() {
        return _cache.Get<T>([this] { return GetNode().Get<T>(); });
    }
    template <class T>
    Ref<T> InScene() {
        return _cache.Get<T>([] { return Find<T>(); });
    }
    template <class T>
    Ref<T> Referenced(Ref<T> (::SceneSingletonReferences::*getter)() const);

    Setup _setup;
    LookupCache _cache;
    OsmiraSettings::InteractionSettings _interactionSettings;
};

/// A manager's `Instance()`, which is empty also where there is no locator:
/// `return Located(&OsmiraApplicationController::AnatomyPresenter);`
template <class T>
Ref<T> Located(Ref<T> (OsmiraApplicationController::*getter)()) {
    const auto locator = OsmiraApplicationController::Instance();
    return locator ? (*locator.*getter)() : nullptr;
}
