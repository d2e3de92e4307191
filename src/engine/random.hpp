#pragma once
// The one source of randomness: seeded, so the same seed and touches give
// the same run.

#include <cstdint>
#include <random>
#include <utility>

namespace tam::engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    // A whole number between a and b, both included, in either order.
    int between(int a, int b)
    {
        if (a > b) {
            std::swap(a, b);
        }
        return std::uniform_int_distribution<int>(a, b)(gen_);
    }
    // A number in [a, b], in either order.
    double real(double a, double b)
    {
        if (a > b) {
            std::swap(a, b);
        }
        return a == b ? a : std::uniform_real_distribution<double>(a, b)(gen_);
    }
    // In [0, 1).
    double unit() { return std::uniform_real_distribution<double>(0, 1)(gen_); }
    void reseed(std::uint64_t seed) { gen_.seed(seed); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tam::engine
