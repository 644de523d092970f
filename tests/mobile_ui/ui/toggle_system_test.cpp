/*
 * Runs the rows of the systems panel against working modules and a content pack on disk, so
 * switching a system on loads its models over several frames. The fixture sets the device's memory
 * and the content folder, builds the provider and waits for the body; Row then builds one row and
 * binds it to the modules. A test works a toggle or a sign, waits until the module has followed
 * and runs further frames so that the row can show it. Two derived fixtures change the memory or
 * the pack to bring about a cap or a failed load.
 */
#include "anatomy_data/current_content.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "anatomy_data/pack/content_pack.h"
#include "engine/devices/system_info.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile_ui/ui/toggle_system.h"
#include "support/world_test.h"

#include <fstream>

using namespace Engine;

namespace Mobile::UI {
namespace {

using Database::DatabaseType;
using Database::SubpartType;
using Database::SystemType;

/// The edition's modules on the built-in content, with the male skeleton shown, and a panel of rows bound to them.
class ToggleSystemTest : public Testing::WorldTest {
protected:
    // Memory and folder are constructor parameters because the provider is created and the body
    // loaded in here. A derived fixture could not change them in time from its own constructor's
    // body.
    explicit ToggleSystemTest(int memory = 3000,
                              Path content = Database::ContentPack::DefaultFolder().parent_path() / "builtin") {
        Service<SystemInfo>().SetDeviceMemory(memory);
        Service<Database::CurrentContent>().SetFolder(std::move(content));
        Scene& scene = world->ActiveScene();
        Node& modules = scene.AddNode("Modules");
        auto& singlePlayer = modules.Add<::Modules::ModuleProviderBehaviour>();
        factory = modules.Add<::Modules::NetworkModuleProviderFactory>(
            {.singlePlayerModuleProvider = singlePlayer, .networkModuleProvider = singlePlayer});
        Node& systems = scene.AddNode("Systems");
        std::vector<::Views::SystemInstanceConfig> looks;
        // Each system of the male and the microanatomy database gets a plain white look. The
        // female database has a parent node below but adds no looks of its own.
        for (const auto type : {DatabaseType::Male, DatabaseType::Microanatomy})
            for (const SystemType system : Database::AnatomyDatabaseHelpers::GetSystemTypes(type))
                looks.push_back({system, Colors::White});
        Modules::MobileInstanceProviderSettings settings{.anatomyInstanceConfig =
                                                             ::Views::AnatomyInstanceConfig(looks)};
        for (const auto type : {DatabaseType::Male, DatabaseType::Female, DatabaseType::Microanatomy})
            settings.databaseTypeSettings.push_back({systems.AddChild(Database::ToString(type)), type});
        provider = modules.Add<Modules::MobileModuleProvider>({.settings = std::move(settings),
                                                               .singlePlayerModuleProvider = singlePlayer,
                                                               .systemsContainer = systems,
                                                               .animationModelParent = scene.AddNode("Animation")});
        panel = scene.AddNode("Panel");
        panel->Add<Ui::Canvas>({.screenSpace = true});
        panel->Add<Ui::LinearLayout>({.vertical = true});
        // The body loads while frames run. Without this wait a test could begin before the male
        // skeleton is shown, and several of them start from it.
        RunUntil([this] { return provider->ModelLoaded(); });
    }

    // Builds the nodes of a row by hand, adds the control and binds it. The names "Plus" and
    // "Minus" matter, as the helpers below find the signs by them. Any number of systems can have
    // a row, each under the shared panel.
    ToggleSystem& Row(SystemType system) {
        Node& row = Ui::AddRect(*panel, Database::ToString(system), {.size = {0, 40}});
        auto& layout = row.Add<Ui::LinearLayout>({});
        Node& switchNode = Ui::AddRect(row, "Switch", {.size = {120, 40}});
        auto& frame = switchNode.Add<Ui::Image>();
        auto& toggle = switchNode.Add<Ui::Toggle>({.targetGraphic = frame});
        auto& icon = Ui::AddRect(switchNode, "Icon", {.size = Vec2(30)}).Add<Ui::Image>();
        // Fills in the sign's parts through the reference and returns its button. Both calls have
        // to come before the setup below, which takes ui with the parts already in it.
        const auto sign = [&](const std::string& name, ToggleSystem::SignIcon& parts) -> Ui::Button& {
            Node& node = Ui::AddRect(row, name, {.size = {45, 40}});
            parts = {.rect = node.Get<Ui::RectTransform>(),
                     .BackgroundImage = node.Add<Ui::Image>(),
                     .SignImage = Ui::AddRect(node, "Glyph").Add<Ui::Image>()};
            return node.Add<Ui::Button>({.targetGraphic = parts.BackgroundImage});
        };
        ToggleSystem::ToggleSystemUISettings ui{
            .HorizontalLayoutGroup = layout, .BackgroundImageColor = Colors::White, .SignImageColor = Colors::White};
        auto& plus = sign("Plus", ui.PlusSign);
        auto& minus = sign("Minus", ui.MinusSign);
        auto& control = row.Add<ToggleSystem>(
            {.toggle = toggle, .system = system, .levelPlus = plus, .levelMinus = minus, .icon = icon, .ui = ui});
        // Binds the row to the modules. It comes after the setup has given the control its toggle
        // and signs.
        control.InitRx(factory);
        return control;
    }
    template <class Module>
    std::shared_ptr<Module> Get() const {
        return factory->ModuleProvider().GetModule<Module>();
    }
    // Asks the module and not the toggle, so a test can tell a system that is shown from one that
    // has only been asked for.
    bool IsOn(SystemType system) const { return Get<::Modules::ISystemsModule>()->ActiveSystems().contains(system); }
    static Ui::Button& Plus(ToggleSystem& row) { return *row.GetNode().FindChild("Plus")->Get<Ui::Button>(); }
    static Ui::Button& Minus(ToggleSystem& row) { return *row.GetNode().FindChild("Minus")->Get<Ui::Button>(); }
    // Only the plus sign is measured; a size of zero means that the signs are folded away.
    static Vec2 SignSize(ToggleSystem& row) {
        return row.GetNode().FindChild("Plus")->Get<Ui::RectTransform>()->GetPlacement().size;
    }
    std::int32_t Level(SystemType system) const {
        return Get<::Modules::ILevelModule>()->SystemStructureLevels().at(system);
    }

    Ref<::Modules::NetworkModuleProviderFactory> factory;
    Ref<Modules::MobileModuleProvider> provider;
    Ref<Node> panel;
};

TEST_F(ToggleSystemTest, ASwitchedToggleLocksUntilItsSystemIsShownAndThenUnfoldsItsSigns) {
    ToggleSystem& muscles = Row(SystemType::Muscular);
    EXPECT_FALSE(muscles.Toggle()->IsOn());
    EXPECT_EQ(SignSize(muscles), Vec2(0));

    muscles.Toggle()->SetIsOn(true);
    // Long enough for the row to lock itself, but not for the models to load, so the signs are
    // still folded.
    RunFrames();
    EXPECT_TRUE(muscles.IsChangingState());
    EXPECT_FALSE(muscles.Toggle()->IsInteractable());
    EXPECT_EQ(SignSize(muscles), Vec2(0));

    RunUntil([&] { return IsOn(SystemType::Muscular); });
    // The wait ends as soon as the module lists the system; the row needs a frame more to unlock
    // and unfold.
    RunFrames();
    EXPECT_FALSE(muscles.IsChangingState());
    EXPECT_TRUE(muscles.Toggle()->IsInteractable());
    // Row made the sign 40 high, so the 100 is set by the control when it unfolds.
    EXPECT_EQ(SignSize(muscles), Vec2(45, 100));

    muscles.Toggle()->SetIsOn(false);
    RunUntil([&] { return !IsOn(SystemType::Muscular); });
    RunFrames();
    EXPECT_TRUE(muscles.Toggle()->IsInteractable());
    EXPECT_EQ(SignSize(muscles), Vec2(0));
}

TEST_F(ToggleSystemTest, MinusPeelsALevelAndPlusPutsItBackWithinTheSystemsLevels) {
    ToggleSystem& muscles = Row(SystemType::Muscular);
    muscles.Toggle()->SetIsOn(true);
    RunUntil([&] { return IsOn(SystemType::Muscular); });
    RunFrames();
    // Level 1 is the whole system and a higher number means more peeled away, so there is nothing
    // yet for plus to put back.
    ASSERT_EQ(Level(SystemType::Muscular), 1);
    EXPECT_FALSE(Plus(muscles).IsInteractable());
    EXPECT_TRUE(Minus(muscles).IsInteractable());

    // The built-in muscles have three levels.
    for (const auto& [button, level, plus, minus] :
         {std::tuple(&Minus, 2, true, true), {&Minus, 3, true, false}, {&Plus, 2, true, true}}) {
        (*button)(muscles).Click();
        // Minus takes the level from 1 to 2 and 3, where it locks because no fourth level exists.
        // Plus then brings it back to 2, where both signs work. The tuples hold pointers to the
        // helpers, so the button is looked up again for each step.
        RunFrames();
        EXPECT_EQ(Level(SystemType::Muscular), level);
        EXPECT_EQ(Plus(muscles).IsInteractable(), plus) << level;
        EXPECT_EQ(Minus(muscles).IsInteractable(), minus) << level;
    }
}

TEST_F(ToggleSystemTest, TheMaleSkeletonsSignsStepThePaintedRegionsInTheirOrder) {
    ToggleSystem& skeleton = Row(SystemType::Skeletal);
    RunFrames();
    ASSERT_TRUE(skeleton.Toggle()->IsOn());
    // It has one level, and still counts as having levels.
    EXPECT_TRUE(Plus(skeleton).IsEnabled());
    EXPECT_TRUE(Minus(skeleton).GetNode().Get<Ui::Image>()->IsEnabled());
    const auto subpart = [this] { return Get<::Modules::ISubpartTypeModule>()->ActiveSubpartType(); };
    ASSERT_EQ(subpart(), SubpartType::None);
    EXPECT_FALSE(Minus(skeleton).IsInteractable());

    // The regions follow each other as SP1, SP0, SP2, not by number. Plus walks this chain forward
    // from None and minus walks it back; each sign locks at its own end.
    for (const SubpartType expected : {SubpartType::SP1, SubpartType::SP0, SubpartType::SP2}) {
        ASSERT_TRUE(Plus(skeleton).IsInteractable());
        Plus(skeleton).Click();
        RunFrames();
        EXPECT_EQ(subpart(), expected);
    }
    EXPECT_FALSE(Plus(skeleton).IsInteractable());
    for (const SubpartType expected : {SubpartType::SP0, SubpartType::SP1, SubpartType::None}) {
        ASSERT_TRUE(Minus(skeleton).IsInteractable());
        Minus(skeleton).Click();
        RunFrames();
        EXPECT_EQ(subpart(), expected);
    }
    EXPECT_FALSE(Minus(skeleton).IsInteractable());
}

TEST_F(ToggleSystemTest, ARowShowsOnlyInADatabaseThatHasItsSystemAndWhileTheBodyIsShown) {
    ToggleSystem& skeleton = Row(SystemType::Skeletal);
    ToggleSystem& tooth = Row(SystemType::Tooth);
    RunFrames();
    EXPECT_TRUE(skeleton.GetNode().IsActiveSelf());
    // The male body has no teeth system of its own, so this row is bound but put away.
    EXPECT_FALSE(tooth.GetNode().IsActiveSelf());

    // Await returns when the switch is done; the frames after it let both rows look at the new
    // database.
    Await(Get<::Modules::ISystemsModule>()->ToggleDatabaseTypeAsync(DatabaseType::Microanatomy));
    RunFrames();
    EXPECT_FALSE(skeleton.GetNode().IsActiveSelf());
    EXPECT_TRUE(tooth.GetNode().IsActiveSelf());
    // A microanatomy system has levels, but none to put back at its first.
    EXPECT_TRUE(Minus(tooth).IsEnabled());

    // Hiding the body leaves the database as it is, so the row goes away and comes back without
    // another switch.
    Get<Modules::ISystemsContainerModule>()->SetVisible(false);
    RunFrames();
    EXPECT_FALSE(tooth.GetNode().IsActiveSelf());
    Get<Modules::ISystemsContainerModule>()->SetVisible(true);
    RunFrames();
    EXPECT_TRUE(tooth.GetNode().IsActiveSelf());
}

/// A device that shows two systems at once.
class SmallDeviceTest : public ToggleSystemTest {
protected:
    // Half the memory that the other tests use, which brings the cap down to two systems.
    SmallDeviceTest() : ToggleSystemTest(1500) {}
};

TEST_F(SmallDeviceTest, ASystemThatTheCapSendsAwayTurnsItsToggleOffWithoutALock) {
    ToggleSystem& skeleton = Row(SystemType::Skeletal);
    ToggleSystem& muscles = Row(SystemType::Muscular);
    ToggleSystem& nerves = Row(SystemType::Nervous);
    muscles.Toggle()->SetIsOn(true);
    RunUntil([&] { return IsOn(SystemType::Muscular); });
    nerves.Toggle()->SetIsOn(true);
    // The skeleton was on from the start and the muscles made two, so the nerves are one too many
    // and the skeleton has to go. The wait covers both its going and the coming of the nerves, as
    // they need not fall in the same frame.
    RunUntil([&] { return IsOn(SystemType::Nervous) && !IsOn(SystemType::Skeletal); });
    RunFrames();
    // Nobody touched this toggle. It follows the module and stays usable, unlike one that is
    // switched by hand, which locks until its system has followed.
    EXPECT_FALSE(skeleton.Toggle()->IsOn());
    EXPECT_TRUE(skeleton.Toggle()->IsInteractable());
    EXPECT_FALSE(skeleton.IsChangingState());
    EXPECT_TRUE(muscles.Toggle()->IsOn());
}

/// The built-in content, with every model of the male muscles damaged.
Path PackWithDamagedMuscles(const Testing::TemporaryFolder& folder) {
    const Path builtin = Database::ContentPack::DefaultFolder().parent_path() / "builtin";
    // A folder that already has the manifest is returned as it is. Going through the pack again
    // would fail, since create_symlink does not replace an existing link.
    if (exists(folder / "manifest.json")) return folder.Path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(builtin)) {
        const Path relative = entry.path().lexically_relative(builtin);
        // The iterator gives a directory before what is in it, so the folder is there when its
        // files are written or linked.
        if (entry.is_directory()) {
            create_directories(folder / relative);
        } else if (relative.parent_path().filename() == "UniversityMale" &&
                   relative.filename().string().ends_with("_Muscular.glb")) {
            // Written as a new file in the temporary folder and not through a link, which would
            // overwrite the built-in model itself.
            std::ofstream(folder / relative) << "not a model";
        } else {
            // The other files are links, so the pack is complete without being copied, and it
            // needs the built-in folder to stay where it is.
            create_symlink(entry.path(), folder / relative);
        }
    }
    return folder.Path();
}

class DamagedPackTest : public ToggleSystemTest {
protected:
    DamagedPackTest() : ToggleSystemTest(3000, PackWithDamagedMuscles(Pack())) {}
    static const Testing::TemporaryFolder& Pack() {
        // Made on the first call and kept until the program ends, so tests of this fixture share
        // one folder. It cannot be an ordinary member: the base class's constructor needs the path
        // before the members of this class exist.
        static const Testing::TemporaryFolder pack;
        return pack;
    }
};

TEST_F(DamagedPackTest, ASystemThatCannotBeShownFreesItsToggleAndShowsItOff) {
    ToggleSystem& muscles = Row(SystemType::Muscular);
    // Announced before the tap, as the error comes up while the frames below run.
    Testing::ExpectError("Muscular could not be switched on");
    muscles.Toggle()->SetIsOn(true);
    // The toggle is on right after the tap, so both conditions hold only when the failed load has
    // turned it off and unlocked it.
    RunUntil([&] { return muscles.Toggle()->IsInteractable() && !muscles.Toggle()->IsOn(); });
    EXPECT_FALSE(muscles.IsChangingState());
    EXPECT_FALSE(IsOn(SystemType::Muscular));
}

} // namespace
} // namespace Mobile::UI
