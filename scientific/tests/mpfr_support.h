// mpfr_support.h: owning wrappers of MPFR and GMP values, and the decimal text of an MPFR
// value in the form the last-place comparison reads (tests only).
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <string>

namespace scientific_test {

// An MPFR number with its own precision, cleared on every exit.
class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

class Mpz {
 public:
  Mpz() { mpz_init(value_); }
  ~Mpz() { mpz_clear(value_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

// "[-]d.ddd...e<exponent>" with `significant` digits, the form WithinOneUlp reads; "0" for zero.
inline std::string DecimalText(mpfr_ptr value, int significant = 40) {
  if (mpfr_zero_p(value)) return "0";
  mpfr_exp_t exponent = 0;
  char* digits = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(significant), value,
                              MPFR_RNDN);
  std::string text = digits;
  mpfr_free_str(digits);
  std::string sign;
  if (text.front() == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  return sign + text.substr(0, 1) + "." + text.substr(1) + "e" + std::to_string(exponent - 1);
}

}  // namespace scientific_test
