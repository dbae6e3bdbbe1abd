// correct_rounding_test.cpp: the function keys' results against the exact value rounded to P
// digits, the reference decided from MPFR by raising its bits until the decimal rounding of every
// value the exact one can be is the same; and the cases that were shown wrong.
#include <gmp.h>
#include <mpfr.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "decimal_reference.h"
#include "mpfr_support.h"
#include "scientific_test_support.h"

namespace scientific_test {
namespace {

void ToUnitMpfr(mpfr_ptr out, int halfTurn) {
  if (halfTurn == 0) return;
  Mpfr pi(mpfr_get_prec(out));
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_mul_ui(out, out, static_cast<unsigned long>(halfTurn), MPFR_RNDN);
  mpfr_div(out, out, pi.get(), MPFR_RNDN);
}

std::vector<Function> Functions() {
  std::vector<Function> list = {
      {"exp", 1, [](Rational& x, const Rational&) { RoundedExp(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_exp(o, x, MPFR_RNDN); }},
      {"ln", 1, [](Rational& x, const Rational&) { RoundedLn(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_log(o, x, MPFR_RNDN); }},
      {"log", 1, [](Rational& x, const Rational&) { RoundedLog10(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_log10(o, x, MPFR_RNDN); }},
      {"pow", 2, [](Rational& x, const Rational& y) { RoundedPow(x, y); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr y) { mpfr_pow(o, x, y, MPFR_RNDN); }},
      {"acosh", 1, [](Rational& x, const Rational&) { RoundedAcosh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_acosh(o, x, MPFR_RNDN); }},
      {"atanh", 1, [](Rational& x, const Rational&) { RoundedAtanh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_atanh(o, x, MPFR_RNDN); }},
      {"sinh", 1, [](Rational& x, const Rational&) { RoundedSinh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_sinh(o, x, MPFR_RNDN); }},
      {"cosh", 1, [](Rational& x, const Rational&) { RoundedCosh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_cosh(o, x, MPFR_RNDN); }},
      {"tanh", 1, [](Rational& x, const Rational&) { RoundedTanh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_tanh(o, x, MPFR_RNDN); }},
      {"asinh", 1, [](Rational& x, const Rational&) { RoundedAsinh(x); },
       [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) { mpfr_asinh(o, x, MPFR_RNDN); }},
  };
  const struct {
    const char* name;
    AngleUnit unit;
    int halfTurn;
  } units[] = {{"rad", ANGLE_RADIANS, 0}, {"deg", ANGLE_DEGREES, 180}, {"grad", ANGLE_GRADS, 200}};
  for (const auto& u : units) {
    const AngleUnit unit = u.unit;
    const int halfTurn = u.halfTurn;
    list.push_back({std::string("asin ") + u.name, 1,
                    [unit](Rational& x, const Rational&) { RoundedAsin(x, unit); },
                    [halfTurn](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) {
                      mpfr_asin(o, x, MPFR_RNDN);
                      ToUnitMpfr(o, halfTurn);
                    }});
    list.push_back({std::string("acos ") + u.name, 1,
                    [unit](Rational& x, const Rational&) { RoundedAcos(x, unit); },
                    [halfTurn](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) {
                      mpfr_acos(o, x, MPFR_RNDN);
                      ToUnitMpfr(o, halfTurn);
                    }});
    list.push_back({std::string("atan ") + u.name, 1,
                    [unit](Rational& x, const Rational&) { RoundedAtan(x, unit); },
                    [halfTurn](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) {
                      mpfr_atan(o, x, MPFR_RNDN);
                      ToUnitMpfr(o, halfTurn);
                    }});
  }
  return list;
}

// 1 - 10^-k (or 1 + 10^-k): the ends of the inverse functions' domains.
std::string NearOne(int k, bool above) {
  if (above) return "1." + std::string(static_cast<size_t>(k - 1), '0') + "1";
  return "0." + std::string(static_cast<size_t>(k), '9');
}

// Inputs of a function at precision `digits`: random ones in its domain and the hard families.
std::vector<std::pair<std::string, std::string>> Inputs(const Function& f, std::mt19937_64& random,
                                                        int digits, int randomCount) {
  std::vector<std::pair<std::string, std::string>> inputs;
  std::uniform_int_distribution<int> k(1, digits);
  std::bernoulli_distribution coin(0.5);
  const std::string& name = f.name;
  for (int i = 0; i < randomCount; ++i) {
    std::string sign = coin(random) ? "-" : "";
    if (name == "sinh" || name == "cosh" || name == "tanh" || name == "asinh") {
      inputs.push_back({sign + RandomDecimal(random, digits, name == "asinh" ? -30 : -20,
                                             name == "asinh" ? 300 : 4),
                        ""});
    } else if (name == "exp") {
      inputs.push_back({sign + RandomDecimal(random, digits, -40, 4), ""});
    } else if (name == "ln" || name == "log") {
      inputs.push_back({RandomDecimal(random, digits, -9999, 9999), ""});
    } else if (name == "pow") {
      std::string y = sign + RandomDecimal(random, std::min(digits, 6), -3, 1);
      inputs.push_back({RandomDecimal(random, digits, -30, 30), y});
    } else if (name == "acosh") {
      // 1 + 10^-k has k + 1 digits: k < P, as the entry takes at most P digits.
      const bool near = digits > 1 && coin(random);
      inputs.push_back({near ? NearOne(1 + k(random) % (digits - 1), true)
                             : RandomDecimal(random, digits, 0, 300),
                        ""});
    } else if (name == "atanh") {
      inputs.push_back({sign + (coin(random) ? RandomDecimal(random, digits, -20, -1) : NearOne(k(random), false)), ""});
    } else if (name.rfind("atan", 0) == 0) {
      inputs.push_back({sign + RandomDecimal(random, digits, -20, 20), ""});
    } else {  // asin, acos
      inputs.push_back({sign + (coin(random) ? RandomDecimal(random, digits, -20, -1) : NearOne(k(random), false)), ""});
    }
  }
  return inputs;
}

// Mismatches per function over precisions [from, to], `perPrecision` inputs each.
std::map<std::string, std::pair<int, int>> RunDifferential(uint64_t seed, int from, int to,
                                                           int perPrecision,
                                                           std::vector<std::string>* failures) {
  std::mt19937_64 random(seed);
  std::map<std::string, std::pair<int, int>> counts;  // name -> (checked, mismatched)
  for (const Function& f : Functions()) {
    for (int digits = from; digits <= to; ++digits) {
      EngineSetup(10, digits);
      for (const auto& [x, y] : Inputs(f, random, digits, perPrecision)) {
        const std::optional<Decimal10> expected = Reference(f, x, y, digits);
        if (!expected) continue;
        RationalPtr value = Value(x);
        if (f.name.rfind("asin ", 0) == 0 || f.name.rfind("acos ", 0) == 0) {
          // Within the tolerance of +-1 the quarter-turn rule decides, not the rounding.
          RationalPtr excess = RatCopy(*value);
          if (excess->Sign() < 0) RatNegate(*excess);
          RatSub(*excess, *RAT_ONE);
          if (RatGreaterEqual(*excess, *RAT_NEG_EPSILON)) continue;
        }
        RationalPtr exponent = y.empty() ? RatCopy(*RAT_ZERO) : Value(y);
        try {
          f.tesmo(*value, *exponent);
        } catch (const EngineError&) {
          continue;  // a domain refusal (the pow bound, say): not a value to compare
        }
        const Decimal10 got = FromRounded(RoundToDigits(*value, 10, digits));
        ++counts[f.name].first;
        if (!(got == *expected)) {
          ++counts[f.name].second;
          if (failures && failures->size() < 20) {
            failures->push_back(f.name + "(" + x + (y.empty() ? "" : ", " + y) + ") P" +
                                std::to_string(digits) + ": " + Describe(got) + " expected " +
                                Describe(*expected));
          }
        }
      }
    }
  }
  return counts;
}

class CorrectRoundingTest : public ScientificTest {};

// The lean slice: every converted function at every precision 1 to 64, a few inputs each.
// TESMO_ROUNDING_SEED and TESMO_ROUNDING_SIZE (inputs per function and precision) run it longer
// (scripts/rounding-differential.sh).
TEST_F(CorrectRoundingTest, EveryConvertedFunctionMatchesTheExactValueRounded) {
  const char* seedText = std::getenv("TESMO_ROUNDING_SEED");
  const char* sizeText = std::getenv("TESMO_ROUNDING_SIZE");
  const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 23;
  const int size = sizeText ? std::atoi(sizeText) : 2;
  const RoundingCounts before = RoundingStatistics();
  std::vector<std::string> failures;
  const auto counts = RunDifferential(seed, 1, 64, size, &failures);
  const RoundingCounts& after = RoundingStatistics();
  int mismatches = 0;
  for (const auto& [name, c] : counts) {
    std::printf("%-10s checked %5d mismatched %d\n", name.c_str(), c.first, c.second);
    mismatches += c.second;
  }
  std::printf("evaluations beyond the first: %llu of %llu results; exact ties %llu; undecided %llu\n",
              static_cast<unsigned long long>(after.reevaluations - before.reevaluations),
              static_cast<unsigned long long>(after.calls - before.calls),
              static_cast<unsigned long long>(after.exactTies - before.exactTies),
              static_cast<unsigned long long>(after.undecided - before.undecided));
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  EXPECT_EQ(mismatches, 0);
}

// Values the keys showed one unit off or worse, and exact ties that rounded toward zero.
TEST_F(CorrectRoundingTest, FormerlyWrongResultsShowTheExactValueRounded) {
  struct Case {
    int digits;
    std::function<void(Rational&)> apply;
    const char* x;
    const char* text;
  };
  const Case cases[] = {
      {25, [](Rational& x) { RoundedAcos(x, ANGLE_RADIANS); }, "0.999999999999999999999999",
       "1.414213562373095048801689e-12"},
      {17, [](Rational& x) { RoundedAcosh(x); }, "1.0000000000000001", "1.414213562373095e-8"},
      {17, [](Rational& x) { RoundedAsin(x, ANGLE_GRADS); }, "0.9999999999999999",
       "9.9999999099683684e+1"},
      {7, [](Rational& x) { RoundedPow(x, *Value("2.5")); }, "9999999e9999", "9.999998e+25014"},
      {2, [](Rational& x) { RoundedPow(x, *Value("1.5")); }, "2.5e-1", "1.3e-1"},
      {1, [](Rational& x) { RoundedAtan(x, ANGLE_DEGREES); }, "1", "5.e+1"},
      {1, [](Rational& x) { RoundedAtan(x, ANGLE_DEGREES); }, "-1", "-5.e+1"},
      {1, [](Rational& x) { RoundedLog10(x); }, "1e15", "2.e+1"},
      {1, [](Rational& x) { RoundedRoot(x, *Value("2")); }, "0.0625", "3.e-1"},
      {1, [](Rational& x) { RoundedRoot(x, *Value("3")); }, "0.003375", "2.e-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EngineSetup(10, c.digits);
    RationalPtr value = Value(c.x);
    c.apply(*value);
    EXPECT_EQ(Show(*value), c.text);
  }
}

}  // namespace
}  // namespace scientific_test
