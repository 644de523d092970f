/*
 * Reads the microanatomy tables, adds their structures to the body, and then enlarges and lifts
 * just those structures.
 */
#include "content/micro/microanatomy.h"

#include "content/model/frame.h"
#include "content/shapes/table_body.h"
#include "content/tissue/tissue_keywords.h"

#include <glm/gtx/transform.hpp>

namespace Content {

void AddMicroanatomy(BodyModel& body) {
    BodyTable table;
    AddTissueKeywords(table);
    table.ReadFolder(Engine::Folders::Assets() / "body/micro");
    const std::size_t first = body.Structures().size();
    AddStructures(body, table);

    // The tables draw each model about their origin, some 200 units across.
    constexpr float Enlargement = 3.5f, Height = 1.25f;
    // This is where AtlasToPack puts the tables' origin. The placement moves it to (0, 1.25, 0),
    // and 200 units, 0.2 after AtlasToPack, become 0.7.
    const Vec3 origin = AtlasToPack()[3];
    const Mat4 placement = glm::translate(Vec3(0, Height, 0)) * glm::scale(Vec3(Enlargement)) * glm::translate(-origin);
    for (Structure& structure : body.Structures() | std::views::drop(first)) structure.mesh.Transform(placement);
}

} // namespace Content
