/*
 * Reads the text of an OBJ file line by line into a welded mesh and a name. Vertices, faces and
 * the name header are used, and other lines are passed over. The helpers throw without knowing
 * where they are, and the parser adds the line number.
 */
#include "content/atlas/obj_file.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Content {
namespace {

/// In millimetres. One stray vertex would otherwise stretch every grid that the body is put into.
constexpr float FurthestCoordinate = 3000;

/// Takes the next word off the line, and reads the number that it begins with.
template <class T>
std::optional<T> TakeNumber(std::string_view& line) {
    const auto start = line.find_first_not_of(' ');
    // Nothing but spaces left is the normal end of a line, not an error.
    if (start == std::string_view::npos) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(line.begin() + start, line.end(), value);
    if (error != std::errc() || (end != line.end() && *end != ' ' && *end != '/'))
        throw std::runtime_error("a number is malformed");
    // Drops the rest of the word as well: of "12/3/4 13/5/4" it returns 12 and leaves " 13/5/4".
    line.remove_prefix(std::min(line.find(' ', end - line.begin()), line.size()));
    return value;
}

Vec3 ReadVertex(std::string_view line) {
    Vec3 position;
    for (int axis = 0; axis < 3; ++axis) {
        const auto value = TakeNumber<float>(line);
        // Written as a negated comparison so that a NaN, which fails every comparison, is refused
        // too.
        if (!value || !(std::abs(*value) < FurthestCoordinate))
            throw std::runtime_error("a vertex is incomplete or out of range");
        position[axis] = *value;
    }
    return position;
}

void ReadFace(std::string_view line, Mesh& mesh) {
    Mesh::Triangle triangle{};
    int corners = 0;
    while (const auto number = TakeNumber<int>(line)) {
        // Indices count from 1, and negative ones back from the latest vertex: after ten vertices,
        // 1 gives 0 and -1 gives 9. A face can only name vertices read before it.
        const auto index = *number < 0 ? std::ssize(mesh.positions) + *number : *number - 1;
        if (index < 0 || index >= std::ssize(mesh.positions)) throw std::runtime_error("a face names a missing vertex");
        // Splits larger faces into a fan about the first corner: corners 0 1 2 3 give 0 1 2 and 0
        // 2 3.
        if (corners > 2) triangle[1] = triangle[2];
        triangle[std::min(corners, 2)] = std::uint32_t(index);
        if (++corners >= 3) mesh.triangles.push_back(triangle);
    }
    if (corners < 3) throw std::runtime_error("a face has fewer than three corners");
}

} // namespace

ObjFile ObjFile::Parse(std::string_view text) {
    constexpr std::string_view nameHeader = "# English name : ";
    ObjFile file;
    for (int number = 1; !text.empty(); ++number) {
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack a newline, hence the limit.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        // On a blank line the search finds nothing, and adding 1 wraps to zero, which leaves the
        // line empty.
        line = line.substr(0, line.find_last_not_of(" \r") + 1);
        try {
            if (line.starts_with("v "))
                file.mesh.positions.push_back(ReadVertex(line.substr(2)));
            else if (line.starts_with("f "))
                ReadFace(line.substr(2), file.mesh);
            else if (line.starts_with(nameHeader))
                file.name = line.substr(nameHeader.size());
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
        }
    }
    file.mesh.Weld();
    if (file.mesh.Empty()) throw std::runtime_error("it has no faces");
    return file;
}

} // namespace Content
