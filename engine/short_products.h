// short_products.h: trimmed products and sums of fractions formed from the high words of their
// products only, each call proving that the trim keeps exactly the words the full products
// would give. The results go into a's own records where they have room, else into new ones.
// Internal to the engine.
#pragma once

#include <cstdint>

#include "rational.h"

// a = (a.numerator * bNumerator) / (a.denominator * bDenominator), trimmed: the records RatMul
// (and, with b's parts exchanged, RatDiv) make through full products and RatTrim. Returns false,
// leaving a unchanged, when it cannot decide every kept word, the lengths and the cut from the
// high words (an operand too long or not in normal form, a zero, or a product whose left-out
// low part might carry into a kept word); the caller then takes the full products.
bool ShortRatProduct(Rational& a, const Number& bNumerator, const Number& bDenominator);

// a = a + b with b's numerator taken with the sign `bNumeratorSign`, for denominators of
// different magnitude: (an bd + ad bn) / (ad bd), trimmed, the denominator's sign moved into the
// numerator, as RatAdd makes it through full products. Returns false, leaving a unchanged, when
// it cannot decide the record (as above, and also when the sum might be zero or its sign or
// length is in doubt after cancellation).
bool ShortRatSum(Rational& a, const Rational& b, int32_t bNumeratorSign);

// The forms through full products, which the short ones must equal record for record: the
// fallback, and the reference of the differential tests.
void FullRatProduct(Rational& a, const Number& bNumerator, const Number& bDenominator);
void FullRatSum(Rational& a, const Rational& b, int32_t bNumeratorSign);
