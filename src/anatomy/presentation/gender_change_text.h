#pragma once

#include "engine/tasks/task.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"

// clang-format off
namespace Engine::Ui { class Text; }
namespace Localization { class LocalizedText; }
// clang-format on

/// Keeps a text in its female wording while the female body is shown, and in its male one otherwise.
class GenderChangeText final : public DisposableBehaviour {
public:
    struct Setup {
        std::string maleText, femaleText; ///< Localization keys.
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<Localization::LocalizedText> localizedText;
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
    };
    explicit GenderChangeText(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnCreate() override { FollowAsync(); }
    Engine::Task<> FollowAsync();
    void Show(const std::string& key);

    Setup _setup;
};
