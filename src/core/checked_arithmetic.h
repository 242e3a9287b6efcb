// Whole-number arithmetic in machine words that says when a result would not fit: the fast
// paths in front of GMP use it, and fall back to GMP where it gives nothing.
#pragma once

#include <optional>

namespace tarnivo {

template <class T> std::optional<T> checkedSum(T a, T b) {
    T result;
    if (__builtin_add_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

template <class T> std::optional<T> checkedDifference(T a, T b) {
    T result;
    if (__builtin_sub_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

template <class T> std::optional<T> checkedProduct(T a, T b) {
    T result;
    if (__builtin_mul_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

} // namespace tarnivo
