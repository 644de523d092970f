#pragma once

#include <random>
#include <utility>
#include <vector>

namespace Testing::TextExtension {

/// In place: each place from the first takes the element of a place drawn from itself to the end.
template <class T>
void Shuffle(std::vector<T>& list, std::mt19937& random) {
    for (std::size_t index = 0; index + 1 < list.size(); ++index) {
        std::uniform_int_distribution<std::size_t> draw(index, list.size() - 1);
        std::swap(list[index], list[draw(random)]);
    }
}

} // namespace Testing::TextExtension
