#pragma once

#include "engine/render/mesh.h"

/// The flat figure in which a plane meets the solid inside a closed mesh, with its holes, in the mean colour of its
/// rim. Its triangles face along the plane's normal, and there are none if the plane misses. Safe on any thread.
Engine::MeshData CrossSection(const Engine::MeshData& solid, const Engine::Plane& plane);
