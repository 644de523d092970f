#pragma once

#include "engine/tasks/task.h"
#include "foundation/diagnostics/capture_screen_shot.h"
#include "vr_input/player/player_handler.h"

namespace Engine {
class Material;
}
namespace Utils {
class OverlayScreen;
}

namespace Presenters {

/// The application's player, on the root of the rig. It brings the application's bindings, keeps the view dark until
/// the anatomy is there, and shows the loading overlay.
class OsmiraPlayerHandler final : public PlayerHandler, public Utils::IFovCameraSource {
public:
    /// All but `player` is optional.
    struct Setup {
        PlayerHandler::Setup player;
        Engine::Ref<Engine::Node> fpsCounter;
        Engine::Ref<Engine::Camera> fovCamera;
        Engine::Ref<Utils::OverlayScreen> loadingScreen;
        std::shared_ptr<Engine::Material> pointerMaterial; ///< Of a ray while it serves as a laser pointer.
        bool isObserver = false;                           ///< An observer's rig takes no input.
    };

    explicit OsmiraPlayerHandler(Setup setup) : PlayerHandler(setup.player), _app(std::move(setup)) {}
    /// The scene's main player, if it is of this class.
    static Engine::Ref<OsmiraPlayerHandler> Instance();

    Engine::Ref<Engine::Camera> FovCamera() const override { return _app.fovCamera; }
    Engine::Ref<Engine::Node> FpsCounter() const { return _app.fpsCounter; }
    bool IsObserver() const { return _app.isObserver; }
    /// False until the view first begins to fade in.
    bool IsRevealed() const { return _revealed.Value(); }
    /// The present value, then its one change.
    Engine::Observable<bool> Revealed() const { return _revealed; }

    /// Shows or hides the overlay, with a localization key for its text.
    void StartLoading(bool show, const std::string& textKey);
    void StopLoading();

private:
    void Init() override;
    std::unique_ptr<IControllerMapping> InitControllerMapping() override;
    Engine::Task<> RevealAsync();

    Setup _app;
    Engine::ReactiveProperty<bool> _revealed{false};
};

} // namespace Presenters
