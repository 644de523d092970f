/*
 * Checks the preview of a search result: a button given two results in a row keeps the later one
 * however long the first takes to load, and a rotating preview makes one full turn in its loop
 * time, with tweening or without.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "engine/render/mesh_renderer.h"
#include "support/anatomy_test.h"
#include "vr_ui/menus/search/interactive_search_result_button.h"
#include "vr_ui/menus/search/preview_motion.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using SearchPreviewTest = Testing::AnatomyTest;

TEST_F(SearchPreviewTest, ALoadThatEndsAfterANewerResultIsDropped) {
    LoadMainScene();
    const auto button = Find<Utils::Search::InteractiveSearchResultButton>(Inactive::Include);
    const auto slow = button->SetResult({&Record("Stomach")}, Anatomy(), 0);
    Await(button->SetResult({&Record("Left femur")}, Anatomy(), 0));
    // The first load has to be still pending here, or the test would not show that a late ending
    // is dropped.
    ASSERT_FALSE(slow.IsCompleted());
    Await(slow);
    EXPECT_EQ(button->AnatomyItem(), &Record("Left femur"));
    EXPECT_EQ(button->Text()->GetText(), "1: Left femur");
    EXPECT_EQ(button->MeshRenderer()->GetMesh(), Structure("Left femur").OriginalMesh());
}

TEST_F(SearchPreviewTest, TurnsOnceInItsLoopTime) {
    for (const bool tweening : {false, true}) {
        Node& preview = NewNode("Preview");
        preview.Add<Utils::Search::Rotate>({.oneLoopTime = 4s, .useTweening = tweening});
        // At 4 s a turn, each second adds 90 degrees: from +z to +x, -z, -x and back to +z.
        for (const Vec3 facing : {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 0, 1)}) {
            RunFor(1s);
            EXPECT_LT(glm::distance(preview.Forward(), facing), 0.1f) << "tweening " << tweening;
        }
    }
}

} // namespace
