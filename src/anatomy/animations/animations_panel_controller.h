#pragma once

#include "anatomy/animations/animation_relay.h"
#include "anatomy_data/database/serializable_animation_database.h"
#include "engine/assets/model_library.h"
#include "engine/scene/node.h"
#include "foundation/application/room_route.h"
#include "foundation/lifetime/disposable_behaviour.h"

class AnimationItemInstance;

// clang-format off
namespace Engine::Ui { class Slider; class Text; }
namespace Views::UI { class InteractiveMenuButton; class InteractiveMenuToggle; }
// clang-format on

/// The list of animations and the panel that plays one, whose model takes the body's place meanwhile. Its own node
/// stays active. The models and icons come from the current content pack.
///
/// The command forms go through the room if there is one, and else straight to the local forms.
class AnimationsPanelController final : public DisposableBehaviour {
public:
    using Toggle = Views::UI::InteractiveMenuToggle;
    struct Setup {
        Database::SerializableAnimationDatabase animationDatabase;
        Engine::Ref<Engine::Node> anatomyModel, animationModelParent;
        /// The box under the models' parent that each is made to fill. Without it they stand as in the body.
        std::optional<Engine::Bounds> stage;

        /// Read from -z. In a window, each goes where its `Viewer::WindowDock` says.
        Engine::Ref<Engine::Node> animationButtonsPanel, animationPlayPanel;
        /// Adds the key of one animation to the list: named and captioned by its id, with a picture, in a radio group.
        std::function<Toggle&(const std::string& stringId)> buttonTemplate;
        int maxSlotCount = 10;
        Engine::Ref<Engine::Ui::Text> aktPageText, maxPageText;
        Engine::Ref<Views::UI::InteractiveMenuButton> nextButton, prevButton;
        Engine::Ref<Toggle> slowSpeed, normalSpeed, fastSpeed, playStopToggle;
        Engine::Ref<Engine::Ui::Slider> slider;
    };
    explicit AnimationsPanelController(Setup setup) : _setup(std::move(setup)) {}

    /// Without it, the first `IAnimationRelay` of the scene serves.
    void SetRelay(Engine::Ref<IAnimationRelay> relay) { _animationsNetworkController = std::move(relay); }
    /// Opening starts the first animation; closing brings the body back.
    void SetAnimationPanelActive(bool state);
    /// Empty while none is shown.
    const Engine::Ref<AnimationItemInstance>& CurrentAnimation() const { return _aktAnimation; }

    void CmdSpawnAnimation(const std::string& name);
    void CmdRemoveAnimation();
    void CmdSetAnimationState(bool playing);
    void CmdSetAnimationSpeed(float speed);
    void CmdSetAnimationTime(float time);

    /// A name that is not in the table is refused with a logged error. A later call overtakes one that is loading.
    void SpawnAnimation(const std::string& animName);
    void RemoveAnimation();
    void SetAnimationState(bool playing);
    /// Also the speed at which it goes on after a pause.
    void SetAnimationSpeed(float speed);
    void SetAnimationTime(float time);
    void ResetAnimationUi();

    /// Builds the list's keys, unless that has been done.
    void InitializeItems();
    /// To the log.
    void CountItems() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    Engine::Ref<IAnimationRelay> Room() const;
    /// A command form: to the room while there is one, and otherwise to the local form here.
    template <class Send, class Make, class... Args>
    void Route(Send send, Make make, Args&&... args) {
        RouteToRoom(Room(), send, *this, make, std::forward<Args>(args)...);
    }
    void BindPlayPanel();
    void PlacePanels();
    int PageCount() const;
    void ShowPage(int page);
    Engine::ModelLibrary::ModelTask Load(const std::string& animName);
    Engine::Task<> ShowAsync(std::string animName);
    void DropModel();
    /// Warns if not.
    bool HasAnimation(std::string_view operation) const;

    Setup _setup;
    Engine::Ref<IAnimationRelay> _animationsNetworkController;
    std::vector<Engine::Ref<Toggle>> _animationsButtons;
    int _aktPage = 0;
    float _speedMultiply = 1;
    /// In a room, a speed chosen during a pause. It counts once this member plays on, and then for everyone.
    std::optional<float> _unsharedSpeed;

    Engine::ModelLibrary _models;
    std::string _aktName; ///< Of the animation that is shown or loading.
    int _spawnCount = 0;  ///< Tells a load that it has been overtaken.
    Engine::Ref<Engine::Node> _aktAnim;
    Engine::Ref<AnimationItemInstance> _aktAnimation;
};
