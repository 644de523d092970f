#pragma once

#include "engine/render/property_block.h"
#include "engine/tween/tween.h"

namespace Engine {

class Material;
class Renderer;

// A material is not an `Object`, so these end with an `owner`.

Tween TweenColor(const Object& owner, std::shared_ptr<Material> material, Color end, Seconds duration,
                 PropertyId property = PropertyId::MainColor());
/// The alpha alone.
Tween TweenFade(const Object& owner, std::shared_ptr<Material> material, float alpha, Seconds duration,
                PropertyId property = PropertyId::MainColor());
Tween TweenFloat(const Object& owner, std::shared_ptr<Material> material, PropertyId property, float end,
                 Seconds duration);

// On the renderer's own material as it is now, which is made if need be.

Tween TweenColor(Renderer& renderer, Color end, Seconds duration, PropertyId property = PropertyId::MainColor());
Tween TweenFade(Renderer& renderer, float alpha, Seconds duration, PropertyId property = PropertyId::MainColor());

} // namespace Engine
