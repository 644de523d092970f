#pragma once

#include "engine/core/files.h"
#include "engine/core/math.h"

#include <tiny_gltf.h>

#include <span>
#include <vector>

namespace Engine::Backend {

/// A parsed binary glTF file, with reads that are checked against its buffers. What is wrong with it is thrown as
/// `std::invalid_argument`.
class GltfFile {
public:
    explicit GltfFile(const Bytes& bytes);

    const tinygltf::Model* operator->() const { return &_model; }

    template <class T>
    static const T& At(const std::vector<T>& list, int index) {
        if (index < 0 || index >= std::ssize(list))
            throw std::invalid_argument("it refers to something it does not have");
        return list[index];
    }

    std::span<const std::uint8_t> BufferView(int view) const;
    /// Finite numbers; whole ones are normalised. Missing components are those of (0, 0, 0, 1).
    std::vector<Vec4> Vectors(int accessor) const;
    std::vector<std::uint32_t> Indices(int accessor) const;

private:
    struct Elements {
        const std::uint8_t* first;
        std::size_t count, stride;
        int components, componentType;
    };

    Elements ElementsOf(int accessor) const;

    tinygltf::Model _model;
};

} // namespace Engine::Backend
