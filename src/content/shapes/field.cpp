/*
 * Evaluates a shape as a signed distance, negative inside, by running its steps in order, each
 * changing the result of those before. `Field::Measure` estimates extent, area and thinness
 * without sampling. `FieldSampler` prepares the steps for repeated queries of distance and colour,
 * and `Narrow` derives a smaller sampler for one ball of space. Samplers point into the field, so
 * it must outlive them and keep its steps in place.
 */
#include "content/shapes/field.h"

#include <numbers>

namespace Content {
namespace {

// Stands for "nothing here": the first added shape is nearer and takes over.
constexpr float Far = 1e9f;

float SmoothMin(float a, float b, float blend) {
    // Lowers the minimum by at most a quarter of the blend: for a = b = 1 and blend 2, the result
    // is 1 - 4 / 8 = 0.5. With blend 0 the overlap is not positive, so nothing is divided by it.
    const float least = a < b ? a : b, overlap = blend - std::abs(a - b);
    return overlap > 0 ? least - overlap * overlap / (4 * blend) : least;
}

float LeastScale(const std::optional<Mat4>& placement) {
    if (!placement) return 1;
    // The columns hold the scaled axes. Taking the shortest keeps a distance under uneven scaling
    // from coming out too large.
    return std::min({glm::length((*placement)[0]), glm::length((*placement)[1]), glm::length((*placement)[2])});
}

/// Waves of length 1 in scattered directions, mostly within [-1, 1]. Their zeros wind like the folds of a brain.
float Ripples(Vec3 point) {
    static constexpr float Waves[][4] = {{.98f, .15f, .11f, .1f},  {-.21f, .95f, .23f, .7f}, {.17f, -.28f, .94f, .3f},
                                         {.62f, .66f, -.42f, .9f}, {-.64f, .45f, .62f, .5f}, {.71f, -.69f, .14f, .2f},
                                         {.55f, .43f, .72f, .6f},  {.07f, .73f, -.68f, .4f}, {.76f, -.12f, -.64f, .8f}};
    float sum = 0;
    for (const auto& wave : Waves)
        sum += std::sin(2 * std::numbers::pi_v<float> *
                        (wave[0] * point.x + wave[1] * point.y + wave[2] * point.z + wave[3]));
    // Nine waves can add up to about 9, so the result can still reach 2.25; `Bumps` clamps it to
    // keep to its amount.
    return sum / 4;
}

/// The distance after a step, from that before it and that of the step's shape.
float Apply(const FieldStep& step, float before, float shape, const Vec3& point) {
    switch (step.operation) {
    case Operation::Add: return SmoothMin(before, shape, step.blend);
    // The negations turn a minimum into a maximum. A point 3 deep in the body and 1 deep in the
    // cutter gives -min(3, -1) = 1, which is outside.
    case Operation::Cut: return -SmoothMin(-before, shape, step.blend);
    case Operation::Keep: return -SmoothMin(-before, -shape, step.blend);
    case Operation::Paint: return before;
    // Keeps the outer surface and hollows the inside. For amount 2, a depth of 1 gives -1, in the
    // wall, and a depth of 3 gives 1, in the hollow.
    case Operation::Shell: return std::abs(before + step.amount / 2) - step.amount / 2;
    case Operation::Grow: return before - step.amount;
    case Operation::Bumps: return before - step.amount * std::clamp(Ripples(point / step.wavelength), -1.f, 1.f);
    case Operation::Folds: {
        // The bank is 1 where the ripples cross zero and 0 from 0.5 on, so grooves up to `amount`
        // deep follow the winding zeros.
        const float bank = std::fmax(0.f, 1 - 2 * std::abs(Ripples(point / (step.wavelength * 2.f))));
        return before + step.amount * bank * bank;
    }
    }
    return before;
}

/// How much nearer the step's shape is to forming the surface than what was there; negative where it does not.
float Lead(Operation operation, float before, float shape) {
    switch (operation) {
    case Operation::Add: return before - shape;
    case Operation::Cut: return -shape - before;
    case Operation::Keep: return shape - before;
    // Positive inside a painted shape. A step without a shape has a huge distance and so a very
    // negative lead.
    default: return -shape;
    }
}

Measures MeasureShape(const FieldStep& step) {
    Measures total{.bounds = {Vec3(Far), Vec3(-Far)}};
    if (step.field) total = step.field->Measure();
    for (const Solid& solid : step.solids) {
        const Measures each = Measure(solid);
        total.bounds.Encapsulate(each.bounds);
        total.area += each.area;
        total.thinness += each.thinness / float(step.solids.size());
    }
    const float scale = LeastScale(step.placement);
    if (step.placement) total.bounds = total.bounds.Transformed(*step.placement);
    // Blending lowers a distance by at most a quarter of the blend, so half of it is enough room.
    const float margin = std::max(step.amount, 0.f) + step.blend / 2;
    return {{total.bounds.min - margin, total.bounds.max + margin}, total.area * scale * scale, total.thinness * scale};
}

} // namespace

Measures Field::Measure() const {
    Measures total{.bounds = {Vec3(Far), Vec3(-Far)}, .thinness = Far};
    for (const FieldStep& step : steps) {
        // Cut and Paint match no branch below: neither extends the body, so the bounds still hold.
        if (step.operation == Operation::Add) {
            const Measures shape = MeasureShape(step);
            total.bounds.Encapsulate(shape.bounds);
            total.area += shape.area;
            total.thinness = std::min(total.thinness, shape.thinness);
        } else if (step.operation == Operation::Keep) {
            const Bounds kept = MeasureShape(step).bounds;
            total.bounds = {glm::max(total.bounds.min, kept.min), glm::min(total.bounds.max, kept.max)};
        } else if (step.operation == Operation::Shell) {
            // A shell has an inner face as well as an outer one.
            total.area *= 2;
            total.thinness = std::min(total.thinness, step.amount / 2);
        } else if (!step.HasShape()) {
            total.bounds = {total.bounds.min - std::abs(step.amount), total.bounds.max + std::abs(step.amount)};
            if (step.operation != Operation::Grow)
                total.thinness =
                    std::min({total.thinness, step.wavelength.x / 5, step.wavelength.y / 5, step.wavelength.z / 5});
        }
    }
    return total;
}

FieldSampler::FieldSampler(const Field& field) {
    for (const FieldStep& step : field.steps) {
        Term& term = _terms.emplace_back(Term{.step = &step, .scale = LeastScale(step.placement)});
        if (step.placement) term.toLocal = glm::inverse(*step.placement);
        for (const Solid& solid : step.solids) term.solids.push_back(&solid);
        if (step.field) term.field = FieldSampler(*step.field);
        _isColoured = _isColoured || step.colour || term.field._isColoured;
        // The roughness bounds how far bumps and folds shift the distance; that of a nested field
        // is scaled to this field's units.
        _roughness = std::max(_roughness, term.field._roughness * term.scale);
        if (step.operation == Operation::Bumps || step.operation == Operation::Folds)
            _roughness += std::abs(step.amount);
    }
}

float FieldSampler::Distance(Vec3 point) const {
    float distance = Far;
    for (const Term& term : _terms) distance = Apply(*term.step, distance, term.Distance(point), point);
    return distance;
}

Color FieldSampler::Colour(Vec3 point, Color base) const {
    float distance = Far;
    Color colour = base;
    for (const Term& term : _terms) {
        const FieldStep& step = *term.step;
        const float shape = term.Distance(point);
        // A cut shows the colour of what it cuts through, unless it has its own.
        if (step.operation == Operation::Add || step.colour) {
            // The share is a half where both are equally near, and with blend 2 goes from 0 at a
            // lead of -1 to 1 at a lead of 1. The small floor gives a sharp border when there is
            // no blend.
            const float share = 0.5f + Lead(step.operation, distance, shape) / std::max(step.blend, 1e-3f);
            const Color own = step.colour.value_or(base);
            if (share > 0) colour = Engine::Lerp(colour, term.field.Colour(term.Local(point), own), share);
        }
        // Comes after the colour, because `Lead` compares with the distance before this step.
        distance = Apply(step, distance, shape, point);
    }
    return colour;
}

float FieldSampler::Narrow(Vec3 centre, float radius, FieldSampler& narrowed) const {
    // The result must be another sampler than this one, whose terms are still needed below.
    narrowed._terms.clear();
    narrowed._roughness = _roughness;
    float distance = Far;
    for (const Term& term : _terms) {
        const FieldStep& step = *term.step;
        const float shape = term.Distance(centre);
        // Across the ball each of two distances changes by at most the radius, so their difference
        // changes by twice that, plus the roughness. With radius 1, blend 1 and no roughness, a
        // lead beyond 3 either way settles the matter for the whole ball.
        const float lead = Lead(step.operation, distance, shape), reach = 2 * (radius + _roughness) + step.blend;
        if (step.HasShape() && lead < -reach) continue;
        // The added shape wins everywhere in the ball, so the steps before it no longer matter.
        if (step.operation == Operation::Add && lead > reach) narrowed._terms.clear();
        term.Narrow(centre, radius, shape, narrowed._terms.emplace_back());
        distance = Apply(step, distance, shape, centre);
    }
    return distance;
}

Vec3 FieldSampler::Term::Local(Vec3 point) const {
    return step->placement ? toLocal * glm::vec4(point, 1) : point;
}

float FieldSampler::Term::Distance(Vec3 point) const {
    const Vec3 local = Local(point);
    float distance = step->field ? field.Distance(local) : Far;
    // Parts within one step join by a plain minimum; the blend applies only between steps.
    for (const Solid* solid : solids) distance = std::fmin(distance, Content::Distance(*solid, local));
    return distance * scale - step->amount;
}

void FieldSampler::Term::Narrow(Vec3 centre, float radius, float distance, Term& narrowed) const {
    narrowed = {.step = step, .toLocal = toLocal, .scale = scale};
    const Vec3 local = Local(centre);
    // Dividing by the least scale gives a local ball large enough to cover the outer one.
    if (step->field) field.Narrow(local, radius / scale, narrowed.field);
    // Undoes the scale and amount of `Distance`, then allows for the ball: with distance 3, radius
    // 1, scale 1 and no amount, a solid more than 5 away cannot become the nearest.
    const float limit = (distance + step->amount + 2 * radius) / scale;
    for (const Solid* solid : solids)
        if (solids.size() == 1 || Content::Distance(*solid, local) <= limit) narrowed.solids.push_back(solid);
}

} // namespace Content
