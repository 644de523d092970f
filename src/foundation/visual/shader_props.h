/*
 * Defines shared constants for shader property names, so that code which sets a property need not
 * repeat its string. Being `inline`, each is a single object for the whole program, however many
 * files include it.
 */
#pragma once

#include "engine/render/property_block.h"

/// The shader properties of the anatomy's materials, resolved once.
namespace ShaderProps {

using Engine::PropertyId;

// The constant's name is not always the property's: `MetallicMap` is `_MetallicGlossMap`.
inline const PropertyId MainTex{"_MainTex"}, NormalMap{"_NormalMap"}, BumpMap{"_BumpMap"}, Metallic{"_Metallic"},
    MetallicMap{"_MetallicGlossMap"}, Glossiness{"_Glossiness"}, GlossMapScale{"_GlossMapScale"},
    EmissionColor{"_EmissionColor"}, Rotation{"_Rotation"}, GlobalFade{"_GlobalFade"};

// `StandardShaderUtils::SetBlendMode` writes the first three of these.
inline const PropertyId SrcBlend{"_SrcBlend"}, DstBlend{"_DstBlend"}, ZWrite{"_ZWrite"}, ZTest{"_ZTest"};

inline const PropertyId SubPartsVisible{"_SubPartsVisible"}, PartType{"_SubPartType"}, SubPartTex{"_SubPartTex"},
    SubPartEmissionColor{"_SubPartEmissionColor"}, EmissionThreshold{"_EmissionThreshold"}, ColorMap{"_ColorMap"},
    BlendAlpha{"_BlendAlpha"};

// `PlanePoint` and `PlaneNormal` leave out the "Slice" of their properties.
inline const PropertyId SliceEnable{"_SliceEnable"}, SliceAmount{"_SliceAmount"}, PlanePoint{"_SlicePlanePoint"},
    PlaneNormal{"_SlicePlaneNormal"};

// `Width` is the outline's, `_OutlineWidth`.
inline const PropertyId Outline{"_Outline"}, OutlineColor{"_OutlineColor"}, Width{"_OutlineWidth"};

inline const PropertyId XRayColor{"_XRayColor"}, XRayPower{"_XRayPower"}, XRayScale{"_XRayScale"},
    XRayBias{"_XRayBias"}, XRayIntensity{"_XRayIntensity"};

} // namespace ShaderProps
