/*
 * Solves one linear system for the spline's weights and its affine part, with a row for each
 * landmark that demands that it land on its partner. Moving a point then adds its weighted
 * distances to all landmarks to the affine map. If there is no solution, the centres stay empty
 * and the affine part stays the identity, so points do not move.
 */
#include "content/surfaces/landmark_warp.h"

#include <cmath>
#include <optional>

namespace Content {
namespace {

/// The solution of `matrix` times x = `right`, each row of `right` three values; none if the matrix is singular.
std::optional<std::vector<glm::dvec3>> Solve(std::vector<std::vector<double>> matrix, std::vector<glm::dvec3> right) {
    const std::size_t size = right.size();
    for (std::size_t column = 0; column < size; ++column) {
        // Swapping in the largest entry is essential, not just more exact: the matrix starts with
        // zeros on its diagonal, since a landmark's distance to itself is zero.
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < size; ++row)
            if (std::abs(matrix[row][column]) > std::abs(matrix[pivot][column])) pivot = row;
        // Two landmarks at the same place end here as well, because their rows are equal.
        if (std::abs(matrix[pivot][column]) < 1e-12) return std::nullopt;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(right[pivot], right[column]);
        for (std::size_t row = column + 1; row < size; ++row) {
            const double factor = matrix[row][column] / matrix[column][column];
            if (factor == 0) continue;
            for (std::size_t k = column; k < size; ++k) matrix[row][k] -= factor * matrix[column][k];
            right[row] -= factor * right[column];
        }
    }
    // Back substitution, from the last row up, so that each row finds the unknowns after it
    // already solved.
    for (std::size_t row = size; row-- > 0;) {
        for (std::size_t k = row + 1; k < size; ++k) right[row] -= matrix[row][k] * right[k];
        right[row] /= matrix[row][row];
    }
    return right;
}

} // namespace

LandmarkWarp::LandmarkWarp(std::span<const Vec3> from, std::span<const Vec3> to) {
    const std::size_t count = std::min(from.size(), to.size());
    if (count < 4) return;
    // The spline's weights, then the affine part's four rows; in three dimensions the kernel is the distance.
    const std::size_t size = count + 4;
    std::vector<std::vector<double>> matrix(size, std::vector<double>(size, 0));
    std::vector<glm::dvec3> right(size, glm::dvec3(0));
    for (std::size_t i = 0; i < count; ++i) {
        const glm::dvec3 point(from[i]);
        for (std::size_t j = 0; j < count; ++j) matrix[i][j] = glm::distance(point, glm::dvec3(from[j]));
        // The mirrored rows keep a right side of zero. They make the weights sum to zero, alone
        // and times the landmarks' coordinates, so the spline's pull fades with distance.
        for (int k = 0; k < 4; ++k) matrix[i][count + k] = matrix[count + k][i] = k < 3 ? point[k] : 1;
        right[i] = to[i];
    }
    const auto solution = Solve(std::move(matrix), std::move(right));
    if (!solution) return;
    _centres.assign(from.begin(), from.begin() + std::ptrdiff_t(count));
    _weights.assign(solution->begin(), solution->begin() + std::ptrdiff_t(count));
    for (int k = 0; k < 4; ++k) _affine[k] = (*solution)[count + k];
}

Vec3 LandmarkWarp::operator()(Vec3 position) const {
    const glm::dvec3 point(position);
    glm::dvec3 moved = _affine * glm::dvec4(point, 1);
    for (std::size_t i = 0; i < _centres.size(); ++i) moved += _weights[i] * glm::distance(point, _centres[i]);
    return moved;
}

} // namespace Content
