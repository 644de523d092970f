#include "anatomy/labels/ant_man_label.h"
#include "anatomy/labels/label_handler.h"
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

} // namespace
