#pragma once

#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace game {

// List helpers. "Nothing" is a value-initialised T: an empty handle or a null
// pointer for the handle types the game keeps in lists.
class ListExtensions {
public:
    template <class T>
    static T exFirst(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T exLast(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    template <class T>
    static T exFirstAndRemove(std::vector<T>& list) {
        if (list.empty()) return T{};
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }
    template <class T>
    static T exLastAndRemove(std::vector<T>& list) {
        if (list.empty()) return T{};
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }
    // A uniformly chosen index; -1 (no index) for an empty list.
    template <class T>
    static int exRandomIndex(const std::vector<T>& list) {
        if (list.empty()) return -1;
        return engine::Random::Range(0, static_cast<int>(list.size()));
    }
    template <class T>
    static T exRandomItem(const std::vector<T>& list) {
        const int index = exRandomIndex(list);
        return index < 0 ? T{} : list[static_cast<size_t>(index)];
    }
    template <class T>
    static T exRandomItemAndRemove(std::vector<T>& list) {
        const int index = exRandomIndex(list);
        if (index < 0) return T{};
        T item = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return item;
    }
    // In place: for i from the count down to 2, element i - 1 swaps with one
    // chosen uniformly among the first i.
    template <class T>
    static void exShuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()); i >= 2; --i) {
            const int j = engine::Random::Range(0, i);
            std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace game
