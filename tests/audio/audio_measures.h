#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The root-mean-square level of samples [from, to).
inline float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(std::max<size_t>(1, to - from))));
}
