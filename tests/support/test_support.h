#pragma once

#include "engine/core/files.h"
#include "engine/core/math.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

/// Every test fails on an error in the log that it did not announce with `ExpectError`.
namespace Testing {

/// The running test must log at least one error that contains `text`, before or after this call.
void ExpectError(std::string text);

/// A folder of real data beside the repository (../shared/<name>), if it is there. Skip the test if not.
std::optional<Engine::Path> SharedData(const std::string& name);

/// An empty folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Engine::Path& Path() const { return _path; }
    Engine::Path operator/(const Engine::Path& name) const { return _path / name; }

private:
    Engine::Path _path;
};

/// Matches a vector within `tolerance` of another: `EXPECT_THAT(node.Position(), Near(Vec3(1, 2, 3)))`.
MATCHER_P2(NearWithin, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}
template <class Vector>
auto Near(Vector expected, float tolerance = 1e-4f) {
    return NearWithin(expected, tolerance);
}

} // namespace Testing

namespace glm {
template <length_t Size, class T, qualifier Q>
void PrintTo(const vec<Size, T, Q>& vector, std::ostream* out) {
    for (length_t i = 0; i < Size; ++i) *out << (i ? ", " : "(") << +vector[i];
    *out << ")";
}
} // namespace glm
