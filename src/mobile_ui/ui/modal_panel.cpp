/*
 * Shows one dialog at a time by resetting it and then switching on the parts that the caller gave.
 * `DisplayModalPanel` does both, and `SetupButton` fills a key and ties its click to `ClosePanel`.
 * The background, either key and the further content all close the dialog through that method.
 */
#include "mobile_ui/ui/modal_panel.h"

#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/text.h"
using namespace Engine;

namespace Mobile::UI {
namespace {

// Stands both for a key colour not yet recorded and for a caller who asks for none.
constexpr Color NoColor{0, 0, 0, 0};

void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}
// Switches the component's whole node, not just the component.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

} // namespace

// Searches anew on each call, so no reference outlives its scene. The result can be empty, and
// callers check it.
Ref<ModalPanel> ModalPanel::Instance() {
    const Ref<ModalPanel> found = Find<ModalPanel>();
    if (!found) Log::Error("The scene needs one active modal panel");
    return found;
}

void ModalPanel::OnFirstFrame() {
    SetActive(_setup.backgroundCancelButton, false);
}

bool ModalPanel::IsOpen() const {
    return _setup.modalPanelObject && _setup.modalPanelObject->IsActiveSelf();
}

void ModalPanel::DisplayModalPanel(ModalPanelDetails details) {
    // The keys' own colours are recorded before `SetupButton` can tint them, so that later dialogs
    // can restore them.
    if (_button1OriginalColor == NoColor) _button1OriginalColor = _setup.button1->TargetGraphic()->GetColor();
    if (_button2OriginalColor == NoColor) _button2OriginalColor = _setup.button2->TargetGraphic()->GetColor();

    SetActive(_setup.modalPanelObject, true);
    SetActive(_setup.backgroundCancelButton, true);
    // Without this, each display would add one more handler to the same background button.
    _backgroundClicks.Clear();
    _setup.backgroundCancelButton->Clicked().Subscribe([this] { ClosePanel(); }).AddTo(_backgroundClicks);

    for (const auto& shown : {Ref<Component>(_setup.button1), Ref<Component>(_setup.button2),
                              Ref<Component>(_setup.text), Ref<Component>(_setup.title)})
        SetActive(shown, false);
    // Earlier content is hidden before the new is shown, so the same content given twice in a row
    // ends up visible.
    if (_additionalContent) {
        _additionalContent->Transform().SetActive(false);
        _contentFinished.Clear();
    }

    // An empty title or text counts as a missing one and leaves its node hidden.
    if (details.Title && !details.Title->empty()) {
        _setup.title->SetText(*details.Title);
        SetActive(_setup.title, true);
    }
    if (details.Text && !details.Text->empty()) {
        _setup.text->SetText(*details.Text);
        SetActive(_setup.text, true);
    }
    if (details.Button1Details) {
        // Restores the colour that the last dialog may have changed; `SetupButton` also takes the
        // alpha from it.
        _setup.button1->TargetGraphic()->SetColor(_button1OriginalColor);
        SetupButton(*_setup.button1, *_setup.button1Text, *details.Button1Details, _button1Clicks);
        SetActive(_setup.button1, true);
    }
    if (details.Button2Details) {
        _setup.button2->TargetGraphic()->SetColor(_button2OriginalColor);
        SetupButton(*_setup.button2, *_setup.button2Text, *details.Button2Details, _button2Clicks);
        SetActive(_setup.button2, true);
    }
    if (details.AdditionalContent) {
        _additionalContent = details.AdditionalContent;
        _contentFinished = _additionalContent->ModalFinished().Subscribe([this] { ClosePanel(); });
        Node& content = _additionalContent->Transform();
        // Keeping the world pose can alter the local scale to make up for the new parent's, hence
        // the reset to 1.
        content.SetParent(_setup.modalPanelObject, Keep::WorldPose);
        content.SetLocalScale(1);
        content.SetActive(true);
    }
}

void ModalPanel::SetupButton(Ui::Button& button, Ui::Text& buttonText, EventButtonDetails& details,
                             CompositeDisposable& clicks) {
    // Drops the last dialog's action, which would otherwise run again with this one's.
    clicks.Clear();
    // The caller's action first, and then the dialog closes.
    if (details.Action) button.Clicked().Subscribe(details.Action).AddTo(clicks);
    button.Clicked().Subscribe([this] { ClosePanel(); }).AddTo(clicks);
    if (details.Color != NoColor) {
        Ui::Graphic& graphic = *button.TargetGraphic();
        // The key keeps its own alpha: a colour asked for with alpha 1 on a key at 0.5 shows at
        // 0.5.
        details.Color.a = graphic.GetColor().a;
        graphic.SetColor(details.Color);
    }
    buttonText.SetText(details.Text);
}

void ModalPanel::DisplayInfo(std::string text, std::function<void()> action) {
    DisplayModalPanel({.Text = std::move(text), .Button1Details = EventButtonDetails{"Ok", std::move(action)}});
}

// The keys' handlers stay until `SetupButton` next replaces them; their keys are hidden with the
// dialog.
void ModalPanel::ClosePanel() {
    // The content stays where it is, hidden with the dialog.
    _contentFinished.Clear();
    SetActive(_setup.modalPanelObject, false);
    SetActive(_setup.backgroundCancelButton, false);
    _backgroundClicks.Clear();
}

// Both keys give the same signal, which does not tell them apart; a caller who needs to know
// subscribes to the keys themselves.
void AdditionalContent::OnCreate() {
    for (const auto& button : {_setup.button, _setup.button2})
        if (button) button->Clicked().Subscribe([this] { _finished.OnNext(); }).AddTo(Disposable());
}

} // namespace Mobile::UI
