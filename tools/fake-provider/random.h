#pragma once

#include <cstdint>
#include <initializer_list>

namespace tovik::fake {

// Small reproducible generator (splitmix64). Every item gets its own stream from (seed, mode,
// index), so one item can be rebuilt without generating the whole catalogue.
class Random {
public:
    explicit Random(std::initializer_list<uint64_t> keys)
    {
        for (const uint64_t key : keys)
            state_ = mix(state_ ^ key);
    }

    uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        return mix(state_);
    }
    int below(int bound) { return bound <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    static uint64_t mix(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace tovik::fake
