/*
 * Turns the rows of the systems panel into `ToggleSystem` components, connects them to the
 * modules, and clears the chosen skeleton region once the male skeleton is no longer shown. `Make`
 * builds a component from a row's references and the shared look in `_setup`, and `Bind` hands it
 * the module factory in two steps, one for the ordinary rows and one for the row of regions.
 * `OnFrame` uses the factory that `Bind` stored and does nothing before that.
 */
#include "mobile_ui/presenters/system_toggles_binding.h"

#include "anatomy_data/modules/module_interfaces.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layout_group.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"

using namespace Engine;

namespace Mobile::Presenters {

Ref<UI::ToggleSystem> SystemTogglesBinding::Make(const SystemRow& row, const MobileUiPresenter& presenter) const {
    // A row without its node or switch gives an empty reference, which the caller must expect.
    if (!row.node || !row.toggle) return {};
    // A component already on the node is reused as it stands, so binding again doesn't put a
    // second one on the row.
    if (const auto made = row.node->Get<UI::ToggleSystem>()) return made;
    const auto sign = [](const Ref<Ui::RectTransform>& rect, const Ref<Ui::Image>& background,
                         const Ref<Ui::Image>& glyph) {
        return UI::ToggleSystem::SignIcon{.rect = rect, .BackgroundImage = background, .SignImage = glyph};
    };
    return row.node->Add<UI::ToggleSystem>(
        {.toggle = row.toggle,
         .system = row.system,
         .levelPlus = row.levelPlus,
         .levelMinus = row.levelMinus,
         .ramik = row.frame,
         .icon = row.icon,
         .toggleBackground = row.toggleBackground,
         .toggleOnButton = _setup.toggleOnButton,
         .toggleOffButton = _setup.toggleOffButton,
         .overwriteImage = _setup.overwriteImage,
         .defaultLevelImage = _setup.defaultLevelImage,
         .ui = {.HorizontalLayoutGroup = row.layout ? row.layout->Get<Ui::LinearLayout>() : nullptr,
                .defaultHorizontalSpacing = _setup.spacing,
                .DefaultSizeDelta = _setup.signSize,
                .PlusSign = sign(row.plusSign, row.plusBackground, row.plusGlyph),
                .MinusSign = sign(row.minusSign, row.minusBackground, row.minusGlyph),
                .BackgroundImageColor = _setup.backgroundImageColor,
                .SignImageColor = _setup.signImageColor},
         // While the panel is open, the signs unfold; otherwise they are set at once.
         .mainSwitchToggle = presenter.Template().systems.systemToggle});
}

void SystemTogglesBinding::Bind(BindStep step, MobileUiPresenter& presenter) {
    const Ref<::Modules::NetworkModuleProviderFactory> factory(presenter.ModuleProviderFactory());
    _factory = factory;
    if (step == BindStep::SystemToggles) {
        std::vector<Ref<UI::ToggleSystem>> rows;
        for (const SystemRow& row : presenter.Template().systems.multisystems) rows.push_back(Make(row, presenter));
        _multisystems = UI::MultiSystems(std::move(rows));
        _multisystems.InitRx(factory);
    } else if (step == BindStep::SpecialSystemToggle) {
        if (!_special) _special = Make(presenter.Template().systems.specialBonecSystemToggle, presenter);
        if (_special) _special->InitRx(factory);
    }
}

// Reads the state from `ModuleProvider` but makes the change through `NetworkModuleProvider`. For
// example, with a region active, going from Male to Female, or switching `Skeletal` off, sets the
// region to `None`.
void SystemTogglesBinding::OnFrame() {
    if (!_factory) return;
    const auto systems = _factory->ModuleProvider().GetModule<::Modules::ISystemsModule>();
    const auto subparts = _factory->ModuleProvider().GetModule<::Modules::ISubpartTypeModule>();
    // Once the region reads `None` this returns early, so the change isn't asked for again at each
    // frame.
    if (!systems || !subparts || subparts->ActiveSubpartType() == Database::SubpartType::None) return;
    if (systems->ActiveDatabaseType() == Database::DatabaseType::Male &&
        systems->ActiveSystems().contains(Database::SystemType::Skeletal))
        return;
    if (const auto acting = _factory->NetworkModuleProvider().GetModule<::Modules::ISubpartTypeModule>())
        acting->SetSubpartType(Database::SubpartType::None);
}

} // namespace Mobile::Presenters
