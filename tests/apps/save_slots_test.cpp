/*
 * Drives the running application by script to save, load, rename and delete scenes, and checks the
 * results both on screen and in the folder of slots on disk. Each test fills or reads that folder
 * through the fixture, lets script lines act on the panel, then compares names or scene contents.
 * The restart test takes a picture of the live scene as data before the application restarts and
 * again after loading, so the two can be compared field by field.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "apps/drive/target.h"
#include "apps/scripted_test.h"
#include "engine/assets/png.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_shell/saves/save_folder.h"

using namespace Engine;
using namespace std::chrono_literals;

using testing::ElementsAre;

namespace {

struct SaveSlots : Testing::ScriptedTest {
    void OpenPanel() { OpenFromMore("Save and load"); }
    /// Where the parts of the unfolded structures are, by name.
    static std::map<std::string, Vec3> UnfoldedParts() {
        // Keyed by name, so two parts of one name would leave a single entry. Only direct children
        // that are items themselves count.
        std::map<std::string, Vec3> places;
        for (const auto& whole : FindAll<VR::Views::InteractiveAnatomyItemInstance>())
            if (whole->IsDisassembled())
                for (const Ref<Node>& part : whole->GetNode().Children())
                    if (part->Get<VR::Views::InteractiveAnatomyItemInstance>()) places[part->Name()] = part->Position();
        return places;
    }
    // Reads the live presenters at the moment of the call, so it has to be called anew after a
    // restart or a load.
    static SavedScene Present() {
        return {VR::Models::AnatomyModel::Of(*Presenters::AnatomyPresenter::Instance()->Model()),
                Presenters::InteractionPresenter::Instance()->Snapshot()};
    }

    SaveFolder folder{data / "Save"};
};

} // namespace

TEST_F(SaveSlots, WhatWasHiddenMovedAndUnfoldedIsBackAfterARestart) {
    Do(R"(wait 4
          tap H
          wait 1.5
          click "Hand menu/Hide"
          wait 0.6
          double-click structure "Left femur"
          wait 0.6
          click "Hand menu/Hide"
          wait 0.6
          drag structure "Right humerus" by 0 130 over 0.5
          drag structure Skull by 110 0 over 0.5
          wait until text Unfold timeout 3
          wait 0.5
          click text Unfold
          wait until text Fold timeout 2)");
    OpenPanel();
    // Twice early in one second: the second save makes a slot of its own.
    const auto intoSecond = std::chrono::duration<float>(Time::Wall().time_since_epoch() % 1s);
    // With 0.3 s of the second gone, the wait is 1.05 - 0.3 = 0.75 s and ends 0.05 s into the next
    // one, which leaves about 0.95 s for both clicks.
    Do(fmt::format("wait {}\nclick \"New slot\"\nclick \"New slot\"\nwait 0.5", 1.05f - intoSecond.count()));
    const SavedScene saved = Present();
    const auto parts = UnfoldedParts();
    ASSERT_EQ(saved.anatomy.HiddenItems.size(), 1u);
    ASSERT_EQ(saved.anatomy.DisassembledItems.size(), 1u);
    ASSERT_GE(saved.movedItems.MovedObjects.size(), 2u);
    ASSERT_EQ(folder.Names().size(), 2u);
    const std::string name = folder.Names().at(1);
    EXPECT_EQ(name, folder.Names().at(0) + " (2)");
    EXPECT_THAT(name, testing::MatchesRegex("[0-9]+ [A-Z][a-z]+ [0-9]{4}, [0-9]{2}\\.[0-9]{2}\\.[0-9]{2} \\(2\\)"));
    for (const std::string& each : folder.Names()) EXPECT_EQ(Drive::FindNodes(each + ".json").size(), 1u);
    EXPECT_EQ(ReadPng(folder.PicturePath(name)).width, 1024);

    // Other panels are open as it loads than were as the skull unfolded, and what they leave of the window differs;
    // the skull and its parts come back where they were all the same.
    Do("restart\nwait 4\ntap H");
    OpenPanel();
    // The caption Fold belongs to a structure that is unfolded, so seeing it shows the skull did
    // not come back whole.
    Do(fmt::format("click \"{}.json\"\nclick \"Load slot\"\nwait 5\nexpect text Fold", name));
    const SavedScene loaded = Present();
    EXPECT_EQ(loaded.anatomy, saved.anatomy);
    ASSERT_EQ(loaded.movedItems.MovedObjects.size(), saved.movedItems.MovedObjects.size());
    // Matched by Id, since the order of moved objects may differ after loading; positions get a
    // tolerance of 0.001.
    for (const auto& item : saved.movedItems.MovedObjects) {
        const auto back = std::ranges::find(loaded.movedItems.MovedObjects, item.Id, &Models::SerializableObject::Id);
        ASSERT_NE(back, loaded.movedItems.MovedObjects.end());
        EXPECT_THAT(back->Position, Testing::Near(item.Position, 1e-3f));
    }
    // Without parts the loop below would pass while checking nothing.
    ASSERT_GT(parts.size(), 1u);
    const auto partsBack = UnfoldedParts();
    ASSERT_EQ(partsBack.size(), parts.size());
    for (const auto& [name, place] : parts) EXPECT_THAT(partsBack.at(name), Testing::Near(place, 1e-3f)) << name;
}

TEST_F(SaveSlots, PagingRenamingAndDeletingActOnTheLitSlot) {
    for (const char* name : {"a", "b", "c", "d", "e"}) folder.Write(name, {}, {});
    Do("wait 4\ntap H");
    OpenPanel();
    // a.json is clicked first and b.json after it, so the deletion must follow the latest click.
    // Answering No keeps b; once Yes removes it, four slots are left and e moves up into view.
    Do(R"(click a.json
          click b.json
          click "Delete slot"
          wait until text containing "Delete the selected scene?" timeout 1
          click text No
          wait 0.5
          expect exists b.json
          click "Delete slot"
          wait until text containing "Delete the selected scene?" timeout 1
          click text Yes
          wait 0.5
          expect text e
          click c.json
          click "Slot name"
          type "/x"
          wait 0.2
          expect text c_x
          click "Slot name clear"
          click "Slot name"
          type a
          wait until text "Name already exists." timeout 1)");
    // The slash typed after c was stored as an underscore, and the attempt to take the name a,
    // already in use, left c_x as it was.
    EXPECT_THAT(folder.Names(), ElementsAre("a", "c_x", "d", "e"));
}

TEST_F(SaveSlots, FailuresAreToldAndCostNothing) {
    for (const char* name : {"a", "b", "c", "d"}) folder.Write(name, {}, {});
    // The array is never closed, so the slot is listed like the others but cannot be parsed.
    ReplaceFile(folder.SlotPath("e"), "{\"HiddenItems\": [\n{}\n");
    ExpectError("Model json was not valid. ");
    ExpectError("cannot be written");
    Do("wait 4\ntap H");
    OpenPanel();
    // A page holds four slots, so e, the fifth, is reached only through the next page.
    Do(R"(expect not text e
          click "Save panel/Next page"
          click e.json
          click "Load slot"
          wait until text containing "cannot be loaded" timeout 1
          wait 5)");

    // A file stands where the folder of slots was.
    const Path saves = data / "Save", kept = data / "Kept";
    std::filesystem::rename(saves, kept);
    ReplaceFile(saves, "");
    Do("click \"New slot\"\nwait until text containing \"could not be saved\" timeout 1");
    // The file has to go first, as a folder cannot be renamed onto an existing file.
    std::filesystem::remove(saves);
    std::filesystem::rename(kept, saves);
    EXPECT_THAT(folder.Names(), ElementsAre("a", "b", "c", "d", "e"));
}
