#pragma once

#include "engine/scene/node.h"
#include "engine/ui/graphics/text.h"

namespace Labels {

/// Marks the fixed text on the player's rig that names what is pointed at in ant mode.
class AntManLabel final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Text> LabelText() const { return GetNode().Get<Engine::Ui::Text>(); }
};

} // namespace Labels
