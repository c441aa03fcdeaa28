#pragma once

// Double-double numbers: hi + lo with |lo| at most half an ulp of hi, about
// 106 bits. A shape's recorded floats may differ by many orders of magnitude;
// sums of them that cancel down to what is visible need every one of their bits.

namespace veyra::ui::detail {

struct exact {
    double hi;
    double lo;
};

inline exact two_sum(double a, double b) {
    const double sum = a + b;
    const double b_part = sum - a;
    return {sum, (a - (sum - b_part)) + (b - b_part)};
}

inline exact quick_two_sum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

inline exact add(exact a, exact b) {
    const exact high = two_sum(a.hi, b.hi);
    const exact low = two_sum(a.lo, b.lo);
    const exact first = quick_two_sum(high.hi, high.lo + low.hi);
    return quick_two_sum(first.hi, first.lo + low.lo);
}

inline exact negate(exact a) {
    return {-a.hi, -a.lo};
}

// Dekker's split into two halves of 26 bits.
inline exact split(double a) {
    const double scaled = 134217729.0 * a;
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

inline exact two_product(double a, double b) {
    const double product = a * b;
    const exact x = split(a);
    const exact y = split(b);
    const double error =
        ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {product, error};
}

inline exact multiply(exact a, exact b) {
    const exact product = two_product(a.hi, b.hi);
    return quick_two_sum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline exact divide(exact a, double b) {
    const double first = a.hi / b;
    const exact rest = add(a, negate(two_product(first, b)));
    return quick_two_sum(first, rest.hi / b);
}

} // namespace veyra::ui::detail
