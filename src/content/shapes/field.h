#pragma once

#include "content/shapes/solids.h"

#include <memory>
#include <optional>

namespace Content {

struct Field;

enum class Operation { Add, Cut, Keep, Paint, Shell, Grow, Bumps, Folds };

/// One thing done to a field. The first four operations work with a shape, the others with `amount` alone.
struct FieldStep {
    Operation operation = Operation::Add;
    std::vector<Solid> solids;          ///< The shape is their union,
    std::shared_ptr<const Field> field; ///< or another field.
    std::optional<Mat4> placement;
    float blend = 0;
    std::optional<Color> colour;
    float amount = 0; ///< A wall's thickness, a bump's height, or how much the shape or the field is fattened.
    Vec3 wavelength{1};

    bool HasShape() const { return operation <= Operation::Paint; }
};

/// A smooth solid described by its signed distance: a list of steps, each applied to the result of those before.
struct Field {
    std::vector<FieldStep> steps;

    /// Empty bounds are inside out.
    Measures Measure() const;
};

/// Evaluates a field, which must outlive it. Narrowing it to a neighbourhood drops whatever cannot matter there, which
/// is what makes meshing fast.
class FieldSampler {
public:
    FieldSampler() = default;
    explicit FieldSampler(const Field& field);

    float Distance(Vec3 point) const;
    /// `base` is the colour of whatever has none of its own.
    Color Colour(Vec3 point, Color base) const;
    /// Makes `narrowed` agree with this one within `radius` of `centre`, and returns the distance at the centre.
    float Narrow(Vec3 centre, float radius, FieldSampler& narrowed) const;
    /// How far bumps and folds may make a distance wrong.
    float Roughness() const { return _roughness; }
    bool IsColoured() const { return _isColoured; }

private:
    struct Term;

    std::vector<Term> _terms;
    float _roughness = 0;
    bool _isColoured = false;
};

/// A step, and as much of its shape as still matters.
struct FieldSampler::Term {
    const FieldStep* step = nullptr;
    glm::mat4x3 toLocal;
    float scale = 1; ///< The least that the placement stretches a distance.
    std::vector<const Solid*> solids;
    FieldSampler field;

    Vec3 Local(Vec3 point) const;
    float Distance(Vec3 point) const;
    void Narrow(Vec3 centre, float radius, float distance, Term& narrowed) const;
};

} // namespace Content
