/*
 * Seeded turns a number and a salt into a random generator, and Damaged uses it to spoil a file's
 * text, so that the same number brings the same damage again. The fixture lets errors be logged
 * and judges the application by a small picture from its main camera. The tests turn this on saved
 * slots and preferences, on a data folder whose places are blocked, and on one part of the content
 * pack at a time.
 */
#include "apps/scripted_test.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "vr_shell/saves/save_folder.h"

using namespace Engine;

// Each case damages files at random and takes the real application past it. Errors in the log are the right answer;
// a crash, a view that stays dark, or a change to any other file is not.

namespace fs = std::filesystem;

namespace {

std::string Damaged(std::string bytes, std::mt19937& random) {
    // The result is always less than the limit, so cutting a text to below(size) loses at least
    // one byte of it. A limit of 0 counts as 1, since a remainder by zero is undefined.
    const auto below = [&](std::size_t limit) { return random() % std::max<std::size_t>(limit, 1); };
    switch (below(3)) {
    case 0: bytes.resize(below(bytes.size())); break;
    case 1: // Headers and first rows, where one byte means much.
        for (int i = 0; i < 3; ++i) bytes[below(std::min<std::size_t>(bytes.size(), 4000))] = char(random());
        break;
    default: // Still well-formed, but with other numbers.
        // Forty places are drawn, and those that hold no digit stay as they are. Only '1' to '9'
        // are written, so no number gains a leading zero, which JSON forbids.
        for (int i = 0; i < 40; ++i)
            if (char& digit = bytes[below(std::min<std::size_t>(bytes.size(), 20'000))]; digit >= '0' && digit <= '9')
                digit = char('1' + below(9));
    }
    return bytes;
}

/// OSMIRA_DAMAGE_SEED tries other damage than CI's.
std::mt19937 Seeded(std::string_view salt) {
    const char* chosen = std::getenv("OSMIRA_DAMAGE_SEED");
    // The salt gives each test damage of its own under one number: "1" and "user" seed with
    // "1user".
    const std::string text = fmt::format("{}{}", chosen ? chosen : "1", salt);
    std::seed_seq seed(text.begin(), text.end());
    return std::mt19937(seed);
}

// Only the TEST_P case may call GetParam; the TEST_F cases run without a parameter.
struct DamagedFiles : Testing::ScriptedTest, testing::WithParamInterface<const char*> {
    DamagedFiles() {
        ExpectError("");
        Log::Error("Any error is allowed here");
    }
    static bool ViewIsLit() {
        // One pixel with green above 40 is enough: this tells a lit view from a dark one, not a
        // right picture from a wrong one.
        const Image picture = Service<Graphics>().Capture(*Camera::Main(), {32, 18});
        return std::ranges::any_of(picture.pixels, [](Color32 pixel) { return pixel.g > 40; });
    }
};

} // namespace

TEST_F(DamagedFiles, SlotsAndPreferencesCostNothingElse) {
    std::mt19937 random = Seeded("user");
    const SaveFolder saves(data / "Save");
    const SavedScene scene{{.HiddenItems = {100001, 100002},
                            .ActiveSystems = {{.SystemType = Database::SystemType::Skeletal, .Level = 1}}},
                           {{{.Id = 100003, .Position = {0.5f, 1.25f, 0.125f}}}}};
    for (const char* name : {"kept", "a", "b", "c"}) saves.Write(name, scene, {137, 'P', 'N', 'G'});
    // The text serves twice: as the source of each damaged slot, and at the end as proof that the
    // sound slot was left alone.
    const std::string whole = ReadText(saves.SlotPath("kept"));
    for (const char* name : {"a", "b", "c"}) ReplaceFile(saves.SlotPath(name), Damaged(whole, random));
    ReplaceFile(data / "preferences.json",
                Damaged(R"({"uiLang": 0, "enviromentType": 1, "movementType": 1, "musicSettings": 0.5})", random));

    Do("wait 4");
    for (const char* name : {"a", "b", "c"}) {
        Do("restart\nwait 4\ntap H");
        OpenFromMore("Save and load");
        Do(fmt::format("click {}.json\nclick \"Load slot\"\nwait 8", name));
        EXPECT_TRUE(ViewIsLit()) << ReadText(saves.SlotPath(name));
    }
    EXPECT_EQ(ReadText(saves.SlotPath("kept")), whole);
    // Damaged slots still count, so none may be deleted or renamed.
    EXPECT_EQ(saves.Names().size(), 4u);
}

TEST_F(DamagedFiles, ADataFolderThatCannotBeWrittenStopsNothing) {
    // Permissions would not stop a test that runs as root.
    for (const char* blocked : {"Save", "Chest-CT", "preferences.json/inside"}) ReplaceFile(data / blocked, "");
    // Plain files now stand where two folders belong, and preferences.json is itself a folder.
    Do("wait 4\ntap H");
    OpenFromMore("Save and load");
    Do(R"(click "New slot"
          wait until text containing "could not be saved" timeout 1
          wait 5
          click "Hand menu/DICOM"
          wait 2)");
    EXPECT_TRUE(ViewIsLit());
}

TEST_P(DamagedFiles, APackIsRefusedOrShownAsFarAsItGoes) {
    std::mt19937 random = Seeded(GetParam());
    const Path pack = data / "pack";
    // The exchange points the driver at the new pack and hands back the old path. That is made
    // absolute, because a relative link would be resolved from the folder it lies in.
    const Path sound = fs::canonical(std::exchange(driver.Options().content, pack));
    int damaged = 0;
    // A directory is listed in no fixed order. The set sorts the paths, so that each file meets
    // the same random numbers on every run.
    for (const Path& file : std::set<Path>(fs::recursive_directory_iterator(sound), {})) {
        if (!fs::is_regular_file(file)) continue;
        const Path name = file.lexically_relative(sound);
        fs::create_directories((pack / name).parent_path());
        fs::create_symlink(file, pack / name);
        if (name.string().find(GetParam()) == std::string::npos) continue;
        ReplaceFile(pack / name, Damaged(ReadText(file), random));
        ++damaged;
    }
    // A parameter that fits no file would test a sound pack and prove nothing.
    ASSERT_GT(damaged, 0);

    // Refusing the pack is a right answer too, if the exception is a runtime_error that names the
    // pack's folder. Other exceptions are not caught here and fail the test.
    try {
        driver.Application();
    } catch (const std::runtime_error& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr(pack.string()));
        return;
    }
    Do("wait 10");
    EXPECT_TRUE(ViewIsLit());
}

// Each value is looked for in the whole path below the pack, so a folder's name damages every file
// in it.
INSTANTIATE_TEST_SUITE_P(, DamagedFiles,
                         testing::Values("manifest", "UniversityMale.tsv", "Texts", "subparts", "animations",
                                         "_Skeletal.glb"));
