#pragma once

#include "anatomy_data/pack/pack_manifest.h"
#include "content/model/body_model.h"

namespace Content {

class ItemIds;
class Progress;

/// Writes a consolidated and named body into an empty folder. The same body gives the same bytes.
/// `manifest` brings the name and credits; the files are added to it.
void WritePack(const BodyModel& body, const ItemIds& ids, Database::PackManifest manifest, const Engine::Path& folder,
               Progress& progress);

} // namespace Content
