#pragma once
#include <vector>

#include "core/weighted_chance.h"
#include "platform/engine/random.h"

namespace Korvex::Core::Runtime::WeightedRandomization {

// Draws registered values with probability weight / total weight from the engine's shared
// random generator. Weight 0 is never drawn; no entries, or a total of 0 or less, gives T{}.
template <class T>
class WeightedRandomizer {
  public:
    // maxValue: expected entry count. A non-zero seed re-seeds the shared generator, which every
    // other user of it then sees.
    WeightedRandomizer(int maxValue, int _seed) : seed(_seed) {
        if (maxValue > 0) elementList.reserve(size_t(maxValue));
        if (_seed != 0) platform::Random::InitState(uint64_t(int64_t(_seed)));
    }

    const std::vector<WeightedChance<T>>& ElementList() const { return elementList; }

    // Kept for callers of the original interface; the shared generator owns the seed.
    void SetSeed(int) {}
    // The total keeps its old value until the next adjustment; GetRandom still gives T{}.
    void ClearElementList() { elementList.clear(); }

    // Sets the weight of an equal value in place, or appends a new entry.
    void AddOrUpdateValue(T value, int weight) {
        if (WeightedChance<T>* existing = Find(value))
            existing->Weight = weight;
        else
            elementList.emplace_back(std::move(value), weight);
        AdjustWeight();
    }

    int GetWeight(const T& value) const {
        const WeightedChance<T>* e = TryGetValue(value);
        return e ? e->Weight : 0;
    }

    T GetRandom() const {
        if (elementList.empty() || totalWeight <= 0) return T{};
        const int r = platform::Random::Range(0, totalWeight);
        for (const WeightedChance<T>& e : elementList)
            if (float(r) < e.AdjustedWeight) return e.Value;
        return T{};
    }

    // The first entry with an equal value, or null (valid until the list changes).
    const WeightedChance<T>* TryGetValue(const T& value) const {
        for (const WeightedChance<T>& e : elementList)
            if (e.Value == value) return &e;
        return nullptr;
    }

    void AdjustWeight() {
        totalWeight = 0;
        for (WeightedChance<T>& e : elementList) {
            totalWeight += e.Weight;
            e.AdjustedWeight = float(totalWeight);
        }
    }

  private:
    WeightedChance<T>* Find(const T& value) {
        for (WeightedChance<T>& e : elementList)
            if (e.Value == value) return &e;
        return nullptr;
    }

    [[maybe_unused]] int seed;
    std::vector<WeightedChance<T>> elementList;
    int totalWeight = 0;
};

}  // namespace Korvex::Core::Runtime::WeightedRandomization
