#pragma once

#include "engine/core/math.h"

/// The colours and measures of every panel. Measures are in canvas units: millimetres, at a panel's usual scale, which
/// suits a distance of about a metre.
namespace Theme {

using Engine::Color;
using Engine::Vec2;

inline constexpr Color Accent{0.165f, 0.855f, 0.655f};
inline constexpr Color AccentDeep = Color::Hex(0x17765d); ///< Under white text.
inline constexpr Color Danger = Color::Hex(0xff6b6b);
inline constexpr Color Laser = Color::Hex(0xff2a2a); ///< A hand's ray while it points something out to others.

inline constexpr Color Panel = Color::Hex(0x141922);
inline constexpr Color Card = Color::Hex(0x1b222d);
inline constexpr Color Well = Color::Hex(0x0c1016); ///< Behind fields and pictures.
inline constexpr Color Line = Color::Hex(0x323c4b);

/// A key's face lets a little of its edge through, which tints a toggle that is on.
inline constexpr Color KeyFace = Color::Hex(0x212936, 0.85f);
inline constexpr Color KeyFaceHover = Color::Hex(0x3c4b61, 0.85f);
inline constexpr Color KeyEdge = Color::Hex(0x3a4657);
inline constexpr Color KeyEdgeLocked = Color::Hex(0x1a2029);

inline constexpr Color Text = Color::Hex(0xffffff);
inline constexpr Color TextMuted = Color::Hex(0xa3afc0);

inline constexpr float MetresPerUnit = 0.001f;
inline constexpr float Gap = 12, Margin = 24;
inline constexpr float PanelRadius = 24, KeyRadius = 14, EdgeWidth = 2;
inline constexpr float TitleSize = 32, BodySize = 22, SmallSize = 18;
inline constexpr float BarHeight = 56;
inline const Vec2 TileSize{120, 104};

/// Along a key's z, which points away from the reader.
inline constexpr float KeyRise = -6, KeyPunch = 4;

} // namespace Theme
