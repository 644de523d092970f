/*
 * Carries clicks from the panel's widgets to an `AvatarCreator`, whose record holds the current
 * choice, and writes that record and the typed name to the preferences on confirmation. `Init`
 * comes first: it starts the creator, builds the palettes and then binds the widgets, since the
 * bindings copy what the earlier steps made. A stored avatar travels the other way: its sex and
 * colours are set directly, and its parts are reached by pressing the creator's steppers in code
 * until the record matches. Presets go straight to the preferences and leave the creator as it is.
 */
#include "vr_rooms/avatars/avatar_creator_ui.h"

#include "foundation/localization/localization_manager.h"
#include "foundation/localization/localized_text.h"
#include "foundation/services/player_identity.h"
#include "vr_shell/start_menu/login_ui_presenter.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"
#include "vr_ui/widgets/screen/colour_picker.h"
#include "vr_ui/widgets/text/interactive_input_field.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;

namespace Avatars {
namespace {

/// A piece of the record is reached in at most this many steps, whatever the counter held.
template <class Part>
int MostSteps() {
    // The entry is |counter mod count|, so a counter below 0 runs through the entries backwards
    // and turns round at 0. With five entries and the counter at -3, stepping up shows 3, 2, 1, 0,
    // 1, 2, 3, 4: the last takes seven steps, more than one round of five but within 2 * 5 + 1 =
    // 11.
    return 2 * int(MembersOf<Part>().size()) + 1;
}

// Compares the record before each step, so a part already shown costs none. The bound ends the
// loop when the wanted part is not among those offered, or when the creator has no counters yet
// and a step does nothing.
template <class Part, class Step>
void StepTo(AvatarCreator& creator, Part wanted, Part (*read)(const Avatar&), Step step) {
    for (int i = 0; i < MostSteps<Part>() && read(creator.GetAvatar()) != wanted; ++i) (creator.*step)();
}

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

void AvatarCreatorUI::Init() {
    // The flag is set before the creator is looked at, so a second call returns here in either
    // case and no widget is bound twice.
    if (std::exchange(_initialised, true) || !_setup.avatarCreator) return;
    AvatarCreator& creator = *_setup.avatarCreator;
    // The sex and the counters exist only from here on; until then the creator reports male and
    // ignores every step.
    creator.Init();
    const Ref<AvatarCreator> target = creator;
    BuildPalettes(_setup.settings.Hairstyles, {[target](Color c) { target->SetHairColour(c); }});
    BuildPalettes(_setup.settings.Heads, {[target](Color c) { target->SetSkinColour(c); }});
    BuildPalettes(_setup.settings.Bodies, {[target](Color c) { target->SetPrimaryColour(c); },
                                           [target](Color c) { target->SetSecondaryColour(c); }});
    // Must follow the palettes: `BindPanel` copies their boxes into its click handlers, and bound
    // earlier the colour toggles would hold empty references and open nothing.
    InitUI();
    if (_setup.stored) _setup.stored->Test();
}

// `targets` must hold at least one delegate. A list without colours makes no box.
void AvatarCreatorUI::BuildPalettes(AvatarSwitchPanelSettings& panel, std::vector<ColourDelegate> targets) {
    if (!panel.PrimaryColours.empty())
        panel.PrimaryColourContainer = BuildPalette(panel, &panel.PrimaryLabel, panel.PrimaryColours, targets.front());
    if (!panel.SecondatyColours.empty()) {
        // With one target, the second box has no label of its own and sets the same colour.
        const bool two = targets.size() > 1;
        panel.SecondaryColourContainer =
            BuildPalette(panel, two ? &panel.SecondaryLabel : nullptr, panel.SecondatyColours, targets.back());
    }
}

// A null `label` leaves the picker's own text alone. The result is empty when the container or a
// template is absent, which `Show` later passes over.
Ref<Node> AvatarCreatorUI::BuildPalette(AvatarSwitchPanelSettings& panel, const std::string* label,
                                        const std::vector<Color>& colours, ColourDelegate target) {
    if (!panel.ColourPickerContainer || !_setup.settings.ColourPickerTemplate || !_setup.settings.ColourButtonTemplate)
        return {};
    ColourPicker& picker = _setup.settings.ColourPickerTemplate(*panel.ColourPickerContainer);
    Node& box = picker.GetNode();
    if (label && picker.Label()) {
        // A key, so that the label follows a later change of language too.
        Node& text = picker.Label()->GetNode();
        // An existing component is given the new key rather than joined by a second one on the
        // same text.
        if (const auto localized = text.Get<Localization::LocalizedText>())
            localized->UpdateText(*label);
        else
            text.Add<Localization::LocalizedText>(*label);
    }
    // Each swatch keeps its own copy of the colour and the delegate, because both parameters are
    // gone by the time it is clicked.
    for (const Color colour : colours)
        _setup.settings.ColourButtonTemplate(box, colour)
            .OnClickAsObservable()
            .Subscribe([target, colour] { target(colour); })
            .AddTo(Disposable());
    // Closed until the panel's colour toggle is clicked.
    box.SetActive(false);
    return box;
}

void AvatarCreatorUI::InitUI() {
    UISettings& settings = _setup.settings;
    const Ref<AvatarCreator> creator = _setup.avatarCreator;
    // The inner handler captures copies, since it outlives this call. Clicking the sex that is
    // already on does nothing, so the figure is not drawn anew.
    const auto bindSex = [&](const Ref<Views::UI::InteractiveMenuToggle>& toggle, bool female) {
        if (!toggle) return;
        // The click comes before the toggle takes it, so it is still off when it is chosen anew.
        toggle->OnClickAsObservable()
            .Subscribe([toggle, creator, female] {
                if (toggle && !toggle->IsOn()) creator->IsFemale(female);
            })
            .AddTo(Disposable());
    };
    bindSex(settings.FemaleToggle, true);
    bindSex(settings.MaleToggle, false);
    ShowSex(creator->IsFemale());

    BindPanel(settings.Hairstyles, &AvatarCreator::IncreaseHairstyles, &AvatarCreator::DecreaseHairStyles);
    BindPanel(settings.Heads, &AvatarCreator::IncreaseHeads, &AvatarCreator::DecreaseHeads);
    BindPanel(settings.Bodies, &AvatarCreator::IncreaseBodies, &AvatarCreator::DecreaseBodies);

    if (settings.ConfirmationButton)
        settings.ConfirmationButton->OnClickAsObservable().Subscribe([this] { Confirm(); }).AddTo(Disposable());

    if (const auto field = settings.NameInputField) {
        const std::string stored = AvatarExtensions::GetPlayerNameFromPreferences();
        const std::string logged = OsmiraUser::PlayerIdentity::Instance().LoggedUser().name;
        // Nobody is left under the built-in name: it is a student's, in the user's language, until one is chosen.
        const std::string fallback =
            logged == OsmiraUser::UserDto{}.name ? Localization::Translate(DefaultNameKey) : "";
        // The stored name wins, then the translated default, and last the logged name, which also
        // serves when the translation is empty.
        field->InputField().SetText(!stored.empty() ? stored : !fallback.empty() ? fallback : logged);
    }
}

// Changes the toggles alone; the creator's sex is the caller's to set.
void AvatarCreatorUI::ShowSex(bool female) const {
    // Quietly, and each of the two: they join their group only once the panel has been shown.
    if (const auto toggle = _setup.settings.FemaleToggle) toggle->SetIsOn(female);
    if (const auto toggle = _setup.settings.MaleToggle) toggle->SetIsOn(!female);
}

// The two member pointers let one binding serve hair, heads and bodies. A panel may lack any of
// its three widgets.
void AvatarCreatorUI::BindPanel(const AvatarSwitchPanelSettings& panel, void (AvatarCreator::*increase)(),
                                void (AvatarCreator::*decrease)()) {
    const Ref<AvatarCreator> creator = _setup.avatarCreator;
    if (panel.IncreaseButton)
        panel.IncreaseButton->OnClickAsObservable()
            .Subscribe([creator, increase] { ((*creator).*increase)(); })
            .AddTo(Disposable());
    if (panel.DecreaseButton)
        panel.DecreaseButton->OnClickAsObservable()
            .Subscribe([creator, decrease] { ((*creator).*decrease)(); })
            .AddTo(Disposable());
    if (const auto toggle = panel.ColoursToggle)
        toggle->OnClickAsObservable()
            .Subscribe([toggle, primary = panel.PrimaryColourContainer, secondary = panel.SecondaryColourContainer] {
                // Read before the toggle takes the click: off means it is about to open.
                const bool open = toggle && !toggle->IsOn();
                Show(primary, open);
                Show(secondary, open);
            })
            .AddTo(Disposable());
}

// Bound only after `Init` has found a creator, hence no check here. The saves come before `Test`,
// so that it runs with the new record in place.
void AvatarCreatorUI::Confirm() {
    AvatarExtensions::SaveAvatarToPreferencesAsJSON(_setup.avatarCreator->GetAvatar());
    if (const auto field = _setup.settings.NameInputField) {
        AvatarExtensions::SavePlayerNameToPreferences(field->InputField().GetText());
        if (const auto keyboard = field->Keyboard()) keyboard->HideKeyboardAnimated();
    }
    if (_setup.stored) _setup.stored->Test();
}

// Judges the stored name, not the field's text, so a name typed but not yet confirmed does not
// count.
bool AvatarCreatorUI::HasOwnName() const {
    return Presenters::LoginUiPresenter::IsNameValid(AvatarExtensions::GetPlayerNameFromPreferences());
}

// Only the two offered defaults are cleared; a name that the user has typed stays in the field for
// editing.
void AvatarCreatorUI::AskForName() {
    const auto field = _setup.settings.NameInputField;
    if (!field) return;
    // What the field offers in place of a name is nobody's: the user starts on the empty field and its hint.
    const std::string offered = field->InputField().GetText();
    if (offered == Localization::Translate(DefaultNameKey) || offered == OsmiraUser::UserDto{}.name)
        field->InputField().SetText({});
    field->OnClick();
}

// With nothing stored, the creator keeps its present figure.
void AvatarCreatorUI::TryToSetAvatarVisualsToSaved() {
    if (const auto stored = AvatarExtensions::GetAvatarFromPreferences()) SetAvatarVisualsToSaved(*stored);
}

void AvatarCreatorUI::SavePreset(Preset preset) {
    AvatarExtensions::SaveAvatarToPreferencesAsJSON(preset == Preset::Female ? AvatarExtensions::DefaultFemaleAvatar
                                                                             : AvatarExtensions::DefaultMaleAvatar);
    if (_setup.stored) _setup.stored->Test();
}

// The sex goes first, because a change of it replaces the lists of parts and draws a new figure,
// which would undo any part already stepped to. Nothing is saved here.
void AvatarCreatorUI::SetAvatarVisualsToSaved(const Avatar& avatar) {
    if (!_setup.avatarCreator) return;
    AvatarCreator& creator = *_setup.avatarCreator;
    // The record's sex is read from its head shape.
    const bool female = IsFemale(avatar.HeadShape);
    creator.IsFemale(female);
    ShowSex(female);
    creator.SetHairColour(avatar.HairColor);
    creator.SetSkinColour(avatar.SkinColor);
    creator.SetPrimaryColour(avatar.PrimaryColor);
    creator.SetSecondaryColour(avatar.SecondaryColor);
    SetHairstyle(avatar);
    SetHeadShape(avatar);
    SetBodyShape(avatar);
}

void AvatarCreatorUI::SetHairstyle(const Avatar& avatar) {
    // The `+` turns the lambda into a plain function pointer, without which `StepTo` could not
    // deduce its `read` parameter.
    if (_setup.avatarCreator)
        StepTo(
            *_setup.avatarCreator, avatar.Hairstyle, +[](const Avatar& a) { return a.Hairstyle; },
            &AvatarCreator::IncreaseHairstyles);
}

void AvatarCreatorUI::SetHeadShape(const Avatar& avatar) {
    if (_setup.avatarCreator)
        StepTo(
            *_setup.avatarCreator, avatar.HeadShape, +[](const Avatar& a) { return a.HeadShape; },
            &AvatarCreator::IncreaseHeads);
}

void AvatarCreatorUI::SetBodyShape(const Avatar& avatar) {
    if (_setup.avatarCreator)
        StepTo(
            *_setup.avatarCreator, avatar.BodyShape, +[](const Avatar& a) { return a.BodyShape; },
            &AvatarCreator::IncreaseBodies);
}

// The figures stand beside the panel, so they are switched together with it here and in
// `OnDisable`; either node may be unset.
void AvatarCreatorUI::OnEnable() {
    Show(_setup.figures, true);
    Show(_setup.aside, false);
}

void AvatarCreatorUI::OnDisable() {
    Show(_setup.figures, false);
    Show(_setup.aside, true);
}

} // namespace Avatars
