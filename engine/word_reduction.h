// word_reduction.h: a value as a word of the integer radixes holds it, in two's complement.
#pragma once

#include <cstdint>

#include "rational.h"

// The widest word, in bits: the low bits of a magnitude fit one unsigned 64-bit integer.
constexpr int32_t MaxWordBits = 64;

// a becomes its integer part (RatInt) modulo 2^wordBits, in [0, 2^wordBits): a negative integer
// part -k becomes 2^wordBits - (k mod 2^wordBits), the word that holds -k in two's complement.
// The result is an integer over 1. wordBits is 1 .. MaxWordBits. Only the lowest words of the
// integer part are read, so the cost beyond RatInt does not grow with the value.
void RatToWord(Rational& a, int32_t wordBits);
