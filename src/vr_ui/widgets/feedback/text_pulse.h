#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class Graphic;
}

namespace Utils {

/// Fades a loading text to white of that `alpha`, 0 or 1, then to the other, and so on until the tweens that have
/// `owner` as their id are killed. It takes over from the owner's earlier pulse.
void PulseText(const Engine::Object& owner, Engine::Ui::Graphic& text, float alpha);

} // namespace Utils
