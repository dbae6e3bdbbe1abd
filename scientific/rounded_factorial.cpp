// rounded_factorial.cpp: the factorial key: the exact product for integers, Gamma(x + 1)
// correctly rounded for every other x.
#include "rounded_factorial.h"

#include <cmath>

#include "correct_rounding.h"
#include "factorial.h"
#include "gamma.h"
#include "rational_helpers.h"

void RoundedFactorial(Rational& x) {
  RationalPtr fraction = RatCopy(x);
  RatFrac(*fraction);
  if (RatIsZero(*fraction)) {
    // An integer, whatever its parts (8.03e2 is held as 80300/100): as n/1 its factorial is the
    // exact product, where the downward loop over the parts as held would trim it.
    RatInt(x);
    RatFactorial(x);
    return;
  }
  if (x.Sign() < 0 && IsNegligible(*fraction)) throw EngineError(ENGINE_INVALID_INPUT);
  RationalPtr argument = RatExactSum(x, *RAT_ONE, false);  // x! = Gamma(x + 1)
  CheckGammaSize(*argument);
  // Gamma of a non-integer rational is irrational (for half-integers a rational multiple of
  // sqrt(pi)): it is never a tie, so no exact check.
  RoundCorrectly(x, [&] { return GammaWithBound(*argument); }, nullptr);
}
