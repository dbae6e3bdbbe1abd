// constant_table.h: the built-in records of the engine's constants, as computed for radix 10
// and precision 32. Internal to the engine.
#pragma once

#include <cstdint>
#include <initializer_list>

// One part of a constant: digits in base 2^31, least significant first, exponent 0.
struct ConstantPart {
  std::initializer_list<uint32_t> digits;
  int32_t sign;
};

struct ConstantRecord {
  ConstantPart numerator;
  ConstantPart denominator;
};

namespace constant_table {
extern const ConstantPart One;
extern const ConstantPart Two;
extern const ConstantRecord Zero, OneRational, TwoRational, MinusOne, Six, Half, Ten, Point85;
extern const ConstantRecord Pi, HalfPi, TwoPi, SqrtE, E, Ln10, Ln2;
extern const ConstantRecord QwordMax, DwordMax, DwordMin, WordMax, ByteMax;
extern const ConstantRecord Angle180, Angle200, Angle360, Angle400;
extern const ConstantRecord HundredThousand, MinusHundredThousand;
}  // namespace constant_table
