#pragma once

#include "engine/scene/node.h"
#include "foundation/localization/language.h"

#include <map>

namespace Engine::Ui {
class Text;
}

/// Shows usage tips one after another, at random, each for as long as it takes to read.
class TipsDisplay final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        /// One tip a line. English is required, and serves every language that is missing.
        std::map<Localization::LocalizationLanguage, std::string> textFiles;
        Engine::Ref<Engine::Node> tipsWindow;
        bool showOnEnable = true;
    };
    explicit TipsDisplay(Setup setup) : _setup(std::move(setup)) {}

    /// In the language of the stored preference.
    void LoadData();
    void StartDisplayng();
    void NextTip();
    void StopShowingTips();

private:
    void OnFirstFrame() override;

    Setup _setup;
    std::vector<std::string> _tipsData;
    Engine::SerialDisposable _nextTip;
};
