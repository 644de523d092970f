#pragma once

#include "engine/reactive/subject.h"
#include "rooms/connection/anatomy_network_manager.h"

namespace Engine::Ui {
class Text;
}
namespace Views::UI {
class InteractiveMenuButton;
}
namespace Screen::UI {
class LoadingSpriteAnimation;
}

namespace Networking::Matchmaking {

/// One row of a room list, as the scene builds it.
struct ServerField {
    Engine::Ref<Engine::Ui::Text> name, players;
    Engine::Ref<Views::UI::InteractiveMenuButton> button;
};

/// The room list of the headset's join panel: a row for each room, "No servers available" when there are none, and a
/// status line with a waiting image that follow the connection's state while a room is joined.
class VrMatchmakerView final : public Engine::Component, public Presenters::IRoomList {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<Screen::UI::LoadingSpriteAnimation> loadingSpriteAnimation;
        Engine::Ref<Engine::Node> content;
        /// Builds a row under the content.
        std::function<ServerField(Engine::Node& content)> serverFieldTemplate;
        /// What is hidden while a room is joined.
        Engine::Ref<Engine::Node> connectionPanel;
        Engine::Ref<Engine::Ui::Text> noServersFoundText;
    };
    explicit VrMatchmakerView(Setup setup) : _setup(std::move(setup)) {}

    void DisplayServerInfos(const MatchList& rooms) override;
    void OnStateChanged(int state) override;
    Engine::Observable<Presenters::ListedRoom> ServerSelected() override { return _serverSelected; }

    /// The line that a state shows, empty for none. Throws `std::out_of_range` naming "newValue" for an unknown one.
    static std::string_view StatusText(enum AnatomyNetworkManager::State state);

private:
    void DisplayInfo(std::string_view text);
    void ToggleConnectionPanel(bool value);

    Setup _setup;
    enum AnatomyNetworkManager::State _lastState = AnatomyNetworkManager::State::Disconnected;
    Engine::Subject<Presenters::ListedRoom> _serverSelected;
    Engine::CompositeDisposable _rows;
};

} // namespace Networking::Matchmaking
