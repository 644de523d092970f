#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class Button;
}

namespace Scenes {

inline constexpr const char* HubSceneName = "Hub";

/// Where the phone and tablet edition starts, and where its hub key comes back to: the edition's name, and keys that
/// open the body alone or a room.
void BuildHubScene(Engine::Scene& scene);

/// A key of the hub's column, in its look: a Material icon and a caption's localization key. The first key added is
/// the leading one.
Engine::Ui::Button& AddHubKey(Engine::Node& keys, const std::string& name, std::string_view icon,
                              const std::string& caption);

} // namespace Scenes
