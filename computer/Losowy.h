#pragma once
// The search's random numbers: small, fast and the same on every machine for a seed
// (SplitMix64), unlike the standard library's distributions.

#include <cstdint>

class TLosowy {
public:
    explicit TLosowy(std::uint64_t ziarno)
        : Stan(ziarno)
    {
    }
    std::uint64_t Nastepna()
    {
        std::uint64_t z = (Stan += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1 (n > 0); the bias, under n / 2^32, is of no matter here.
    std::uint32_t Do(std::uint32_t n) { return std::uint32_t(((Nastepna() >> 32) * n) >> 32); }
    // True with chance `p` (0..1).
    bool Szansa(double p) { return double(Nastepna() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t Stan;
};
