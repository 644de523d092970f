/*
 * Lists the save slots as toggles on a paged panel, and saves, loads, renames and deletes them
 * through SaveFolder. The list in _slots mirrors the folder, and the lit toggle says which slot a
 * button or the name field acts on. Loading does not change the running scene: the content is
 * parked in a WaitingSlot service and the scene is reloaded, whereupon OnSceneLoaded hands the
 * content to the presenters as their start state.
 */
#include "vr_shell/saves/scene_loader.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy/presenter/info_monitor.h"
#include "engine/assets/png.h"
#include "engine/net/manager.h"
#include "engine/net/server.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/tasks/waits.h"
#include "foundation/application/application_controller.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/messages/modal_handler.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"
#include "vr_ui/widgets/text/interactive_input_field.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace MenuPlayer = Presenters::MenuPlayer;

namespace {

constexpr Seconds FadeTime = 0.5s, FailureTime = 5s;

/// A slot on its way across the reload of its scene.
struct WaitingSlot {
    // Compared with the scene that loads, so that a different one does not take the content.
    std::string sceneName;
    std::optional<SavedScene> content;
};

void ShowPicture(SceneLoader::Toggle& entry, const Image& picture) {
    entry.RawImages()->SetSprite(std::make_shared<Texture>(picture, TextureFilter::Mipmapped));
}

/// Nothing is asked of the user, so the message goes by itself.
void ReportFailure(std::string_view textKey, const std::string& problem) {
    Log::Error("{}", problem);
    if (const auto modal = Find<Utils::ModalHandler>(Inactive::Include))
        modal->ShowModal(std::string(textKey), false, FailureTime);
}

} // namespace

SceneLoader::SceneLoader(Setup setup) : _setup(std::move(setup)), _folder(World::Current().DataFolder() / "Save") {}

void SceneLoader::OnCreate() {
    World::Current()
        .SceneLoaded()
        .Subscribe([this](const LoadedScene& scene) { OnSceneLoaded(scene); })
        .AddTo(Disposable());
}

void SceneLoader::OnSceneLoaded(const LoadedScene& scene) {
    WaitingSlot& waiting = Service<WaitingSlot>();
    // An ordinary start of the scene has nothing waiting and keeps its own defaults.
    if (!waiting.content || waiting.sceneName != scene.name) return;
    _setup.interactionPresenter->SetModelToLoad(waiting.content->movedItems);
    _setup.anatomyPresenter->SetStartModel(waiting.content->anatomy);
    // Emptied once handed over, or a later reload of this scene would bring the old slot back.
    waiting = {};
}

void SceneLoader::OnFirstFrame() {
    _setup.keyboard->SetInputField(_setup.nameField);
    // The field also changes when ShowLitName writes a slot's name into it; the flag tells that
    // from typing, which renames the lit slot.
    _setup.nameField->InputField()
        .ValueChanged()
        .Where([this] { return !_showingName; })
        .Subscribe([this](const std::string& text) { Rename(text); })
        .AddTo(Disposable());

    const auto onClick = [this](const Button& button, std::function<void()> action) {
        button->OnClickAsObservable().Subscribe(std::move(action)).AddTo(Disposable());
    };
    onClick(_setup.createSlot, [this] { SaveScene(); });
    onClick(_setup.loadButton, [this] { LoadScene(); });
    onClick(_setup.deleteSlotButton, [this] { Delete(); });
    onClick(_setup.nextButton, [this] { ShowPage(_page + 1); });
    onClick(_setup.prewButton, [this] { ShowPage(_page - 1); });

    // The picture loads in the background, so the list is there at once and the pictures follow.
    for (const std::string& name : _folder.Names()) LoadPicture(CreateSlot(name).entry, _folder.PicturePath(name));
    ShowPage(0);
    _setup.choosePanel->SetActive(false);
}

void SceneLoader::DisplaySaveLoadPanel(bool show) {
    Node& panel = *_setup.choosePanel;
    if (const auto player = MenuPlayer::Main()) {
        panel.SetParent(player->GetNode());
        const Node& camera = player->PlayerCamera()->GetNode();
        // The factors drop the height of the gaze, so the panel stays level however the user tilts
        // the head. Looking along z puts it 0.75 away, along x 1.125.
        const Vec3 ahead = camera.Forward() * Vec3(1.125f, 0, 0.75f);
        // Placed only when shown, so hiding does not move it. As a child of the player it comes
        // along when the player moves.
        if (show) panel.SetPose({camera.Position() + ahead + Direction::Down * 0.75f, LookRotation(-ahead)});
    }
    panel.SetActive(show);
}

// The reference points into _slots and holds only until a slot is added or removed.
SceneLoader::Slot& SceneLoader::CreateSlot(const std::string& name) {
    Toggle& entry = _setup.gameSlotTemplate();
    entry.SetToggleGroup(_setup.toggleGroup);
    // Fires for a toggle that goes out as well, so ShowLitName looks up which one is lit instead
    // of relying on the sender.
    entry.OnValueChangedAsObservableInstant().Subscribe([this] { ShowLitName(); }).AddTo(Disposable());
    ShowName(_slots.emplace_back(Slot{name, entry}));
    return _slots.back();
}

void SceneLoader::ShowName(const Slot& slot) {
    slot.entry->GetNode().SetName(slot.name + ".json");
    slot.entry->Text()->SetText(slot.name);
}

// The parameters are taken by value because the coroutine outlives the call, and the slot it was
// called for may have moved within _slots by then.
Task<> SceneLoader::LoadPicture(Ref<Toggle> entry, Path file) {
    if (std::error_code error; !std::filesystem::exists(file, error)) co_return;
    try {
        const Image picture = co_await RunOnWorker([file] { return ReadPng(file); });
        // The user may have deleted the slot while the worker was reading.
        if (entry) ShowPicture(*entry, picture);
    } catch (const FileError& error) {
        Log::Warning("A slot is listed without its picture: {}", error.what());
    }
}

// Null if no toggle is lit. The pointer ends with the next change to _slots.
SceneLoader::Slot* SceneLoader::LitSlot() {
    const auto lit = std::ranges::find_if(_slots, [](const Slot& slot) { return slot.entry->IsOn(); });
    return lit == _slots.end() ? nullptr : &*lit;
}

void SceneLoader::ShowLitName() {
    const Slot* slot = LitSlot();
    // Raised just around SetText, so it works for changes that the field reports before SetText
    // returns.
    _showingName = true;
    _setup.keyboard->SetText(slot ? slot->name : "");
    _showingName = false;
}

void SceneLoader::ShowPage(std::size_t page) {
    // Any page may be asked for and is held within range: of three pages, 3 becomes 2, and with no
    // pages it is 0. So deleting the last slot of the last page shows the page before.
    _page = std::min(page, std::max<std::size_t>(PageCount(), 1) - 1);
    // Integer division gives the page: with four slots to a page, slots 4 to 7 would be on page 1.
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i].entry->SetActive(i / SlotsPerPage == _page);
    _setup.aktPageText->SetText(std::to_string(_page + 1));
    _setup.maxPageText->SetText(std::to_string(PageCount()));
    _setup.prewButton->SetInteractable(_page > 0);
    _setup.nextButton->SetInteractable(_page + 1 < PageCount());
    _setup.paging->SetActive(!_slots.empty());
    _setup.emptyHint->SetActive(_slots.empty());
}

void SceneLoader::SaveScene() {
    if (!_setup.anatomyPresenter->Initialized()) return;
    // Two saves within a second share a time, and the second must not replace the first.
    const std::string name = _folder.FreeName(SaveFolder::NameFor(Time::Wall()));
    // Taken before writing, as the same image serves both the file and the list entry.
    const Image picture = Service<Graphics>().Capture(*_setup.snapshotCamera, {PictureSize, PictureSize});
    try {
        _folder.Write(
            name,
            {VR::Models::AnatomyModel::Of(*_setup.anatomyPresenter->Model()), _setup.interactionPresenter->Snapshot()},
            EncodePng(picture));
    } catch (const FileError& error) {
        return ReportFailure("Saves_NotSaved", error.what());
    }

    // FreeName asks the disk, not the list. If a slot's file was removed from outside, its name is
    // free while its entry is still listed, and that entry is used again.
    const auto listed = std::ranges::find(_slots, name, &Slot::name);
    const Slot& slot = listed == _slots.end() ? CreateSlot(name) : *listed;
    ShowPicture(*slot.entry, picture);
    _setup.toggleGroup->DeselectAllElements();
    // Lighting the new slot makes it the target of the name field, so the user can rename it
    // straight away.
    slot.entry->SetIsOn(true);
    // The slot's index follows from its address, which is valid since nothing has been added to
    // _slots after the lookup.
    ShowPage(std::size_t(&slot - _slots.data()) / SlotsPerPage);
}

void SceneLoader::LoadScene() {
    const Slot* slot = LitSlot();
    if (!slot) return MenuPlayer::Advise("Saves_NoneSelected");
    const std::string path = _folder.SlotPath(slot->name);
    try {
        // Read before the fade, so that a broken slot never leaves the view dark.
        const SavedScene content = _folder.Read(slot->name);
        Log::Info("Loading a slot with {} active systems", content.anatomy.ActiveSystems.size());
        // Parked before the reload starts, as the loader of the reloaded scene looks for it there.
        Service<WaitingSlot>() = {GetNode().GetScene().Name(), content};
        ReloadSceneAsync();
    } catch (const FileError&) {
        ReportFailure("Saves_NotLoaded", "Could not Open the file: " + path + " for reading.");
    } catch (const std::invalid_argument& error) {
        ReportFailure("Saves_NotLoaded", fmt::format("Model json was not valid. {} ({})", error.what(), path));
    }
}

// Runs on a change of the text, not on a final confirmation, so the files can be renamed several
// times while a name is typed. An unusable or unchanged name is passed over.
void SceneLoader::Rename(const std::string& text) {
    Slot* slot = LitSlot();
    const std::string name = SaveFolder::CleanName(text);
    if (!slot || name.empty() || name == slot->name) return;
    if (_folder.Has(name)) return MenuPlayer::Advise("Saves_NameExists");
    try {
        _folder.Rename(slot->name, name);
    } catch (const FileError& error) {
        return ReportFailure("Saves_NotChanged", error.what());
    }
    // The entry follows only after the file has its new name, so a failed rename leaves the list
    // in step with the disk.
    slot->name = name;
    ShowName(*slot);
}

void SceneLoader::Delete() {
    const Slot* slot = LitSlot();
    if (!slot) return MenuPlayer::Advise("Saves_NoneSelected");
    // By name: the user may light another slot, or rename this one, while the question stands.
    MenuPlayer::Confirm("Saves_DeleteQuestion", [self = Ref(this), name = slot->name] {
        if (self) self->Delete(name);
    });
}

void SceneLoader::Delete(const std::string& name) {
    const auto listed = std::ranges::find(_slots, name, &Slot::name);
    // The slot may have been renamed or removed before the user answered.
    if (listed == _slots.end()) return;
    const Slot* slot = &*listed;
    try {
        // The file goes first: if that fails, the entry stays listed.
        _folder.Delete(slot->name);
    } catch (const FileError& error) {
        return ReportFailure("Saves_NotChanged", error.what());
    }
    // The group must let go of the toggle before its node is destroyed. The erase comes last,
    // since it ends the validity of the slot pointer used here.
    _setup.toggleGroup->UnRegisterElement(slot->entry);
    slot->entry->OuterNode().Destroy();
    _slots.erase(_slots.begin() + (slot - _slots.data()));
    // The deleted slot may have been the lit one, whose name would otherwise stay in the keyboard.
    ShowLitName();
    ShowPage(_page);
}

void SceneLoader::ReloadSceneAsync() {
    InputSettings::Instance().SetTeleportEnabled(true);
    // The name is copied, because the reload may run only when the fade has ended. In a networked
    // session the host has the server change the scene, instead of loading it locally.
    const auto reload = [name = GetNode().GetScene().Name()] {
        if (!ApplicationController::NetworkingActive())
            World::Current().LoadScene(name);
        else if (OsmiraApplicationController::IsHost())
            Net::Manager::Instance()->GetServer()->ChangeScene(name);
    };
    // With a player, the scene changes once the view is dark; without one there is nothing to
    // fade, so it is asked for at once.
    if (const auto player = MenuPlayer::Main())
        player->FadeOut(FadeTime).OnComplete(reload);
    else
        reload();

    MenuPlayer::ShowLoading();
    if (const auto monitor = Find<Presenters::IInfoMonitor>()) monitor->SetMonitorActive(false, false, {});
    if (const auto menu = HandMenuHandler::Instance()) menu->HideMenu();
}
