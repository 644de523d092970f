/*
 * Drives the DICOM browser and the 3D scan viewer by script, on folders of slices found in or
 * written to the test's data folder. The usual path is to open the browser from the menu, browse
 * to a folder, wait for its series page and view it as a volume; the fixture has a helper for
 * these steps. Checks then read the volume's collider, its settings, a small rendered picture or
 * the texts on screen. Opening a series leaves its page showing, so a test that wants another
 * folder goes back and up first.
 */
#include "anatomy/presentation/viewer.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "apps/drive/target.h"
#include "apps/scripted_test.h"
#include "dicom/modules/view_module_interfaces.h"
#include "dicom/rendering/volume_rendered_object.h"
#include "dicom/scene/dicom_vr_instance.h"
#include "dicom/test_slice.h"
#include "engine/core/workers.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <latch>
#include <thread>

using namespace Engine;

using Dicom::Views::DicomVrInstance;

namespace {

struct ScanViewer : Testing::ScriptedTest {
    // The folder must be in the list now shown or about to appear there, since nothing here moves
    // up or down to look for it. Selecting an entry does not open it; the Open key does.
    void Browse(const std::string& folder) {
        Do(fmt::format("wait until text {0}\nwait 0.2\nclick text {0}\nwait 0.5\nclick \"File browser/Open\"", folder));
    }
    // The second tap of H puts the menu away again, so it does not cover what the tests click and
    // look at.
    void OpenChestAtADesk() {
        Do("wait 4\ntap H\nwait 1.5\nclick \"Hand menu/Skeletal\"");
        OpenFromMore("DICOM");
        Do("tap H");
        Browse("Chest-CT");
        Do("wait until text \"50 files\"");
    }
    // Throws unless exactly one volume was added, so it cannot serve where a refusal is expected;
    // those tests click the key themselves. It takes the last volume found as the new one. The
    // reference is to the volume in the scene and must not be used once that volume is removed.
    DicomVrInstance& View() {
        const std::size_t before = FindAll<DicomVrInstance>().size();
        Do("wait 0.6\nclick \"View in 3D\"\nwait 1");
        const auto volumes = FindAll<DicomVrInstance>();
        if (volumes.size() != before + 1) throw std::runtime_error("no volume has come");
        return *volumes.back();
    }
    /// Where a volume stands, as a target.
    static std::string At(const DicomVrInstance& volume) {
        // Read when the script line is put together, so after a drag the target has to be asked
        // for again.
        const Vec3 at = volume.Transform().Position();
        return fmt::format("point {} {} {}", at.x, at.y, at.z);
    }
    /// The captions of the browser's entries, in order.
    static std::vector<std::string> Entries() {
        // Hidden entries are left out, so the count is what the user can scroll through. An entry
        // may hold several texts, of which the last is its caption.
        std::vector<std::string> entries;
        for (const auto& list : FindAll<Ui::ScrollView>())
            if (list->GetNode().Name() == "Folder list")
                for (const Ref<Node>& entry : list->Content().GetNode().Children())
                    if (entry->IsActiveSelf()) entries.push_back(entry->GetAllInChildren<Ui::Text>().back()->GetText());
        return entries;
    }
    // Asks the module that keeps the cut for each volume, instead of looking at the key, which
    // shows only one volume's state.
    static bool IsCut(DicomVrInstance& volume) {
        const auto modules = Find<::Modules::NetworkModuleProviderFactory>(Inactive::Include);
        return modules->ModuleProvider().GetModule<Dicom::Modules::ISliceModule>()->GetSliceEnabled(Ref(volume));
    }
    static Vec3 SizeOf(const DicomVrInstance& volume) { return volume.Transform().Get<Collider>()->Bounds().Size(); }
    /// From the patient's front.
    static Image Front(const DicomVrInstance& volume) {
        // The eye stands 1 m along +z and turns 180 degrees to look back at the volume. At that
        // distance 24 degrees span 2 * tan(12°), about 0.43 m.
        Node& eye = NewNode("Eye").SetPose({volume.Transform().Position() + Vec3(0, 0, 1), Euler(0, 180, 0)});
        // Asked for before the eye is used, so no later exit can leave it in the scene; the node
        // has to last until the capture below.
        eye.Destroy();
        // Not the main camera, so code that asks for Camera::Main() still gets the user's view.
        const Camera& camera = eye.Add<Camera>({.main = false, .fieldOfView = 24, .cullingMask = Layer::Default});
        return Service<Graphics>().Capture(camera, {48, 48});
    }
};

} // namespace

TEST_F(ScanViewer, EveryControlChangesThePicture) {
    OpenChestAtADesk();
    DicomVrInstance& chest = View();
    Do("aim " + At(chest) + "\nwait until text \"Chest CT\"");

    std::vector<std::vector<Color32>> pictures{Front(chest).pixels};
    for (const char* key : {"Lung", "Heart", "Bone", "Colour", "Low", "Cut"}) {
        Do(fmt::format("click \"Scan controls/{}\"\nwait 0.8", key));
        const Image picture = Front(chest);
        // Compared with every earlier picture, not just the last: six keys must give seven
        // different pictures, and a key that merely led back to an earlier look would fail.
        EXPECT_EQ(std::ranges::count(pictures, picture.pixels), 0) << key;
        pictures.push_back(picture.pixels);
    }
}

TEST_F(ScanViewer, TwoVolumesKeepTheirSettingsAThirdIsRefusedAndRemovingFreesOne) {
    OpenChestAtADesk();
    DicomVrInstance& whole = View();
    // The extent is in millimetres, and the scan's z axis stands upright in the room: 300 x 200 x
    // 400 mm becomes 0.3 wide, 0.4 high and 0.2 deep.
    const Vec3 metres = whole.VolumeRenderedObject().Dataset().Extent() / 1000.f;
    EXPECT_THAT(SizeOf(whole), Testing::Near(Vec3(metres.x, metres.z, metres.y)));
    Do("drag " + At(whole) + " by -250 0 over 0.5\nclick Bone");

    // The slice range applies to the next volume built; the one already standing keeps its full
    // height.
    Do("drag \"Slices/High handle\" by -200 0 over 0.3");
    DicomVrInstance& upper = View();
    EXPECT_LT(SizeOf(upper).y, SizeOf(whole).y * 0.7f);
    // The new volume starts with the full window although Bone has raised the lower bound of the
    // first, so the setting belongs to a volume and not to the viewer.
    EXPECT_EQ(upper.VolumeRenderedObject().VisibilityWindow(), Vec2(0, 1));
    EXPECT_GT(whole.VolumeRenderedObject().VisibilityWindow().x, 0.3f);

    Do("click \"View in 3D\"\nwait until text containing \"Only 2 DICOM\" timeout 1\nwait 0.5\nclick text OK\nwait 1");
    EXPECT_EQ(FindAll<DicomVrInstance>().size(), 2u);

    // The cut goes to the volume that had the focus when it was clicked, though the focus moves on at once.
    Do("aim " + At(whole) + "\nwait 1\nclick Cut\naim " + At(upper) + "\nwait 1");
    EXPECT_TRUE(IsCut(whole));
    EXPECT_FALSE(IsCut(upper));

    // Held weakly, so that the test itself does not keep the voxels alive; expiry then proves that
    // removal released the last owner, even right after a preset and a cut were applied.
    const std::weak_ptr voxels = upper.Dicom3dData();
    Do("aim " + At(upper) + "\nwait 1\nclick Lung\nclick Cut\nwait 0.6\nclick Remove\nwait 0.5");
    EXPECT_THAT(FindAll<DicomVrInstance>(), testing::ElementsAre(Ref(whole)));
    EXPECT_TRUE(voxels.expired());
}

// Choosing nothing is no fault of the program, so no error is announced through ExpectError here,
// as it is for a broken folder.
TEST_F(ScanViewer, ARangeOfNoSliceSaysSoShowsNothingAndLogsNoError) {
    OpenChestAtADesk();
    // The high handle stops on the low one.
    Do("drag \"Slices/High handle\" by -2000 0 over 0.3\nclick \"View in 3D\"\n"
       "wait until text containing \"No slice is chosen.\" timeout 2\nwait 1");
    EXPECT_TRUE(FindAll<DicomVrInstance>().empty());
    EXPECT_TRUE(Find<Ui::ScrollView>()) << "the series stay listed";
}

TEST_F(ScanViewer, InANarrowWindowAVolumeComesWhereNoDockedPanelHidesIt) {
    // The size is set before anything opens, so the panels and the volume are both placed for the
    // narrow window.
    Do("size 800 600");
    OpenChestAtADesk();
    const DicomVrInstance& chest = View();
    const Camera& camera = *Camera::Main();
    const Bounds box = chest.Transform().Get<Collider>()->Bounds();
    std::size_t panels = 0;
    for (const Ref<Ui::Canvas>& canvas : FindAll<Ui::Canvas>()) {
        // Canvases outside the docked layer leave this null and are skipped below, as is a panel
        // that has no place on screen.
        const auto rect =
            canvas->GetNode().GetLayer() == Layer::Docked ? canvas->GetNode().Get<Ui::RectTransform>() : nullptr;
        const auto panel = rect ? Viewer::OnScreen(camera, rect->GetNode(), rect->GetRect()) : std::nullopt;
        if (!panel) continue;
        ++panels;
        for (const Vec3 corner : box.Corners()) {
            const Vec3 seen = camera.WorldToScreenPoint(corner);
            EXPECT_FALSE(panel->Contains(Vec2(seen))) << canvas->GetNode().Name();
        }
    }
    // Had no panel been measured, the loop would have passed without a single check.
    EXPECT_GT(panels, 0u);
}

TEST_F(ScanViewer, OpenAtTheTopWhereThereIsNoFolderYetDoesNothing) {
    OpenChestAtADesk();
    Do("click \"Series page/Back\"");
    const auto atTheTop = [] {
        return std::ranges::any_of(Drive::VisibleTexts(), [](const auto& shown) { return shown.text == "Home"; });
    };
    // How deep the data folder lies depends on the machine, so it climbs until Home shows; twelve
    // steps at most keep it from looping for good.
    for (int up = 0; up < 12 && !atTheTop(); ++up) Do("click Up\nwait 0.5");
    Do("click \"File browser/Open\"\nwait 1\nexpect text Home");
}

TEST_F(ScanViewer, ABrokenFolderSaysSoAndLeavesNothingStuck) {
    OpenChestAtADesk();
    // Every slice loses the end of its pixels.
    for (const auto& file : std::filesystem::recursive_directory_iterator(data / "Head-MR"))
        if (file.is_regular_file()) std::filesystem::resize_file(file, file.file_size() - 100);
    ExpectError("pixels holds");

    Do("click \"Series page/Back\"\nclick Up");
    Browse("Head-MR");
    Do(R"(wait until text containing "This scan cannot be shown."
          expect not active "Loading page"
          wait 7
          click Up)");
    // A sound folder opened straight after the failure must list its studies and give a volume,
    // which a loading state left behind would prevent.
    Browse("Two-Studies");
    Do("wait until text \"Study 2\"\nclick text \"Study 2\"\nwait until text \"Head MR T1, MR\"");
    View();
}

TEST_F(ScanViewer, WhatCannotBeShownAsItIsSaysWhy) {
    using DicomTesting::TestSlice;
    // The slice comes by value, so each call changes its own copy. Position is x\y\z in
    // millimetres: slice 2 lies at 0\0\2, and neighbours are 1 mm apart.
    const auto write = [&](const std::string& folder, TestSlice slice, int slices) {
        for (int i = 0; i < slices; ++i) {
            slice.position = "0\\0\\" + std::to_string(i);
            slice.Write(data / folder / fmt::format("{}.dcm", i));
        }
    };
    for (const char* folder : {"Compressed", "Single", "Capture", "Wide"})
        std::filesystem::create_directories(data / folder);
    write("Compressed", {.syntax = {"1.2.840.10008.1.2.4.50", true, true}}, 2);
    write("Single", {}, 1);
    // A secondary capture, whose files do not say how large a pixel is.
    write("Capture", {.modality = "OT", .spacing = "", .values = {0, 4000, 4000, 0}}, 3);
    Do("wait 4\ntap H");
    // Wider than the graphics device holds.
    const int wide = Service<Graphics>().LargestVolumeSide() + 1;
    write("Wide", {.columns = std::uint16_t(wide), .rows = 2, .values = std::vector(2 * wide, 7)}, 2);
    OpenFromMore("DICOM");
    // The browser starts in the data folder, yet the application's own save folder and preferences
    // must not be offered as scans.
    Do(R"(tap H
          wait until text Chest-CT
          expect not text Save
          expect not text preferences.json)");

    Browse("Compressed");
    Do("wait until text containing \"dcmdjpeg\" timeout 2\nwait 9\nclick Up");
    Browse("Single");
    // Clicked directly and not through View(), which would throw because no volume comes.
    Do("wait until text \"a single slice, not shown in 3D\"\nclick \"View in 3D\"\nwait 1");
    EXPECT_TRUE(FindAll<DicomVrInstance>().empty());

    Do("click \"Series page/Back\"\nclick Up");
    Browse("Capture");
    Do("wait until text \"pixel size unknown, shown at a set size\"");
    const DicomVrInstance& capture = View();
    // With no pixel size to go by, the volume gets a cube of 0.3 m.
    EXPECT_THAT(SizeOf(capture), Testing::Near(Vec3(0.3f)));
    const Image picture = Front(capture);
    // An empty picture would have one colour throughout, so a pixel unlike the first shows that
    // something was drawn.
    EXPECT_GT(std::ranges::count_if(picture.pixels, [&](Color32 pixel) { return pixel != picture.pixels.front(); }), 0);

    Do("click \"Series page/Back\"\nclick Up");
    Browse("Wide");
    Do("wait until text \"2 files\"");
    const DicomVrInstance& volume = View();
    Do("wait until text containing \"shown at lower detail\" timeout 2");
    // Fewer columns than the files hold: the data was reduced to fit the device instead of being
    // refused.
    EXPECT_LT(volume.VolumeRenderedObject().Dataset().Dimensions().x, wide);
}

TEST_F(ScanViewer, ALongFolderShowsItsFirstFilesThenTheRestAndAFileSaysWhetherItCanBeOpened) {
    const Path many = data / "Many", folders = data / "Folders";
    std::filesystem::create_directories(many);
    DicomTesting::TestSlice{}.Write(many / "000.dcm");
    // Together with 000.dcm this makes 54 files, numbered 000 to 053.
    for (int i = 1; i < 54; ++i) Engine::ReplaceFile(many / fmt::format("{:03}.txt", i), "notes");
    for (int i = 0; i < 250; ++i) std::filesystem::create_directories(folders / fmt::format("{:03}", i));
    Do("wait 4\ntap H");
    OpenFromMore("DICOM");
    Do("tap H");

    Do(R"(wait until text Many
          wait 0.2
          click text Many
          wait until text 000.dcm)");
    // One that has gone since it was listed cannot be opened either.
    std::filesystem::remove(many / "002.txt");
    Do(R"(click text 002.txt
          wait until text "You can't open this file." timeout 1
          click text 000.dcm
          wait until text "Click Open to display series" timeout 1
          click text 001.txt
          wait until text "You can't open this file." timeout 1)");
    // The first 51 files, then the key to the rest; the folder has been listed again without the one that went.
    Do("wait 1.5");
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 52u);
    // Without 002 the list runs 000, 001, 003 and so on, so from index 2 each name is one ahead of
    // its index: index 50 holds 051.
    EXPECT_EQ(entries[50], "051.txt");
    EXPECT_EQ(entries[51], "Show more");
    Do("aim text 000.dcm\nscroll -60\nwait 0.5\nclick text \"Show more\"\nwait 0.2");
    entries = Entries();
    // All 53 files left are listed, and the key that asked for more is gone.
    ASSERT_EQ(entries.size(), 53u);
    EXPECT_EQ(entries[51], "052.txt");
    Do("click Up");

    Do("wait until text Folders\nwait 0.2\nclick text Folders\nwait until text 000\nwait 0.2");
    entries = Entries();
    // Folders are not held to the limit for files: all 250 are listed at once, with no key for the
    // rest.
    ASSERT_EQ(entries.size(), 250u);
    EXPECT_EQ(entries.back(), "249");
}

TEST_F(ScanViewer, FramesGoOnWhileAVolumeIsBuilt) {
    OpenChestAtADesk();
    // With every worker held up, the build cannot end.
    const auto gate = std::make_shared<std::latch>(1);
    // hardware_concurrency() may return 0 when the number is unknown, so at least three jobs are
    // posted. They go in before the build, which then finds no free worker.
    for (unsigned i = 0; i < std::max(3u, std::thread::hardware_concurrency()); ++i)
        PostToWorker([gate] { gate->wait(); });
    // Frames that waited for the workers would never end, as the jobs are released only further
    // down.
    World::Current().SetWaitForWorkers(false);
    Do("click \"View in 3D\"\nwait 2");
    EXPECT_TRUE(FindAll<DicomVrInstance>().empty());
    gate->count_down();

    Do("expect active \"Loading page\"");
    // From here frames wait for the build again, so its end does not depend on how fast the
    // machine is.
    World::Current().SetWaitForWorkers(true);
    Do("wait until not active \"Loading page\" timeout 1");
    EXPECT_EQ(FindAll<DicomVrInstance>().size(), 1u);
}

TEST_F(ScanViewer, InAHeadsetTwoHandsEnlargeAVolume) {
    Do(R"(device simulated
          wait until active "Left/Hand menu"
          move left to -0.3 1.2 0.3
          turn left to -50 -25 0
          move right to 0.15 1.3 0.1
          wait 1
          click "Hand menu/Skeletal")");
    OpenFromMore("DICOM");
    Browse("Chest-CT");
    Do("wait until text \"50 files\"");
    const DicomVrInstance& chest = View();
    Do(R"(aim point 0 1 0.5
          wait 1
          turn left to 0 0 0
          turn right to 0 0 0
          move left to -0.1 1 1.4
          move right to 0.1 1 1.4
          wait 0.3
          press left.grip
          wait 0.5
          press right.grip
          wait 0.5
          move right to 0.3 1 1.4 over 0.4
          wait 0.2)");
    // The hands grip 0.2 m apart, at x -0.1 and 0.1, and the right one moves to 0.3: 0.4 / 0.2
    // doubles the scale from 1 to 2.
    EXPECT_NEAR(chest.Transform().Scale().x, 2, 0.05f);
}

// More slices call for coarser detail: 30 still open in full, 60 at half and 140 at a quarter. The
// case to fear is a long series cut short to keep its detail.
TEST_F(ScanViewer, ASeriesOpensWholeAtTheFinestDetailThatHoldsIt) {
    const struct {
        int slices;
        const char* detail;
    } cases[] = {{30, "Full detail"}, {60, "Half detail"}, {140, "Quarter detail"}};
    for (const auto& [slices, detail] : cases) {
        const std::string folder = fmt::format("Series-{}", slices);
        std::filesystem::create_directories(data / folder);
        for (int i = 0; i < slices; ++i)
            DicomTesting::TestSlice{.position = "0\\0\\" + std::to_string(i)}.Write(data / folder /
                                                                                    fmt::format("{}.dcm", i));
    }
    Do("wait 4\ntap H");
    OpenFromMore("DICOM");
    Do("tap H");
    for (const auto& [slices, detail] : cases) {
        Browse(fmt::format("Series-{}", slices));
        Do(fmt::format("wait until text \"{} files\"\nwait 0.5", slices));
        for (const char* each : {"Full detail", "Half detail", "Quarter detail"})
            EXPECT_EQ(Drive::FindNode(each).Get<Views::UI::InteractiveMenuToggle>()->IsOn(), each == detail)
                << slices << " slices, " << each;
        // The high handle stands at the last slice, 140 for the longest series, so nothing was
        // left out of the range.
        EXPECT_EQ(Drive::FindNode("Slices").GetInChildren<Ui::RangeSlider>()->Values().high, slices);
        // Back to the list that holds all three folders, where the next round looks for its own.
        Do("click \"Series page/Back\"\nclick Up");
    }
}

TEST_F(ScanViewer, AFolderCopiedInWhileTheBrowserIsOpenAppears) {
    Do("wait 4\ntap H");
    OpenFromMore("DICOM");
    Do("tap H\nwait until text Chest-CT\nwait 1.5");
    // Made only after the list has been shown for a while, and no click follows, so the browser
    // has to notice the folder by itself.
    std::filesystem::create_directories(data / "Copied-CT");
    DicomTesting::TestSlice{}.Write(data / "Copied-CT" / "0.dcm");
    Do("wait until text Copied-CT timeout 3");
}

TEST_F(ScanViewer, AtADeskAVolumeComesClearOfTheOpenMenu) {
    // The steps of OpenChestAtADesk() without its second tap of H, so the menu is still open when
    // the volume comes.
    Do("wait 4\ntap H\nwait 1.5\nclick \"Hand menu/Skeletal\"");
    OpenFromMore("DICOM");
    Browse("Chest-CT");
    Do("wait until text \"50 files\"");
    const DicomVrInstance& chest = View();
    const Camera& camera = *Camera::Main();
    const auto menu = Drive::FindNode("Hand menu").GetInChildren<Ui::RectTransform>();
    const auto covered = Viewer::OnScreen(camera, menu->GetNode(), menu->GetRect());
    // If the menu were not on screen, there would be nothing for the volume to keep clear of.
    ASSERT_TRUE(covered);
    for (const Vec3 corner : chest.Transform().Get<Collider>()->Bounds().Corners())
        EXPECT_FALSE(covered->Contains(Vec2(camera.WorldToScreenPoint(corner))));
}

TEST_F(ScanViewer, ASeriesIsTitledAsItsFilesSayAndOpensAtTheirWindow) {
    // Values of 0 to 2000; the files ask for 500 to 1500 of them.
    const DicomTesting::TestSlice head{.date = "20240131",
                                       .description = "Head 5 mm",
                                       .windowCentre = "1000",
                                       .windowWidth = "1000",
                                       .values = {0, 2000, 500, 1500}};
    for (const char* folder : {"Head-CT", "Untold"}) std::filesystem::create_directories(data / folder);
    for (int i = 0; i < 3; ++i) {
        DicomTesting::TestSlice slice = head;
        slice.position = "0\\0\\" + std::to_string(i);
        slice.Write(data / "Head-CT" / fmt::format("{}.dcm", i));
        // The right side is built in full before it is assigned, so it still reads the position
        // set above. All else from the head series is dropped, the description included.
        slice = {.modality = "", .series = "1.2.826.0.1.3680043.8.498.1", .position = slice.position};
        slice.Write(data / "Untold" / fmt::format("{}.dcm", i));
    }
    Do("wait 4\ntap H");
    OpenFromMore("DICOM");
    Do("tap H");
    Browse("Untold");
    // With neither description nor modality, the series identifier is all there is to use as a
    // title.
    Do("wait until text \"1.2.826.0.1.3680043.8.498.1\"\nclick \"Series page/Back\"\nclick Up");
    Browse("Head-CT");
    Do("wait until text \"Head 5 mm, CT, 2024-01-31\"");
    DicomVrInstance& volume = View();
    // The colouring key says what it does, not why colour images are refused.
    Do("aim " + At(volume) + "\nwait until text \"1500\"\nexpect text Colour");
    const Ui::ValueRange window = Drive::FindNode("Window range/Window").GetInChildren<Ui::RangeSlider>()->Values();
    // The slider works in fractions of the value range: 500 / 2000 = 0.25 and 1500 / 2000 = 0.75,
    // while the label awaited above gives the bound in the file's own values.
    EXPECT_NEAR(window.low, 0.25f, 0.001f);
    EXPECT_NEAR(window.high, 0.75f, 0.001f);
}
