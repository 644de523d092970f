/*
 * Connects the item tools with the modules in both directions. A toggle changed by the user runs a
 * command on the function stack or writes to a module from Acting, while watches on the modules
 * from Reading set the toggles back to what is really the case. Those corrections are silent, with
 * Notify::No, so that they do not start another command. UpdateToggles is the common point where
 * hide, fade, systems and settings are brought in line. The function stack, the input settings and
 * the module provider are used without a null check and must outlive the bindings.
 */
#include "mobile_ui/tools/item_tools_binding.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/toggle.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/commands/func_commands.h"
#include "mobile/input/input_handler.h"
#include "mobile/modules/item_state_modules.h"
#include "vr_ui/widgets/screen/long_click_button.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using FuncCommands::SetFadedFuncCommand;
using FuncCommands::SetFadeOthersFuncCommand;
using FuncCommands::SetHiddenFuncCommand;
using Modules::Item;

void ShowNode(const Ref<Ui::Toggle>& toggle, bool shown) {
    if (toggle) toggle->GetNode().SetActive(shown);
}

void SetInteractable(const Ref<Ui::Toggle>& toggle, bool interactable) {
    if (toggle) toggle->SetInteractable(interactable);
}

// A null item is never listed, so with nothing selected the hide and fade toggles go off.
bool Lists(const std::vector<Ref<Item>>& items, const Ref<Item>& item) {
    return item && std::ranges::find(items, item) != items.end();
}

} // namespace

// Only the client mode counts; in every other session mode the answer is false.
bool IsRoomMemberWithoutAuthority() {
    const SessionMode mode = Service<NetworkSession>().Mode();
    return mode == SessionMode::Client;
}

void ItemToolsBinding::OnCreate() {
    // Taken before anything here can move the camera, because the reset button is shown by
    // comparing with this position.
    _cameraStartPosition = _setup.cameraSetup ? _setup.cameraSetup->GetCameraPosition() : Vec3{};
    BindUndo();
    BindHideAndFade();
    BindIsolate();
    BindFadeOthers();
    BindCameraAndTaps();
}

// Null when there is no selection module as well as when nothing is selected, so callers need one
// check.
Ref<Item> ItemToolsBinding::Selected() const {
    const auto selection = Reading().GetModule<::Modules::ISelectionModule<Item>>();
    return selection ? selection->SelectedObject() : nullptr;
}

void ItemToolsBinding::BindHideAndFade() {
    // The watch looks at the number of hidden objects, so a hide from a double tap or an undo
    // updates the toggles as well.
    const auto hides = Reading().GetModule<::Modules::IHideModule>();
    BindMark<SetHiddenFuncCommand>(_setup.hide, [hides] { return hides->HiddenObjects().size(); }, true);
    const auto fades = Reading().GetModule<::Modules::IFadeModule>();
    BindMark<SetFadedFuncCommand>(_setup.fade, [fades] { return fades->FadedObjects().size(); }, false);
}

template <class Command>
void ItemToolsBinding::BindMark(const Ref<Ui::Toggle>& toggle, std::function<std::size_t()> marked, bool hidden) {
    // Without its toggle a mark gets neither the watch nor the clean-up of its commands when a
    // system is switched off.
    if (!toggle) return;
    // Looks the selection up when the toggle changes, so one binding serves whichever structure is
    // selected then. With none selected no command is made.
    const auto mark = [this](bool value) {
        if (const Ref<Item> item = Selected())
            _setup.functionStack->Do(std::make_shared<Command>(item, value, *_setup.moduleProviderFactory));
    };
    // At the start only a toggle that is on has anything to do: off would put an empty step on the list.
    if (toggle->IsOn()) mark(true);
    toggle->ValueChanged().Subscribe(mark).AddTo(Disposable());
    Watch(*this, std::move(marked)).Subscribe([this] { UpdateToggles(Selected()); }).AddTo(Disposable());
    Reading()
        .GetModule<::Modules::ISystemsModule>()
        ->SystemsSetActive()
        .Subscribe([this, hidden](const ::Modules::SystemsChange& change) { PurgeSwitchedOff(change, hidden); })
        .AddTo(Disposable());
}

void ItemToolsBinding::BindIsolate() {
    const Ref<Ui::Toggle> isolate = _setup.isolateToggle;
    if (!isolate) return;
    // Read once here; FollowIsolation uses this stored level for the rest of the binding's life.
    _educationLevel = Reading().GetModule<::Modules::IAnatomyDatabaseModule>()->GetEducationLevel();
    isolate->SetIsOn(false, Ui::Notify::No);
    // The silent switch-off above notifies nobody, so the matching state is applied by hand: tools
    // free, systems and settings shown, and no isolation unless the search is open.
    Isolate(false);
    isolate->ValueChanged().Subscribe([this](bool value) { Isolate(value); }).AddTo(Disposable());
    const auto module = Reading().GetModule<Modules::IIsolateModule<Item>>();
    Watch(*this, [module] {
        return module->IsolatedObject();
    }).Subscribe([this](const Ref<Item>& isolated) {
          FollowIsolation(isolated);
      }).AddTo(Disposable());
}

void ItemToolsBinding::Isolate(bool value) {
    // The tools that would act on the rest of the body rest while one structure stands alone.
    for (const auto& toggle : {_setup.hide, _setup.fadeOthersToggle, _setup.fade}) SetInteractable(toggle, !value);
    ShowNode(_setup.systemToggle, !value);
    ShowNode(_setup.settingsToggle, !value);
    // With the search open the controls above have already changed, but the isolation itself is
    // left alone.
    if (_setup.searchEnabled && _setup.searchEnabled()) return;
    // Written through Acting and seen again through the watch in BindIsolate, which calls
    // FollowIsolation.
    Acting().GetModule<Modules::IIsolateModule<Item>>()->SetIsolatedObject(value ? Selected() : nullptr);
}

void ItemToolsBinding::FollowIsolation(const Ref<Item>& isolated) {
    UpdateToggles(Selected());
    // Silent, since a notification would call Isolate again for a change that has already
    // happened.
    _setup.isolateToggle->SetIsOn(bool(isolated), Ui::Notify::No);
    // A double tap or a held undo ends an isolation without the toggle: the tools that it locked are free again.
    for (const auto& toggle : {_setup.hide, _setup.fadeOthersToggle, _setup.fade}) SetInteractable(toggle, !isolated);

    const Ref<Ui::Toggle> special = _setup.specialBonecSystemToggle;
    // At any other education level the row is left as it is, neither shown nor hidden.
    if (!special || _educationLevel != Database::EducationLevel::University) return;
    const Ref<Node> row = special->GetNode().Parent();
    if (!row) return;
    // One skeletal record among the structure's records is enough to count as a bone.
    const bool bone = isolated && std::ranges::any_of(isolated->AnatomyItems(), [](const Database::AnatomyItem* item) {
                          return item->SystemType == Database::SystemType::Skeletal;
                      });
    const bool male =
        Reading().GetModule<::Modules::ISystemsModule>()->ActiveDatabaseType() == Database::DatabaseType::Male;
    if (bone && male) {
        // A student's row follows the teacher's, whose isolation it does not choose.
        if (!IsRoomMemberWithoutAuthority()) row->SetActive(true);
        return;
    }
    // Reached when the isolation ends, when the isolated structure is not a bone, or when the body
    // is not the male one. A room member's row is hidden here too, though the branch above does
    // not show it.
    row->SetActive(false);
}

void ItemToolsBinding::BindFadeOthers() {
    const Ref<Ui::Toggle> toggle = _setup.fadeOthersToggle;
    if (!toggle) return;
    toggle->ValueChanged()
        .Subscribe([this](bool value) {
            if (value) {
                const Ref<Item> item = Selected();
                if (!item) return;
                // Kept so that switching off can take back exactly this command, even when other
                // steps have been put on the stack since.
                _fadeOthersCommand = std::make_shared<SetFadeOthersFuncCommand>(item, *_setup.moduleProviderFactory);
                _setup.functionStack->Do(_fadeOthersCommand);
                return;
            }
            if (_fadeOthersCommand) _setup.functionStack->Undo(_fadeOthersCommand, true);
            // Its command may have left the list, by a held undo or a switched-off system, while fade-others stays on:
            // off still ends it.
            const auto others = Acting().GetModule<Modules::IInverseFadeModule<Item>>();
            // Read through Reading after the undo, so the clearing call is made only when a
            // structure is still kept.
            if (Reading().GetModule<Modules::IInverseFadeModule<Item>>()->InverseFadedObject())
                others->SetInverseFadedObject(nullptr);
        })
        .AddTo(Disposable());
    const auto module = Reading().GetModule<Modules::IInverseFadeModule<Item>>();
    Watch(*this, [module] { return module->InverseFadedObject(); })
        .Subscribe([this, toggle](const Ref<Item>& kept) {
            UpdateToggles(Selected());
            // Follows the module silently, so a fade-others that starts or ends elsewhere does not
            // run the handler above.
            toggle->SetIsOn(bool(kept), Ui::Notify::No);
        })
        .AddTo(Disposable());
}

void ItemToolsBinding::BindCameraAndTaps() {
    if (const Ref<Ui::Toggle> center = _setup.centerToggle) {
        center->ValueChanged()
            .Subscribe([this](bool value) {
                _setup.inputSettings->tapMode = value ? TapMode::Center : TapMode::Select;
                // Switching off changes only the tap mode; the camera stays where it is.
                if (!value || !_setup.cameraSetup) return;
                const Ref<Item> item = Selected();
                _setup.cameraSetup->CenterCamera(item ? &item->GetNode() : nullptr);
            })
            .AddTo(Disposable());
    }
    if (const Ref<Ui::Toggle> doubleClick = _setup.doubleClickToggle) {
        const auto mode = [this](bool value) {
            _setup.inputSettings->doubleTapMode = value ? DoubleTapMode::Hide : DoubleTapMode::Focus;
        };
        // Applied once before subscribing, so that the double tap matches the toggle before the
        // user first touches it.
        mode(doubleClick->IsOn());
        doubleClick->ValueChanged().Subscribe(mode).AddTo(Disposable());
    }
    const Ref<Ui::Button> reset = _setup.reset;
    if (!reset || !_setup.cameraSetup) return;
    reset->Clicked()
        .Subscribe([this] {
            // With a structure standing alone, reset centres on it rather than going back to the
            // whole view. The isolation is looked up at the click, not when binding.
            const auto isolation = Reading().GetModule<Modules::IIsolateModule<Item>>();
            if (const Ref<Item> isolated = isolation ? isolation->IsolatedObject() : nullptr)
                _setup.cameraSetup->CenterCamera(&isolated->GetNode());
            else
                _setup.cameraSetup->ResetTransform();
        })
        .AddTo(Disposable());
    const Ref<::UI::CameraSetup> camera = _setup.cameraSetup;
    Watch(*this, [camera] {
        return camera ? camera->GetCameraPosition() : Vec3{};
    }).Subscribe([this, reset](Vec3 position) {
          // The button is there only while the position differs from the one stored in OnCreate. A
          // camera that has come back to it hides the button again.
          reset->GetNode().SetActive(position != _cameraStartPosition);
      }).AddTo(Disposable());
}

void ItemToolsBinding::BindUndo() {
    const Ref<LongClickButton> undo = _setup.undoAll;
    if (!undo) return;
    FunctionsStack::FunctionStack* stack = _setup.functionStack;
    Watch(*this, [stack] {
        return stack->UndoCount();
    }).Subscribe([undo](std::size_t count) {
          // Zero steps hide the button, one or more show it.
          undo->GetNode().SetActive(count > 0);
      }).AddTo(Disposable());
    undo->Clicked().Subscribe([stack] { stack->Undo(true); }).AddTo(Disposable());
    undo->OnLongClick()
        .Subscribe([this, stack] {
            // The long press acts on the structures through Acting and then resets the local
            // stack, whose steps would otherwise refer to edits that are gone.
            Acting().GetModule<Modules::IResetModule>()->ResetEditedItems();
            stack->Reset(false, false);
        })
        .AddTo(Disposable());
}

void ItemToolsBinding::UpdateToggles(const Ref<Item>& item) {
    if (const Ref<Ui::Toggle> fade = _setup.fade)
        fade->SetIsOn(Lists(Reading().GetModule<::Modules::ITypedFadeModule<Item>>()->FadedItems(), item),
                      Ui::Notify::No);
    // For a painted region the parent bone is looked up and its state shown, so the region of a
    // hidden bone shows hide as on. Fade above uses the region itself.
    if (const Ref<Ui::Toggle> hide = _setup.hide) {
        Ref<Item> view = item;
        // A region hides with its bone, which is what the hide module lists.
        if (item && item->ItemData().ItemType == Database::ItemType::SubPart && item->ItemData().Parent)
            view =
                Modules::FindView(*Reading().GetModule<Modules::IInstanceProviderModule>(), *item->ItemData().Parent);
        hide->SetIsOn(Lists(Reading().GetModule<::Modules::ITypedHideModule<Item>>()->HiddenItems(), view),
                      Ui::Notify::No);
    }
    const auto isolation = Reading().GetModule<Modules::IIsolateModule<Item>>();
    const bool alone = isolation && isolation->IsolatedObject();
    ShowNode(_setup.systemToggle, !alone);
    ShowNode(_setup.settingsToggle, !alone);
    // The toggle can be out of sight through a hidden parent as well as through the line above. It
    // is switched off silently, so its panel has to be closed by the callback.
    if (const Ref<Ui::Toggle> systems = _setup.systemToggle; systems && !systems->GetNode().IsActiveInHierarchy()) {
        systems->SetIsOn(false, Ui::Notify::No);
        if (_setup.closeSystemsPanel) _setup.closeSystemsPanel();
    }
}

void ItemToolsBinding::PurgeSwitchedOff(const ::Modules::SystemsChange& change, bool hidden) {
    if (change.active) return;
    const ::Modules::SystemSet& active = Reading().GetModule<::Modules::ISystemsModule>()->ActiveSystems();
    // True for a structure that has a record in a switched-off system and none in a system that
    // stays on. With records in systems A and B, switching A off keeps its commands while B is
    // active; once B goes too, they are removed. A structure with records only in C is not touched
    // by either.
    const auto onlyOff = [&](const Ref<Item>& item) {
        if (!item) return false;
        const auto& records = item->AnatomyItems();
        const auto in = [&](const Database::AnatomyItem* record) {
            return std::ranges::find(change.systems, record->SystemType) != change.systems.end();
        };
        const auto remaining = [&](const Database::AnatomyItem* record) {
            // The second test leaves out the systems of this very change, so the answer is the
            // same whether or not the active set has been updated yet.
            return active.contains(record->SystemType) && !in(record);
        };
        return std::ranges::any_of(records, in) && std::ranges::none_of(records, remaining);
    };
    FunctionsStack::FunctionStack& stack = *_setup.functionStack;
    // Takes the list by value, so removing commands from the stack does not disturb the loop, and
    // the shared pointers keep each command alive meanwhile.
    const auto purge = [&]<class Command>(std::vector<std::shared_ptr<Command>> commands, bool redo) {
        for (const auto& command : commands) {
            if (!onlyOff(command->GetItem())) continue;
            if (redo)
                stack.RemoveRedoFunction(command);
            else
                stack.RemoveUndoFunction(command);
        }
    };
    // BindMark subscribes once for hide and once for fade, and each call cleans only its own kind
    // of command, from the redo and the undo list alike.
    if (hidden) {
        purge(stack.GetRedoFunctions<SetHiddenFuncCommand>(), true);
        purge(stack.GetUndoFunctions<SetHiddenFuncCommand>(), false);
    } else {
        purge(stack.GetRedoFunctions<SetFadedFuncCommand>(), true);
        purge(stack.GetUndoFunctions<SetFadedFuncCommand>(), false);
    }
}

} // namespace Mobile::Presenters
