/*
 * Provides the `main` of the tests and a listener that gathers logged errors while a test runs,
 * then compares them at its end with the texts given to `ExpectError`. Both lists are emptied
 * there, so nothing carries over to the next test.
 */
#include "support/test_support.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Testing {
namespace {

std::vector<std::string> expectedErrors;

class ErrorWatch final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        const std::scoped_lock lock(_mutex);
        // The check goes both ways: with "disk" expected, the errors "disk full" and "timeout"
        // satisfy the first loop, but the second reports "timeout".
        for (const std::string& text : expectedErrors)
            EXPECT_THAT(_errors, testing::Contains(testing::HasSubstr(text))) << "An expected error was not logged";
        for (const std::string& error : _errors)
            if (std::ranges::none_of(expectedErrors, [&](const auto& text) { return error.find(text) != error.npos; }))
                ADD_FAILURE() << "Unexpected error in the log: " << error;
        _errors.clear();
        expectedErrors.clear();
    }

    std::mutex _mutex;
    std::vector<std::string> _errors;
    // Declared last, so it is destroyed before the mutex and the list that its callback uses.
    Engine::Log::Listener _listener{[this](Engine::Log::Level level, std::string_view message) {
        const std::scoped_lock lock(_mutex);
        if (level == Engine::Log::Level::Error) _errors.emplace_back(message);
    }};
};

} // namespace

void ExpectError(std::string text) {
    expectedErrors.push_back(std::move(text));
}

std::optional<Engine::Path> SharedData(const std::string& name) {
    const auto repository = std::filesystem::canonical(Engine::Folders::Assets()).parent_path();
    const auto folder = repository.parent_path() / "shared" / name;
    return std::filesystem::is_directory(folder) ? std::optional(folder) : std::nullopt;
}

TemporaryFolder::TemporaryFolder() {
    // `mkdtemp` writes the final name over the six X's in place.
    std::string name = std::filesystem::temp_directory_path() / "osmira-test-XXXXXX";
    if (!::mkdtemp(name.data())) throw Engine::FileError(name, "cannot be created");
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Testing

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Engine::Log::SetConsoleLevel(Engine::Log::Level::Warning);
    // googletest takes ownership. Listeners added later get `OnTestEnd` earlier, so failures added
    // there still count in the printed result.
    testing::UnitTest::GetInstance()->listeners().Append(new Testing::ErrorWatch);
    return RUN_ALL_TESTS();
}
