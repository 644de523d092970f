#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"

namespace Content {

/// The rules for item tables that this row breaks, in words.
std::vector<std::string> BrokenItemRules(const Database::AnatomyItem& item, const Database::IAnatomyDatabaseData& data,
                                         Database::DatabaseVariant variant);

} // namespace Content
