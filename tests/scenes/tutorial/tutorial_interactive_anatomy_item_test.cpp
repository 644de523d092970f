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
    RunFor(300ms);
    EXPECT_EQ(label(), "");
    item->OnGazeOff();

    OsmiraSettings::InteractionSettings::Instance().SetFlying(true);
    // A glance that passes by names nothing, and its leaving does not clear a name that comes after it.
    item->OnGazeOn();
    RunFor(100ms);
    item->OnGazeOff();
    RunFor(150ms);
    EXPECT_EQ(label(), "");
    item->OnGazeOn();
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
    const auto tint = [&renderer] {
        return renderer.Properties().Find(PropertyId::MainColor())
                   ? renderer.Properties().GetColor(PropertyId::MainColor())
                   : renderer.SharedMaterial()->Color();
    };
    bone.Highlight();
    RunFor(1s);
    EXPECT_EQ(tint(), bone.HighlightColor());
    bone.UnHighlight();
    RunFor(1s);
    EXPECT_EQ(tint(), Colors::White);
}

} // namespace
