#include "content/tissue/soft_tissue.h"

#include "content/shapes/table_body.h"
#include "content/tissue/tissue_keywords.h"

namespace Content {

void AddSoftTissue(BodyModel& body) {
    BodyTable table;
    AddTissueKeywords(table);
    table.ReadFolder(Engine::Folders::Assets() / "body/tissue");
    AddStructures(body, table);
}

} // namespace Content
