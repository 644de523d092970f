#pragma once

#include <chrono>

namespace Engine {

/// The processor time that the calling thread has used. It stands still while the thread waits or others have the core,
/// so what it measures hardly depends on the machine's load.
std::chrono::nanoseconds ThreadTime();

} // namespace Engine
