#pragma once

#include "engine/reactive/subject.h"
#include "engine/scene/scene.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/lookup_cache.h"
#include "foundation/lifetime/singleton.h"
#include "foundation/undo/function_stack.h"

/// The base of the application's own locator, which the framework holds without knowing its class.
class ApplicationControllerPartial : public Engine::Component {};

/// The framework's locator, on the node that outlives every scene.
///
/// A getter for a class of a later folder is defined in that folder's locator.cpp, in a line:
///
///     Ref<XrHandlers::XrHandler> ApplicationController::XrHandler() { return Cached<XrHandlers::XrHandler>(true); }
///     InputSettings& ApplicationController::InputSettings() { return Service<::InputSettings>(); }
///     Ref<Presenters::PlayerHandler> ApplicationController::MainPlayer() { return FindPlayer(_mainPlayerProperty); }
class ApplicationController : public Singleton<ApplicationController> {
public:
    struct Setup {
        Engine::Ref<::ApplicationControllerPartial> partial;
    };
    explicit ApplicationController(Setup setup = {}) : _setup(std::move(setup)) {}

    Engine::Ref<::ApplicationControllerPartial> ApplicationControllerPartial() const { return _setup.partial; }
    /// Emptied by every scene load.
    FunctionsStack::FunctionStack& FunctionStack() { return _functionStack; }
    /// Changes when `MainPlayer` finds another.
    const Engine::ReadOnlyReactiveProperty<Engine::Ref<Presenters::PlayerHandler>>& MainPlayerProperty() const {
        return _mainPlayerProperty;
    }
    /// Whether this program is in a room, in whatever role.
    static bool NetworkingActive();
    /// Empty if there is none.
    static Engine::Ref<Engine::Net::Manager> NetworkManager();
    Engine::Ref<Presenters::NetworkPresenter> LocalNetworkPresenter() const { return _networkPresenter; }
    void SetLocalNetworkPresenter(const Engine::Ref<Presenters::NetworkPresenter>& presenter) {
        _networkPresenter = presenter;
    }

    // Defined in vr_input/locator.cpp.
    ::InputSettings& InputSettings();
    ::CharacterSettings& CharacterSettings();
    Engine::Ref<Presenters::PlayerHandler> MainPlayer();
    Engine::Ref<XrHandlers::XrHandler> XrHandler();                       ///< Created if there is none.
    Engine::Ref<Presenters::InteractionPresenter> InteractionPresenter(); ///< Created if there is none.
    Engine::Ref<Pooling::ItemPoolPresenterBehaviour> ItemPoolPresenter();
    Engine::Ref<Networking::VrNetworkManager> VrNetworkManager();

    /// The one active `T`; several are an error. A missing one can be created: on `parent`, else on a node of its own
    /// in the active scene if `sceneSingleton`, else on this node.
    template <class T>
    Engine::Ref<T> GetSingleton(bool createIfNotExist, const Engine::Ref<Engine::Node>& parent = {},
                                bool sceneSingleton = false) {
        const auto found = Engine::FindAll<T>();
        if (!found.empty() || !createIfNotExist) return SingleOf(found);
        if constexpr (std::is_default_constructible_v<T>)
            return (parent           ? *parent
                    : sceneSingleton ? Engine::NewNode(Engine::TypeName(typeid(T)))
                                     : GetNode())
                .template Add<T>();
        else
            throw std::logic_error(Engine::TypeName(typeid(T)) + " cannot be created without a set-up");
    }

protected:
    virtual void OnLoadScene(const Engine::LoadedScene& scene);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    template <class T>
    Engine::Ref<T> Cached(bool createIfNotExist) {
        return _cache.Get<T>([&] { return GetSingleton<T>(createIfNotExist); });
    }
    template <class Player>
    static Engine::Ref<Player> FindPlayer(Engine::ReactiveProperty<Engine::Ref<Player>>& known) {
        if (known.Value()) return known.Value();
        const auto players = Engine::FindAll<Player>();
        if (players.size() > 1) Engine::Log::Warning("More than 1 PlayerHandler in scene. Returning first.");
        known.SetValue(players.empty() ? nullptr : players.front());
        return known.Value();
    }

    Setup _setup;
    LookupCache _cache;
    Engine::ReactiveProperty<Engine::Ref<Presenters::PlayerHandler>> _mainPlayerProperty;
    FunctionsStack::FunctionStack _functionStack;
    Engine::Ref<Presenters::NetworkPresenter> _networkPresenter;
};
