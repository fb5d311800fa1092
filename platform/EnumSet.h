// A small set of enumeration values, stored as one byte of bits, for the list's option sets.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename TEnum> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<TEnum> items) {
        for (TEnum item : items)
            Bits |= Bit(item);
    }

    constexpr bool Contains(TEnum item) const { return (Bits & Bit(item)) != 0; }
    constexpr TEnumSet& Include(TEnum item) {
        Bits |= Bit(item);
        return *this;
    }
    constexpr TEnumSet& Exclude(TEnum item) {
        Bits &= ~Bit(item);
        return *this;
    }
    constexpr bool IsEmpty() const { return Bits == 0; }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr std::uint8_t Bit(TEnum item) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(item));
    }
    std::uint8_t Bits = 0;
};
