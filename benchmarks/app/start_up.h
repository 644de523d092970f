#pragma once

namespace Bench {

/// Starts the application as a user would, through "Login", and prints a line once the skeleton has been drawn.
void StartUp();

/// The milliseconds from launching `osmira-bench app start`, which calls `StartUp`, until that line.
double TimeStartUp();

} // namespace Bench
