#pragma once

namespace Content {

class BodyModel;
class BodyTable;

/// Adds the bones, teeth, cartilages and ligaments of assets/body/skeleton.
void AddSkeleton(BodyModel& body);

/// The tables that `AddSkeleton` meshes. They have two shapes of their own: `rib P P ... section=a,b`, from the head
/// to the front end, and `digit P:r P:r`, a small long bone from its base to its head.
BodyTable ReadSkeletonTables();

} // namespace Content
