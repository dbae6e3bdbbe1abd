// newton_division.h: long division by a Newton reciprocal, for quotients of thousands of words
// and more. Internal to the engine.
#pragma once

#include <cstdint>

// Below this many words of the quotient or of the divisor, DivideDigits (Knuth's algorithm D,
// its cost the product of the two lengths) is as fast or nearly. Measured (quotient and divisor
// of n words each): 0.17 ms against Knuth's 0.37 ms at n = 600, 0.95 against 4.1 ms at 2,000,
// 93 ms against 2.65 s at 50,000.
constexpr int64_t NewtonDivisionThreshold = 600;
// The Newton division costs a few products of the quotient's length whatever the divisor's, and
// Knuth's the product of the two: for a divisor shorter than this fraction of the quotient
// Knuth's is the faster (measured: 50,000 words by 12,500, 59 ms against 657 ms; 300 by 76 words
// Knuth's in 30 µs).
constexpr int64_t NewtonDivisionMaxLengthRatio = 16;

// The contract of DivideDigits in base 2^31: quotient[0 .. nu-nv] = u / v and
// remainder[0 .. nv) = u mod v, v's top digit non-zero, nu >= nv >= 1; polls StopRequested()
// and, once it is true, stops with both results zero. Long operands (both the quotient and the
// divisor NewtonDivisionThreshold words or more, the divisor at least
// 1 / NewtonDivisionMaxLengthRatio of the quotient) go through a reciprocal of v by Newton's
// iteration and the fast products, the rest through DivideDigits; the exact quotient and
// remainder are unique, so the results are the same digits.
// Raises ENGINE_OUT_OF_MEMORY when its scratch space cannot be had.
void DivideLong(const uint32_t* u, int64_t nu, const uint32_t* v, int64_t nv, uint32_t* quotient,
                uint32_t* remainder);
