// differential_factorial.cpp: the exact factorial from the prime factorisation against GMP's
// factorial, word for word, and against the product of 2 .. n one leaf at a time (the record
// the factorial key made before), record for record.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gmp_values.h"
#include "test_support.h"

namespace {

// GMP's n! in words of 31 bits, least significant first (mpz_export with one nail bit).
std::vector<uint32_t> GmpFactorialWords(uint32_t n) {
  Integer factorial;
  mpz_fac_ui(factorial.v, n);
  std::vector<uint32_t> words((mpz_sizeinbase(factorial.v, 2) + WORD_BITS - 1) / WORD_BITS);
  size_t count = 0;
  mpz_export(words.data(), &count, -1, sizeof(uint32_t), 0, 1, factorial.v);
  words.resize(count);
  return words;
}

// The record NumFactorial(n) must make: GMP's words at exponent 0, sign +1, low zero words kept.
void ExpectGmpFactorial(uint32_t n) {
  SCOPED_TRACE("n = " + std::to_string(n));
  NumberPtr factorial = NumFactorial(n);
  const std::vector<uint32_t> expected = GmpFactorialWords(n);
  EXPECT_EQ(factorial->sign, 1);
  EXPECT_EQ(factorial->exponent, 0);
  ASSERT_EQ(factorial->count, static_cast<int32_t>(expected.size()));
  int64_t firstDifference = -1;
  for (int32_t i = 0; i < factorial->count && firstDifference < 0; ++i) {
    if (factorial->digits[i] != expected[static_cast<size_t>(i)]) firstDifference = i;
  }
  EXPECT_EQ(firstDifference, -1) << "first differing word";
}

TEST(PrimeFactorialTest, EqualsGmpWordForWord) {
  // The ends (0! = 1! = 1), both sides of the switch from the leaf product to the factorisation
  // (256), both sides of a power of 3 (the exponent of 3 gains a bit), powers of two (the most
  // factors 2) and 32! (whose power of two, 2^31, is exactly one zero word).
  for (const uint32_t n : {0u, 1u, 2u, 3u, 4u, 12u, 13u, 32u, 33u, 255u, 256u, 257u, 729u, 730u,
                           1024u, 4097u, 65536u, 100000u}) {
    ExpectGmpFactorial(n);
  }
  std::mt19937 random(24);
  std::uniform_int_distribution<uint32_t> sizes(258, 40000);
  for (int i = 0; i < 12; ++i) {
    const uint32_t n = sizes(random);
    SCOPED_TRACE("seed 24, case " + std::to_string(i));
    ExpectGmpFactorial(n);
  }
}

#ifdef NDEBUG
// Sizes where the products run through the transform at every level of the tree; about a
// second in the release build, far longer under the sanitizers, so there only the ones above.
TEST(PrimeFactorialTest, EqualsGmpUpToAMillion) {
  for (const uint32_t n : {314159u, 1000000u}) ExpectGmpFactorial(n);
}
#endif

TEST(PrimeFactorialTest, SameRecordAsTheLeafProduct) {
  for (const uint32_t n : {2u, 255u, 256u, 1000u, 9973u, 30000u}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    NumberPtr factorisation = NumFactorial(n);
    NumberPtr leaves = NumRangeProduct(2, n);
    EXPECT_TRUE(SameRecord(*factorisation, *leaves)) << Describe(*factorisation);
  }
}

}  // namespace
