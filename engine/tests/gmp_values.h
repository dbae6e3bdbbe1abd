// gmp_values.h: GMP integers and fractions that release themselves, for the comparisons with
// GMP.
#pragma once

#include <gmp.h>

struct Integer {
  mpz_t v;
  Integer() { mpz_init(v); }
  ~Integer() { mpz_clear(v); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
};

struct Fraction {
  mpq_t v;
  Fraction() { mpq_init(v); }
  ~Fraction() { mpq_clear(v); }
  Fraction(const Fraction&) = delete;
  Fraction& operator=(const Fraction&) = delete;
};
