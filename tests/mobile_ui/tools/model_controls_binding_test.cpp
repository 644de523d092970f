/*
 * Checks the binding between the model controls and the body in both directions: a toggle set by a
 * test has to reach the body, and a change in the body has to show on the controls. Body
 * implements three module interfaces over one state, so what is set through one is seen through
 * the others. The fixture builds the modules and bare controls, and Bind joins them, after a test
 * has stored any preference it needs. From then on a test changes one side, lets frames or time
 * pass and reads the other.
 */
#include "engine/tasks/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/localization/localized_text.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "mobile_ui/tools/model_controls_binding.h"
#include "support/test_support.h"
#include "support/world_test.h"
#include "vr_ui/widgets/feedback/overlay_screen.h"
#include "vr_ui/widgets/screen/ui_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile::Presenters {
namespace {

using Database::DatabaseType;
using Language = ::Localization::LocalizationLanguage;

/// Switches databases a second after it is asked, or fails to; and shows what the test sets.
class Body final : public Object,
                   public ::Modules::ISystemsModule,
                   public Modules::ISystemsContainerModule,
                   public Modules::IAnimationControllerModule {
public:
    const ::Modules::SystemSet& ActiveSystems() const override { return active; }
    DatabaseType ActiveDatabaseType() const override { return database; }
    Task<> SetSystemActiveAsync(Database::SystemType, bool) override { co_return; }
    Task<> SetSystemsActiveAsync(::Modules::SystemList, DatabaseType, Database::LocationType, bool) override {
        co_return;
    }
    Task<> ToggleDatabaseTypeAsync(DatabaseType type) override {
        // Counts requests, not successes, and does so before the wait, so a test can tell at once
        // that none was made.
        ++switches;
        // The second of delay leaves time to look at the controls while they are locked. A broken
        // body throws after the same delay and before database is written, so the old database
        // stays in force.
        co_await Delay(1s);
        if (broken) throw std::runtime_error("Its parts cannot be loaded");
        database = type;
    }
    // Nothing here sends on this subject. A test that clears active directly expects the controls
    // to follow within a frame without such an event.
    Observable<::Modules::SystemsChange> SystemsSetActive() const override { return changes; }
    const ::Modules::ReferenceCounts& InstanceCollectionReferenceCount() const override { return counts; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }
    std::optional<std::string> ActiveAnimation() const override { return animation; }
    float AnimationTime() const override { return 0; }
    float AnimationSpeed() const override { return 1; }
    bool IsInTransition() const override { return false; }
    void SetActiveAnimation(std::optional<std::string> name) override { animation = std::move(name); }
    void SetAnimationSpeed(float) override {}
    void SetAnimationTime(float) override {}

    ::Modules::SystemSet active{Database::SystemType::Skeletal};
    DatabaseType database = DatabaseType::Male;
    // Both flags are read when they are needed, so a test can change them after Bind. A value of
    // broken set during the delay still decides how that switch ends.
    bool visible = true, broken = false;
    int switches = 0;
    std::optional<std::string> animation;
    Subject<::Modules::SystemsChange> changes;
    ::Modules::ReferenceCounts counts;
};

class ModelControlsTest : public Testing::WorldTest {
protected:
    ModelControlsTest() {
        Node& modules = world->ActiveScene().AddNode("Modules");
        auto& provider = modules.Add<::Modules::ModuleProviderBehaviour>();
        // Body has no list of its interfaces, so it is registered under each one by hand. The same
        // pointer goes in three times, which keeps the systems, the visibility and the animation
        // in one object.
        provider.ModuleProvider().RegisterModuleAs<::Modules::ISystemsModule>(body);
        provider.ModuleProvider().RegisterModuleAs<Modules::ISystemsContainerModule>(body);
        provider.ModuleProvider().RegisterModuleAs<Modules::IAnimationControllerModule>(body);
        factory = modules.Add<::Modules::NetworkModuleProviderFactory>(
            {.singlePlayerModuleProvider = provider, .networkModuleProvider = provider});
        uiSettings = modules.Add<UiSettings>(UiSettings::Setup{});
    }
    // Each control becomes a child of the canvas, so the canvas has to exist before the first
    // call.
    Node& Control(const std::string& name) { return Ui::AddRect(*canvas, name); }
    Ref<Ui::Toggle> Toggle(const std::string& name) { return Control(name).Add<Ui::Toggle>({}); }
    Ref<Ui::Button> Button(const std::string& name) { return Control(name).Add<Ui::Button>({}); }
    // Each test calls this once, when its starting state is in place. The two frames at the end
    // let the controls take on the body's state before the first check. systemChanging goes in as
    // a callback, so a later change of the field is seen, whereas the controls are handed over as
    // they are now.
    void Bind() {
        Control("Controls")
            .Add<ModelControlsBinding>(
                {.moduleProviderFactory = factory,
                 .uiSettings = uiSettings,
                 .systemToggles = {skeletal},
                 .systemChanging = [this] { return systemChanging; },
                 .maleToggle = male,
                 .femaleToggle = female,
                 .microanatomyToggle = micro,
                 .infoText = hint,
                 .animationToggle = animation,
                 .openAnimationPanel = openAnimations,
                 .animationSlider = slider,
                 .isolateToggle = isolate,
                 .hide = hide,
                 .fade = fade,
                 .fadeOthersToggle = fadeOthers,
                 .openSearch = search,
                 .setAnimationPanelActive =
                     [this](bool open) { body->SetActiveAnimation(open ? "" : std::optional<std::string>()); },
                 .languageToggles = {{Language::EN, en}, {Language::SK, sk}, {Language::CZ, cz}},
                 .loadingOverlay = overlay});
        RunFrames(2);
    }

    // Members are initialized in the order in which they are declared, and the toggles, buttons
    // and nodes below are made by Control, which reads canvas. Moving this member beneath them
    // would make them use a reference that is not set yet.
    Ref<Node> canvas = [this] {
        Node& node = world->ActiveScene().AddNode("Canvas");
        node.Add<Ui::Canvas>({.screenSpace = true});
        return Ref<Node>(node);
    }();
    std::shared_ptr<Body> body = std::make_shared<Body>();
    Ref<::Modules::NetworkModuleProviderFactory> factory;
    Ref<UiSettings> uiSettings;
    Ref<Ui::Toggle> skeletal = Toggle("Skeletal"), male = Toggle("Male"), female = Toggle("Female"),
                    micro = Toggle("Micro"), animation = Toggle("Animations"), isolate = Toggle("Isolate"),
                    hide = Toggle("Hide"), fade = Toggle("Fade"), fadeOthers = Toggle("Fade others"), en = Toggle("EN"),
                    sk = Toggle("SK"), cz = Toggle("CZ");
    Ref<Ui::Button> openAnimations = Button("Open animations"), search = Button("Search");
    Ref<Node> hint = Control("Hint"), slider = Control("Slider");
    Ref<Utils::OverlayScreen> overlay = [this] {
        Node& node = Control("Loading");
        // The overlay's node starts inactive, so when it is seen active the binding has shown it.
        node.SetActive(false);
        return Ref(node.Add<Utils::OverlayScreen>(
            {.text = node.Add<Ui::Text>({}), .localizedText = node.Add<Localization::LocalizedText>()}));
    }();
    bool systemChanging = false;
};

TEST_F(ModelControlsTest, TheDatabaseTogglesLockTheSystemsUntilTheBodyHasFollowedOrFailed) {
    Bind();
    EXPECT_TRUE(male->IsOn());
    // Turning off the toggle of the current database is undone at once, with no frame in between,
    // and asks the body for nothing.
    male->SetIsOn(false);
    EXPECT_TRUE(male->IsOn()) << "The body's database stays chosen";
    EXPECT_EQ(body->switches, 0);

    // The body needs one second. After two frames the overlay is still hidden, after some 300 ms
    // it is up and the controls are locked, and after some 1.3 seconds the switch is done and all
    // is free again.
    female->SetIsOn(true);
    RunFrames(2);
    EXPECT_FALSE(overlay->GetNode().IsActiveSelf()) << "A quick switch would only flash it";
    RunFor(300ms);
    EXPECT_TRUE(overlay->GetNode().IsActiveSelf()) << "The new body is said to be loading";
    EXPECT_FALSE(skeletal->IsInteractable());
    EXPECT_FALSE(female->IsInteractable());
    // Until the switch is done the male toggle stays on, since the toggles follow the body's
    // database and not the tap.
    EXPECT_TRUE(male->IsOn()) << "Only the body's database turns it off";
    RunFor(1s);
    EXPECT_EQ(body->database, DatabaseType::Female);
    EXPECT_FALSE(overlay->GetNode().IsActiveSelf());
    EXPECT_TRUE(female->IsOn());
    EXPECT_FALSE(male->IsOn());
    EXPECT_TRUE(skeletal->IsInteractable());

    // A switch that fails frees the controls and shows the database that stays.
    body->broken = true;
    Testing::ExpectError("could not be switched");
    micro->SetIsOn(true);
    // Just longer than the body's one-second delay, so the exception has been thrown and handled
    // by the time of the checks.
    RunFor(1.1s);
    EXPECT_EQ(body->database, DatabaseType::Female);
    EXPECT_FALSE(overlay->GetNode().IsActiveSelf());
    EXPECT_TRUE(female->IsOn());
    EXPECT_FALSE(micro->IsOn());
    EXPECT_TRUE(skeletal->IsInteractable());
    EXPECT_TRUE(micro->IsInteractable());

    // Hidden, as the search hides it, the body has no database lit.
    body->visible = false;
    // The database is still Female; only the visibility has changed, and one frame is enough for
    // the toggle to go out.
    RunFrames(1);
    EXPECT_FALSE(female->IsOn());
    systemChanging = true;
    RunFrames(1);
    EXPECT_FALSE(male->IsInteractable()) << "A system on its way locks the databases";
}

TEST_F(ModelControlsTest, AnAnimationTakesTheBodysPlaceAndItsTools) {
    Bind();
    EXPECT_FALSE(slider->IsActiveSelf());
    // The animation is set on the body and not through the panel, so the controls have to pick it
    // up from the module.
    body->SetActiveAnimation("elbowflexion");
    RunFrames(1);
    for (const auto& tool : {isolate, hide, fade, fadeOthers}) EXPECT_FALSE(tool->GetNode().IsActiveSelf());
    EXPECT_FALSE(search->GetNode().IsActiveSelf());
    EXPECT_TRUE(slider->IsActiveSelf());
    EXPECT_TRUE(openAnimations->GetNode().IsActiveSelf());
    EXPECT_TRUE(animation->IsOn());
    // Turning the toggle off has to clear the body's animation; the search button and the slider
    // then change back as a result.
    animation->SetIsOn(false);
    RunFrames(1);
    EXPECT_FALSE(body->animation);
    EXPECT_TRUE(search->GetNode().IsActiveSelf());
    EXPECT_FALSE(slider->IsActiveSelf());

    // With every system off, and no animation, the hint shows and fade-others is off.
    fadeOthers->SetIsOn(true, Ui::Notify::No);
    // The toggle above was switched on without notice to its listeners. The step before has
    // already cleared the animation, which would otherwise keep the body's tools away.
    body->active.clear();
    RunFrames(1);
    EXPECT_TRUE(hint->IsActiveSelf());
    EXPECT_FALSE(fadeOthers->IsOn());
}

TEST_F(ModelControlsTest, TheLanguageStartsAsStoredAndEachChoiceIsStored) {
    // UiSettings was added by the fixture's constructor, but the fixture has run no frame yet, so
    // the number stored here still counts. 1 is read as SK, and CZ is later stored as 2.
    Prefs().SetInt("uiLang", 1);
    Bind();
    EXPECT_EQ(uiSettings->Language().Value(), Language::SK);
    EXPECT_TRUE(sk->IsOn());
    EXPECT_FALSE(en->IsOn());
    // Taking over the stored language leaves the preference as it was.
    EXPECT_EQ(Prefs().GetInt("uiLang"), 1);

    cz->SetIsOn(true);
    // No frame runs between the tap and these checks: the setting, the preference and the other
    // toggles change within the call.
    EXPECT_EQ(uiSettings->Language().Value(), Language::CZ);
    EXPECT_EQ(Prefs().GetInt("uiLang"), 2);
    EXPECT_FALSE(sk->IsOn());
    cz->SetIsOn(false);
    EXPECT_TRUE(cz->IsOn()) << "One language is always chosen";
}

} // namespace
} // namespace Mobile::Presenters
