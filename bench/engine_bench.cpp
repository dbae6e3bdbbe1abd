// engine_bench.cpp: the cost of the engine's everyday operations at precision 32 and 64, of
// display text in both directions, and of remainders and integer parts of long integers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine.h"

namespace {

// Sets the engine up for radix 10 at `precision`. Precision 64 would compute the constants;
// the arithmetic measured here does not read them, so the table is accepted for it.
void SetUpDecimal(int32_t precision) {
  if (ConstantTableCapacity < 10 * precision * 9) ConstantTableCapacity = 10 * precision * 9;
  EngineSetup(10, precision);
}

RationalPtr Decimal(const std::u16string& mantissa) {
  return RatFromText(false, mantissa, false, u"");
}

// Two operands shaped like results of earlier arithmetic: trimmed fractions of full length.
struct TypicalOperands {
  RationalPtr a;
  RationalPtr b;
};

TypicalOperands MakeOperands() {
  TypicalOperands operands{RatCopy(*RAT_PI), RatCopy(*RAT_LN2)};
  RatMul(*operands.a, *RAT_E);
  RatDiv(*operands.a, *RAT_LN10);
  RatAdd(*operands.b, *RAT_SQRT_E);
  RatDiv(*operands.b, *RAT_PI);
  return operands;
}

// A 3000-digit integer: the digits 1234567890 repeated.
std::u16string LongIntegerText() {
  std::u16string text;
  for (int i = 0; i < 300; ++i) text += u"1234567890";
  return text;
}

void BM_NumMul(benchmark::State& state) {
  SetUpDecimal(static_cast<int32_t>(state.range(0)));
  TypicalOperands operands = MakeOperands();
  for (auto _ : state) {
    NumberPtr product = NumCopy(*operands.a->numerator);
    NumMul(product, *operands.b->denominator);
    benchmark::DoNotOptimize(product.get());
  }
}
BENCHMARK(BM_NumMul)->Arg(32)->Arg(64);

void BM_NumDiv(benchmark::State& state) {
  SetUpDecimal(static_cast<int32_t>(state.range(0)));
  TypicalOperands operands = MakeOperands();
  for (auto _ : state) {
    NumberPtr quotient = NumCopy(*operands.a->numerator);
    NumDiv(quotient, *operands.b->denominator);
    benchmark::DoNotOptimize(quotient.get());
  }
}
BENCHMARK(BM_NumDiv)->Arg(32)->Arg(64);

template <void (*Operation)(Rational&, const Rational&)>
void BM_RationalOperation(benchmark::State& state) {
  SetUpDecimal(static_cast<int32_t>(state.range(0)));
  TypicalOperands operands = MakeOperands();
  for (auto _ : state) {
    RationalPtr result = RatCopy(*operands.a);
    Operation(*result, *operands.b);
    benchmark::DoNotOptimize(result.get());
  }
}
BENCHMARK_TEMPLATE(BM_RationalOperation, RatAdd)->Name("BM_RatAdd")->Arg(32)->Arg(64);
BENCHMARK_TEMPLATE(BM_RationalOperation, RatMul)->Name("BM_RatMul")->Arg(32)->Arg(64);
BENCHMARK_TEMPLATE(BM_RationalOperation, RatDiv)->Name("BM_RatDiv")->Arg(32)->Arg(64);

void BM_RatToText(benchmark::State& state) {
  SetUpDecimal(32);
  TypicalOperands operands = MakeOperands();
  for (auto _ : state) {
    RationalPtr value = RatCopy(*operands.a);
    TextPtr text = RatToText(*value, 10, FORMAT_AUTOMATIC);
    benchmark::DoNotOptimize(text.get());
  }
}
BENCHMARK(BM_RatToText);

void BM_RatFromText(benchmark::State& state) {
  SetUpDecimal(32);
  const std::u16string text = u"3.1415926535897932384626433832795";
  for (auto _ : state) {
    RationalPtr value = RatFromText(false, text, false, u"");
    benchmark::DoNotOptimize(value.get());
  }
}
BENCHMARK(BM_RatFromText);

void BM_RatInt(benchmark::State& state) {
  SetUpDecimal(32);
  RationalPtr value = Decimal(u"123456789012.34567890123456789");
  for (auto _ : state) {
    RationalPtr integer = RatCopy(*value);
    RatInt(*integer);
    benchmark::DoNotOptimize(integer.get());
  }
}
BENCHMARK(BM_RatInt);

void BM_NumRemLongInteger(benchmark::State& state) {
  SetUpDecimal(32);
  RationalPtr dividend = Decimal(LongIntegerText());
  RationalPtr divisor = Decimal(u"98765432109876543210987654321");
  for (auto _ : state) {
    NumberPtr remainder = NumCopy(*dividend->numerator);
    NumRem(remainder, *divisor->numerator);
    benchmark::DoNotOptimize(remainder.get());
  }
}
BENCHMARK(BM_NumRemLongInteger);

void BM_RatIntLongInteger(benchmark::State& state) {
  SetUpDecimal(32);
  // The long integer over 3, so that the integer part has real work to do.
  RationalPtr value = Decimal(LongIntegerText());
  RationalPtr three = RatFromInt(3);
  RatDiv(*value, *three);
  for (auto _ : state) {
    RationalPtr integer = RatCopy(*value);
    RatInt(*integer);
    benchmark::DoNotOptimize(integer.get());
  }
}
BENCHMARK(BM_RatIntLongInteger);

}  // namespace
