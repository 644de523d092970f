/*
 * Connects the controls collected in the interface's template to the binder components that act on
 * them. Bind picks one of three private methods by the presenter's step, and each of these reads
 * the template and the services and adds binders to this component's own node. Callbacks given to
 * the binders can run long after the step has returned, so they hold Ref copies and test them
 * before use.
 */
#include "scenes/mobile/mobile_tools_binding.h"

#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/presenters/mobile_ui_template.h"
#include "mobile_ui/presenters/system_toggles_binding.h"
#include "mobile_ui/tools/ar_controls_binding.h"
#include "mobile_ui/tools/info_panel_binding.h"
#include "mobile_ui/tools/item_tools_binding.h"
#include "mobile_ui/tools/model_controls_binding.h"
#include "scenes/mobile/animation_ui_presenter.h"
#include "vr_ui/widgets/feedback/overlay_screen.h"
using namespace Engine;

namespace Scenes {

using Mobile::Presenters::BindStep;
using Mobile::Presenters::MobileUiPresenter;

void MobileToolsBinding::Bind(BindStep step, MobileUiPresenter& presenter) {
    switch (step) {
    case BindStep::ItemTools: return BindItemTools(presenter);
    case BindStep::DatabaseAndAnimation: return BindModelControls(presenter);
    case BindStep::ArControls: return BindArControls(presenter);
    // A step without a case here is passed over silently, so the presenter can announce steps that
    // do not concern these tools.
    default: return;
    }
}

void MobileToolsBinding::BindItemTools(MobileUiPresenter& presenter) {
    const Mobile::Presenters::MobileUiTemplate& ui = presenter.Template();
    const auto& services = presenter.GetServices();
    const Ref<Ui::RectTransform> systemsPanel = ui.systems.systemsPanel;
    // The callbacks below outlive this call, so they capture a Ref by value instead of the
    // presenter parameter, and do nothing once it tests empty.
    const Ref<MobileUiPresenter> owner(presenter);
    _itemTools = GetNode().Add<Mobile::Presenters::ItemToolsBinding>(
        {.moduleProviderFactory = services.moduleProvider,
         .functionStack = services.functionStack,
         .inputSettings = services.inputSettings,
         .cameraSetup = services.cameraSetup,
         .hide = ui.itemTools.hide,
         .fade = ui.itemTools.fade,
         .isolateToggle = ui.itemTools.isolateToggle,
         .fadeOthersToggle = ui.itemTools.fadeOthersToggle,
         .centerToggle = ui.itemTools.centerToggle,
         .doubleClickToggle = ui.itemTools.doubleClickToggle,
         .reset = ui.itemTools.reset,
         .undoAll = ui.itemTools.undoAll,
         .systemToggle = ui.systems.systemToggle,
         .settingsToggle = ui.settings.settingsToggle,
         .specialBonecSystemToggle = ui.systems.specialBonecSystemToggle.toggle,
         .searchEnabled = [owner] { return owner && owner->SearchEnabled(); },
         .closeSystemsPanel =
             [owner, systemsPanel] {
                 // Both ends are tested: the presenter that moves the panel, and the panel itself,
                 // which is dereferenced for the call.
                 if (owner && systemsPanel)
                     owner->EnablePanel(*systemsPanel, MobileUiPresenter::SystemPanelOffPos, false);
             }});
    // Copied after the binder has been added; taken earlier, the Ref would be empty and
    // updateToggles below would never reach the item tools. A local copy also keeps `this` out of
    // the callback.
    const Ref<Mobile::Presenters::ItemToolsBinding> tools = _itemTools;
    const Ref<Ui::RectTransform> bottom = ui.mainPanels.bottomPanel;
    GetNode().Add<Mobile::Presenters::InfoPanelBinding>(
        {.moduleProviderFactory = services.moduleProvider,
         .uiMode = presenter.UiMode(),
         .uiSettings = services.uiSettings,
         .presentedItem = &presenter.PresentedItem(),
         .labelTextPrimary = ui.infoPanelContent.labelTextPrimary,
         .labelTextSecondary = ui.infoPanelContent.labelTextSecondary,
         .detailText = ui.infoPanelContent.detailText,
         .labelImage = ui.infoPanelContent.labelImage ? Ref<Node>(ui.infoPanelContent.labelImage->GetNode()) : nullptr,
         .infoMonitorScrollBar = ui.infoPanelContent.infoMonitorScrollBar,
         .scrollBarHandle = ui.infoPanelContent.scrollBarHandle,
         .infoMonitorToggle = ui.infoPanel.infoMonitorToggle,
         .systemToggle = ui.systems.systemToggle,
         .hide = ui.itemTools.hide,
         .fade = ui.itemTools.fade,
         .ttsToggle = ui.speech.ttsToggle,
         .ttsStop = ui.speech.ttsStop,
         // On a phone the panel rises with its name above the bar, and goes with the bar when nothing is presented.
         .placeInfoPanel =
             [owner, bottom](bool presented) {
                 if (!owner) return;
                 // The info panel and the bottom panel are moved in one callback so that they
                 // change together: mid place and raised bar for a presented item, both off places
                 // for none.
                 owner->MoveInfoPanel(presented ? MobileUiPresenter::InfoPanelMidPos
                                                : MobileUiPresenter::InfoPanelOffPos);
                 // The raised place is asked of the presenter at each call, while the lowered one
                 // is a constant of its class.
                 if (bottom)
                     owner->EnablePanel(
                         *bottom, presented ? owner->BottomPanelOnPos() : MobileUiPresenter::BottomPanelOffPos, true);
             },
         .updateToggles =
             [tools](const Ref<Mobile::Modules::Item>& item) {
                 // The info panel's binder has no link of its own to the item tools; through this
                 // callback a presented item brings their toggles up to date.
                 if (tools) tools->UpdateToggles(item);
             }});
}

void MobileToolsBinding::BindModelControls(MobileUiPresenter& presenter) {
    const Mobile::Presenters::MobileUiTemplate& ui = presenter.Template();
    const auto& services = presenter.GetServices();
    // A template without a holder gets no AnimationUiPresenter. _animations then stays empty, and
    // the two callbacks below that use it skip their calls. The bottom bar is passed on the phone
    // alone; the tablet gets null for it.
    if (const Ref<Node> holder = ui.animation.animationUiPresenter)
        _animations = GetNode().Add<AnimationUiPresenter>(
            {.moduleProviderFactory = services.moduleProvider,
             .panel = holder,
             .timeSlider = ui.animation.animationSlider,
             .panelToggle = ui.animation.animationToggle,
             .bar = presenter.UiMode() == Mobile::Presenters::UiMode::Phone ? ui.mainPanels.bottomPanel : nullptr,
             .tablet = presenter.UiMode() == Mobile::Presenters::UiMode::Tablet});
    // Has to follow the block above, which fills the member; the callbacks capture this copy.
    const Ref<AnimationUiPresenter> animations = _animations;
    // The phone's animations take the width of the screen, so the systems make way for them.
    const Ref<Ui::Toggle> systemsToggle =
        presenter.UiMode() == Mobile::Presenters::UiMode::Phone ? ui.systems.systemToggle : nullptr;
    // Gathers the switches of the ordinary system rows. The regions' row is a separate field of
    // the template and is not among them.
    std::vector<Ref<Ui::Toggle>> systemToggles;
    for (const auto& row : ui.systems.multisystems) systemToggles.push_back(row.toggle);
    // The binder below receives the slider's parent, which is the row holding both the slider and
    // the key that opens the animations, so the two come and go together. Without a slider it
    // receives null.
    const Ref<Ui::Slider> slider = ui.animation.animationSlider;
    // Holds more than the languages: the backdrop's toggle and image are read from it too.
    const auto& languages = ui.preferences;
    // AddMobileUiBindings puts this component on the root before MobileToolsBinding, so it can be
    // looked up on the same node. Were it absent, systemChanging would answer false.
    const Ref<Mobile::Presenters::SystemTogglesBinding> rows =
        GetNode().Get<Mobile::Presenters::SystemTogglesBinding>();
    using Language = ::Localization::LocalizationLanguage;
    // The loading overlay is looked up with Inactive::Include, since it is created hidden and an
    // ordinary search could miss it. The language toggles go in as pairs, so that the binder needs
    // no order of its own to tell which toggle means which language.
    GetNode().Add<Mobile::Presenters::ModelControlsBinding>(
        {.moduleProviderFactory = services.moduleProvider,
         .uiSettings = services.uiSettings,
         .systemToggles = std::move(systemToggles),
         .systemChanging = [rows] { return rows && rows->Multisystems().IsChangingState(); },
         .maleToggle = ui.systems.maleToggle,
         .femaleToggle = ui.systems.femaleToggle,
         .microanatomyToggle = ui.systems.microanatomyToggle,
         .infoText = ui.systems.infoText,
         .animationToggle = ui.animation.animationToggle,
         .openAnimationPanel = ui.animation.openAnimationPanel,
         .closeAnimationPanel = ui.animation.closeAnimationPanel,
         // The time takes the place of the tools with the key that brings the animations back.
         .animationSlider = slider ? slider->GetNode().Parent() : nullptr,
         .isolateToggle = ui.itemTools.isolateToggle,
         .hide = ui.itemTools.hide,
         .fade = ui.itemTools.fade,
         .fadeOthersToggle = ui.itemTools.fadeOthersToggle,
         .openSearch = ui.search.openSearch,
         .setAnimationPanelActive =
             [animations, systemsToggle](bool open) {
                 if (animations) animations->SetAnimationPanelActive(open);
                 // Works one way: opening the animations turns the systems' toggle off, closing
                 // them does not turn it on again. On the tablet systemsToggle is null, so the
                 // systems panel can stay open beside the animations.
                 if (open && systemsToggle) systemsToggle->SetIsOn(false);
             },
         .setAnimationsButtonsActive =
             [animations](bool open) {
                 if (animations) animations->SetAnimationsButtonsActive(open);
             },
         .languagesPanel = languages.languagesPanel,
         .languageToggles = {{Language::EN, languages.enToggle},
                             {Language::SK, languages.skToggle},
                             {Language::CZ, languages.czToggle},
                             {Language::DE, languages.deToggle},
                             {Language::ES, languages.esToggle}},
         .backgroundToggle = languages.backgroundToggle,
         .bgImage = languages.bgImage,
         .loadingOverlay = Find<Utils::OverlayScreen>(Inactive::Include)});
}

// Needs no callbacks, as the binder gets the controls themselves. The template builder fills the
// normal mode's list with the tools, the footer, the search key and the systems key's holder, and
// the other list with the row of AR keys.
void MobileToolsBinding::BindArControls(MobileUiPresenter& presenter) {
    const Mobile::Presenters::MobileUiTemplate& ui = presenter.Template();
    const auto& ar = ui.arUiElements;
    GetNode().Add<Mobile::Presenters::ArControlsBinding>({.arSwitcher = presenter.GetServices().arSwitcher,
                                                          .arToggle = ar.arToggle,
                                                          .orientationToggle = ar.orientationToggle,
                                                          .arPlaceButton = ar.arPlaceButton,
                                                          .arScaleSlider = ar.arScaleSlider,
                                                          .sliderAnimationHandler = ar.sliderAnimationHandler,
                                                          .scanPopUpObject = ar.scanPopUpObject,
                                                          .placePopUpObject = ar.placePopUpObject,
                                                          .arCompatibilityCheck = ar.arCompatibilityCheck,
                                                          .normalModeObjects = ui.normalModeObjects.objects,
                                                          .arModeObjects = ui.arModeObjects.objects,
                                                          .systemToggle = ui.systems.systemToggle,
                                                          .settingsToggle = ui.settings.settingsToggle,
                                                          .openSearch = ui.search.openSearch});
}

} // namespace Scenes
