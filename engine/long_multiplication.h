// long_multiplication.h: exact products of long word magnitudes (base 2^31) by Karatsuba's
// method and by a number-theoretic transform. Internal to the engine.
//
// An exact product is the same whatever the method, so these replace the schoolbook product
// above the thresholds below without changing a digit of any result.
#pragma once

#include <cstdint>

// Operands whose shorter one has at least this many words are multiplied by Karatsuba's
// method; below it the schoolbook (paired-word) product is as fast. Measured: equal at 48 words,
// Karatsuba ahead from about 100.
constexpr int64_t KaratsubaThreshold = 48;
// Operands whose shorter one has at least this many words are multiplied through the
// number-theoretic transform, with its vector kernel. Measured (balanced operands): Karatsuba
// 17.5 µs and the transform 16.4 µs at 400 words, 33 µs each at 600, 78 µs and 34 µs at 1000,
// 877 µs and 210 µs at 4500.
constexpr int64_t TransformThreshold = 600;
// The same without the vector kernel (a CPU without 8-lane integer vectors), whose transform is
// 3.4 to 4.2 times slower: Karatsuba 1.2 ms and the transform 1.5 ms at 4096 words, 4.9 ms and
// 2.8 ms at 8192.
constexpr int64_t PortableTransformThreshold = 4500;

// product[0 .. na+nb) = a * b in base 2^31, a and b digits below 2^31 (either may be the longer,
// leading or trailing zeros allowed), each at most the LargestRaisedNumberWords + 1 words the
// longest Number may have (the transform is exact up to there); product need not be
// zero-filled. Polls StopRequested() and stops early, leaving product incomplete (but every
// digit below 2^31), once it is set.
// Raises ENGINE_OUT_OF_MEMORY when its scratch space cannot be had.
void MultiplyLong(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, uint32_t* product);

// The products the two faster methods would use, forced, for the differential tests: the
// schoolbook below `karatsubaFrom` words, Karatsuba from there, the transform from
// `transformFrom` words (of the shorter operand).
void MultiplyLongWith(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                      uint32_t* product, int64_t karatsubaFrom, int64_t transformFrom);
