/*
 * Keeps one quad mesh and one transparent unlit material behind static accessors, which find the
 * instance through `Service`, so that tiles need not create their own.
 */
#pragma once

#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

/// The mesh and material that all image tiles share. The world owns it.
class ImageTileSettings {
public:
    static const ImageTileSettings& Instance() { return Engine::Service<ImageTileSettings>(); }
    // Refers to the instance's own pointer; copy it to keep the mesh longer than the instance.
    static const std::shared_ptr<Engine::Mesh>& ImgTileMesh() { return Instance()._imgTileMesh; }
    static const std::shared_ptr<Engine::Material>& ImgTileMaterial() { return Instance()._imgTileMaterial; }

private:
    std::shared_ptr<Engine::Mesh> _imgTileMesh = Engine::Primitives::Quad();
    std::shared_ptr<Engine::Material> _imgTileMaterial = Engine::Material::Create("Unlit/Transparent");
};
