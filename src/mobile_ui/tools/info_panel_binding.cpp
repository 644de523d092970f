/*
 * Turns three watched states, the selected structure, the selected subpart and the active
 * animation, into one presented item, and lets the panel follow that item. OnCreate binds the
 * texts and the speech first, then the presented item, and last the watches that write it through
 * SetValue. Present answers a new item by filling the labels, resetting the toggles and, on a
 * phone, asking for the panel to slide. The speech and the language change read the same item at
 * the moment they need it, so neither keeps a copy.
 */
#include "mobile_ui/tools/info_panel_binding.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/mobile_localization_manager.h"
#include "foundation/speech/native_speech_module.h"
#include "vr_ui/widgets/screen/ui_settings.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using Modules::Item;
using Presentable = std::shared_ptr<const Views::IPresentable>;

// An empty text counts as blank too. The characters are taken as unsigned because std::isspace is
// undefined for negative values, which the bytes of accented UTF-8 letters can be where char is
// signed.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

} // namespace

std::string DescriptionText(std::string_view description, const ::Localization::Translator& localization) {
    if (IsBlank(description)) return localization.GetValue(InfoPanelBinding::MissingDescriptionKey);
    std::string text;
    // The result is never longer than the input, so one allocation is enough.
    text.reserve(description.size());
    for (std::size_t at = 0; at < description.size(); ++at) {
        // A backslash followed by n, two characters in the data, becomes one line break: the four
        // characters a, backslash, n, b come out as three. A backslash before another character,
        // or at the very end, is kept as it is.
        if (description[at] == '\\' && at + 1 < description.size() && description[at + 1] == 'n') {
            text += '\n';
            ++at;
        } else {
            text += description[at];
        }
    }
    return text;
}

// The speech module is chosen from _setup, not from the parameter, which has been moved from by
// then. This relies on _setup being declared before _textToSpeech in the class.
InfoPanelBinding::InfoPanelBinding(Setup setup)
    : _setup(std::move(setup)),
      _textToSpeech(_setup.speech ? _setup.speech : std::make_shared<RQ::TTS::Modules::TextToSpeechModuleNative>()) {}

void InfoPanelBinding::OnCreate() {
    // Must come before the bindings, since ShowTexts, the speech and the localized items use the
    // translator without checking it.
    if (!_setup.localization) _setup.localization = Mobile::Localization::LocalizationManager::Instance();
    BindTexts();
    BindSpeech();
    // Present writes to both labels unchecked, so it is bound only when both exist.
    if (_setup.labelTextPrimary && _setup.labelTextSecondary) BindPresentedItem();

    const auto selection = Reading().GetModule<::Modules::ISelectionModule<Item>>();
    Watch(*this, [selection] {
        return selection->SelectedObject();
    }).Subscribe([this](const Ref<Item>& item) {
          OnSelectionChanged(item);
      }).AddTo(Disposable());
    const auto subparts = Reading().GetModule<Modules::ISubpartModule<Views::ISubpartInstance>>();
    Watch(*this, [subparts] { return subparts->SelectedSubpart(); })
        .Subscribe([this, selection](const Ref<Views::ISubpartInstance>& subpart) {
            // When the subpart is let go, the panel goes back to the structure that is still
            // selected, or to nothing.
            if (!subpart) return OnSelectionChanged(selection->SelectedObject());
            const Database::Subpart& data = subpart->Data();
            Item& host = subpart->Host();
            // A subpart has no description of its own, so Present locks the description toggle for
            // it.
            _setup.presentedItem->SetValue(
                std::make_shared<::Views::PresentableItem>(data.EnglishName, data.LatinName, "", host.GetNode()));
            if (_setup.updateToggles) _setup.updateToggles(host);
        })
        .AddTo(Disposable());
    const auto animations = Reading().GetModule<Modules::IAnimationControllerModule>();
    Watch(*this, [animations] { return animations->ActiveAnimation(); })
        .Subscribe([this](const std::optional<std::string>& id) {
            // The end of an animation leaves the presented item alone; a selection or a subpart
            // replaces it later.
            if (!id || IsBlank(*id)) return;
            _setup.presentedItem->SetValue(
                std::make_shared<::Views::PresentableLocalizedItem>(*id, "", nullptr, _setup.localization));
        })
        .AddTo(Disposable());
}

void InfoPanelBinding::OnSelectionChanged(const Ref<Item>& item) {
    if (item)
        _setup.presentedItem->SetValue(std::make_shared<::Views::PresentableLocalizedItem>(
            item->StringId(), item->ItemData().LatinName, item->GetNode(), _setup.localization));
    else
        _setup.presentedItem->SetValue(nullptr);
    // Runs after SetValue because Present switches hide and fade off, and this callback then sets
    // them to the structure's real state.
    if (_setup.updateToggles) _setup.updateToggles(item);
}

void InfoPanelBinding::BindPresentedItem() {
    _setup.presentedItem->Subscribe([this](const Presentable& item) { Present(item); }).AddTo(Disposable());
}

void InfoPanelBinding::Present(const Presentable& item) {
    if (item) {
        if (_setup.systemToggle) _setup.systemToggle->SetIsOn(false);
        _setup.labelTextSecondary->SetText(item->NameLat());
        ShowTexts(*item);
        const bool described = !IsBlank(item->Description());
        // A tablet shows the label image for any item, a phone only for an item with a
        // description.
        if (_setup.labelImage) _setup.labelImage->SetActive(_setup.uiMode == UiMode::Tablet || described);
        if (const Ref<Ui::Toggle> toggle = _setup.infoMonitorToggle) {
            toggle->SetInteractable(described);
            toggle->SetIsOn(false);
        }
        // Set silently, because a notification would reach the item tools and put a hide or fade
        // command on the undo stack.
        for (const auto& toggle : {_setup.hide, _setup.fade})
            if (toggle) toggle->SetIsOn(false, Ui::Notify::No);
    }
    if (_setup.uiMode != UiMode::Phone || !_setup.placeInfoPanel) return;
    const auto isolation = Reading().GetModule<Modules::IIsolateModule<Item>>();
    // While a structure is isolated the panel stays where it is, whether or not an item is
    // presented.
    if (!isolation || !isolation->IsolatedObject()) _setup.placeInfoPanel(bool(item));
}

void InfoPanelBinding::ShowTexts(const Views::IPresentable& item) {
    _setup.labelTextPrimary->SetText(item.Name());
    if (_setup.detailText) _setup.detailText->SetText(DescriptionText(item.Description(), *_setup.localization));
}

void InfoPanelBinding::BindTexts() {
    if (_setup.uiSettings && _setup.labelTextPrimary) {
        // The Latin name is the same in every language.
        _setup.uiSettings->Language()
            .Subscribe([this] {
                if (const Presentable& item = _setup.presentedItem->Value()) ShowTexts(*item);
            })
            .AddTo(Disposable());
    }
    const Ref<Ui::ScrollBar> bar = _setup.infoMonitorScrollBar;
    const Ref<Ui::Graphic> handle = _setup.scrollBarHandle;
    if (!bar || !handle) return;
    // Shows the handle at full white and fades it out over 0.4 seconds. A value of 0.5 flashes; 0
    // and 1, the two ends, do not.
    const auto flash = [handle](float value) {
        if (value <= 0 || value >= 1) return;
        const TweenId id = Ref<const Object>(*handle);
        // The handle itself serves as the tween's id, so a new scroll step stops the fade still
        // running instead of competing with it over the colour.
        KillTweens(id);
        handle->SetColor(Colors::White);
        TweenFade(*handle, 0, Seconds(0.4)).SetEase(Ease::InQuart).SetId(id);
    };
    flash(bar->Value());
    bar->ValueChanged().Subscribe(flash).AddTo(Disposable());
}

void InfoPanelBinding::BindSpeech() {
    const Ref<Ui::Toggle> toggle = _setup.ttsToggle;
    const Ref<Ui::Button> stop = _setup.ttsStop;
    if (_setup.uiSettings) {
        // Each language has a voice of its own.
        _setup.uiSettings->Language()
            .Subscribe([this](::Localization::LocalizationLanguage language) {
                _textToSpeech.SetLanguage(::Localization::LanguageCode(language));
            })
            .AddTo(Disposable());
    }
    if (toggle) {
        const auto speak = [this](bool on) {
            // Stopping first means that a repeated request starts afresh, and that switching off
            // needs no branch of its own.
            _textToSpeech.Stop();
            const Presentable& item = _setup.presentedItem->Value();
            if (!on || !item) return;
            // A std::logic_error from building or speaking the text is only logged, so it does not
            // escape into the toggle's notification.
            try {
                const std::string description = item->Description();
                _textToSpeech.Speak(IsBlank(description)
                                        ? item->Name()
                                        : item->Name() + "\n" + DescriptionText(description, *_setup.localization));
            } catch (const std::logic_error& error) {
                Log::Warning("{}", error.what());
            }
        };
        // A toggle that is already on would send no change, so its state is applied once by hand.
        speak(toggle->IsOn());
        toggle->ValueChanged().Subscribe(speak).AddTo(Disposable());
    }
    if (stop) {
        _setup.presentedItem
            ->Subscribe([this, stop](const Presentable& item) {
                // Speech is not stopped when the item goes away, so the stop button appears for
                // speech that outlasts its item. While an item is presented the button stays
                // hidden.
                stop->GetNode().SetActive(_textToSpeech.IsSpeaking() && !item);
            })
            .AddTo(Disposable());
        stop->Clicked().Subscribe([this] { _textToSpeech.Stop(); }).AddTo(Disposable());
    }
    _textToSpeech.SpeechCompleted()
        .Subscribe([toggle, stop] {
            // This notifies, so the speak handler runs once more with false and calls Stop.
            if (toggle) toggle->SetIsOn(false);
            if (stop) stop->GetNode().SetActive(false);
        })
        .AddTo(Disposable());
}

} // namespace Mobile::Presenters
