// number_transform.h: the number-theoretic transform behind the longest products: cyclic
// convolutions of word sequences modulo three primes below 2^31, put together by the Chinese
// remainder theorem and carried in base 2^31. Internal to the engine.
#pragma once

#include <cstdint>

// The largest transform, 2^25 points: each of the three primes has a 2^25-th root of unity.
constexpr int kMaxTransformBits = 25;

// The three primes p1, p2, p3, each c * 2^k + 1 with k >= kMaxTransformBits.
inline constexpr uint32_t kTransformPrimes[3] = {2013265921u,   // 15 * 2^27 + 1
                                                 1811939329u,   // 27 * 2^26 + 1
                                                 2113929217u};  // 63 * 2^25 + 1

// How the butterflies run: kBest takes the CPU's 8-lane integer vectors (AVX2) where it has
// them, kPortable is plain C++ everywhere. Both give the same residues; the tests compare them.
enum class TransformKernel { kBest, kPortable };

// Whether kBest runs the vector kernel on this CPU.
bool VectorTransformAvailable() noexcept;

// out[0 .. coefficients) and carryOut: the cyclic convolution of a and b over `size` points,
//   c_k = sum over i + j = k mod size of a_i b_j,
// carried in base 2^31:
//   sum over k < coefficients of c_k 2^(31 k) = out + carryOut 2^(31 coefficients).
// Requires size a power of two up to 2^kMaxTransformBits, 0 < na, nb <= size,
// coefficients <= size, digits below 2^31, and every c_k below p1 p2 p3 (about 2^92.5), which
// operands of at most 2^23 + 1 words always meet. a == b with na == nb is a square (one
// transform fewer). Polls StopRequested() between passes and returns false once it is set,
// out then incomplete. Raises ENGINE_OUT_OF_MEMORY when its scratch space cannot be had.
bool ConvolveAndCarry(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, int64_t size,
                      int64_t coefficients, uint32_t* out, unsigned __int128& carryOut,
                      TransformKernel kernel = TransformKernel::kBest);
