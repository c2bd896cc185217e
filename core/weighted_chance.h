#pragma once
#include <utility>

namespace Korvex::Core::Runtime::WeightedRandomization {

// A value with its integer weight; AdjustedWeight is the running total up to and including it.
template <class T>
class WeightedChance {
  public:
    WeightedChance(T value, int weight) : Value(std::move(value)), Weight(weight) {}

    T Value;
    int Weight;
    float AdjustedWeight = 0;
};

}  // namespace Korvex::Core::Runtime::WeightedRandomization
