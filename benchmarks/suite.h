#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Bench {

/// A group of figures. `./bench` runs every suite without arguments; `./bench NAME ARGS...` runs one.
/// Define one as a constant in a *_bench.cpp file. A suite that cannot measure throws, saying why.
struct Suite {
    using Arguments = std::span<const std::string>;
    Suite(std::string name, std::function<void(Arguments)> run);
};

/// Prints one `name value` line.
void Report(std::string_view name, double value);

/// The median time of `runs` calls, in milliseconds.
double MedianMs(int runs, const std::function<void()>& work);

} // namespace Bench
