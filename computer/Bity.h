#pragma once
// A set of the board's points as 256 bits: point (x, y) is bit 16 y + x, so that a
// step left or right is a shift by one and a step up or down a shift by sixteen.
// Column 15 is never a point: a shift by one that leaves a row lands there, and
// masking with any set of points drops it.

#include <array>
#include <bit>
#include <cstdint>

inline constexpr int Wiersz = 16; // bits per row

constexpr int Indeks(int x, int y)
{
    return y * Wiersz + x;
}

struct TBity {
    std::array<std::uint64_t, 4> S{};

    constexpr bool Test(int i) const { return (S[i >> 6] >> (i & 63)) & 1; }
    constexpr void Ustaw(int i) { S[i >> 6] |= std::uint64_t(1) << (i & 63); }
    constexpr void Zdejmij(int i) { S[i >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
    constexpr bool Puste() const { return (S[0] | S[1] | S[2] | S[3]) == 0; }
    constexpr int Ile() const
    {
        return std::popcount(S[0]) + std::popcount(S[1]) + std::popcount(S[2]) + std::popcount(S[3]);
    }
    // The lowest point of a set that is not empty.
    constexpr int Pierwszy() const
    {
        for (int k = 0; k < 4; ++k)
            if (S[k] != 0)
                return k * 64 + std::countr_zero(S[k]);
        return -1;
    }
    // The `n`-th point, counted from 0 in the order of the bits; n < Ile().
    constexpr int Ktory(int n) const
    {
        for (int k = 0;; ++k) {
            const int tu = std::popcount(S[k]);
            if (n < tu) {
                std::uint64_t s = S[k];
                for (; n > 0; --n)
                    s &= s - 1;
                return k * 64 + std::countr_zero(s);
            }
            n -= tu;
        }
    }
    // Calls f(i) for every point, in the order of the bits.
    template <typename F>
    constexpr void KazdyPunkt(F&& f) const
    {
        for (int k = 0; k < 4; ++k)
            for (std::uint64_t s = S[k]; s != 0; s &= s - 1)
                f(k * 64 + std::countr_zero(s));
    }

    friend constexpr TBity operator|(TBity a, const TBity& b)
    {
        for (int k = 0; k < 4; ++k)
            a.S[k] |= b.S[k];
        return a;
    }
    friend constexpr TBity operator&(TBity a, const TBity& b)
    {
        for (int k = 0; k < 4; ++k)
            a.S[k] &= b.S[k];
        return a;
    }
    // a without b
    friend constexpr TBity operator-(TBity a, const TBity& b)
    {
        for (int k = 0; k < 4; ++k)
            a.S[k] &= ~b.S[k];
        return a;
    }
    constexpr TBity& operator|=(const TBity& b) { return *this = *this | b; }
    constexpr TBity& operator&=(const TBity& b) { return *this = *this & b; }
    constexpr TBity& operator-=(const TBity& b) { return *this = *this - b; }
    friend constexpr bool operator==(const TBity&, const TBity&) = default;
    constexpr bool Wspolne(const TBity& b) const
    {
        return ((S[0] & b.S[0]) | (S[1] & b.S[1]) | (S[2] & b.S[2]) | (S[3] & b.S[3])) != 0;
    }

    // The set with its four neighbours (left, right, up, down) added; what falls off
    // the board lands in column 15 or beyond row 15 and is for the caller to mask.
    constexpr TBity ZSasiadami() const
    {
        TBity w = *this;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t nizej = k > 0 ? S[k - 1] : 0;
            const std::uint64_t wyzej = k < 3 ? S[k + 1] : 0;
            w.S[k] |= (S[k] << 1) | (nizej >> 63) | (S[k] >> 1) | (wyzej << 63)
                      | (S[k] << Wiersz) | (nizej >> (64 - Wiersz)) | (S[k] >> Wiersz)
                      | (wyzej << (64 - Wiersz));
        }
        return w;
    }
    // The set with its eight neighbours added, masked likewise by the caller.
    constexpr TBity ZOtoczeniem() const
    {
        TBity poziomo = *this;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t nizej = k > 0 ? S[k - 1] : 0;
            const std::uint64_t wyzej = k < 3 ? S[k + 1] : 0;
            poziomo.S[k] |= (S[k] << 1) | (nizej >> 63) | (S[k] >> 1) | (wyzej << 63);
        }
        TBity w = poziomo;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t nizej = k > 0 ? poziomo.S[k - 1] : 0;
            const std::uint64_t wyzej = k < 3 ? poziomo.S[k + 1] : 0;
            w.S[k] |= (poziomo.S[k] << Wiersz) | (nizej >> (64 - Wiersz)) | (poziomo.S[k] >> Wiersz)
                      | (wyzej << (64 - Wiersz));
        }
        return w;
    }
};
