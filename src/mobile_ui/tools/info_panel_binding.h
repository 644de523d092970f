#pragma once

#include "anatomy/extensions/presentable_item.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/speech/text_to_speech.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

namespace Engine::Ui {
class Button;
class Graphic;
class Image;
class ScrollBar;
class ScrollView;
class Text;
class Toggle;
} // namespace Engine::Ui

namespace Mobile::Presenters {

/// What the info panel shows, or nothing: a structure, a bone's painted region or an animation.
using PresentedItemProperty = Engine::ReactiveProperty<std::shared_ptr<const Views::IPresentable>>;

/// The content of the info panel of the phone's and tablet's screen: it presents the selected structure, the lit
/// region of a bone or the running animation, by name, Latin name and description, in the interface's language, and
/// reads the name aloud on request, in English. The presenter owns the presented item and puts this on the
/// interface's root, which owns the controls; a control left out of the interface loses its binding.
class InfoPanelBinding final : public Engine::Component {
public:
    static constexpr std::string_view MissingDescriptionKey = "generic_missing_desc";
    struct Setup {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory;
        UiMode uiMode = UiMode::Phone;
        Engine::Ref<UiSettings> uiSettings;
        PresentedItemProperty* presentedItem = nullptr;
        /// The names and descriptions; the phone's localization manager if not given.
        Engine::Ref<const ::Localization::Translator> localization;
        /// Each wraps onto a second line when the name is long.
        Engine::Ref<Engine::Ui::Text> labelTextPrimary, labelTextSecondary;
        Engine::Ref<Engine::Ui::Text> detailText;
        Engine::Ref<Engine::Node> labelImage;
        Engine::Ref<Engine::Ui::ScrollBar> infoMonitorScrollBar;
        /// Flashes while the description scrolls.
        Engine::Ref<Engine::Ui::Graphic> scrollBarHandle;
        /// Opens the description; a presented item closes it, and one without a description locks it.
        Engine::Ref<Engine::Ui::Toggle> infoMonitorToggle;
        /// Closes the systems panel when something is presented.
        Engine::Ref<Engine::Ui::Toggle> systemToggle;
        /// A new presented item starts with them off.
        Engine::Ref<Engine::Ui::Toggle> hide, fade;
        Engine::Ref<Engine::Ui::Toggle> ttsToggle;
        Engine::Ref<Engine::Ui::Button> ttsStop;
        /// The machine's speech engine if not given.
        std::shared_ptr<RQ::TTS::ITextToSpeechModule> speech;
        /// Slides the info panel in for something presented, or out for nothing, on a phone while nothing stands
        /// alone.
        std::function<void(bool presented)> placeInfoPanel;
        /// Brings the item tools in line with the structure now presented, after the panel has.
        std::function<void(const Engine::Ref<Modules::Item>&)> updateToggles;
    };
    explicit InfoPanelBinding(Setup setup);

    TextToSpeech& Speech() { return _textToSpeech; }

private:
    void OnCreate() override;
    void BindPresentedItem();
    void BindTexts();
    void BindSpeech();
    void Present(const std::shared_ptr<const Views::IPresentable>& item);
    void ShowTexts(const Views::IPresentable& item);
    void OnSelectionChanged(const Engine::Ref<Modules::Item>& item);
    ::Modules::ModuleProvider& Reading() const { return _setup.moduleProviderFactory->ModuleProvider(); }

    Setup _setup;
    TextToSpeech _textToSpeech;
};

/// A description as the panel shows it: with its line breaks, or the text that says there is none.
std::string DescriptionText(std::string_view description, const ::Localization::Translator& localization);

} // namespace Mobile::Presenters
