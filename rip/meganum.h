// MegaNum: the base-36 numbers of RIPscrip parameters.
//
// A parameter is a fixed number of characters from the 36 digits
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", most significant first. Any other
// character, lower-case letters included, counts as the digit -1, so "0a"
// is -1. An empty text is 0. Callers use the low 16 bits as a signed
// coordinate or count unless a command says otherwise.
#pragma once
#include <cstdint>
#include <string_view>

// Up to five characters (36^5 still fits 32 bits).
int32_t DecodeMegaNum(std::string_view text);

// The low 16 bits of a decoded value, as a signed coordinate or count.
inline int16_t LowWord(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }
