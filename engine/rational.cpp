// rational.cpp: allocation and copying of Rationals.
#include "rational.h"

#include <new>
#include <utility>

#include "allocation.h"

// Placement new constructs the record in a block from EngineAllocate, so it must end in RatFree,
// not in a plain delete.
Rational* RatAllocRaw() {
  void* block = EngineAllocate(sizeof(Rational));
  return new (block) Rational();
}

RationalPtr RatAlloc() { return RationalPtr(RatAllocRaw()); }

void RatFree(Rational* rational) noexcept {
  if (rational == nullptr) return;
  rational->~Rational();  // releases both parts
  EngineRelease(rational);
}

// If RatAlloc throws, the by-value handles still own both parts and free them.
RationalPtr RatFromParts(NumberPtr numerator, NumberPtr denominator) {
  RationalPtr r = RatAlloc();
  r->numerator = std::move(numerator);
  r->denominator = std::move(denominator);
  return r;
}

// Dereferences both handles, so a record fresh from RatAlloc, whose parts are null, must not be
// passed.
RationalPtr RatCopy(const Rational& source) {
  NumberPtr numerator = NumCopy(*source.numerator);
  NumberPtr denominator = NumCopy(*source.denominator);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

RationalPtr RatFromInt(int32_t value) {
  NumberPtr numerator = NumFromInt(value, WORD_BASE);
  NumberPtr denominator = NumFromInt(1, WORD_BASE);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

// Only the handles change places: no digits are copied and nothing can throw.
void RatSwap(Rational& a, Rational& b) noexcept {
  std::swap(a.numerator, b.numerator);
  std::swap(a.denominator, b.denominator);
}
