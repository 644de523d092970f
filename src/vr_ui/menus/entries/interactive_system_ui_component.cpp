/*
 * Fits one toggle to the state of the anatomy: its icon follows the body shown, and its level keys
 * lock at the ends of the range. The first frame starts the icon's subscription, and only for an
 * entry that has both a female icon and a content image.
 */
#include "vr_ui/menus/entries/interactive_system_ui_component.h"

#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/tasks/waits.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Views::UI {
namespace {

constexpr Seconds InitializeTimeout = 5s;
constexpr float LockedAlpha = 0.2f;

// The lock itself is the click flag, which is set even on a key without a content image; the alpha
// only shows it.
void SetLevelButton(InteractiveMenuButton& button, bool clickable) {
    button.SetClickEnabled(clickable);
    // Last, since the button's own refresh sets the whole colour.
    if (button.Content()) button.Content()->SetAlpha(clickable ? 1 : LockedAlpha);
}

} // namespace

InteractiveSystemUiComponent::InteractiveSystemUiComponent(Setup setup, Entry entry)
    : InteractiveMenuToggle(std::move(setup)), _entry(std::move(entry)) {}

void InteractiveSystemUiComponent::OnFirstFrame() {
    InteractiveMenuToggle::OnFirstFrame();
    if (_entry.femaleIcon && Content()) FollowDatabaseAsync();
}

Task<> InteractiveSystemUiComponent::FollowDatabaseAsync() {
    const auto anatomy = Presenters::AnatomyPresenter::Instance();
    if (!anatomy) co_return;
    CancellationSource timeout;
    timeout.CancelAfter(InitializeTimeout);
    co_await WaitUntil([anatomy] { return anatomy && anatomy->Initialized(); }, timeout.Token());

    // The male icon is no part of the entry. It is the sprite that the content image carries as
    // the subscription is made, copied before the first swap here. Each type other than `Female`,
    // `None` included, brings it back.
    anatomy->ReactiveModel()
        .ActiveDatabaseType()
        .Subscribe([this, maleIcon = Content()->GetSprite()](Database::DatabaseType type) {
            Content()->SetSprite(type == Database::DatabaseType::Female ? _entry.femaleIcon : maleIcon);
        })
        .AddTo(Disposable());
}

void InteractiveSystemUiComponent::RegisterToggleGroup(bool member) {
    if (ToggleGroup()) member ? ToggleGroup()->RegisterElement(this) : ToggleGroup()->UnRegisterElement(this);
}

void InteractiveSystemUiComponent::SetInteractable(bool interactable) {
    InteractiveMenuToggle::SetInteractable(interactable);
    const Ref<InteractiveUiMenuElement> keys[] = {_entry.levelPlus, _entry.levelMinus, _entry.fade, _entry.highlight};
    for (const auto& key : keys)
        if (key) key->SetInteractable(interactable);
}

// Both keys must exist, since neither is checked. With a range of 1 to 3, level 1 locks minus,
// level 2 leaves both open and level 3 locks plus. If the range is a single level, both are locked
// there.
void InteractiveSystemUiComponent::UpdateLevelButtons(int currentLevel, int minLevel, int maxLevel) {
    SetLevelButton(*_entry.levelPlus, currentLevel < maxLevel);
    SetLevelButton(*_entry.levelMinus, currentLevel > minLevel);
}

} // namespace Views::UI
