/*
 * Keeps the register of suites and runs them. Suite constants in the bench files add themselves
 * before main starts; main then runs all of them or the one named on the command line, and they
 * print through the reporting function here. A suite that throws makes the exit status 1 but does
 * not stop the others.
 */
#include "suite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Bench {
namespace {

// The map is built on first use, so constants in other files can register whatever order the files
// are initialised in.
auto& Suites() {
    // Several files may add to one suite.
    static std::multimap<std::string, std::function<void(Suite::Arguments)>> suites;
    return suites;
}

} // namespace

Suite::Suite(std::string name, std::function<void(Arguments)> run) {
    Suites().emplace(std::move(name), std::move(run));
}

void Report(std::string_view name, double value) {
    // Whole numbers print without decimals, and small ones keep more: 3 gives "3", 12.5 gives
    // "12.50" and 0.0421 gives "0.04210".
    if (value == std::round(value))
        fmt::print("{} {:.0f}\n", name, value);
    else
        fmt::print("{} {:.{}f}\n", name, value, std::abs(value) < 0.1 ? 5 : 2);
    std::fflush(stdout);
}

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // An even count takes the upper of the two middle times: 200 runs give index 100. `runs` must
    // be at least 1.
    return times[times.size() / 2];
}

} // namespace Bench

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && !Bench::Suites().contains(words[0])) {
        fmt::print(stderr, "Usage: ./bench [SUITE [ARGUMENT...]]\nSuites:");
        // upper_bound jumps past equal names, so a suite that several files add to is listed once.
        for (auto it = Bench::Suites().begin(); it != Bench::Suites().end();
             it = Bench::Suites().upper_bound(it->first))
            fmt::print(stderr, " {}", it->first);
        fmt::print(stderr, "\n");
        return 2;
    }
    int status = 0;
    for (const auto& [name, run] : Bench::Suites()) {
        if (!words.empty() && words[0] != name) continue;
        try {
            run(std::span(words).subspan(words.empty() ? 0 : 1));
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
            status = 1;
        }
    }
    return status;
}
