#pragma once

#include <tsl/ordered_map.h>

#include <tuple>
#include <utility>
#include <vector>

namespace Tarvik::Common::Collections {

/// A map addressed by two keys, which keeps the order of insertion on both levels. Not synchronised.
template <class K1, class K2, class V>
class DoubleKeyDictionary {
public:
    using Inner = tsl::ordered_map<K2, V>;
    using Triple = std::tuple<const K1&, const K2&, const V&>;

    /// Null for a missing key. Valid until the next `Set`.
    const Inner* TryGetValue(const K1& key1) const {
        const auto found = _dictionary.find(key1);
        return found == _dictionary.end() ? nullptr : &found->second;
    }

    const V* TryGetValue(const K1& key1, const K2& key2) const {
        const Inner* inner = TryGetValue(key1);
        return inner && inner->contains(key2) ? &inner->at(key2) : nullptr;
    }

    void Set(const K1& key1, const K2& key2, V value) { _dictionary[key1].insert_or_assign(key2, std::move(value)); }

    /// Every entry, grouped by the first key. The triples refer into this dictionary, so a temporary one has none.
    std::vector<Triple> Entries() const&& = delete;
    std::vector<Triple> Entries() const& {
        std::vector<Triple> triples;
        for (const auto& [key1, inner] : _dictionary)
            for (const auto& [key2, value] : inner) triples.emplace_back(key1, key2, value);
        return triples;
    }

private:
    tsl::ordered_map<K1, Inner> _dictionary;
};

} // namespace Tarvik::Common::Collections
