/*
 * Models the avatars' heads, hair, busts, neckwear and headset in code, and mounts them on a rig.
 * BuildLibrary makes one set of materials, passes it to the Build functions and files their parts
 * by enum value, and AvatarParts keeps the result for all callers. Each part is gathered in a
 * PartBuilder, which merges pieces of the same material. Measures are in metres from the eyes,
 * except for neckwear, which is measured from Throat. AddAvatarRig joins the library to the
 * anchors that AddAvatarAnchors has made.
 */
#include "scenes/avatars/avatar_parts.h"

#include "engine/render/primitives.h"
#include "engine/scene/world.h"

using namespace Engine;
using namespace Avatars;

namespace Scenes {
namespace {

using MaterialRef = std::shared_ptr<Material>;

// Makes a new material at every call. PartBuilder tells materials apart by pointer, so two made
// with the same name and colour would still not be merged.
MaterialRef Named(const char* name, Color colour) {
    auto material = Material::Lit(colour);
    material->SetName(name);
    return material;
}

// Scales first, then turns, then moves. The scale therefore follows the shape's own axes: a
// capsule scaled by {1, 1, 0.6} is flattened in depth before a turn of 90 about z lays it on its
// side.
Mat4 Placed(Vec3 position, Vec3 scale = Vec3(1), Vec3 degrees = {}) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(Euler(degrees)) * glm::scale(Mat4(1), scale);
}

/// The triangles of `mesh` whose middles pass `keep`.
MeshData Cut(const MeshData& mesh, const std::function<bool(Vec3)>& keep) {
    // The vertices are all kept and only the indices shrink, so positions need no renumbering. The
    // coarser levels of detail are dropped, because they would still show the triangles that are
    // cut away.
    MeshData cut = mesh;
    cut.lods.clear();
    const Vec3* positions = mesh.positions.data();
    const std::uint32_t* from = mesh.indices.data();
    std::uint32_t* to = cut.indices.data();
    std::size_t kept = 0;
    // An empty mesh and a leftover of one or two indices both end the loop without reading past
    // the end. Of four triangles with one refused, 9 of the 12 indices stay.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (keep((positions[from[i]] + positions[from[i + 1]] + positions[from[i + 2]]) / 3.f)) {
            for (std::size_t corner = 0; corner < 3; ++corner) to[kept++] = from[i + corner];
        }
    cut.indices.resize(kept);
    return cut;
}

/// A surface of revolution through a smooth curve by the points of `profile`, in rings and spokes fine enough that a
/// cut through it runs smoothly.
std::shared_ptr<Mesh> FineLathe(const std::vector<Vec2>& profile, float step, int segments) {
    // Repeats the end points beyond the profile, so that the first and last stretches have
    // neighbours too: for i = 1, at(-1) gives the first point. The profile must not be empty.
    const auto at = [&](std::ptrdiff_t i) {
        return profile[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ssize(profile) - 1))];
    };
    std::vector<Vec2> fine{profile.front()};
    for (std::ptrdiff_t i = 1; i < std::ssize(profile); ++i) {
        const Vec2 p0 = at(i - 2), p1 = at(i - 1), p2 = at(i), p3 = at(i + 1);
        // A stretch of 0.05 with a step of 0.02 gives 2.5, cut down to 2 steps. At least one step
        // is taken, so that points closer together than `step` are not lost.
        const int steps = std::max(1, int(glm::distance(p1, p2) / step));
        // Starts at 1, because the point at 0 is already there as the end of the stretch before,
        // or as the profile's first point.
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps), t2 = t * t, t3 = t2 * t;
            // A Catmull-Rom curve: it gives p1 at t = 0 and p2 at t = 1, so it passes through the
            // profile's points, and the neighbours p0 and p3 only shape the bend.
            Vec2 point = 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
            // The curve can swing past the axis near an end, and a negative radius would turn the
            // surface inside out there.
            point.x = std::max(0.f, point.x);
            fine.push_back(point);
        }
    }
    return Primitives::Lathe(fine, segments);
}

// Bakes the matrix into the vertices, so that the test given to Cut sees positions as they are in
// the finished part and not in the shape's own space.
MeshData Moved(const std::shared_ptr<Mesh>& shape, const Mat4& matrix) {
    MeshData moved;
    moved.Append(shape->Data(), matrix);
    return moved;
}

/// Gathers the pieces of one part, one run of triangles for each material.
class PartBuilder {
public:
    PartBuilder& Add(const MeshData& piece, const MaterialRef& material, const Mat4& matrix = Mat4(1)) {
        auto found = std::ranges::find(_pieces, material, &Piece::material);
        // The insertion may move the whole vector, so `found` is taken anew from its result.
        if (found == _pieces.end()) found = _pieces.insert(_pieces.end(), {material, {}});
        found->mesh.Append(piece, matrix);
        return *this;
    }
    PartBuilder& Add(const std::shared_ptr<Mesh>& shape, const MaterialRef& material, const Mat4& matrix = Mat4(1)) {
        return Add(shape->Data(), material, matrix);
    }
    // Lays the pieces one after another in a single mesh, with a range for each material in the
    // order of first use. Leaves the builder as it was. With no pieces added, the part is an empty
    // mesh without ranges.
    AvatarPartTemplate Build(Vec3 localPosition = {}) const {
        auto part = std::make_shared<AvatarPart>();
        for (const Piece& piece : _pieces) {
            // Has to be read before the piece is appended: if the skin takes 300 indices, the next
            // material's range starts at 300.
            const auto first = std::uint32_t(part->mesh.indices.size());
            part->mesh.Append(piece.mesh);
            part->ranges.push_back(
                {.first = first, .count = std::uint32_t(piece.mesh.indices.size()), .material = piece.material});
        }
        part->localPosition = localPosition;
        return part;
    }

private:
    struct Piece {
        MaterialRef material;
        MeshData mesh;
    };
    std::vector<Piece> _pieces;
};

// The same pointers go into the parts' ranges and into the library's material lists, so both speak
// of the same objects. Make one set for a library, as a second would break that link.
struct Materials {
    MaterialRef skin = Named("Avatar skin", Color::Hex(0xffd0a0));
    MaterialRef hair = Named("Avatar hair", Color::Hex(0x71410c));
    MaterialRef jacket = Named("Avatar jacket", Color::Hex(0x575757));
    MaterialRef shirt = Named("Avatar shirt", Colors::White);
    MaterialRef eyes = Named("Avatar eyes", Color::Hex(0x2e3440));
    MaterialRef lips = Named("Avatar lips", Color::Hex(0xc07f78));
    MaterialRef gold = Named("Avatar gold", Color::Hex(0xd8b45a));
    MaterialRef tie = Named("Avatar tie", Color::Hex(0x34527a));
    MaterialRef visor = Named("Avatar visor", Color::Hex(0x2b303a));
    MaterialRef strap = Named("Avatar strap", Color::Hex(0x596273));
};

// Heads. The eyes are at the anchor; the skull lies a little above and behind them.

struct HeadLook {
    float width;  ///< Half the width at the temples.
    float height; ///< From the chin to the crown.
    float depth;  ///< Front to back, as a share of the width.
    float chin;   ///< The width of the chin, as a share of the temples'.
    float noseSize;
};

// The skull's middle axis lies this far behind the eyes. Heads and hair shells both use it, so
// that they stay in line.
constexpr float SkullBack = -0.022f;

/// From the chin up, as (half width, height over the eyes).
std::vector<Vec2> HeadProfile(const HeadLook& look) {
    // The head's middle is 0.02 above the eyes: a height of 0.215 runs from -0.0875 to 0.1275. The
    // shares below must keep rising, since FaceFront searches the points from the bottom up. The
    // zero widths at both ends close the surface.
    const float w = look.width, low = 0.02f - look.height * 0.5f, high = 0.02f + look.height * 0.5f;
    const auto at = [&](float share) { return Lerp(low, high, share); };
    return {{0, low},
            {w * look.chin * 0.45f, at(0.01f)},
            {w * look.chin * 0.8f, at(0.08f)},
            {w * 0.86f, at(0.25f)},
            {w * 0.97f, at(0.42f)},
            {w, at(0.56f)},
            {w * 0.97f, at(0.7f)},
            {w * 0.84f, at(0.84f)},
            {w * 0.55f, at(0.95f)},
            {0, high}};
}

/// Where a head's face is at the height `y`, on its middle line.
float FaceFront(const HeadLook& look, float y) {
    // Finds the stretch of the profile that holds `y`, takes the half width there and turns it
    // into depth. For Head_Female_1 at 0.004 the half width is about 0.0709, and 0.0709 * 1.22 -
    // 0.022 gives about 0.0645. Straight lines between the points are right here, because
    // BuildHead turns the same profile without smoothing it.
    const std::vector<Vec2> profile = HeadProfile(look);
    for (std::size_t i = 1; i < profile.size(); ++i)
        if (y <= profile[i].y) {
            const float t = InverseLerp(profile[i - 1].y, profile[i].y, y);
            return SkullBack + look.width * look.depth * Lerp(profile[i - 1].x, profile[i].x, t) / look.width;
        }
    // Above the crown there is no face, so the skull's axis is given.
    return SkullBack;
}

AvatarPartTemplate BuildHead(const Materials& m, const HeadLook& look) {
    PartBuilder head;
    // The turned profile is round, and the scale along z stretches it into an oval from front to
    // back.
    head.Add(Primitives::Lathe(HeadProfile(look), 40), m.skin, Placed({0, 0, SkullBack}, {1, 1, look.depth}));
    const auto sphere = Primitives::Sphere(1, 24);
    const float eyeFront = FaceFront(look, 0.004f);
    for (const float side : {-1.f, 1.f}) {
        // FaceFront holds for the middle line only, and the face curves back from there. On
        // Head_Female_1 it lies about 0.008 further back at x = 0.03, so an eye set 0.012 in, with
        // a radius of 0.011, is partly sunk and still shows.
        head.Add(sphere, m.eyes, Placed({side * 0.03f, 0.004f, eyeFront - 0.012f}, Vec3(0.011f)));
        // The ears are flattened spheres, placed at 0.97 of the half width so that they are rooted
        // in the skull.
        head.Add(sphere, m.skin,
                 Placed({side * look.width * 0.97f, -0.002f, SkullBack - 0.006f}, {0.009f, 0.023f, 0.017f}));
        // A quiet brow over each eye, of the hair's colour.
        head.Add(Primitives::Capsule(0.0035f, 0.024f, 8), m.hair,
                 Placed({side * 0.031f, 0.024f, FaceFront(look, 0.024f) - 0.006f}, Vec3(1), {0, 0, 90}));
    }
    head.Add(sphere, m.skin,
             Placed({0, -0.02f, FaceFront(look, -0.02f) - 0.004f}, Vec3(1, 1.5f, 1.1f) * look.noseSize));
    head.Add(Primitives::Capsule(0.005f, 0.028f, 8), m.lips,
             Placed({0, -0.052f, FaceFront(look, -0.052f) - 0.004f}, Vec3(1, 1, 0.6f), {0, 0, 90}));
    return head.Build();
}

// Hair, in shells a little larger than the skull, with the face cut out.

/// A shell over the largest head, `thickness` off it, cut to what `keep` passes.
MeshData Shell(float thickness, const std::function<bool(Vec3)>& keep) {
    // One shell has to fit every head, so it is wider and taller than any in BuildLibrary, whose
    // greatest values are 0.081 and 0.235. Its half depth, 0.082 * 1.22 = 0.1, exceeds theirs too.
    // A larger head added there would come through the hair unless these numbers grow with it.
    const HeadLook largest{0.082f, 0.236f, 1.22f, 0.7f, 0};
    std::vector<Vec2> profile = HeadProfile(largest);
    // Points on the axis stay on it, so that the shell remains closed at the crown. The comparison
    // counts as 0 or 1, so only points higher than 0.03 are lifted and the lower rings just move
    // outwards.
    for (Vec2& point : profile)
        point = {point.x > 0 ? point.x + thickness : 0, point.y + thickness * (point.y > 0.03f)};
    // Fine rings, so that the cuts run smoothly.
    return Cut(Moved(FineLathe(profile, 0.004f, 96), Placed({0, 0, SkullBack}, {1, 1, largest.depth})), keep);
}

/// Above the brow at the front, and down to `nape` at the back and sides.
bool Framed(Vec3 p, float fringe, float nape) {
    // With a fringe of 0.05 and a nape of -0.045, a point at eye height is dropped at the front (z
    // = 0.08) and kept at the back (z = -0.08), while at a height of 0.06 both are kept.
    const bool face = p.z > -0.012f && p.y < fringe;
    return !face && p.y > nape;
}

AvatarPartTemplate BuildHair(const Materials& m, Hairstyle style) {
    PartBuilder hair;
    const auto sphere = Primitives::Sphere(1, 32);
    // A unit capsule, scaled to the lock's whole width, length and depth.
    const auto lock = Primitives::Capsule(0.5f, 1, 16);
    switch (style) {
    case Hairstyle::Hair_Female_1: // A bob to the jaw.
        // The cut leaves a shell with nothing behind it, so the sphere and the side locks that
        // follow fill out the back and the sides.
        hair.Add(Shell(0.012f, [](Vec3 p) { return Framed(p, 0.05f, -0.045f); }), m.hair);
        hair.Add(sphere, m.hair, Placed({0, -0.02f, -0.05f}, {0.094f, 0.075f, 0.07f}));
        for (const float side : {-1.f, 1.f})
            hair.Add(lock, m.hair,
                     Placed({side * 0.079f, -0.015f, -0.015f}, {0.034f, 0.14f, 0.08f}, {0, 0, side * -4}));
        break;
    case Hairstyle::Hair_Female_2: // Long, over the shoulders.
        hair.Add(Shell(0.012f, [](Vec3 p) { return Framed(p, 0.055f, -0.03f); }), m.hair);
        // With its length of 0.36 about -0.09, the lock reaches down to -0.27, past the shoulders'
        // line at -0.18.
        hair.Add(lock, m.hair, Placed({0, -0.09f, -0.075f}, {0.17f, 0.36f, 0.09f}));
        for (const float side : {-1.f, 1.f})
            hair.Add(lock, m.hair, Placed({side * 0.079f, -0.07f, -0.02f}, {0.034f, 0.3f, 0.08f}, {0, 0, side * -3}));
        break;
    case Hairstyle::Hair_Female_3: // Drawn back into a bun.
        hair.Add(Shell(0.006f, [](Vec3 p) { return Framed(p, 0.06f, -0.02f); }), m.hair);
        hair.Add(sphere, m.hair, Placed({0, 0.06f, -0.115f}, Vec3(0.045f)));
        break;
    case Hairstyle::Hair_Male_1: // Short all over.
        hair.Add(Shell(0.007f, [](Vec3 p) { return Framed(p, 0.065f, 0.0f); }), m.hair);
        break;
    case Hairstyle::Hair_Male_2: // Fuller on top, swept to one side.
        hair.Add(Shell(0.01f, [](Vec3 p) { return Framed(p, 0.07f, -0.005f); }), m.hair);
        hair.Add(sphere, m.hair, Placed({0.015f, 0.118f, 0.03f}, {0.055f, 0.022f, 0.05f}, {0, 0, -8}));
        break;
    case Hairstyle::Hair_Male_3: // Thinning, round the back and the sides.
        // Has an upper bound as well, which leaves the crown bare, so it does not use Framed.
        hair.Add(Shell(0.006f, [](Vec3 p) { return p.z < 0.02f && p.y > -0.015f && p.y < 0.075f; }), m.hair);
        break;
    // BuildLibrary does not ask for None. A style without a case of its own ends up here and gets
    // an empty part, not a null one.
    default: break;
    }
    return hair.Build();
}

// Bodies: a bust from the neck to the waist, in a jacket over a shirt. The anchor is at the eyes.

enum class Neckline { Open, Round, Buttoned };

// Chest and waist are half widths too, like the shoulders.
struct BodyLook {
    float shoulders; ///< Half the width.
    float chest, waist;
    float depth; ///< Front to back, as a share of the width.
    bool female;
    Neckline neckline;
};

AvatarPartTemplate BuildBody(const Materials& m, const BodyLook& look) {
    PartBuilder body;
    const float neck = look.female ? 0.046f : 0.054f;
    body.Add(Primitives::Cylinder(neck, 0.13f, 24), m.skin, Placed({0, -0.125f, -0.03f}));

    // Heights below the eyes, between which the bust is built. The neck's cylinder reaches below
    // `top`, so no gap shows at the collar.
    const float top = -0.18f, bottom = -0.65f;
    // Rounded at the waist, and the shoulders' line rounds over into the neck.
    const std::vector<Vec2> profile{
        {0, bottom},
        {look.waist * 0.9f, bottom},
        {look.waist, bottom + 0.025f},
        {look.waist, bottom + 0.12f},
        {look.chest, top - 0.2f},
        {look.chest * 1.03f, top - 0.12f},
        {look.shoulders, top - 0.05f},
        {look.shoulders * 0.93f, top - 0.018f},
        {look.shoulders * 0.72f, top},
        {neck + 0.025f, top + 0.014f},
        {0, top + 0.014f},
    };
    // The shirt is a shell just inside the jacket, and shows where the jacket is cut open.
    std::vector<Vec2> inner = profile;
    // Points on the axis would get a negative radius from this, so they are held at 0.
    for (Vec2& point : inner) point.x = std::max(0.f, point.x - 0.004f);
    // Shared by jacket and shirt, so that the shirt keeps its place inside. Both are flattened in
    // depth and set 0.03 behind the eyes.
    const Mat4 flattened = Placed({0, 0, -0.03f}, {1, 1, look.depth});
    // How far down the V reaches. Zero means that the jacket stays whole.
    const float opening = look.neckline == Neckline::Open ? 0.22f : 0;
    body.Add(Cut(Moved(FineLathe(profile, 0.004f, 160), flattened),
                 [&](Vec3 p) {
                     // The V is 0.065 wide to each side at its upper end and closes at 0.22 below.
                     // Halfway, at 0.11, it is 0.0325 to each side, so a triangle at x = 0.02 goes
                     // and one at 0.05 stays. Behind z = 0 nothing is cut. The test for a zero
                     // opening has to come first, since the last term divides by it.
                     const float below = top + 0.02f - p.y;
                     return opening == 0 || p.z < 0 || below < 0 || below > opening ||
                            std::abs(p.x) > 0.065f * (1 - below / opening);
                 }),
             m.jacket);
    // Under a whole jacket the shirt could not be seen, so it is left out.
    if (opening > 0) body.Add(Moved(Primitives::Lathe(inner, 48), flattened), m.shirt);
    // Where the front of the jacket is at a height.
    const auto frontAt = [&](float y) {
        // Works as FaceFront does, on the body's profile. The curve of FineLathe may differ a
        // little from these straight lines between the points.
        for (std::size_t i = 1; i < profile.size(); ++i)
            if (y <= profile[i].y)
                return -0.03f + look.depth * Lerp(profile[i - 1].x, profile[i].x,
                                                  InverseLerp(profile[i - 1].y, profile[i].y, y));
        return -0.03f;
    };
    // The arms hang by the sides, and end with the jacket.
    const float arm = look.female ? 0.036f : 0.042f;
    // Centred at -0.42 and 0.44 long, an arm runs from about -0.2 to -0.64, just short of the
    // jacket's edge at -0.65. The lean is mirrored by `side`.
    for (const float side : {-1.f, 1.f})
        body.Add(Primitives::Capsule(arm, 0.44f, 16), m.jacket,
                 Placed({side * (look.shoulders - 0.004f), top - 0.24f, -0.03f}, Vec3(1), {0, 0, side * 3}));

    switch (look.neckline) {
    case Neckline::Open: // A jacket open over the shirt, in a V.
        break;
    case Neckline::Round: // A sweater with the collar of the shirt showing.
        body.Add(Primitives::Torus(neck + 0.012f, 0.011f, 32, 8), m.shirt,
                 Placed({0, top + 0.01f, -0.03f}, {1, 1, look.depth * 1.6f}, {-8, 0, 0}));
        break;
    case Neckline::Buttoned: { // A cardigan, buttoned over the shirt.
        // The neck is round while the body is flattened, so the factor of 1.6 brings the collar's
        // depth back to nearly its width: for a depth of 0.6 it is 0.96.
        body.Add(Primitives::Torus(neck + 0.012f, 0.011f, 32, 8), m.shirt,
                 Placed({0, top + 0.01f, -0.03f}, {1, 1, look.depth * 1.6f}, {-8, 0, 0}));
        // The buttons sit at -0.26, -0.33 and -0.4. Each asks for the jacket's front at its own
        // height, so that the row follows the chest.
        for (int button = 0; button < 3; ++button)
            body.Add(Primitives::Sphere(0.006f, 8), m.shirt,
                     Placed({0, top - 0.08f - 0.07f * float(button), frontAt(top - 0.08f - 0.07f * float(button))}));
        break;
    }
    }
    return body.Build();
}

AvatarPartTemplate BuildOutfit(const Materials& m) {
    PartBuilder outfit;
    // The places are fixed and do not follow a BodyLook, since one outfit part serves every body
    // shape.
    for (const float side : {-1.f, 1.f})
        outfit.Add(Primitives::Sphere(1, 12), m.lips,
                   Placed({side * 0.075f, -0.37f, 0.074f}, {0.008f, 0.008f, 0.003f}));
    return outfit.Build();
}

// Neckwear sits under the head's anchor, at the neck: their places are their own.

constexpr Vec3 Throat{0, -0.17f, 0.025f};

AvatarPartTemplate BuildNecklace(const Materials& m) {
    PartBuilder necklace;
    necklace.Add(Primitives::Torus(0.058f, 0.0035f, 48, 8), m.gold, Placed({0, 0, 0}, {1, 1, 0.9f}, {-25, 0, 0}));
    necklace.Add(Primitives::Sphere(0.009f, 12), m.gold, Placed({0, -0.03f, 0.052f}));
    // The part carries its own offset to the throat, because neckwear hangs directly on the head's
    // anchor and has no node of its own.
    return necklace.Build(Throat);
}

AvatarPartTemplate BuildTie(const Materials& m) {
    PartBuilder tie;
    tie.Add(Primitives::Sphere(1, 16), m.tie, Placed({0, -0.008f, 0.02f}, {0.014f, 0.012f, 0.008f}));
    // Four segments make the cone a pyramid, and the depth scale of 0.3 flattens it into a blade.
    tie.Add(Primitives::Cone(0.022f, 0.22f, 4), m.tie, Placed({0, -0.13f, 0.016f}, {1, 1, 0.3f}, {180, 45, 0}));
    return tie.Build(Throat);
}

AvatarPartTemplate BuildBowtie(const Materials& m) {
    PartBuilder bowtie;
    // The cones are laid on their sides as mirror images. Each is 0.04 long with its middle 0.02
    // out, so they meet under the knot.
    for (const float side : {-1.f, 1.f})
        bowtie.Add(Primitives::Cone(0.016f, 0.04f, 12), m.tie,
                   Placed({side * 0.02f, -0.01f, 0.022f}, {1, 1, 0.55f}, {0, 0, side * 90}));
    bowtie.Add(Primitives::Sphere(0.008f, 12), m.tie, Placed({0, -0.01f, 0.024f}));
    return bowtie.Build(Throat);
}

AvatarPartTemplate BuildHeadset(const Materials& m) {
    PartBuilder headset;
    headset.Add(Primitives::RoundedBox({0.17f, 0.085f, 0.09f}, 0.03f, 4), m.visor, Placed({0, 0.005f, 0.1f}));
    // A ring of radius 1, so the scale gives its measures directly: 0.086 to each side, just more
    // than the widest head's 0.081.
    headset.Add(Primitives::Torus(1, 0.1f, 48, 8), m.strap,
                Placed({0, 0.012f, -0.02f}, {0.086f, 0.12f, 0.112f}, {90, 0, 0}));
    return headset.Build();
}

AvatarLibrary BuildLibrary() {
    // May end with this function, because the parts and the library's lists share ownership of the
    // materials.
    const Materials m;
    auto parts = std::make_shared<AvatarModelContainer>();

    // None is entered as null in each group, so that choosing nothing finds an entry as any other
    // choice does.
    parts->HeadShapes().Add(HeadShape::None, nullptr);
    const std::pair<HeadShape, HeadLook> heads[] = {
        {HeadShape::Head_Female_1, {0.073f, 0.215f, 1.22f, 0.5f, 0.011f}},
        {HeadShape::Head_Female_2, {0.076f, 0.205f, 1.2f, 0.58f, 0.012f}},
        {HeadShape::Head_Female_3, {0.071f, 0.222f, 1.24f, 0.46f, 0.0115f}},
        {HeadShape::Head_Male_1, {0.078f, 0.225f, 1.22f, 0.62f, 0.014f}},
        {HeadShape::Head_Male_2, {0.081f, 0.215f, 1.2f, 0.72f, 0.015f}},
        {HeadShape::Head_Male_3, {0.076f, 0.235f, 1.25f, 0.56f, 0.0135f}},
    };
    for (const auto& [shape, look] : heads) parts->HeadShapes().Add(shape, BuildHead(m, look));

    parts->Hairstyles().Add(Hairstyle::None, nullptr);
    // Goes through the enum itself, so a new style is entered without a change here, though
    // BuildHair needs a case to give it a shape.
    for (const auto& [style, name] : MembersOf<Hairstyle>())
        if (style != Hairstyle::None) parts->Hairstyles().Add(style, BuildHair(m, style));

    parts->BodyShapes().Add(BodyShape::None, nullptr);
    const std::pair<BodyShape, BodyLook> bodies[] = {
        {BodyShape::Body_Female_1, {0.17f, 0.14f, 0.12f, 0.66f, true, Neckline::Open}},
        {BodyShape::Body_Female_2, {0.165f, 0.135f, 0.115f, 0.64f, true, Neckline::Round}},
        {BodyShape::Body_Female_3, {0.18f, 0.15f, 0.135f, 0.68f, true, Neckline::Buttoned}},
        {BodyShape::Body_Female_4, {0.172f, 0.14f, 0.125f, 0.66f, true, Neckline::Buttoned}},
        {BodyShape::Body_Female_5, {0.185f, 0.155f, 0.145f, 0.7f, true, Neckline::Open}},
        {BodyShape::Body_Male_1, {0.205f, 0.16f, 0.145f, 0.62f, false, Neckline::Open}},
        {BodyShape::Body_Male_2, {0.195f, 0.155f, 0.14f, 0.6f, false, Neckline::Round}},
        {BodyShape::Body_Male_3, {0.215f, 0.175f, 0.17f, 0.66f, false, Neckline::Buttoned}},
        {BodyShape::Body_Male_4, {0.2f, 0.165f, 0.16f, 0.64f, false, Neckline::Round}},
    };
    for (const auto& [shape, look] : bodies) parts->BodyShapes().Add(shape, BuildBody(m, look));

    parts->Outfits().Add(Outfit::None, nullptr);
    parts->Outfits().Add(Outfit::Nipples, BuildOutfit(m));
    parts->Neckwear().Add(Neckwear::None, nullptr);
    parts->Neckwear().Add(Neckwear::Necklace, BuildNecklace(m));
    parts->Neckwear().Add(Neckwear::Tie, BuildTie(m));
    parts->Neckwear().Add(Neckwear::Bowtie, BuildBowtie(m));
    parts->Eyewear().Add(Eyewear::None, nullptr);
    parts->Eyewear().Add(Eyewear::Hmd, BuildHeadset(m));

    using H = HeadShape;
    using R = Hairstyle;
    using B = BodyShape;
    // Each recoloured material's starting colour is among the choices offered for it: third for
    // hair, second for skin, first for jacket and shirt. When one of these colours changes in
    // Materials, change it here too.
    return {
        .parts = parts,
        .skin = {m.skin},
        .hair = {m.hair},
        .jacket = {m.jacket},
        .shirt = {m.shirt},
        .settings =
            {
                .FemaleHairstyles = {R::Hair_Female_1, R::Hair_Female_2, R::Hair_Female_3},
                .MaleHairsyles = {R::Hair_Male_1, R::Hair_Male_2, R::Hair_Male_3},
                .FemaleHeadShapes = {H::Head_Female_1, H::Head_Female_2, H::Head_Female_3},
                .MaleHeadShapes = {H::Head_Male_1, H::Head_Male_2, H::Head_Male_3},
                .FemaleBodyShapes = {B::Body_Female_1, B::Body_Female_2, B::Body_Female_3, B::Body_Female_4,
                                     B::Body_Female_5},
                .MaleBodyShapes = {B::Body_Male_1, B::Body_Male_2, B::Body_Male_3, B::Body_Male_4},
                .SkinMaterials = {m.skin},
                .HairMaterials = {m.hair},
                .JacketMaterials = {m.jacket},
                .ShirtMaterials = {m.shirt},
            },
        .hairColours = {Color::Hex(0x2a2420), Color::Hex(0x4a3424), Color::Hex(0x71410c), Color::Hex(0x9a5a2e),
                        Color::Hex(0xc89a5a), Color::Hex(0xe2c98e), Color::Hex(0x9a9a9a), Color::Hex(0xe8e6e0)},
        .skinColours = {Color::Hex(0xffe0c4), Color::Hex(0xffd0a0), Color::Hex(0xe8b88a), Color::Hex(0xd09a6c),
                        Color::Hex(0xa8744e), Color::Hex(0x8a5a3a), Color::Hex(0x6a4028), Color::Hex(0x4a2c1c)},
        .jacketColours = {Color::Hex(0x575757), Color::Hex(0x2f3e5c), Color::Hex(0x2f6f73), Color::Hex(0x3f5f3f),
                          Color::Hex(0x7a3540), Color::Hex(0xa88a5e), Color::Hex(0x6a7682), Color::Hex(0x5e4670)},
        .shirtColours = {Colors::White, Color::Hex(0xcfe0f2), Color::Hex(0xf4ecc8), Color::Hex(0xf2d6da),
                         Color::Hex(0xd4eedd), Color::Hex(0xd8d8d8)},
    };
}

} // namespace

// The library is the member of a type known only in here, so no other code can ask for a second
// one by that type. Callers get a reference to the shared library, not a copy.
const AvatarLibrary& AvatarParts() {
    struct Made {
        AvatarLibrary library = BuildLibrary();
    };
    return Service<Made>().library;
}

// Hair and eyewear hang below the head's anchor and the outfit below the body's, so they follow
// their parent. Neckwear uses the head's anchor itself and relies on the offset stored in its
// parts.
AvatarAnchors AddAvatarAnchors(Node& head, Node& body) {
    Node& headAnchor = head.AddChild("Head anchor");
    Node& bodyAnchor = body.AddChild("Body anchor");
    return {
        .head = headAnchor,
        .hair = headAnchor.AddChild("Hair anchor"),
        .eyewear = headAnchor.AddChild("Eyewear anchor"),
        .neckwear = headAnchor,
        .body = bodyAnchor,
        .outfit = bodyAnchor.AddChild("Outfit anchor"),
    };
}

// The first rig has the whole library built if nothing has asked for it before. Later rigs are
// handed the same parts and materials.
AvatarContainer& AddAvatarRig(Node& node, const AvatarAnchors& anchors) {
    const AvatarLibrary& library = AvatarParts();
    return node.Add<AvatarContainer>({
        .headTransform = anchors.head,
        .bodyTransform = anchors.body,
        .hairstyleTransform = anchors.hair,
        .outfitTransform = anchors.outfit,
        .neckwearTransform = anchors.neckwear,
        .eyewearTransform = anchors.eyewear,
        .hairMaterials = library.hair,
        .skinMaterials = library.skin,
        .primaryMaterials = library.jacket,
        .secondaryMaterials = library.shirt,
        .avatarModelContainer = library.parts,
    });
}

} // namespace Scenes
