// decimal_reference.h: the decimal rounding reference of the differential tests: an MPFR value
// rounded half away from zero to P decimal digits, exactly, and the reference of a function at
// decimal arguments, decided by raising MPFR's bits until every value the exact one can be
// rounds alike (tests only).
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "mpfr_support.h"
#include "scientific_test_support.h"

namespace scientific_test {

// sign * mantissa * 10^exponent with 10^(P-1) <= mantissa < 10^P.
struct Decimal10 {
  int sign = 0;
  std::string mantissa;
  long exponent = 0;
  bool operator==(const Decimal10&) const = default;
};

inline std::string Describe(const Decimal10& d) {
  return (d.sign < 0 ? "-" : "") + d.mantissa + "e" + std::to_string(d.exponent);
}

// An MPFR value (exact, binary) rounded half away from zero to `digits` decimal digits.
inline Decimal10 RoundMpfr(mpfr_ptr value, int digits) {
  Decimal10 out;
  if (mpfr_zero_p(value)) return out;
  out.sign = mpfr_sgn(value) < 0 ? -1 : 1;
  Mpz m;
  const long binaryExponent = mpfr_get_z_2exp(m.get(), value);  // value = m * 2^e exactly
  mpz_abs(m.get(), m.get());
  // |value| = num / den with num, den integers.
  Mpz num, den;
  mpz_set(num.get(), m.get());
  mpz_set_ui(den.get(), 1);
  if (binaryExponent >= 0) {
    mpz_mul_2exp(num.get(), num.get(), static_cast<mp_bitcnt_t>(binaryExponent));
  } else {
    mpz_mul_2exp(den.get(), den.get(), static_cast<mp_bitcnt_t>(-binaryExponent));
  }
  long e = static_cast<long>(mpfr_get_exp(value) * 0.30102999566398) - digits - 1;
  Mpz q, r, n, d, power, limit, lowest;
  mpz_ui_pow_ui(limit.get(), 10, static_cast<unsigned long>(digits));
  mpz_ui_pow_ui(lowest.get(), 10, static_cast<unsigned long>(digits - 1));
  for (;;) {
    mpz_set(n.get(), num.get());
    mpz_set(d.get(), den.get());
    mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    mpz_mul(e < 0 ? n.get() : d.get(), e < 0 ? n.get() : d.get(), power.get());
    mpz_fdiv_qr(q.get(), r.get(), n.get(), d.get());
    if (mpz_cmp(q.get(), limit.get()) >= 0) {
      ++e;
    } else if (mpz_cmp(q.get(), lowest.get()) < 0) {
      --e;
    } else {
      break;
    }
  }
  mpz_mul_2exp(r.get(), r.get(), 1);
  if (mpz_cmp(r.get(), d.get()) >= 0) mpz_add_ui(q.get(), q.get(), 1);
  if (mpz_cmp(q.get(), limit.get()) == 0) {
    mpz_set(q.get(), lowest.get());
    ++e;
  }
  char* text = mpz_get_str(nullptr, 10, q.get());
  out.mantissa = text;
  void (*release)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(text, out.mantissa.size() + 1);
  out.exponent = e;
  return out;
}

inline Decimal10 FromRounded(const RoundedValue& r) {
  Decimal10 out;
  if (NumIsZero(*r.mantissa)) return out;
  out.sign = r.sign;
  NumberPtr digits = RoundedToRadixNumber(r, 10);
  for (int32_t i = digits->count; i-- > 0;) out.mantissa += static_cast<char>('0' + digits->digits[i]);
  out.exponent = static_cast<long>(r.exponent);
  return out;
}

// A decimal text's value in MPFR, rounded down or up (`rnd`).
inline void SetDecimal(mpfr_ptr target, const std::string& text, mpfr_rnd_t rnd) {
  mpfr_set_str(target, text.c_str(), 10, rnd);
}

// A function of the keys: its Tesmo form and its MPFR form (bits given by the value's
// precision). Each MPFR form is monotonic in each argument on the inputs drawn.
struct Function {
  std::string name;
  int arity;
  std::function<void(Rational&, const Rational&)> tesmo;
  std::function<void(mpfr_ptr, mpfr_ptr, mpfr_ptr)> mpfr;  // out, x, y
};

// The exact value's rounding, when MPFR decides it: f at the corners of the arguments' binary
// enclosures, widened by 16 units of the last bit for its own roundings, rounds the same at
// both ends; the bits double until it does (nullopt past 20000 bits: an exact tie).
inline std::optional<Decimal10> Reference(const Function& f, const std::string& x,
                                          const std::string& y, int digits) {
  for (mpfr_prec_t bits = 4 * digits + 128; bits <= 20000; bits *= 2) {
    std::optional<Decimal10> low, high;
    Mpfr xs[2] = {Mpfr(bits), Mpfr(bits)}, ys[2] = {Mpfr(bits), Mpfr(bits)};
    SetDecimal(xs[0].get(), x, MPFR_RNDD);
    SetDecimal(xs[1].get(), x, MPFR_RNDU);
    SetDecimal(ys[0].get(), y.empty() ? "0" : y, MPFR_RNDD);
    SetDecimal(ys[1].get(), y.empty() ? "0" : y, MPFR_RNDU);
    Mpfr lo(bits), hi(bits), out(bits);
    bool first = true;
    for (auto& xv : xs) {
      for (auto& yv : ys) {
        f.mpfr(out.get(), xv.get(), yv.get());
        if (first || mpfr_less_p(out.get(), lo.get())) mpfr_set(lo.get(), out.get(), MPFR_RNDN);
        if (first || mpfr_greater_p(out.get(), hi.get())) mpfr_set(hi.get(), out.get(), MPFR_RNDN);
        first = false;
      }
    }
    // An exact zero at every corner is the value (sin 180 degrees); an interval that reaches 0
    // or straddles it cannot be widened by units of its last bit, and is not decided here.
    if (!mpfr_number_p(lo.get()) || !mpfr_number_p(hi.get())) return std::nullopt;  // a pole
    if (mpfr_zero_p(lo.get()) && mpfr_zero_p(hi.get())) return Decimal10{};
    if (mpfr_sgn(lo.get()) * mpfr_sgn(hi.get()) <= 0) return std::nullopt;
    for (int i = 0; i < 16; ++i) {
      mpfr_nextbelow(lo.get());
      mpfr_nextabove(hi.get());
    }
    const Decimal10 a = RoundMpfr(lo.get(), digits);
    const Decimal10 b = RoundMpfr(hi.get(), digits);
    if (a == b && a.sign != 0) return a;
  }
  return std::nullopt;
}

// A decimal text of 1 to `digits` random digits with an exponent in [low, high].
inline std::string RandomDecimal(std::mt19937_64& random, int digits, int low, int high) {
  std::uniform_int_distribution<int> count(1, digits);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(low, high);
  const int n = count(random);
  std::string text = std::to_string(1 + digit(random) % 9) + ".";
  for (int i = 1; i < n; ++i) text += static_cast<char>('0' + digit(random));
  return text + "e" + std::to_string(exponent(random));
}

}  // namespace scientific_test
