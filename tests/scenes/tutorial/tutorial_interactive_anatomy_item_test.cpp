/*
 * Checks the tutorial's own body in the start scene without starting the tutorial. One test
 * follows the name label through gazes of different lengths, in and out of ant mode; the others
 * read materials, vertex colours and the highlight's tint from the renderers. The gaze test
 * depends on its exact waits, since they add up around a limit of 200 ms.
 */
#include "anatomy/labels/ant_man_label.h"
#include "anatomy/labels/label_handler.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "foundation/settings/interaction_settings.h"
#include "tutorial_fixture.h"
#include "tutorials/tutorial/tutorial_animation_container.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Testing::TutorialTest;

TEST_F(TutorialTest, InAntModeAGazeOfAFifthOfASecondNamesTheItemAndLeavingItClearsTheNameAsLate) {
    // The veins, which ant mode shows, have names of their own in each language.
    auto& veins = Tutorial::TutorialObjectsContainer::SystemSceneObject(Database::SystemType::Veins);
    const auto item = Tutorial::TutorialInteractiveAnatomyItem::GetChildItems(veins).front();
    const auto label = [] { return Labels::LabelHandler::Instance()->AntManLabel()->LabelText()->GetText(); };
    const std::string name = Localization::Translate(item->GetNode().Name());
    ASSERT_FALSE(name.empty());

    // Out of ant mode the name never comes.
    item->OnGazeOn();
    // Longer than the 200 ms that a name takes in ant mode, so the empty label is due to the mode
    // and not to the wait.
    RunFor(300ms);
    EXPECT_EQ(label(), "");
    item->OnGazeOff();

    OsmiraSettings::InteractionSettings::Instance().SetFlying(true);
    // A glance that passes by names nothing, and its leaving does not clear a name that comes after it.
    item->OnGazeOn();
    RunFor(100ms);
    item->OnGazeOff();
    // Now 250 ms after the gaze began, past the time at which the name would have come had leaving
    // not called it off.
    RunFor(150ms);
    EXPECT_EQ(label(), "");
    item->OnGazeOn();
    // The new gaze counts from zero: at 150 ms there is no name yet, at 250 ms there is. Leaving
    // is timed alike further down, where the name still stands after 150 ms and is gone after 250
    // ms.
    RunFor(150ms);
    EXPECT_EQ(label(), "");
    RunFor(100ms);
    EXPECT_EQ(label(), name);
    RunFor(1s);
    EXPECT_EQ(label(), name);
    item->OnGazeOff();
    RunFor(150ms);
    EXPECT_EQ(label(), name);
    RunFor(100ms);
    EXPECT_EQ(label(), "");
}

TEST_F(TutorialTest, TheTutorialsBodyWearsTheAtlassTissueLookWhichAHighlightTintsAndGivesBack) {
    const Node& bones = Tutorial::TutorialObjectsContainer::SystemSceneObject(Database::SystemType::Skeletal);
    std::vector<Ref<MeshRenderer>> renderers;
    for (const auto& bone : bones.Children()) renderers.push_back(bone->Get<MeshRenderer>());
    // The counts guard the loop below, which would pass without checking anything if the list were
    // empty.
    ASSERT_GT(renderers.size(), 10u);
    const auto items = FindAll<Tutorial::TutorialInteractiveAnatomyItem>(Inactive::Include);
    for (const auto& item : items) renderers.push_back(item->GetNode().Get<MeshRenderer>());
    ASSERT_GT(items.size(), 10u);
    // The tissue's colour lies in the vertices and the material is white, so that a tint keeps what it is.
    for (const auto& renderer : renderers) {
        SCOPED_TRACE(renderer->GetNode().Name());
        EXPECT_EQ(renderer->SharedMaterial()->Shader().Name(), "Anatomy/Opaque");
        EXPECT_EQ(renderer->SharedMaterial()->Color(), Colors::White);
        ASSERT_FALSE(renderer->GetMesh()->Data().colors.empty());
        EXPECT_NE(renderer->GetMesh()->Data().colors.front(), Color32::From(Colors::White));
    }

    auto& bone = Tutorial::TutorialObjectsContainer::BoneItem();
    const MeshRenderer& renderer = *bone.MeshRenderer();
    // A colour set on the renderer's properties goes before the material's. Reading both means
    // that the highlight may end by setting white or by dropping the property; either way the
    // result is white.
    const auto tint = [&renderer] {
        return renderer.Properties().Find(PropertyId::MainColor())
                   ? renderer.Properties().GetColor(PropertyId::MainColor())
                   : renderer.SharedMaterial()->Color();
    };
    bone.Highlight();
    // The colours are compared exactly, so the change must be over by the time they are read.
    RunFor(1s);
    EXPECT_EQ(tint(), bone.HighlightColor());
    bone.UnHighlight();
    RunFor(1s);
    EXPECT_EQ(tint(), Colors::White);
}

TEST_F(TutorialTest, TheTutorialsBodyIsDarkerWhereItsPartsMeetAsTheAtlassIs) {
    // Searches inactive nodes as well, and gives null for an unknown name, which the caller
    // asserts against.
    const auto find = [](const char* name) {
        const auto renderers = FindAll<MeshRenderer>(Inactive::Include);
        const auto found = std::ranges::find_if(renderers, [&](const auto& r) { return r->GetNode().Name() == name; });
        return found == renderers.end() ? nullptr : *found;
    };
    // Each part with a neighbour of its own system that it touches.
    for (const auto [part, neighbour] : {std::pair{"Pericardium", "Superior vena cava"}, {"Femur left", "Pelvis"}}) {
        SCOPED_TRACE(part);
        const auto shaded = find(part), beside = find(neighbour);
        ASSERT_TRUE(shaded && beside);
        const MeshData& data = shaded->GetMesh()->Data();
        const Vec3 there = beside->GetNode().Position();
        std::size_t nearest = 0;
        int brightest = 0;
        // The neighbour's node position stands for the place where the two meet. Vertices are
        // brought into world space first, since the two parts have transforms of their own.
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            const Vec3 at = shaded->GetNode().TransformPoint(data.positions[i]);
            if (glm::distance(at, there) <
                glm::distance(shaded->GetNode().TransformPoint(data.positions[nearest]), there))
                nearest = i;
            brightest = std::max(brightest, int(data.colors[i].r));
        }
        // Measured against the part's own brightest vertex, so the tissue's base colour does not
        // matter: with a brightest red of 200, the nearest vertex must lie below 170.
        EXPECT_LT(data.colors[nearest].r, 0.85f * brightest);
    }
}

} // namespace
