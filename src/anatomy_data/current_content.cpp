/*
 * Opens the content pack and reads its databases on first use and then keeps both, while
 * translations are read anew at each call.
 */
#include "anatomy_data/current_content.h"

namespace Database {

const ContentPack& CurrentContent::Pack() {
    if (!_pack) _pack.emplace(_folder);
    return *_pack;
}

const std::shared_ptr<SerializableAnatomyDatabaseFactory>& CurrentContent::Databases() {
    // A null result is not remembered: the next call reads again.
    if (!_databases) _databases = Pack().ReadDatabases();
    return _databases;
}

OsmiraTranslations CurrentContent::ReadTranslations(EducationLevel level) {
    OsmiraTranslations table;
    for (TextRow& row : Pack().ReadTexts(level))
        table.dataArray.push_back({row.order, std::move(row.id), std::move(row.eng), std::move(row.sk),
                                   std::move(row.cz), std::move(row.de), std::move(row.es)});
    return table;
}

} // namespace Database
