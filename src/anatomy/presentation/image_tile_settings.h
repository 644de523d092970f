#pragma once

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"

/// The mesh and material that all image tiles share. The world owns it.
class ImageTileSettings {
public:
    static const ImageTileSettings& Instance() { return Service<ImageTileSettings>(); }
    static const std::shared_ptr<Mesh>& ImgTileMesh() { return Instance()._imgTileMesh; }
    static const std::shared_ptr<Material>& ImgTileMaterial() { return Instance()._imgTileMaterial; }

private:
    std::shared_ptr<Mesh> _imgTileMesh = Primitives::Quad();
    std::shared_ptr<Material> _imgTileMaterial = Material::Create("Unlit/Transparent");
};
