#pragma once

#include "engine/devices/key_code.h"

#include <SDL.h>

/// SDL's numbers as ours; `KeyCode::None` for what we have no name for.
namespace Engine::Sdl {

KeyCode KeyboardKey(SDL_Keysym key);
KeyCode MouseButton(int button);
KeyCode GamepadButton(int button);

} // namespace Engine::Sdl
