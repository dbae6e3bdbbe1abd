// digit_loops_bench.cpp: the cost of the word-digit loops where each one dominates: long
// products (schoolbook, Karatsuba and transform sizes), long quotients, long sums, radix
// conversion both ways, the exact factorial (the range product and the prime factorisation)
// and 2 pi to many digits.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "digit_arithmetic.h"
#include "number_internal.h"
#include "radix_words.h"
#include "scientific.h"
#include "two_pi.h"

namespace {

// A magnitude of `words` words of 2^31 with every digit below the base and the top one
// non-zero: a fixed linear congruential pattern, the same in every run.
NumberPtr PatternNumber(int64_t words, uint32_t seed) {
  NumberPtr n = NumAlloc(static_cast<int32_t>(words));
  uint32_t state = seed;
  for (int64_t i = 0; i < words; ++i) {
    state = state * 1664525u + 1013904223u;
    n->digits[i] = state & WORD_MASK;
  }
  n->digits[words - 1] |= 1;
  n->count = static_cast<int32_t>(words);
  n->sign = 1;
  return n;
}

// Products of two operands of range(0) words each.
void BM_LongProduct(benchmark::State& state) {
  const int64_t words = state.range(0);
  NumberPtr a = PatternNumber(words, 1);
  NumberPtr b = PatternNumber(words, 2);
  for (auto _ : state) {
    NumberPtr product = NumProduct(*a, *b);
    benchmark::DoNotOptimize(product.get());
  }
}
BENCHMARK(BM_LongProduct)->Arg(20)->Arg(300)->Arg(1000)->Arg(6000)->Unit(benchmark::kMicrosecond);

// A quotient of range(0) words by a divisor of half as many, then the remainder.
void BM_LongQuotient(benchmark::State& state) {
  EngineSetup(10, 32);
  const int64_t words = state.range(0);
  NumberPtr dividend = PatternNumber(words, 3);
  NumberPtr divisor = PatternNumber(words / 2, 4);
  for (auto _ : state) {
    NumberPtr quotient = NumCopy(*dividend);
    NumRem(quotient, *divisor);
    benchmark::DoNotOptimize(quotient.get());
  }
}
BENCHMARK(BM_LongQuotient)->Arg(200)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Sums and differences of two 20000-word magnitudes (the carry and borrow loops).
void BM_LongSum(benchmark::State& state) {
  NumberPtr a = PatternNumber(20000, 5);
  NumberPtr b = PatternNumber(20000, 6);
  const int32_t sign = state.range(0) == 0 ? 1 : -1;
  for (auto _ : state) {
    NumberPtr sum = NumCopy(*a);
    NumAddSigned(sum, *b, sign, WORD_BASE);
    benchmark::DoNotOptimize(sum.get());
  }
}
BENCHMARK(BM_LongSum)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Decimal digits of a range(0)-word magnitude, and back (word by word, below the split).
void BM_WordsToDecimal(benchmark::State& state) {
  NumberPtr n = PatternNumber(state.range(0), 7);
  for (auto _ : state) {
    NumberPtr digits = WordsToRadixDigits(n->digits, n->count, 10);
    benchmark::DoNotOptimize(digits.get());
  }
}
BENCHMARK(BM_WordsToDecimal)->Arg(400)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_DecimalToWords(benchmark::State& state) {
  NumberPtr n = PatternNumber(state.range(0), 8);
  NumberPtr digits = WordsToRadixDigits(n->digits, n->count, 10);
  for (auto _ : state) {
    NumberPtr words = RadixDigitsToWordsWordwise(digits->digits, digits->count, 10);
    benchmark::DoNotOptimize(words.get());
  }
}
BENCHMARK(BM_DecimalToWords)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RangeProduct(benchmark::State& state) {
  for (auto _ : state) {
    NumberPtr product = NumRangeProduct(2, static_cast<uint32_t>(state.range(0)));
    benchmark::DoNotOptimize(product.get());
  }
}
BENCHMARK(BM_RangeProduct)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_PrimeFactorial(benchmark::State& state) {
  for (auto _ : state) {
    NumberPtr product = NumFactorial(static_cast<uint32_t>(state.range(0)));
    benchmark::DoNotOptimize(product.get());
  }
}
BENCHMARK(BM_PrimeFactorial)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_TwoPi(benchmark::State& state) {
  EngineSetup(10, 32);
  for (auto _ : state) {
    RationalPtr twoPi = TwoPiToDigits(state.range(0));
    benchmark::DoNotOptimize(twoPi.get());
  }
}
BENCHMARK(BM_TwoPi)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
