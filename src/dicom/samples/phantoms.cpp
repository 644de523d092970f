/*
 * Computes the value at a point from formulas alone. Of the distances, `min` joins two shapes,
 * `max` keeps what they share, and a minus sign swaps inside and outside; Paint then turns a
 * distance into tissue. Chest and Head find the skin first, leave early when well outside it, and
 * paint from the outside inwards, so a later layer covers an earlier one. Nothing is stored
 * between calls, so points may be computed in any order and on several threads.
 */
#include "dicom/samples/phantoms.h"

#include <algorithm>
#include <cmath>

// Shapes are distances to their surface, negative inside. Plain floats keep this quick under the sanitizers.
namespace Dicom::Samples::Phantoms {
namespace {

using std::abs;
using std::max;
using std::min;

float Length(float x, float y, float z = 0) {
    return std::sqrt(x * x + y * y + z * z);
}

// An estimate, exact for a sphere: with all radii 10 and a point 20 away, `level` is 2 and `slope`
// 0.2, which gives 2 * 1 / 0.2 = 10. At the centre the slope is 0, and dividing by it is avoided.
float Ellipsoid(float x, float y, float z, float a, float b, float c) {
    const float level = Length(x / a, y / b, z / c), slope = Length(x / (a * a), y / (b * b), z / (c * c));
    return slope > 0 ? level * (level - 1) / slope : -a;
}

/// A rod from the origin to (dx, dy, dz).
float Rod(float x, float y, float z, float dx, float dy, float dz, float radius) {
    // Clamping to the two ends gives the rod round caps. The direction must not be zero in all
    // three parts, since its squared length is the divisor.
    const float along = std::clamp((x * dx + y * dy + z * dz) / (dx * dx + dy * dy + dz * dz), 0.f, 1.f);
    return Length(x - along * dx, y - along * dy, z - along * dz) - radius;
}

/// Joins two shapes with a fillet.
float Blend(float a, float b, float radius) {
    // Where the distances differ by `radius` or more, this is a plain `min`. Where they are equal,
    // the surface moves out by a quarter of the radius: 0, 0 and 8 give 0 - 64 / 32 = -2. With the
    // inputs and the result negated, it rounds the edge of an intersection instead.
    const float overlap = max(radius - abs(a - b), 0.f);
    return min(a, b) - overlap * overlap / (4 * radius);
}

/// The offset from the nearest multiple of `period`.
float Repeat(float position, float period) {
    // With a period of 25, position 30 gives 5 and position 20 gives -5.
    return position - period * std::round(position / period);
}

/// Lays a tissue over what is there, with an edge as soft as a scanner's.
float Paint(float under, float distance, float tissue) {
    constexpr float Edge = 3.5f;
    // On the surface the two values mix half and half. From 1.75 mm inside the tissue is pure, and
    // from 1.75 mm outside it leaves no trace.
    return under + (tissue - under) * std::clamp(0.5f - distance / Edge, 0.f, 1.f);
}

constexpr float Air = -1000, Lung = -820, Fat = -100, Muscle = 45, Liver = 65, Cartilage = 130, Blood = 190;
constexpr float Marrow = 380, Bone = 950, Metal = 2000;

/// The surface that the ribs lie on, which narrows towards the neck.
float Cage(float x, float y, float z) {
    // Below z = -50 the taper is 1. Above, it shrinks to a floor of 0.2, which keeps the root real
    // and the radii above zero.
    const float above = max(z + 50, 0.f) / 192, taper = std::sqrt(max(1 - above * above * above, 0.04f));
    // With 0 for z the distance is measured within the slice, so the third radius has no effect.
    return Ellipsoid(x, y, 0, 132 * taper, 42 + 48 * taper, 1000);
}

float Heart(float x, float y, float z) {
    return Blend(Rod(x - 8, y + 18, z + 12, 40, -22, -30, 33), Ellipsoid(x - 4, y + 20, z + 18, 48, 42, 46), 14);
}

float GreatVessels(float x, float y, float z) {
    // The pieces meet end to end: this one stops at (-8, -24, 55), where the arch begins, and the
    // arch ends at (22, 30, 58), where the descending part begins. Moving one means moving its
    // neighbour.
    const float ascending = Rod(x + 8, y + 24, z - 5, 0, 0, 50, 14);
    const float arch = min(Rod(x + 8, y + 24, z - 55, 14, 26, 17, 13), Rod(x - 6, y - 2, z - 72, 16, 28, -14, 13));
    const float descending = Rod(x - 22, y - 30, z - 58, -8, -4, -220, 11);
    return min(min(ascending, arch), min(descending, Rod(x + 30, y + 10, z, 4, 0, 105, 8)));
}

/// Fans out from the root of a lung; `side` is the distance from the midline.
float LungVessels(float side, float y, float z) {
    const float x = side - 34, up = z - 22;
    const float upper = min(Rod(x, y, up, 30, 4, 72, 0), Rod(x, y, up, 62, -28, 30, 0));
    const float middle = min(Rod(x, y, up, 78, 8, -18, 0), Rod(x, y, up, 44, 50, 16, 0));
    const float lower = min(Rod(x, y, up, 66, 26, -82, 0), Rod(x, y, up, 30, 58, -76, 0));
    // The rods have no radius of their own, so one taper serves them all: 5.5 mm at the root, down
    // to 1 mm from 108 mm outwards.
    return min(min(upper, middle), lower) - max(5.5f - Length(x, y, up) / 24, 1.f);
}

float Organs(float value, float x, float y, float z, float cage) {
    const float side = abs(x), heart = Heart(x, y, z);
    // Negative x is the patient's right, where the dome stands 14 mm higher.
    const float diaphragm = Ellipsoid(side - 58, y + 12, z + (x < 0 ? 150 : 164), 100, 105, 88);
    value = Paint(value, max(diaphragm + 4, cage + 9), Liver);

    const float apex = Ellipsoid(side - 62, y - 6, z + 45, 92, 125, 172);
    const float middle = min(min(side - 19, heart - 5), Length(x, y - 56) - 36);
    // The lung is what remains when everything else is taken away: the wall, the space beyond the
    // apex, the diaphragm and the middle. Their union is blended and then negated.
    const float lung = -Blend(min(-cage - 9, -apex), Blend(diaphragm, middle, 14), 10);
    // Beyond 2 mm Paint would change nothing, so the costly vessels are skipped. They are painted
    // into the lung tissue first, and so end where the lung ends.
    if (lung < 2) value = Paint(value, lung, Paint(Lung, LungVessels(side, y, z), Muscle));

    value = Paint(value, heart, 110);
    // A slab 8 mm thick. Its normal (0.6, 0.8) has length 1, so this is a true distance; taking
    // the slab out of the shrunken heart leaves two chambers.
    const float septum = abs(0.6f * (x - 18) + 0.8f * (y + 28)) - 4;
    value = Paint(value, max(heart + 10, -septum), Blood + 60);
    value = Paint(value, GreatVessels(x, y, z), Blood);
    return Paint(value, min(Rod(x, y - 8, z - 44, 0, -14, 120, 8), Rod(side, y - 8, z - 44, 36, 0, -22, 6)), Air);
}

float Skeleton(float value, float x, float y, float z, float cage) {
    constexpr float Level = 25; // From one vertebra, and one rib, to the next.
    const float side = abs(x), level = Repeat(z, Level);

    // A rib falls on its way to the front, where its cartilage climbs back to the breastbone.
    const float front = y < 0 ? max(62 - side, 0.f) : 0;
    // Constant along a rib. From y = 85 to y = -85 it gains 45.9, so the rib lies that much lower
    // in front; at 22 mm from the midline, `front` lifts it again by 18 mm.
    const float root = z + (85 - y) * 0.27f - front * 0.45f;
    // The second term keeps roots from -112.5 to 137.5, which is ten ribs at -100 to 125. Both
    // limits fall midway between ribs, so none is cut through.
    float rib = max(Length(cage, Repeat(root, Level) * 0.72f) - 5, abs(root - 12.5f) - 125);
    // Opens the arch below the breastbone: at z = -112 the ribs stop 40 mm from the midline.
    if (y < 0) rib = max(rib, (-62 - z) * 0.8f - side);
    value = Paint(value, rib, front > 14 ? Cartilage : Bone);

    // The cosine narrows the middle of the body. A height of 19 mm in steps of 25 leaves a gap of
    // 6 mm for the disc.
    const float body = max(Length(x, (y - 55) * 1.15f) - 18 + 2 * std::cos(level * 0.25f), abs(level) - 9.5f);
    const float arch = max(abs(Length(x, y - 80) - 10) - 3, abs(level) - 8);
    const float spines = min(Rod(x, y - 90, level - 4, 0, 16, -9, 4), Rod(side - 10, y - 84, level, 20, 6, 0, 4));
    const float breastbone = Ellipsoid(x, y + 90 - max(z, 0.f) * max(z, 0.f) * 0.0019f, z - 22, 16 + z * 0.05f, 7, 88);
    const float collarbone =
        min(Rod(side - 16, y + 66, z - 108, 62, 18, 12, 7), Rod(side - 78, y + 48, z - 120, 60, 48, 10, 6));
    // A shell 5 mm thick that follows the cage 17 mm further out, kept only behind y = 20.
    const float blade = max(abs(cage - 17) - 2.5f,
                            max(Ellipsoid(side - 68 - z * 0.2f, 0, z - 62, 24 + max(z, 0.f) * 0.14f, 50, 62), 20 - y));
    const float shoulder = Length(side - 146, y - 8, z - 108) - 20;
    const float bone = min(min(min(body, arch), min(spines, breastbone)), min(min(collarbone, blade), shoulder));
    return Paint(Paint(value, bone, Bone), bone + 4, Marrow);
}

// One brightness for each tissue, so that both weightings share the same anatomy.
struct Signals {
    float fat, bone, fluid, grey, white, muscle;
};

float Head(float x, float y, float z, const Signals& signal) {
    const float side = abs(x), vault = Ellipsoid(x, y - 4, z - 18, 74, 94, 74);
    float skin = Blend(vault, Ellipsoid(x, y + 30, z + 42, 58, 60, 66), 18);
    skin = Blend(skin, Rod(x, y - 20, z + 40, 0, 4, -90, 48), 14);
    skin = Blend(skin, Rod(x, y + 84, z + 2, 0, -14, -32, 7 - z * 0.06f), 9);
    skin = Blend(skin, Ellipsoid(side - 74, y - 8, z + 16, 7, 14, 25), 4);
    float value = Paint(0, Rod(x - 76, y + 26, z - 18, 0, -12, 0, 5), 1000);
    // The capsule sits on the skin, so it is painted before this exit and returned with it.
    if (skin > 2) return value;

    value = Paint(Paint(value, skin, signal.fat), skin + 5, signal.muscle);
    // The vault less 12 mm, cut off by a sloping floor and then joined to the canal of the spine.
    const float cavity = Blend(-Blend(-vault - 12, z + 12 + y * 0.28f, 12), Rod(x, y - 14, z, 0, 14, -110, 11), 10);
    value = Paint(Paint(value, cavity - 6, signal.bone), cavity, signal.fluid);
    if (cavity < 0) {
        const float folds =
            abs(std::sin(side * 0.2f + 1.6f * std::sin(y * 0.11f)) + std::sin(y * 0.19f + 1.6f * std::sin(z * 0.12f)) +
                std::sin(z * 0.21f + 1.6f * std::sin(side * 0.13f)));
        // Grooves run where the sum of the waves is near zero. The cut between the halves applies
        // only at the top, front and back; elsewhere 99 keeps it out of the `min`.
        const float sulci = min(folds * 4.5f - 1, z > 22 || abs(y) > 42 ? side - 1 : 99);
        // Grooves end 18 mm below the cavity's wall, and 2.5 mm of fluid stays around the brain.
        const float brain = max(cavity + 2.5f, min(-sulci, cavity + 18));
        value = Paint(Paint(value, brain, signal.grey), brain + 3.5f, signal.white);
        value =
            Paint(value, Ellipsoid(side - 9 - y * y * 0.008f, y - 2, z - 28 + y * y * 0.01f, 6, 34, 9), signal.fluid);
    }
    const float eye = Length(side - 31, y + 68, z + 10) - 12;
    value = Paint(Paint(value, max(eye - 4, skin), signal.fat), eye, signal.fluid);
    return Paint(value, Ellipsoid(side - 15, y + 58, z + 42, 11, 18, 13), 0);
}

} // namespace

float Chest(float x, float y, float z) {
    const float trunk = Ellipsoid(x, y - 3, z - 10, 156, 112, 560);
    const float shoulders = Rod(abs(x), y - 8, z - 104, 140, 0, 0, 36);
    const float slope = z - 152 + abs(x) * 0.06f + y * y * 0.006f;
    const float skin = Blend(-Blend(-trunk, -slope, 24), shoulders, 16);
    // Nothing below reaches this far out: the letter floats between 0.5 and 5.5 mm above the skin.
    if (skin > 16) return Air;

    float value = Paint(Paint(Air, skin, Fat), skin + 9, Muscle);
    const float cage = Cage(x, y, z);
    if (cage < 0) value = Organs(value, x, y, z, cage);
    if (skin < 0) value = Skeleton(value, x, y, z, cage);
    // With 0 for y the letter is a stencil through the whole body; the next line keeps only its
    // part just above the skin in front.
    const float letter = min(Rod(x - 62, 0, z - 18, 0, 0, 42, 4), Rod(x - 62, 0, z - 18, 26, 0, 0, 4));
    return y < 0 ? Paint(value, max(letter, abs(skin - 3) - 2.5f), Metal) : value;
}

float HeadT1(float x, float y, float z) {
    return Head(x, y, z, {.fat = 850, .bone = 50, .fluid = 130, .grey = 470, .white = 700, .muscle = 340});
}

float HeadT2(float x, float y, float z) {
    return Head(x, y, z, {.fat = 520, .bone = 40, .fluid = 980, .grey = 520, .white = 350, .muscle = 190});
}

} // namespace Dicom::Samples::Phantoms
