/*
 * Exercises the preference store across restarts of the world, with a file that is whole, damaged,
 * partly mistyped or cut off in the middle of a save. Tests put a file into the data folder or set
 * values, then call Restart(), after which the store has to work from what lies on disk.
 */
#include "engine/core/log.h"
#include "support/world_test.h"

#include <sys/resource.h>

#include <csignal>

using namespace Engine;

using PreferenceStore = Testing::WorldTest;

TEST_F(PreferenceStore, SurvivesARestart) {
    Prefs().SetInt("count", -3);
    Prefs().SetFloat("volume", 0.3f);
    Prefs().SetString("name", "Žofia");
    Restart();
    EXPECT_EQ(Prefs().GetInt("count"), -3);
    EXPECT_EQ(Prefs().GetFloat("volume"), 0.3f);
    EXPECT_EQ(Prefs().GetString("name"), "Žofia");
    EXPECT_EQ(Prefs().GetInt("name", 7), 7);
}

TEST_F(PreferenceStore, ADamagedFileIsKeptAside) {
    Testing::ExpectError("are damaged");
    // The first text breaks off inside a key; the second is valid JSON, but an array instead of an
    // object. The second round finds preferences.damaged taken, so its copy gets a numbered name.
    const std::pair<const char*, const char*> cases[] = {{R"({"count": 1, "vol)", "preferences.damaged"},
                                                         {R"([{"count": 1}])", "preferences-2.damaged"}};
    for (const auto& [text, aside] : cases) {
        ReplaceFile(dataFolder / "preferences.json", text);
        Restart();
        EXPECT_EQ(Prefs().GetInt("count", 5), 5);
        EXPECT_EQ(ReadText(dataFolder / aside), text);
    }
}

TEST_F(PreferenceStore, AValueOfAnotherTypeCostsOnlyItself) {
    std::string warned;
    const Log::Listener listener([&](Log::Level, std::string_view message) { warned += message; });
    ReplaceFile(dataFolder / "preferences.json", R"({"count": 4, "soundsMuted": true, "name": "a", "x": null})");
    Restart();
    EXPECT_THAT(warned, testing::HasSubstr("ignored: soundsMuted, x"));
    EXPECT_EQ(Prefs().GetInt("count"), 4);
    EXPECT_EQ(Prefs().GetString("name"), "a");
    EXPECT_FALSE(Prefs().HasKey("soundsMuted"));
}

TEST_F(PreferenceStore, DyingInTheMiddleOfASaveLeavesTheOldFile) {
    Prefs().SetString("name", "old");
    Prefs().Save();
    const auto saveUntilKilled = [] {
        // A file may grow to 1000 bytes, so saving a name of 5000 characters raises SIGXFSZ.
        // EXPECT_EXIT runs this in a child process, which keeps the limits away from the other
        // tests.
        const rlimit fileSize{1000, 1000}, noCore{};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        Prefs().SetString("name", std::string(5000, 'n'));
        Prefs().Save();
    };
    EXPECT_EXIT(saveUntilKilled(), testing::KilledBySignal(SIGXFSZ), "");
    Restart();
    EXPECT_EQ(Prefs().GetString("name"), "old");
    // The half-written file of the killed program is gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder.Path()), {}), 1);
}
