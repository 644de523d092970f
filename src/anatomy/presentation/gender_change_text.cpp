/*
 * Waits until the anatomy presenter is initialised, then follows its active database type and
 * shows the wording that belongs to it.
 */
#include "anatomy/presentation/gender_change_text.h"

#include "anatomy/model/reactive_anatomy_model.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/tasks/waits.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/localization/localized_text.h"

using namespace Engine;

Task<> GenderChangeText::FollowAsync() {
    const auto& presenter = _setup.anatomyPresenter;
    // An empty presenter ends the wait at once, and the next line leaves. `ReactiveModel()` throws
    // until the anatomy is built.
    co_await WaitUntil([&presenter] { return !presenter || presenter->Initialized(); });
    if (!presenter) co_return;
    presenter->ReactiveModel()
        .ActiveDatabaseType()
        .Subscribe([this](Database::DatabaseType type) {
            // Any type but `Female`, `None` included, takes the male text.
            Show(type == Database::DatabaseType::Female ? _setup.femaleText : _setup.maleText);
        })
        .AddTo(Disposable());
}

void GenderChangeText::Show(const std::string& key) {
    if (_setup.text) _setup.text->SetText(Localization::Translate(key));
    if (_setup.localizedText) _setup.localizedText->UpdateText(key);
}
