/*
 * Refines what a ray hits: the colour of the host's subpart texture at the hit is turned into an
 * id, and the host gives the subpart for it. Resolve does this anew after a changed hit and after
 * a cast, and repeated results are dropped.
 */
#include "vr_shell/player/osmira_vr_raycast.h"

#include "anatomy/items/subpart_instance.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/render/texture.h"

using namespace Engine;

using Views::IGazeable;

glm::u8vec4 OsmiraVrRaycast::TexelAt(const Texture& texture, Vec2 uv) {
    const Vec2 size(texture.Width(), texture.Height());
    // At a width of 1024, a coordinate of 0.5 reads column 512, while 1.0 would give 1024 and is
    // held at 1023.
    const glm::ivec2 texel = glm::clamp(uv * size, Vec2(0), size - 1.f);
    const Color32 color = texture.Pixel(texel.x, texel.y);
    return {color.r, color.g, color.b, color.a};
}

Observable<Ref<IGazeable>> OsmiraVrRaycast::GetSourceGazeableProperty() {
    ReactiveRaycast& ray = _vrRaycast->ReactiveRaycast();
    // After every cast too: the kind of region that is shown can change under a ray that rests.
    return ray.RaycastHitProperty()
        .SelectUnit()
        .Merge(ray.RaycastUpdated())
        .Select([&ray] { return Resolve(ray.HitGazeableObject(), ray.RaycastHit()); })
        .DistinctUntilChanged();
}

Ref<IGazeable> OsmiraVrRaycast::Resolve(const Ref<IGazeable>& object, const RaycastHit& hit) {
    const auto host = object.As<VR::Views::ISubpartHost>();
    // Where a step finds nothing to refine with, the object itself remains the target, null
    // included.
    if (!host || !host->HasSubparts()) return object;
    const auto anatomy = Presenters::AnatomyPresenter::Instance();
    const auto texture = host->SubpartTexture();
    if (!anatomy || !anatomy->SubPartRaycastEnabled() || !texture) return object;

    host->SetGazeHit(hit);
    const Database::SubpartType type = anatomy->ActiveSubpartType();
    const auto colorId = Database::AnatomyDatabaseHelpers::GetSubpartId(TexelAt(*texture, hit.textureCoord), type);
    const Ref<IGazeable> subpart = host->GetSubpartInstance(type, colorId);
    // A colour that belongs to no subpart falls back to the whole object.
    return subpart ? subpart : object;
}
