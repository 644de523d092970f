#pragma once

#include "foundation/application/application_controller.h"
#include "foundation/settings/interaction_settings.h"

#include <functional>

/// The application's locator, beside the `ApplicationController`. Whatever the scene lacks reads as empty.
///
/// A getter for a class of a later folder is defined in that folder's locator.cpp, in a line:
///
///     Ref<Labels::LabelHandler> OsmiraApplicationController::LabelHandler() { return Own<Labels::LabelHandler>(); }
class OsmiraApplicationController final : public ApplicationControllerPartial {
public:
    struct Setup {
        Engine::Template infoBubbleTemplate;
        std::function<std::shared_ptr<const Avatars::AvatarModelContainer>()> avatarModelContainer;
    };
    explicit OsmiraApplicationController(Setup setup = {}) : _setup(std::move(setup)) {}

    static Engine::Ref<OsmiraApplicationController> Instance();
    static bool IsHost();
    /// In a room that another device hosts.
    static bool IsRoomClient() { return ApplicationController::NetworkingActive() && !IsHost(); }
    /// The teacher of a room is always its host.
    static bool IsTeacher() { return IsHost(); }
    static std::shared_ptr<const Avatars::AvatarModelContainer> AvatarModelContainer();
    const Engine::Template& InfoBubbleTemplate() const { return _setup.infoBubbleTemplate; }
    /// Back at its defaults after every scene load.
    OsmiraSettings::InteractionSettings& InteractionSettings() { return _interactionSettings; }

    // On this node, through `Own`.
    Engine::Ref<OsmiraSettings::SettingsManager> SettingsManager();
    Engine::Ref<Localization::LocalizationManager> LocalizationManager();
    Engine::Ref<STTHandler> SttHandler();
    Engine::Ref<Labels::LabelHandler> LabelHandler();

    // The first active one in the scenes, through `InScene`.
    Engine::Ref<::SceneSingletonReferences> SceneSingletonReferences();
    Engine::Ref<::RadialMenu::RadialMenu> RadialMenu();
    Engine::Ref<DisassembleSpherePoolHandler> BallsHandler();

    // What the scene's `SceneSingletonReferences` name. These are all defined here.
    Engine::Ref<Presenters::AnatomyPresenter> AnatomyPresenter();
    Engine::Ref<Presenters::UiPresenter> UiPresenter();
    Engine::Ref<Testing::TestController> TestController();
    Engine::Ref<Testing::TestManager> TestManager();
    Engine::Ref<Utils::AudioHandler> AudioHandler();
    Engine::Ref<Utils::AudioContainer> AudioContainer();
    Engine::Ref<Utils::InfomonitorHandler> InfomonitorHandler();
    Engine::Ref<::HandMenuHandler> HandMenuHandler();

private:
    void OnFirstFrame() override;

    template <class T>
    Engine::Ref<T> Own() {
        return _cache.Get<T>([this] { return GetNode().Get<T>(); });
    }
    template <class T>
    Engine::Ref<T> InScene() {
        return _cache.Get<T>([] { return Engine::Find<T>(); });
    }
    template <class T>
    Engine::Ref<T> Referenced(Engine::Ref<T> (::SceneSingletonReferences::*getter)() const);

    Setup _setup;
    LookupCache _cache;
    OsmiraSettings::InteractionSettings _interactionSettings;
};

/// A manager's `Instance()`, which is empty also where there is no locator:
/// `return Located(&OsmiraApplicationController::AnatomyPresenter);`
template <class T>
Engine::Ref<T> Located(Engine::Ref<T> (OsmiraApplicationController::*getter)()) {
    const auto locator = OsmiraApplicationController::Instance();
    return locator ? (*locator.*getter)() : nullptr;
}
