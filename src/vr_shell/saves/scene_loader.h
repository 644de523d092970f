#pragma once

#include "engine/scene/scene.h"
#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"
#include "vr_shell/saves/save_folder.h"

// clang-format off
namespace Engine { class Camera; }
namespace Engine::Ui { class Text; }
namespace Views::Keyboard { class InteractiveKeyboard; }
namespace Views::UI {
class InteractiveInputField; class InteractiveMenuButton; class InteractiveMenuToggle; class ToggleGroupUiElements;
}
// clang-format on

/// The panel of save slots: it saves, lists, renames, deletes and loads them, always acting on the one that is lit.
/// Loading one reloads the scene, whose presenters then start from it. Lives on a node that is always active.
class SceneLoader final : public DisposableBehaviour {
public:
    using Button = Engine::Ref<Views::UI::InteractiveMenuButton>;
    using Toggle = Views::UI::InteractiveMenuToggle;
    static constexpr std::size_t SlotsPerPage = 4;
    static constexpr int PictureSize = 1024;

    struct Setup {
        Engine::Ref<Engine::Node> choosePanel; ///< Its +z is turned towards the user.
        /// Adds an entry, with a text and a picture, to the list.
        std::function<Toggle&()> gameSlotTemplate;
        Engine::Ref<Views::UI::ToggleGroupUiElements> toggleGroup;
        Button loadButton, createSlot, deleteSlotButton, nextButton, prewButton;
        Engine::Ref<Views::Keyboard::InteractiveKeyboard> keyboard;
        Engine::Ref<Views::UI::InteractiveInputField> nameField;
        Engine::Ref<Engine::Ui::Text> aktPageText, maxPageText;
        Engine::Ref<Engine::Node> paging,
            emptyHint; ///< The one is shown while there are slots, the other while there are none.
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<Presenters::InteractionPresenter> interactionPresenter;
        Engine::Ref<Engine::Camera> snapshotCamera;
    };
    explicit SceneLoader(Setup setup);

    void DisplaySaveLoadPanel(bool show);
    /// Behind a fade. Without a slot waiting, this resets the scene.
    void ReloadSceneAsync();

private:
    struct Slot {
        std::string name;
        Engine::Ref<Toggle> entry;
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnSceneLoaded(const Engine::LoadedScene& scene);

    Slot& CreateSlot(const std::string& name);
    static void ShowName(const Slot& slot);
    Engine::Task<> LoadPicture(Engine::Ref<Toggle> entry, Engine::Path file);
    Slot* LitSlot();
    void ShowLitName();
    void ShowPage(std::size_t page);
    std::size_t PageCount() const { return (_slots.size() + SlotsPerPage - 1) / SlotsPerPage; }

    void SaveScene();
    void LoadScene();
    void Rename(const std::string& text);
    /// Asks first.
    void Delete();
    void Delete(const std::string& name);

    Setup _setup;
    SaveFolder _folder;
    std::vector<Slot> _slots;
    std::size_t _page = 0;
    bool _showingName = false;
};
