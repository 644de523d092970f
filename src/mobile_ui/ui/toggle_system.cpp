/*
 * Keeps one system's row in step with the modules: its toggle, its plus and minus keys and its
 * signs. A flip of the toggle asks the systems module for the change and locks the toggle until
 * the module's state agrees, when the watch set up in `InitRx` frees it. The keys change the
 * structure level or, for the male skeleton at university level, the painted region. `InitRx` must
 * run first, as it fetches the database that the other methods use.
 */
#include "mobile_ui/ui/toggle_system.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"
#include "mobile/modules/mobile_module_interfaces.h"

using namespace Engine;

namespace Mobile::UI {
namespace {

using Database::DatabaseType;
using Database::EducationLevel;
using Database::SubpartType;
using Database::SystemType;
constexpr int SubpartSteps = int(ToggleSystem::SubpartOrder.size());

} // namespace

// A type that is not in the order counts as the first step: `find` then gives the end, whose index
// equals `SubpartSteps`, and the remainder is 0.
int ToggleSystem::SubpartOrderIndex(SubpartType type) {
    return int(std::ranges::find(SubpartOrder, type) - SubpartOrder.begin()) % SubpartSteps;
}

void ToggleSystem::InitRx(Ref<::Modules::NetworkModuleProviderFactory> moduleProviderFactory) {
    _moduleProviderFactory = std::move(moduleProviderFactory);
    _anatomyDatabase = Reading().GetModule<::Modules::IAnatomyDatabaseModule>();
    const EducationLevel education = _anatomyDatabase->GetEducationLevel();
    // Drops the handlers of an earlier call; with two sets, one click on the plus would step
    // twice.
    _disposable.Clear();

    // The first value is skipped because the direct call to `OnSystemSetActive` below applies the
    // starting state.
    Watch(*this, [this] { return IsActive(); })
        .Skip(1)
        .Subscribe([this](bool active) { OnSystemSetActive(active); })
        .AddTo(_disposable);
    // Watches the toggle's state rather than its event, so it also catches changes that
    // `OnSystemSetActive` makes without notifying.
    if (_setup.toggle)
        Watch(*this, [toggle = _setup.toggle] {
            return toggle && toggle->IsOn();
        }).Subscribe([this](bool on) {
              OnToggleIsOnChanged(on);
          }).AddTo(_disposable);
    // Comes before the subscription to `ValueChanged`, so that setting the starting state cannot
    // ask the module for a switch.
    OnSystemSetActive(IsActive());
    if (_setup.toggle)
        _setup.toggle->ValueChanged().Subscribe([this](bool on) { OnToggleValueChanged(on); }).AddTo(_disposable);
    _setup.levelPlus->Clicked().Subscribe([this] { OnLevelPlusClickedUpdateStructureLevel(); }).AddTo(_disposable);
    _setup.levelMinus->Clicked().Subscribe([this] { OnLevelMinusClickedUpdateStructureLevel(); }).AddTo(_disposable);

    // The same database comes again when only the body's visibility changed, which shows or hides the row.
    Watch(*this,
          [this] {
              const auto container = Reading().GetModule<Modules::ISystemsContainerModule>();
              return std::pair(ActiveDatabase(), container && container->IsVisible());
          })
        .Subscribe([this](const std::pair<DatabaseType, bool>& state) {
            if (_setup.toggle) OnDatabaseTypeChanged(state.first);
        })
        .AddTo(_disposable);

    // Levels seen while no database is active are filtered out before `DistinctUntilChanged`, so
    // they are not remembered, and the same level still gets through once a database is there.
    if (_setup.system != SystemType::Skeletal) {
        Watch(*this, [this] { return Level(Reading()); })
            .Where([this] { return ActiveDatabase() != DatabaseType::None; })
            .DistinctUntilChanged()
            .Subscribe([this](std::int32_t level) {
                const auto* record = _anatomyDatabase->GetSystemData(_setup.system, ActiveDatabase());
                const bool available = record && _anatomyDatabase->IsSystemAvailable(_setup.system, ActiveDatabase());
                SetLevelButtonsInteractable(level, 1, available ? record->MaxStructureLevel : 0);
            })
            .AddTo(_disposable);
    } else if (education == EducationLevel::University) {
        // The male skeleton's plus and minus step the painted regions of its bones.
        Watch(*this, [this] { return ActiveSubpart(); })
            .Where([this] { return ActiveDatabase() == DatabaseType::Male; })
            .DistinctUntilChanged()
            .Subscribe([this](SubpartType type) {
                // Turns the index round to fit the level rule, where plus counts down. With four
                // steps, index 0 becomes 4, which leaves the plus on and the minus off, and index
                // 3 becomes 1, which does the opposite.
                SetLevelButtonsInteractable(SubpartSteps - SubpartOrderIndex(type), 1, SubpartSteps);
            })
            .AddTo(_disposable);
        // These handlers join the level handlers bound above, and a click runs both. The level
        // handlers do nothing when the level module has no entry for the system.
        _setup.levelPlus->Clicked().Subscribe([this] { StepSubpart(1); }).AddTo(_disposable);
        _setup.levelMinus->Clicked().Subscribe([this] { StepSubpart(-1); }).AddTo(_disposable);
    }
}

bool ToggleSystem::IsActive() const {
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    return systems && systems->ActiveSystems().contains(_setup.system);
}

DatabaseType ToggleSystem::ActiveDatabase() const {
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    return systems ? systems->ActiveDatabaseType() : DatabaseType::None;
}

// Gives 0 without a module or an entry. That is below the lowest level of 1, so the plus goes off.
std::int32_t ToggleSystem::Level(::Modules::ModuleProvider& provider) const {
    const auto levels = provider.GetModule<::Modules::ILevelModule>();
    if (!levels) return 0;
    const auto level = levels->SystemStructureLevels().find(_setup.system);
    return level == levels->SystemStructureLevels().end() ? 0 : level->second;
}

SubpartType ToggleSystem::ActiveSubpart() const {
    const auto subparts = Reading().GetModule<::Modules::ISubpartTypeModule>();
    return subparts ? subparts->ActiveSubpartType() : SubpartType::None;
}

// Success changes nothing here: the module's new state reaches the row through the watch in
// `InitRx`, which calls `OnSystemSetActive`.
Task<> ToggleSystem::OnToggleValueChanged(bool value) {
    const auto systems = Acting().GetModule<::Modules::ISystemsModule>();
    try {
        co_await systems->SetSystemActiveAsync(_setup.system, value);
    } catch (const std::exception& error) {
        // A failed switch frees the toggle and shows what is true, rather than leaving it locked.
        Log::Error("{} could not be switched {}: {}", Database::ToString(_setup.system), value ? "on" : "off",
                   error.what());
        OnSystemSetActive(IsActive());
    }
}

// Locks the toggle while it is ahead of the module. Flipped on while the system is still off, it
// stops taking input and the row reports a change in progress; once the system is on,
// `OnSystemSetActive` frees it.
void ToggleSystem::OnToggleIsOnChanged(bool value) {
    if (_setup.toggleBackground) _setup.toggleBackground->SetEnabled(value);
    const bool agree = IsActive() == value;
    _setup.toggle->SetInteractable(agree);
    _isChangingState = !agree;
}

void ToggleSystem::OnSystemSetActive(bool value) {
    if (!_setup.toggle) return;
    // Notifying here would run `OnToggleValueChanged` and send the module a request for the state
    // that it already has.
    _setup.toggle->SetIsOn(value, Ui::Notify::No);
    // The signs move just while the main switch exists and is on; otherwise they jump to their
    // final state.
    const bool animate = _setup.mainSwitchToggle && _setup.mainSwitchToggle->IsOn();
    for (const SignIcon* sign : {&_setup.ui.PlusSign, &_setup.ui.MinusSign})
        animate ? AnimateSystemSelection(*sign, value) : ShowSystemSelection(*sign, value);
    _setup.toggle->SetInteractable(true);
    _isChangingState = false;
    SetVisual();
}

// With no database the row stays as it was. A hidden row returns early with its keys untouched,
// and they are worked out when it shows again, since visibility is part of the watched pair.
void ToggleSystem::OnDatabaseTypeChanged(DatabaseType databaseType) {
    if (databaseType == DatabaseType::None) return;
    const auto container = Reading().GetModule<Modules::ISystemsContainerModule>();
    const bool visible =
        _anatomyDatabase->IsSystemAvailable(_setup.system, databaseType) && container && container->IsVisible();
    // The toggle's parent is the row, so its keys and signs are hidden along with it.
    if (const Ref<Node> row = _setup.toggle->GetNode().Parent()) row->SetActive(visible);
    if (!visible) return;

    const Database::AnatomySystem* record = _anatomyDatabase->GetSystemData(_setup.system, databaseType);
    // The same three conditions under which `InitRx` lets region changes set the keys; the two
    // places must agree. Such a row can be stepped whatever its record says of levels.
    const bool paintedRegions = _anatomyDatabase->GetEducationLevel() == EducationLevel::University &&
                                _setup.system == SystemType::Skeletal && databaseType == DatabaseType::Male;
    const bool levelable = paintedRegions || (record && Database::AnatomyDatabaseHelpers::IsLevelable(*record));

    for (const auto& button : {_setup.levelPlus, _setup.levelMinus})
        if (const auto face = button->GetNode().Get<Ui::Image>())
            face->SetSprite(levelable ? _setup.defaultLevelImage : _setup.overwriteImage);
    // The plus keeps its face, which shows that the system has no levels; the minus goes altogether.
    for (const Ref<Node>& child : _setup.levelPlus->GetNode().Children())
        if (const auto image = child->Get<Ui::Image>()) image->SetEnabled(levelable);
    for (const auto& image : _setup.levelMinus->GetNode().GetAllInChildren<Ui::Image>(Inactive::Include))
        image->SetEnabled(levelable);
    if (const auto face = _setup.levelMinus->GetNode().Get<Ui::Image>()) face->SetEnabled(levelable);
    // Enabled says whether the system has steps at all; interactable, set below, says whether one
    // is left in that direction.
    _setup.levelPlus->SetEnabled(levelable);
    _setup.levelMinus->SetEnabled(levelable);

    // The level watch stays silent when a new database has the same level, though the maximum may
    // differ: at level 3, going from a maximum of 3 to one of 5 must switch the minus on.
    if (!paintedRegions)
        SetLevelButtonsInteractable(Level(Reading()), 1, record ? record->MaxStructureLevel : 0);
    else
        SetLevelButtonsInteractable(SubpartSteps - SubpartOrderIndex(ActiveSubpart()), 1, SubpartSteps);
    SetVisual();
}

// The plus lowers the number and the minus raises it. With a range of 1 to 3, level 1 leaves just
// the minus, level 2 both and level 3 just the plus.
void ToggleSystem::SetLevelButtonsInteractable(int current, int min, int max) {
    _setup.levelPlus->SetInteractable(min < current);
    _setup.levelMinus->SetInteractable(current < max);
}

void ToggleSystem::OnLevelPlusClickedUpdateStructureLevel() {
    const auto levels = Acting().GetModule<::Modules::ILevelModule>();
    // The entry is checked first because `at` throws for a missing key.
    if (!levels || !levels->SystemStructureLevels().contains(_setup.system)) return;
    if (const std::int32_t level = levels->SystemStructureLevels().at(_setup.system); level > 1)
        levels->UpdateStructureLevel(_setup.system, level - 1);
}

void ToggleSystem::OnLevelMinusClickedUpdateStructureLevel() {
    // The upper limit belongs to the active database's record, so without a record there is no
    // step.
    const auto* record = _anatomyDatabase->GetSystemData(_setup.system, ActiveDatabase());
    const auto levels = Acting().GetModule<::Modules::ILevelModule>();
    if (!record || !levels || !levels->SystemStructureLevels().contains(_setup.system)) return;
    if (const std::int32_t level = levels->SystemStructureLevels().at(_setup.system); level < record->MaxStructureLevel)
        levels->UpdateStructureLevel(_setup.system, level + 1);
}

void ToggleSystem::StepSubpart(int step) {
    // Clamping holds the ends: a step of 1 from the last region asks for the last region again
    // rather than reading past the order.
    const int index = std::clamp(SubpartOrderIndex(ActiveSubpart()) + step, 0, SubpartSteps - 1);
    if (const auto subparts = Acting().GetModule<::Modules::ISubpartTypeModule>())
        subparts->SetSubpartType(SubpartOrder[std::size_t(index)]);
}

// Takes the state from the toggle, so it has to follow `SetIsOn`, as it does in
// `OnSystemSetActive`.
void ToggleSystem::SetVisual() {
    const bool on = _setup.toggle && _setup.toggle->IsOn();
    if (_setup.ramik) _setup.ramik->SetColor(on ? _setup.toggleOnButton : _setup.toggleOffButton);
    _setup.icon->SetAlpha(1);
    if (_setup.toggleBackground && _setup.toggle) _setup.toggleBackground->SetEnabled(on);
}

void ToggleSystem::SetSpacing(float spacing) {
    if (_setup.ui.HorizontalLayoutGroup) _setup.ui.HorizontalLayoutGroup->SetSpacing(spacing);
}

void ToggleSystem::ShowSystemSelection(const SignIcon& icon, bool value) {
    // A running animation would go on overwriting the size and the colours set here.
    KillTweens(Ref<const Object>(*icon.rect));
    if (!value) {
        icon.rect->SetSize({0, 0});
        SetSpacing(0);
        return;
    }
    icon.rect->SetSize(_setup.ui.DefaultSizeDelta);
    icon.rect->GetNode().SetActive(true);
    SetSpacing(_setup.ui.defaultHorizontalSpacing);
    // Sets the full colours, because an animated hide leaves both images at alpha 0.
    icon.BackgroundImage->SetColor(_setup.ui.BackgroundImageColor);
    icon.SignImage->SetColor(_setup.ui.SignImageColor);
}

void ToggleSystem::AnimateSystemSelection(const SignIcon& icon, bool value) {
    const Seconds time = _setup.ui.AnimationTime;
    // Each sign's tweens carry its rectangle as their id, so that a new change replaces a running one.
    KillTweens(Ref<const Object>(*icon.rect));
    const Ref<const Object> id(*icon.rect);
    const auto spacing = [this](float end, Seconds duration) {
        // Without a layout an empty tween is returned, so that the callers can still chain
        // `SetId`.
        if (!_setup.ui.HorizontalLayoutGroup) return Tween();
        const Ref<Ui::LinearLayout> row = _setup.ui.HorizontalLayoutGroup;
        return TweenValue(
            *row, [row] { return row->Spacing(); }, [row](float value) { row->SetSpacing(value); }, end, duration);
    };
    const auto size = [&icon](Vec2 end, Seconds duration) {
        // The tween outlives this call, so its functions hold their own reference to the rectangle
        // and not to `icon`.
        const Ref<Ui::RectTransform> rect = icon.rect;
        return TweenValue(
            *rect, [rect] { return rect->GetPlacement().size; }, [rect](Vec2 value) { rect->SetSize(value); }, end,
            duration);
    };
    if (value) {
        // The sign opens from zero width and its present height, transparent, and its node must be
        // active to be seen. With a time of 0.4 seconds it grows for 0.4, while the fades and the
        // spacing are done after 0.2.
        icon.rect->SetSize({0, icon.rect->GetPlacement().size.y});
        SetSpacing(0);
        icon.rect->GetNode().SetActive(true);
        icon.BackgroundImage->SetAlpha(0);
        icon.SignImage->SetAlpha(0);
        size(_setup.ui.DefaultSizeDelta, time).SetId(id);
        spacing(_setup.ui.defaultHorizontalSpacing, time / 2).SetId(id);
        TweenFade(*icon.BackgroundImage, _setup.ui.BackgroundImageColor.a, time / 2).SetId(id);
        TweenFade(*icon.SignImage, _setup.ui.SignImageColor.a, time / 2).SetId(id);
    } else {
        // The fades take half the time of the shrinking, so the images have vanished before the
        // gap closes.
        TweenFade(*icon.BackgroundImage, 0, time / 2).SetId(id);
        TweenFade(*icon.SignImage, 0, time / 2).SetId(id);
        size({0, 0}, time).SetId(id);
        spacing(0, time).SetId(id);
    }
}

} // namespace Mobile::UI
