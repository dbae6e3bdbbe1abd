// prime_factorial.h: the exact integer factorial from the prime factorisation of n!.
#pragma once

#include <cstdint>

#include "number.h"

// n! in base 2^31 (1 for n < 2), sign +1, exponent 0, in normal form: the same record as
// NumRangeProduct(2, n), low zero words included. Requires n < 2^31.
// Method: n! = 2^e2 * prod over odd primes p <= n of p^e_p (Legendre's exponents), the odd part
// formed bit by bit of the exponents, from the highest down: square, then multiply by the
// product of the primes whose exponent has that bit, so that the long products are squares and
// the tree products of primes stay balanced; the power of two is a shift at the end.
// Polls StopRequested(); once it is true, returns early an incomplete product.
// ENGINE_OUT_OF_MEMORY when the product cannot be held.
NumberPtr NumFactorial(uint32_t n);
