#pragma once
// Stack-like use of a vector: Push puts an item at the front, Pop takes the front one, so the
// item pushed last comes out first. Popping an empty list or a missing index throws
// std::out_of_range; callers check first.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class ListExtension {
  public:
    template <typename T>
    static T Pop(std::vector<T>& list) {
        return Pop(list, 0);
    }

    template <typename T>
    static T Pop(std::vector<T>& list, std::size_t index) {
        if (index >= list.size()) {
            throw std::out_of_range("ListExtension::Pop: index " + std::to_string(index) +
                                    " of a list of " + std::to_string(list.size()));
        }
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    template <typename T, typename U>
    static void Push(std::vector<T>& list, U&& item) {
        list.insert(list.begin(), std::forward<U>(item));
    }
};
