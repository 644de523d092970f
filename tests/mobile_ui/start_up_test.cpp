/*
 * Runs the start of the interface in a test world. A spawner picks the phone or tablet layout from
 * the screen's size and density, creates it after a delay and hands its presenter the services,
 * while a loading screen stays until both the layout and the body are there. The layouts here are
 * bare nodes with a recording presenter, and the body counts as loaded once a test sets the
 * loader's flag. Both fixtures set the screen before they add the spawner.
 */
#include "anatomy_data/modules/model_loader_module.h"
#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "mobile/input/input_handler.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile_ui/ui/loading_screen.h"
#include "mobile_ui/ui_spawner_controller.h"
#include "support/world_test.h"
using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile {
namespace {

using Presenters::UiMode;

/// Keeps what the spawner hands it.
class RecordingPresenter final : public Component, public Presenters::IMobileUiPresenter {
public:
    void Init(Services given) override { services = std::move(given); }
    // Empty until Init is called, so a value here also shows that the spawner made the call.
    std::optional<Services> services;
};

/// Says whether the body is loaded, as the test sets it.
class Loader final : public Object, public Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel> {
public:
    using Interfaces = ::Modules::InterfaceList<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>;
    Models::MobileAnatomyModel GetModel() const override { return {}; }
    Task<> LoadModel(Models::MobileAnatomyModel, CancellationToken) override { co_return; }
    // The flag is the loader's only state; LoadModel finishes at once and does not touch it.
    bool ModelLoaded() const override { return loaded; }
    bool loaded = false;
};

class StartUpTest : public Testing::WorldTest {
protected:
    void Screen(glm::ivec2 size, float dpi) {
        Service<Input>().SetScreenSize(size);
        Service<SystemInfo>().SetScreenDpi(dpi);
    }
    UISpawnerController& AddSpawner() {
        Scene& scene = world->ActiveScene();
        const auto layout = [this](UiMode mode) {
            // The spawner calls this after AddSpawner has returned, so mode is captured by value.
            // Each call leaves its presenter in the fixture, where the test finds it.
            return [this, mode](Scene& scene) -> Node& {
                Node& root = scene.AddNode(mode == UiMode::Tablet ? "Tablet interface" : "Phone interface");
                presenter = root.Add<RecordingPresenter>();
                return root;
            };
        };
        auto& input = scene.AddNode("Input").Add<InputHandler>(InputHandler::Setup{});
        return scene.AddNode("Spawner").Add<UISpawnerController>({.phoneUITemplate = layout(UiMode::Phone),
                                                                  .tabletUITemplate = layout(UiMode::Tablet),
                                                                  .inputHandler = input});
    }
    Ref<RecordingPresenter> presenter;
};

TEST_F(StartUpTest, TheLayoutFollowsTheScreenAndComesAfterHalfASecond) {
    // 6.5 inches across exactly, or twice as long as wide, is still a phone.
    const std::tuple<glm::ivec2, float, UiMode> screens[] = {{{2560, 1600}, 320, UiMode::Tablet},
                                                             {{1080, 2340}, 420, UiMode::Phone},
                                                             {{1300, 975}, 250, UiMode::Phone},
                                                             {{2400, 1200}, 200, UiMode::Phone}};
    // Inches and proportions decide together. 2560 by 1600 at 320 dpi is 8 by 5 inches, about 9.4
    // across and 1.6 times as long as wide: a tablet. 1300 by 975 at 250 is 5.2 by 3.9, exactly
    // 6.5 across. 2400 by 1200 at 200 is over 13 inches across, yet its ratio of 2 makes it a
    // phone.
    for (const auto& [size, dpi, mode] : screens) {
        Restart();
        Screen(size, dpi);
        auto& spawner = AddSpawner();
        Testing::Recorder<Unit> initialized(spawner.UiInitialized());
        RunFrames(2);
        EXPECT_EQ(spawner.UiMode(), mode) << size.x;
        EXPECT_EQ(spawner.UiPresenter(), nullptr);
        // These 440 ms and the two frames before them stay short of the half second; the next 60
        // ms carry the clock past it.
        RunFor(440ms);
        EXPECT_TRUE(initialized.values.empty());
        RunFor(60ms);
        ASSERT_NE(spawner.UiPresenter(), nullptr);
        ASSERT_TRUE(presenter->services);
        EXPECT_EQ(presenter->services->uiMode, mode);
        EXPECT_EQ(initialized.values.size(), 1u);
        // A further second shows that the event is sent once and not repeated.
        RunFor(1s);
        EXPECT_EQ(initialized.values.size(), 1u);
    }
}

class LoadingScreenTest : public StartUpTest {
protected:
    LoadingScreenTest() {
        Screen({1080, 2340}, 420);
        Scene& scene = world->ActiveScene();
        auto& modules = scene.AddNode("Modules").Add<::Modules::ModuleProviderBehaviour>();
        // The loader is made by its member initializer, which runs before this constructor's body,
        // so it exists when it is registered.
        modules.ModuleProvider().RegisterModule(loader);
        auto& factory = modules.GetNode().Add<::Modules::NetworkModuleProviderFactory>(
            {.singlePlayerModuleProvider = modules, .networkModuleProvider = modules});
        auto& spawner = AddSpawner();
        Node& cover = scene.AddNode("Loading screen");
        canvas = cover.Add<Ui::Canvas>({.screenSpace = true});
        // The logo starts tinted and fully transparent, so the opaque white seen later must come
        // from the loading screen.
        logo = Ui::AddRect(cover, "Logo", {.size = Vec2(100)}).Add<Ui::Image>({.color = Color(0.2f, 0.4f, 0.6f, 0)});
        cover.Add<UI::LoadingScreen>(
            {.canvas = canvas, .logo = {logo}, .uiSpawnerController = spawner, .moduleProvider = factory});
    }
    std::shared_ptr<Loader> loader = std::make_shared<Loader>();
    Ref<Ui::Canvas> canvas;
    Ref<Ui::Image> logo;
};

TEST_F(LoadingScreenTest, FadesOnceTheBodyIsLoadedAfterTheInterface) {
    RunFor(300ms);
    EXPECT_EQ(logo->GetColor(), Colors::White) << "The picture's own colours show through a white tint";
    EXPECT_EQ(Service<SystemInfo>().RequestedOrientation(), ScreenOrientation::Portrait);
    // By now the interface has long been there, but the body has not, so the cover stays opaque.
    RunFor(2s);
    EXPECT_FLOAT_EQ(logo->GetColor().a, 1);
    loader->loaded = true;
    // The fade is still under way 260 ms after the flag is set and over by 560 ms, when the canvas
    // is switched off as well.
    RunFor(260ms);
    EXPECT_GT(logo->GetColor().a, 0);
    EXPECT_TRUE(canvas->IsEnabled());
    RunFor(300ms);
    EXPECT_FLOAT_EQ(logo->GetColor().a, 0);
    EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(LoadingScreenTest, WaitsForTheInterfaceWhenTheBodyIsLoadedFirst) {
    loader->loaded = true;
    // At 400 ms the layout has not been created yet, so a loaded body alone does not start the
    // fade. After another second both the layout's delay and the fade have passed.
    RunFor(400ms);
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_FLOAT_EQ(logo->GetColor().a, 1);
    RunFor(1s);
    EXPECT_FALSE(canvas->IsEnabled());
}

} // namespace
} // namespace Mobile
