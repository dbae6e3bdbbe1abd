// prime_factorial.cpp: n! from its prime factorisation: the odd part by squarings and products of
// primes, the power of two as a shift.
#include "prime_factorial.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>
#include <vector>

#include "digit_arithmetic.h"
#include "digit_loops.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "magnitude.h"
#include "range_product.h"

namespace {

// Below this n the product of 2 .. n one leaf at a time is faster (measured: 0.2 µs against
// 0.45 µs at n = 20, even at about n = 200, 7.7 µs against 12.6 µs at n = 1000); both give the
// same record.
constexpr uint32_t kFactorisationFrom = 256;

// The odd primes up to n, ascending, by the sieve of Eratosthenes over the odd numbers only
// (entry i stands for 2i + 1): n / 2 bytes, 5 MB for the largest n whose factorial a Number holds.
std::vector<uint32_t> OddPrimesUpTo(uint32_t n) {
  std::vector<uint32_t> primes;
  if (n < 3) return primes;
  const uint32_t entries = (n - 1) / 2 + 1;  // the odd numbers 1, 3, ..., up to n
  std::vector<uint8_t> composite(entries, 0);
  for (uint64_t i = 1; (2 * i + 1) * (2 * i + 1) <= n; ++i) {
    if (composite[i]) continue;
    const uint64_t p = 2 * i + 1;
    for (uint64_t multiple = p * p; multiple <= n; multiple += 2 * p) composite[multiple / 2] = 1;
  }
  for (uint32_t i = 1; i < entries; ++i) {
    if (!composite[i]) primes.push_back(2 * i + 1);
  }
  return primes;
}

// Legendre's exponent of the prime p in n!: sum over k >= 1 of floor(n / p^k), below n.
uint32_t ExponentInFactorial(uint32_t n, uint32_t p) noexcept {
  uint32_t exponent = 0;
  for (uint64_t power = p; power <= n; power *= p) exponent += static_cast<uint32_t>(n / power);
  return exponent;
}

// odd * 2^bits as a new record with exponent 0: the shift's whole words become low zero words,
// as the same factors multiplied in one at a time leave them.
NumberPtr ShiftedLeft(const Number& odd, uint64_t bits) {
  const int64_t zeroWords = static_cast<int64_t>(bits / WORD_BITS);
  const uint32_t factor = uint32_t{1} << (bits % WORD_BITS);  // below 2^31
  const int64_t room = zeroWords + odd.count + 1;
  if (room > MaxNumberWords) throw EngineError(ENGINE_OUT_OF_MEMORY);
  NumberPtr result = NumAlloc(static_cast<int32_t>(room));  // zero-filled
  result->sign = 1;
  uint32_t* shifted = result->digits + zeroWords;
  shifted[odd.count] = MultiplyByDigit(shifted, odd.digits, odd.count, factor, 0);
  const int64_t significant = SignificantLength(result->digits, room);
  result->count = static_cast<int32_t>(std::max<int64_t>(significant, 1));
  return result;
}

}  // namespace

NumberPtr NumFactorial(uint32_t n) {
  assert(n < WORD_BASE);
  if (n < kFactorisationFrom) return NumRangeProduct(2, n);
  const std::vector<uint32_t> primes = OddPrimesUpTo(n);
  std::vector<uint32_t> exponents(primes.size());
  for (size_t i = 0; i < primes.size(); ++i) exponents[i] = ExponentInFactorial(n, primes[i]);
  // The smallest prime has the largest exponent, so its bits bound every other's.
  const int topBit = primes.empty() ? -1 : std::bit_width(exponents[0]) - 1;

  // odd = prod p^e_p = (...((G_top)^2 G_(top-1))^2 ...)^2 G_0, G_b the product of the primes
  // whose exponent has bit b.
  NumberPtr odd = NumFromInt(1, WORD_BASE);
  std::vector<uint32_t> group;
  for (int bit = topBit; bit >= 0 && !StopRequested(); --bit) {
    if (bit != topBit) NumMul(odd, *odd);
    group.clear();
    for (size_t i = 0; i < primes.size(); ++i) {
      if ((exponents[i] >> bit) & 1) group.push_back(primes[i]);
    }
    NumMul(odd, *NumListProduct(group.data(), group.size()));
  }
  // Legendre's exponent of 2 in n! is n minus the number of ones in n's binary digits.
  const uint64_t twos = n < 2 ? 0 : n - static_cast<uint32_t>(std::popcount(n));
  return ShiftedLeft(*odd, twos);
}
