/*
 * Loads the phone's main scene into the test's world and gives short ways to its modules and
 * items. The constructor chooses the content folder, makes the application node, loads the scene
 * and then runs until the provider reports its model loaded, so a test body can look items up at
 * once. The static helpers build on each other: a name leads to a record, the record's id to a
 * view, and the view to the selection.
 */
#pragma once

#include "anatomy_data/current_content.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile/modules/mobile_model_loader_module.h"
#include "mobile/modules/mobile_module_provider.h"
#include "scenes/application_node.h"
#include "scenes/mobile/main_ar_scene.h"
#include "support/world_test.h"

namespace Testing {

/// The phone's scene on the built-in content, started alone with the male skeleton shown, and a canvas of the test's
/// own for the controls that it binds.
class PhoneSceneTest : public WorldTest {
protected:
    using Item = Mobile::Modules::Item;

    PhoneSceneTest() {
        // Set before the application node and the scene are made, so that what they read comes
        // from this pack, a sibling of the default one.
        Engine::Service<Database::CurrentContent>().SetFolder(Database::ContentPack::DefaultFolder().parent_path() /
                                                              "builtin");
        Scenes::EnsureApplicationNode();
        world->RegisterScene(Scenes::MobileSceneName, Scenes::BuildMainArScene);
        Await(world->LoadScene(Scenes::MobileSceneName));
        // A loaded scene does not yet mean a loaded model, and View and Select need the model's
        // items.
        RunUntil([] { return Provider().ModelLoaded(); });
        Engine::Node& controls = world->ActiveScene().AddNode("Test controls");
        controls.Add<Engine::Ui::Canvas>({.screenSpace = true});
        _controls = controls;
    }

    // Dereferences what it finds, so it may be called only once the scene is up.
    static Mobile::Modules::MobileModuleProvider& Provider() {
        return *Engine::Find<Mobile::Modules::MobileModuleProvider>();
    }
    static Engine::Ref<Modules::NetworkModuleProviderFactory> Factory() {
        return Engine::Find<Modules::NetworkModuleProviderFactory>();
    }
    template <class Module>
    static std::shared_ptr<Module> Get() {
        return Provider().Provider().GetModule<Module>();
    }
    /// By its English name, in the active database.
    static const Database::AnatomyItem& Record(std::string_view name) {
        const auto database = Get<::Modules::IAnatomyDatabaseModule>();
        for (const auto& [id, item] :
             database->GetItemsForDatabaseType(Get<::Modules::ISystemsModule>()->ActiveDatabaseType()))
            if (item.ReadableId == name) return item;
        // A misspelt name ends the test with that name in the message, instead of handing a null
        // on to View or Select.
        throw std::out_of_range("There is no structure " + std::string(name));
    }
    static Engine::Ref<Item> View(std::string_view name) {
        // The module is looked up by its interface, but ResolveItem is called on the concrete
        // class. The cast is not checked: it holds only while the phone's provider gives a
        // MobileModelLoaderModule for that interface.
        auto& loader = static_cast<Mobile::Modules::MobileModelLoaderModule&>(
            *Get<Common::Modules::IModelLoaderModule<Mobile::Models::MobileAnatomyModel>>());
        return loader.ResolveItem(Record(name).Id);
    }
    static void Select(std::string_view name) {
        // An empty name clears the selection.
        Get<::Modules::ISelectionModule<Item>>()->SetSelectedObject(name.empty() ? nullptr : View(name));
    }
    void Switch(Database::SystemType system, bool on) {
        Await(Get<::Modules::ISystemsModule>()->SetSystemActiveAsync(system, on));
    }

    /// On the test's canvas.
    Engine::Node& Control(const std::string& name) { return Engine::Ui::AddRect(*_controls, name); }
    Engine::Ref<Engine::Ui::Toggle> Toggle(const std::string& name, bool on = false) {
        return Control(name).Add<Engine::Ui::Toggle>({.isOn = on});
    }

private:
    Engine::Ref<Engine::Node> _controls;
};

} // namespace Testing
