/*
 * Exercises the folder of saved scenes on a real temporary directory: writing, renaming, reading
 * and deleting slots, and what happens when one of these fails. A slot is a text file of two
 * lines, the anatomy and the moved items, with a picture file beside it. Several tests damage the
 * text file directly and expect `Read` to refuse it.
 */
#include "support/test_support.h"
#include "vr_shell/saves/save_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

using namespace Engine;

using testing::ElementsAre;

namespace {

struct Saves : testing::Test {
    // Must stay above `folder`, whose initializer uses it: members are initialized in the order of
    // their declaration.
    Testing::TemporaryFolder data;
    SaveFolder folder{data / "Save"};
    const SavedScene scene{{.HiddenItems = {3}}, {{{.Id = 5, .Position = {1, 2, 3}}}}};
};

} // namespace

TEST_F(Saves, ASlotIsTwoLinesAndAPictureThatMoveTogether) {
    folder.Write("a", {}, {1});
    folder.Write("a", scene, {2});
    // The dot in the new name is part of the name and not an extension, so the files become
    // "b.json.json" and "b.jsonBG".
    folder.Rename("a", "b.json");
    EXPECT_THAT(folder.Names(), ElementsAre("b.json"));
    EXPECT_EQ(std::ranges::count(ReadText(data / "Save/b.json.json"), '\n'), 2);
    EXPECT_THAT(ReadBytes(data / "Save/b.jsonBG"), ElementsAre(2));
    EXPECT_EQ(folder.Read("b.json").anatomy, scene.anatomy);
    EXPECT_EQ(folder.Read("b.json").movedItems, scene.movedItems);

    folder.Delete("b.json");
    EXPECT_TRUE(std::filesystem::is_empty(data / "Save"));
}

TEST_F(Saves, AFailureCostsNoOtherSlot) {
    folder.Write("kept", scene, {1});
    folder.Write("other", {}, {2});
    // A directory with something in it stands where the slot's file would go, so the write can't
    // put its file there. `Names` doesn't list it as a slot.
    std::filesystem::create_directories(folder.SlotPath("blocked") / "inside");

    EXPECT_THROW(folder.Rename("other", "kept"), FileError);
    // 300 characters are more than common file systems allow in one file name, so this rename
    // fails on the disk.
    EXPECT_THROW(folder.Rename("other", std::string(300, 'x')), FileError);
    EXPECT_THROW(folder.Write("blocked", scene, {3}), FileError);
    EXPECT_THAT(folder.Names(), ElementsAre("kept", "other"));
    EXPECT_EQ(folder.Read("kept").anatomy, scene.anatomy);
}

TEST_F(Saves, EveryTruncationOfASlotIsRefused) {
    folder.Write("slot", scene, {});
    const std::string whole = ReadText(folder.SlotPath("slot"));
    // Tries every seventh length from 0. The bound leaves out the cut that would lose just the
    // last character, the closing line break.
    for (std::size_t length = 0; length + 1 < whole.size(); length += 7) {
        ReplaceFile(folder.SlotPath("slot"), whole.substr(0, length));
        EXPECT_THROW(folder.Read("slot"), std::invalid_argument) << length;
    }
}

TEST_F(Saves, ASlotThatNestsWithoutEndIsRefused) {
    folder.Write("slot", scene, {});
    std::istringstream whole(ReadText(folder.SlotPath("slot")));
    std::string anatomy, movedItems;
    std::getline(whole, anatomy);
    std::getline(whole, movedItems);
    // The brackets are balanced, so depth is the problem: a reader that recursed without a limit
    // would run out of stack instead of throwing. Each damaged text keeps its other line intact.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& damaged : {anatomy + "\n{\"MovedObjects\": [{\"Id\": " + deep + "}]}\n",
                                       "{\"HiddenItems\": " + deep + "}\n" + movedItems + "\n"}) {
        ReplaceFile(folder.SlotPath("slot"), damaged);
        EXPECT_THROW(folder.Read("slot"), std::invalid_argument);
    }
}

TEST_F(Saves, WhatAKilledSaveLeftIsRemovedAndARunningOnesIsNot) {
    // The child ends at once and `waitpid` reaps it, so its process id belongs to no running
    // process. The parent of the test is still running, and its id stands for a save in progress.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string left = fmt::format(".writing-{}-0", ended), running = fmt::format(".writing-{}-0", getppid());
    for (const std::string& name : {left, running}) ReplaceFile(data / "Save" / name, "half");
    // Constructing a `SaveFolder` does the clearing, going by the process id in the file name.
    SaveFolder again(data / "Save");
    EXPECT_FALSE(std::filesystem::exists(data / "Save" / left));
    EXPECT_TRUE(std::filesystem::exists(data / "Save" / running));
}

TEST(SaveNames, StayInsideTheFolder) {
    // Slashes, colons and line breaks each become an underscore, while dots and accented letters
    // stay: "../../etc/x" turns into the one file name ".._.._etc_x".
    const std::pair<const char*, const char*> cases[] = {
        {"../../etc/x", ".._.._etc_x"}, {"Srdce: ľavá\n", "Srdce_ ľavá_"}, {"..", ""}, {"", ""}};
    for (const auto& [typed, clean] : cases) EXPECT_EQ(SaveFolder::CleanName(typed), clean);
}
