/*
 * Ties the controls for body, animation, language and background to the modules, the interface
 * settings and the stored preferences. A tap on a body toggle locks the controls and starts
 * SwitchDatabase; the watch in BindDatabases sees the new body, sets the toggles and unlocks them.
 * Animations work in a similar loop, with the toggle opening a panel and the active animation
 * deciding which tools are visible. Toggles are corrected silently throughout, so that showing a
 * state is not taken for a new choice by the user.
 */
#include "mobile_ui/tools/model_controls_binding.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "foundation/settings/preference_keys.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "mobile_ui/tools/item_tools_binding.h"
#include "vr_ui/widgets/feedback/overlay_screen.h"
#include "vr_ui/widgets/screen/ui_settings.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using Database::DatabaseType;

// A missing id, an empty one and one of spaces all count as no animation.
bool IsBlank(const std::optional<std::string>& id) {
    return !id || std::ranges::all_of(*id, [](unsigned char c) { return std::isspace(c); });
}

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

// Gives nothing when no language was stored or the number does not fit, so the caller keeps the
// language it has.
std::optional<ModelControlsBinding::Language> ModelControlsBinding::StoredLanguage() {
    if (!Prefs().HasKey(OsmiraSettings::PreferenceKeys::Language)) return std::nullopt;
    const int stored = Prefs().GetInt(OsmiraSettings::PreferenceKeys::Language, -1);
    // The number is checked before the cast, since a preference may hold any integer. Both -1 and
    // the size of the list are refused; the size less one is the last that passes.
    if (stored < 0 || stored >= std::ssize(::Localization::AllLanguages)) return std::nullopt;
    return Language(stored);
}

void ModelControlsBinding::OnCreate() {
    BindLanguages();
    BindDatabases();
    BindAnimations();
    BindEmptyModelHint();
    BindBackground();
}

void ModelControlsBinding::BindDatabases() {
    const std::pair<Ref<Ui::Toggle>, DatabaseType> toggles[] = {
        {_setup.maleToggle, DatabaseType::Male},
        {_setup.femaleToggle, DatabaseType::Female},
        {_setup.microanatomyToggle, DatabaseType::Microanatomy}};
    for (const auto& [toggle, database] : toggles) {
        if (!toggle) continue;
        // Switching on starts the change of body without waiting for it here; the watch below
        // shows the result.
        toggle->ValueChanged()
            .Subscribe([this, toggle, database](bool on) {
                // The body's database cannot be left by tapping its own toggle.
                if (!on) return toggle->SetIsOn(true, Ui::Notify::No);
                SwitchDatabase(database);
            })
            .AddTo(Disposable());
    }
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    const auto container = Reading().GetModule<Modules::ISystemsContainerModule>();
    // Type and visibility are watched as a pair, so a change of either one refreshes the toggles.
    // This is also where the controls locked by SwitchDatabase come free after a successful
    // switch.
    Watch(*this, [systems,
                  container] { return std::pair(systems->ActiveDatabaseType(), container && container->IsVisible()); })
        .Subscribe([this](const std::pair<DatabaseType, bool>& state) {
            ShowDatabase(state.first, state.second);
            LockSystemControls(false);
        })
        .AddTo(Disposable());
    if (const auto changing = _setup.systemChanging) {
        Watch(*this, changing)
            .Subscribe([this](bool waiting) {
                // Covers a change of systems that did not start at these toggles, which
                // SwitchDatabase would not lock.
                for (const auto& toggle : {_setup.maleToggle, _setup.femaleToggle, _setup.microanatomyToggle})
                    if (toggle) toggle->SetInteractable(!waiting);
            })
            .AddTo(Disposable());
    }
}

// Runs across a suspension during which the interface may be destroyed. After a success it touches
// no member; unlocking is left to the watch in BindDatabases. After a failure no change of body
// may follow, so it restores and unlocks the controls itself.
Task<> ModelControlsBinding::SwitchDatabase(DatabaseType database) {
    if (_setup.setAnimationPanelActive) _setup.setAnimationPanelActive(false);
    LockSystemControls(true);
    // Tells after the wait whether this component still exists.
    const Ref<ModelControlsBinding> self(*this);
    // Said only once the body keeps the user waiting, so that a quick switch does not flash it.
    const Ref<Utils::OverlayScreen> overlay = _setup.loadingOverlay;
    Tween notice = DelayedCall(*this, LoadingNoticeAfter, [overlay] {
        if (overlay) overlay->StartLoading(true, LoadingKey);
    });
    // Uses only the local tween and its own reference to the overlay, so it can run even if the
    // component is gone. The delayed call is killed first, or it could start the loading notice
    // after it was stopped.
    const auto done = [&notice, overlay] {
        notice.Kill();
        if (overlay) overlay->StopLoading();
    };
    try {
        co_await Acting().GetModule<::Modules::ISystemsModule>()->ToggleDatabaseTypeAsync(database);
        done();
    } catch (const std::exception& error) {
        done();
        // Everything below uses members, so a destroyed component ends here.
        if (!self) co_return;
        // The controls show what the body is now, and are free again.
        Log::Error("The body could not be switched to {}: {}", Database::ToString(database), error.what());
        const auto container = Reading().GetModule<Modules::ISystemsContainerModule>();
        ShowDatabase(Reading().GetModule<::Modules::ISystemsModule>()->ActiveDatabaseType(),
                     container && container->IsVisible());
        LockSystemControls(false);
    }
}

// At most one toggle ends up on. Female and visible gives only the female toggle on; female and
// not visible gives all three off.
void ModelControlsBinding::ShowDatabase(DatabaseType database, bool visible) {
    const std::pair<Ref<Ui::Toggle>, DatabaseType> toggles[] = {
        {_setup.maleToggle, DatabaseType::Male},
        {_setup.femaleToggle, DatabaseType::Female},
        {_setup.microanatomyToggle, DatabaseType::Microanatomy}};
    for (const auto& [toggle, type] : toggles)
        if (toggle) toggle->SetIsOn(visible && database == type, Ui::Notify::No);
}

// Locks the system toggles together with the body toggles, so neither can be used during a switch.
void ModelControlsBinding::LockSystemControls(bool locked) {
    for (const auto& toggle : _setup.systemToggles)
        if (toggle) toggle->SetInteractable(!locked);
    for (const auto& toggle : {_setup.maleToggle, _setup.femaleToggle, _setup.microanatomyToggle})
        if (toggle) toggle->SetInteractable(!locked);
}

void ModelControlsBinding::BindEmptyModelHint() {
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    const Ref<Ui::Toggle> animation = _setup.animationToggle;
    // The hint needs both: no active system and an animation toggle that is not on. With no
    // systems but the toggle on, it stays hidden. A missing animation toggle counts as off.
    Watch(*this, [systems, animation] { return systems->ActiveSystems().empty() && !(animation && animation->IsOn()); })
        .Subscribe([this](bool empty) {
            // Done whenever the condition changes, in either direction, and silently, so the
            // fade-others handler does not run.
            if (_setup.fadeOthersToggle) _setup.fadeOthersToggle->SetIsOn(false, Ui::Notify::No);
            Show(_setup.infoText, empty);
        })
        .AddTo(Disposable());
}

void ModelControlsBinding::BindAnimations() {
    const auto animations = Reading().GetModule<Modules::IAnimationControllerModule>();
    const Ref<Ui::Toggle> toggle = _setup.animationToggle;
    // The first reading is skipped, so this subscription acts only on later changes of the
    // animation.
    Watch(*this, [animations] { return animations->ActiveAnimation(); })
        .Skip(1)
        .Subscribe([toggle](const std::optional<std::string>& id) {
            if (toggle) toggle->SetIsOn(!IsBlank(id), Ui::Notify::No);
        })
        .AddTo(Disposable());
    if (toggle) {
        // Only a change that notifies opens or closes the panel; the silent corrections in this
        // method leave it alone.
        toggle->ValueChanged()
            .Subscribe([this](bool on) {
                if (_setup.setAnimationPanelActive) _setup.setAnimationPanelActive(on);
            })
            .AddTo(Disposable());
        Watch(*this, [animations] { return animations->ActiveAnimation().has_value(); })
            .Subscribe([this, toggle](bool playing) {
                // The animation takes the body's place, and the tools for its structures go with it.
                for (const auto& tool : {_setup.isolateToggle, _setup.hide, _setup.fade, _setup.fadeOthersToggle})
                    if (tool) tool->GetNode().SetActive(!playing);
                Show(_setup.animationSlider, playing);
                // For a room member without authority the button is neither shown nor hidden here.
                if (const Ref<Ui::Button> open = _setup.openAnimationPanel; open && !IsRoomMemberWithoutAuthority())
                    open->GetNode().SetActive(playing);
                if (_setup.openSearch) _setup.openSearch->GetNode().SetActive(!playing);
                toggle->SetIsOn(playing, Ui::Notify::No);
            })
            .AddTo(Disposable());
    }
    if (const Ref<Ui::Button> open = _setup.openAnimationPanel) {
        open->Clicked()
            .Subscribe([this] {
                if (_setup.setAnimationsButtonsActive) _setup.setAnimationsButtonsActive(true);
            })
            .AddTo(Disposable());
    }
    if (const Ref<Ui::Button> close = _setup.closeAnimationPanel) {
        close->Clicked()
            .Subscribe([this] {
                if (_setup.setAnimationsButtonsActive) _setup.setAnimationsButtonsActive(false);
            })
            .AddTo(Disposable());
    }
}

void ModelControlsBinding::BindLanguages() {
    const auto manager = Localization::LocalizationManager::Instance();
    // One supported language leaves nothing to choose, so the panel appears from two upwards.
    Show(_setup.languagesPanel, manager && manager->SupportedLanguages().size() > 1);
    if (!_setup.uiSettings) return;
    auto& language = _setup.uiSettings->Language();
    // The interface starts in the language chosen last, which the toggles would otherwise overwrite.
    if (const auto stored = StoredLanguage()) language.SetValue(*stored);

    constexpr Language order[] = {Language::SK, Language::CZ, Language::EN, Language::DE, Language::ES};
    for (const Language wanted : order) {
        // A language without an entry or without a toggle is skipped. If a language were listed
        // twice, only its first entry would be bound.
        const auto found = std::ranges::find(_setup.languageToggles, wanted, &LanguageToggle::language);
        if (found == _setup.languageToggles.end() || !found->toggle) continue;
        const Ref<Ui::Toggle> toggle = found->toggle;
        // Starts from the settings' language, which by now is the stored one if there was any.
        toggle->SetIsOn(language.Value() == wanted, Ui::Notify::No);
        // Tapping the current language's own toggle sends false while the settings still hold that
        // language, so the toggle goes on again. Going from EN to DE, DE's handler silently clears
        // the others, then sets and saves DE. Should EN's switching off arrive first, it is put
        // back on for a moment and cleared by that loop.
        const auto chosen = [this, toggle, wanted](bool on) {
            if (!on) {
                // One language is always chosen: another toggle's turning on is what switches this one off.
                if (_setup.uiSettings->Language().Value() == wanted) toggle->SetIsOn(true, Ui::Notify::No);
                return;
            }
            for (const LanguageToggle& other : _setup.languageToggles)
                if (other.toggle && other.language != wanted) other.toggle->SetIsOn(false, Ui::Notify::No);
            _setup.uiSettings->Language().SetValue(wanted);
            // Stored as the enum's number, which StoredLanguage checks and casts back at the next
            // start.
            Prefs().SetInt(OsmiraSettings::PreferenceKeys::Language, int(wanted));
            Prefs().Save();
        };
        // Also saves the starting language, so a preference exists even if the user never touches
        // a toggle.
        if (toggle->IsOn()) chosen(true);
        toggle->ValueChanged().Subscribe(chosen).AddTo(Disposable());
    }
}

void ModelControlsBinding::BindBackground() {
    const Ref<Ui::Toggle> toggle = _setup.backgroundToggle;
    if (!toggle) return;
    // The image given in the setup goes before the one from the settings. It is chosen once, at
    // binding; with neither, Show ignores the null node and the toggle has no effect.
    const Ref<Node> image = _setup.bgImage      ? _setup.bgImage
                            : _setup.uiSettings ? _setup.uiSettings->BgImage()
                                                : nullptr;
    const auto show = [image](bool on) { Show(image, on); };
    // Brings the image in line with the toggle's starting state, for which no change is sent.
    show(toggle->IsOn());
    toggle->ValueChanged().Subscribe(show).AddTo(Disposable());
}

} // namespace Mobile::Presenters
