// bitwise.h: And, Or, Xor and the shifts on the integer parts of values.
#pragma once

#include <cstdint>

#include "number.h"
#include "rational.h"

enum BitwiseOperation : int32_t { BITWISE_AND = 0, BITWISE_OR = 1, BITWISE_XOR = 2 };

// Integer parts of a and b combined bit by bit (magnitudes); the sign of a.
void RatAnd(Rational& a, const Rational& b);
void RatOr(Rational& a, const Rational& b);
void RatXor(Rational& a, const Rational& b);
// x combined with y word by word at aligned positions; the sign of x.
void NumBitwise(NumberPtr& x, const Number& y, BitwiseOperation operation);
// Integer part of a times 2^n (n truncated). ENGINE_INVALID_INPUT for n > 100000 or a count
// outside the signed 32-bit range.
void RatShiftLeft(Rational& a, const Rational& n);
// Integer part of a divided by 2^n. ENGINE_INVALID_INPUT for n < -100000 or a count outside
// the signed 32-bit range.
void RatShiftRight(Rational& a, const Rational& n);
