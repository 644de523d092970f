/*
 * Runs a chain of random tips in which each tip sets the timer that calls for the next, until that
 * timer is cleared. The tips are the lines of one language's text, read on the first frame or when
 * the list is found empty.
 */
#include "vr_ui/menus/panels/tips_display.h"

#include "engine/engine.h"
#include "engine/ui/graphics/text.h"
#include "foundation/settings/preference_keys.h"

#include <sstream>

using namespace Engine;
using namespace std::chrono_literals;

using Localization::LocalizationLanguage;

namespace {
constexpr Seconds TimePerWord = 0.6s;
}

void TipsDisplay::OnFirstFrame() {
    LoadData();
    if (_setup.showOnEnable) StartDisplayng();
}

void TipsDisplay::LoadData() {
    auto language = Localization::LanguageOrEnglish(Prefs().GetInt(OsmiraSettings::PreferenceKeys::Language, 0));
    if (!_setup.textFiles.contains(language)) language = LocalizationLanguage::EN;

    _tipsData.clear();
    // The added line end makes even an empty text give one empty tip, so that `size() - 1` in
    // `NextTip` cannot wrap below zero.
    std::istringstream lines(_setup.textFiles.at(language) + '\n');
    for (std::string line; std::getline(lines, line);) _tipsData.push_back(line);
}

void TipsDisplay::StartDisplayng() {
    if (_setup.tipsWindow) _setup.tipsWindow->SetActive(true);
    NextTip();
}

void TipsDisplay::NextTip() {
    if (_tipsData.empty()) LoadData();
    std::uniform_int_distribution<std::size_t> anyTip(0, _tipsData.size() - 1);
    const std::string& tip = _tipsData[anyTip(World::Current().Random())];
    _setup.text->SetText(tip);
    // Nine spaces count as ten words and so as 6 s; an empty tip counts as one word, 0.6 s.
    const auto words = std::ranges::count(tip, ' ') + 1;
    _nextTip = Timer(TimePerWord * words).Subscribe([this] { NextTip(); });
}

void TipsDisplay::StopShowingTips() {
    _nextTip.Clear();
    if (_setup.tipsWindow) _setup.tipsWindow->SetActive(false);
}
