/*
 * Times the anatomy search in two ways within one suite. The first search of a fresh lesson is
 * recorded from opening the menu to the first result, and its costliest frame is reported. While
 * that lesson is still alive, bare queries then run against an index built here from the male
 * items and their names and synonyms.
 */
#include "anatomy/presenter/anatomy_presenter.h"
#include "app/lesson.h"
#include "app/missing_atlas.h"
#include "foundation/localization/localization_manager.h"
#include "suite.h"
#include "vr_ui/menus/search/search_index.h"

using namespace Engine;

namespace Bench {
namespace {

using Utils::Search::SearchIndex;

/// The slowest of some queries, of which those that find little must pass over every name.
double QueryMs() {
    const auto texts = Localization::LocalizationManager::Instance();
    const SearchIndex::Names names{
        .of = [&](const Database::AnatomyItem& item) { return texts->GetRawValue(item.StringId); },
        .synonymsOf = [&](const Database::AnatomyItem& item) { return texts->Synonyms(item.StringId); }};
    const auto anatomy = Presenters::AnatomyPresenter::Instance();
    const Database::ItemMap& items = anatomy->GetItemsForDatabaseType(Database::DatabaseType::Male);
    const SearchIndex index(SearchIndex::EntriesOf(items, names), "en");
    // Stops the run if a known name is not found, so that an index that matches nothing is not
    // timed as a fast one.
    if (index.Find("FÉMUR", 15).empty()) throw std::runtime_error("the search does not find the femur");
    double slowest = 0;
    // Each query counts by the median of its 51 runs, so one disturbed run does not decide which
    // is slowest.
    for (const char* query : {"le", "FÉMUR", "musculus", "artery of the", "xyzzy"})
        slowest = std::max(slowest, MedianMs(51, [&] { index.Find(query, 15); }));
    return slowest;
}

const Suite Search("search", [](auto) {
    MentionMissingAtlas();
    Lesson lesson;
    lesson.RaiseMenu();
    const FrameLog firstSearch = lesson.Record([&] {
        lesson.Do({R"(click "Hand menu/Search")", "wait 1", "move left to -0.5 0.8 0", R"(click "Search field")",
                   "type musculus", R"(wait until text containing "1: ")", "wait 1"});
    });
    Report("search.query_ms", QueryMs());
    Report("search.worst_frame_ms", firstSearch.Worst(&FrameCost::cpuMs));
});

} // namespace
} // namespace Bench
