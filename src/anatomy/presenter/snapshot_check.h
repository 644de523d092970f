#pragma once

#include "anatomy/model/anatomy_model.h"
#include "anatomy_data/database/anatomy_database_interfaces.h"

namespace Presenters {

/// Null for an id that the database does not have.
const Database::AnatomyItem* FindItem(const Database::IAnatomyDatabase& database, std::int32_t id);

/// What a database can show of a snapshot, which may have been taken with other content or been damaged. It logs what
/// it leaves out.
VR::Models::AnatomyModel WithoutUnknown(VR::Models::AnatomyModel model, const Database::IAnatomyDatabase& database);

} // namespace Presenters
