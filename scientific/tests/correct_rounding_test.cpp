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
  list.push_back({"pow int", 2, [](Rational& x, const Rational& y) { RoundedPow(x, y); },
                  [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr y) { mpfr_pow(o, x, y, MPFR_RNDN); }});
  // Inv x^y with y = -3, -5, -7 of a negative x: the odd roots of the reciprocal, -(|x|^(1/y)).
  list.push_back({"odd root", 2, [](Rational& x, const Rational& y) { RoundedRoot(x, y); },
                  [](mpfr_ptr o, mpfr_ptr x, mpfr_ptr y) {
                    Mpfr magnitude(mpfr_get_prec(o));
                    mpfr_neg(magnitude.get(), x, MPFR_RNDN);
                    mpfr_rootn_ui(o, magnitude.get(), static_cast<unsigned long>(-mpfr_get_si(y, MPFR_RNDN)), MPFR_RNDN);
                    mpfr_ui_div(o, 1, o, MPFR_RNDN);
                    mpfr_neg(o, o, MPFR_RNDN);
                  }});
  for (const auto& u : units) {
    const AngleUnit unit = u.unit;
    const int halfTurn = u.halfTurn;
    const struct {
      const char* name;
      void (*tesmo)(Rational&, AngleUnit);
      int (*radians)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
      int (*turns)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);
    } direct[] = {{"sin ", RoundedSin, mpfr_sin, mpfr_sinu},
                  {"cos ", RoundedCos, mpfr_cos, mpfr_cosu},
                  {"tan ", RoundedTan, mpfr_tan, mpfr_tanu}};
    for (const auto& d : direct) {
      const auto tesmo = d.tesmo;
      const auto radians = d.radians;
      const auto turns = d.turns;
      list.push_back({std::string(d.name) + u.name, 1,
                      [tesmo, unit](Rational& x, const Rational&) { tesmo(x, unit); },
                      [radians, turns, halfTurn](mpfr_ptr o, mpfr_ptr x, mpfr_ptr) {
                        if (halfTurn == 0) {
                          radians(o, x, MPFR_RNDN);
                        } else {
                          turns(o, x, static_cast<unsigned long>(2 * halfTurn), MPFR_RNDN);
                        }
                      }});
    }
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

// k pi/2 (radians) to `digits` significant digits, for a random k up to 10^11: an angle whose
// remainder after the quarter turns is as small as the digits allow.
std::string NearQuarterTurn(std::mt19937_64& random, int digits) {
  std::uniform_int_distribution<long long> turns(1, 100000000000LL);
  Mpfr value(4 * digits + 200);
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_mul_si(value.get(), value.get(), turns(random), MPFR_RNDN);
  mpfr_div_ui(value.get(), value.get(), 2, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(digits), value.get(),
                            MPFR_RNDN);
  std::string out = std::string("0.") + text + "e" + std::to_string(exponent);
  mpfr_free_str(text);
  return out;
}

// An angle of degrees (halfTurn 180) or grads (200) at or beside the angles of rational sines
// and tangents: k steps of a twelfth or an eighth of a half turn, plus an offset of 10^-j.
std::string NearRationalAngle(std::mt19937_64& random, int halfTurn, int digits) {
  std::uniform_int_distribution<int> steps(-48, 48);
  std::uniform_int_distribution<int> kind(0, 2);
  const int k = steps(random);
  // Degrees: 15-degree steps cover 30 and 45; grads: 50-grad steps (100/3 is no decimal).
  const int choice = kind(random);
  // base, or base + or - 10^-j, written out to at most `digits` digits (the entry holds no more:
  // at two digits 105 is typed as 10).
  Mpfr v(4 * digits + 200), t(4 * digits + 200);
  mpfr_set_si(v.get(), halfTurn == 180 ? 15 * k : 50 * k, MPFR_RNDN);
  if (choice != 0) {
    std::uniform_int_distribution<int> offset(1, std::max(1, digits - 3));
    mpfr_set_str(t.get(), ("1e-" + std::to_string(offset(random))).c_str(), 10, MPFR_RNDN);
    if (choice == 1) {
      mpfr_add(v.get(), v.get(), t.get(), MPFR_RNDN);
    } else {
      mpfr_sub(v.get(), v.get(), t.get(), MPFR_RNDN);
    }
  }
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(digits), v.get(),
                            MPFR_RNDN);
  std::string digitsText = text;
  mpfr_free_str(text);
  std::string sign;
  if (!digitsText.empty() && digitsText[0] == '-') {
    sign = "-";
    digitsText.erase(0, 1);
  }
  if (digitsText.find_first_not_of('0') == std::string::npos) return "0";
  return sign + "0." + digitsText + "e" + std::to_string(exponent);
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
    } else if (name.rfind("sin ", 0) == 0 || name.rfind("cos ", 0) == 0 ||
               name.rfind("tan ", 0) == 0) {
      const bool radians = name.find("rad") != std::string::npos;
      const int halfTurn = name.find("grad") != std::string::npos ? 200 : 180;
      switch (i % 3) {
        case 0:
          inputs.push_back({sign + RandomDecimal(random, digits, -20, radians ? 11 : 20), ""});
          break;
        case 1:
          inputs.push_back({radians ? sign + NearQuarterTurn(random, digits)
                                    : NearRationalAngle(random, halfTurn, digits),
                            ""});
          break;
        default:
          inputs.push_back({sign + RandomDecimal(random, digits, -3, 3), ""});
          break;
      }
    } else if (name == "odd root") {
      std::uniform_int_distribution<int> root(1, 3);
      inputs.push_back({"-" + RandomDecimal(random, digits, -30, 30), std::to_string(-2 * root(random) - 1)});
    } else if (name == "pow int") {
      std::uniform_int_distribution<int> power(-60, 60);
      inputs.push_back({sign + RandomDecimal(random, digits, -30, 30), std::to_string(power(random))});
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

// Within the tolerance 10^-P of 0 the snap of sin, cos and tan decides: the value is 0 there (a
// tangent's sine snaps, and |tan| lies within a factor 1 + 10^-2P of it). False beside the
// tolerance (a rounded value of 10^-P itself), where the rounding of the reference cannot say.
bool ApplySnap(const Function& f, int digits, Decimal10& expected) {
  if (f.name.rfind("sin ", 0) != 0 && f.name.rfind("cos ", 0) != 0 &&
      f.name.rfind("tan ", 0) != 0) {
    return true;
  }
  if (expected.exponent > -2 * digits + 1) return true;
  if (expected.exponent >= -2 * digits) return false;
  expected = Decimal10{};
  return true;
}

// Within the tolerance of +-1 the quarter-turn rule of asin and acos decides, not the rounding.
bool QuarterTurnRuleDecides(const Function& f, const Rational& value) {
  if (f.name.rfind("asin ", 0) != 0 && f.name.rfind("acos ", 0) != 0) return false;
  RationalPtr excess = RatCopy(value);
  if (excess->Sign() < 0) RatNegate(*excess);
  RatSub(*excess, *RAT_ONE);
  return RatGreaterEqual(*excess, *RAT_NEG_EPSILON);
}

// Per function: results compared, mismatches, and evaluations beyond the first.
struct DifferentialCounts {
  int checked = 0;
  int mismatched = 0;
  uint64_t reevaluations = 0;
};

// Mismatches per function over precisions [from, to], `perPrecision` inputs each.
std::map<std::string, DifferentialCounts> RunDifferential(uint64_t seed, int from, int to,
                                                           int perPrecision,
                                                           std::vector<std::string>* failures) {
  std::mt19937_64 random(seed);
  std::map<std::string, DifferentialCounts> counts;
  for (const Function& f : Functions()) {
    for (int digits = from; digits <= to; ++digits) {
      EngineSetup(10, digits);
      for (const auto& [x, y] : Inputs(f, random, digits, perPrecision)) {
        std::optional<Decimal10> expected = Reference(f, x, y, digits);
        if (!expected) continue;
        RationalPtr value = Value(x);
        if (QuarterTurnRuleDecides(f, *value)) continue;
        if (!ApplySnap(f, digits, *expected)) continue;
        RationalPtr exponent = y.empty() ? RatCopy(*RAT_ZERO) : Value(y);
        const uint64_t evaluationsBefore = RoundingStatistics().reevaluations;
        try {
          f.tesmo(*value, *exponent);
        } catch (const EngineError&) {
          continue;  // a domain refusal (the pow bound, say): not a value to compare
        }
        const Decimal10 got = FromRounded(RoundToDigits(*value, 10, digits));
        DifferentialCounts& count = counts[f.name];
        ++count.checked;
        count.reevaluations += RoundingStatistics().reevaluations - evaluationsBefore;
        if (!(got == *expected)) {
          ++count.mismatched;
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
    std::printf("%-10s checked %6d mismatched %d evaluated again %llu\n", name.c_str(), c.checked,
                c.mismatched, static_cast<unsigned long long>(c.reevaluations));
    mismatches += c.mismatched;
  }
  std::printf("evaluations beyond the first: %llu of %llu results; exact ties %llu; undecided %llu\n",
              static_cast<unsigned long long>(after.reevaluations - before.reevaluations),
              static_cast<unsigned long long>(after.calls - before.calls),
              static_cast<unsigned long long>(after.exactTies - before.exactTies),
              static_cast<unsigned long long>(after.undecided - before.undecided));
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  EXPECT_EQ(mismatches, 0);
}

// The function of a name in Functions().
const Function& Named(const std::vector<Function>& list, const std::string& name) {
  for (const Function& f : list) {
    if (f.name == name) return f;
  }
  ADD_FAILURE() << "no function " << name;
  return list.front();
}

// A value the calculator can hold whose image lies within about 10^-10 units of the last digit
// of a tie: a tie T of P + 1 digits (P random digits and a 5) in the function's range is mapped
// back by the inverse at high precision, and that argument is kept to P + 14 digits (a held
// value has the digits arithmetic gave it, not only the P the entry takes).
struct NearTieFamily {
  const char* function;
  int lowExponent, highExponent;  // of the tie T, in [10^low, 10^(high + 1))
  void (*inverse)(mpfr_ptr x, mpfr_srcptr t);
};

void FromTurns(mpfr_ptr out, int halfTurn) {
  Mpfr pi(mpfr_get_prec(out));
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_mul_ui(out, out, static_cast<unsigned long>(halfTurn), MPFR_RNDN);
  mpfr_div(out, out, pi.get(), MPFR_RNDN);
}

void ToRadians(mpfr_ptr out, mpfr_srcptr angle, int halfTurn) {
  Mpfr pi(mpfr_get_prec(out));
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_mul(out, angle, pi.get(), MPFR_RNDN);
  mpfr_div_ui(out, out, static_cast<unsigned long>(halfTurn), MPFR_RNDN);
}

const NearTieFamily kNearTieFamilies[] = {
    {"exp", -30, 30, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_log(x, t, MPFR_RNDN); }},
    {"ln", -3, 3, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_exp(x, t, MPFR_RNDN); }},
    {"log", -3, 2, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_exp10(x, t, MPFR_RNDN); }},
    {"pow", -20, 20,
     [](mpfr_ptr x, mpfr_srcptr t) { mpfr_rootn_ui(x, t, 2, MPFR_RNDN); mpfr_pow_ui(x, x, 5, MPFR_RNDN); }},
    {"sinh", -10, 10, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_asinh(x, t, MPFR_RNDN); }},
    {"cosh", 0, 10, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_acosh(x, t, MPFR_RNDN); }},
    {"tanh", -10, -1, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_atanh(x, t, MPFR_RNDN); }},
    {"asinh", -10, 1, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_sinh(x, t, MPFR_RNDN); }},
    {"acosh", -10, 1, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_cosh(x, t, MPFR_RNDN); }},
    {"atanh", -10, -1, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_tanh(x, t, MPFR_RNDN); }},
    {"sin rad", -10, -1, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_asin(x, t, MPFR_RNDN); }},
    {"cos deg", -10, -1,
     [](mpfr_ptr x, mpfr_srcptr t) { mpfr_acos(x, t, MPFR_RNDN); FromTurns(x, 180); }},
    {"tan grad", -10, 3,
     [](mpfr_ptr x, mpfr_srcptr t) { mpfr_atan(x, t, MPFR_RNDN); FromTurns(x, 200); }},
    {"asin deg", -5, 1,
     [](mpfr_ptr x, mpfr_srcptr t) { ToRadians(x, t, 180); mpfr_sin(x, x, MPFR_RNDN); }},
    {"acos rad", -5, 0, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_cos(x, t, MPFR_RNDN); }},
    {"atan rad", -10, 0, [](mpfr_ptr x, mpfr_srcptr t) { mpfr_tan(x, t, MPFR_RNDN); }},
};

// Every function of the table at every precision, its arguments beside ties: each result must
// still fall on the side of the tie that the exact value lies on. (pow is x^2.5, whose inverse
// is t^(2/5).)
TEST_F(CorrectRoundingTest, ValuesBesideATieRoundToTheSideTheExactValueLiesOn) {
  const std::vector<Function> list = Functions();
  const char* seedText = std::getenv("TESMO_ROUNDING_SEED");
  const char* sizeText = std::getenv("TESMO_ROUNDING_SIZE");
  std::mt19937_64 random(seedText ? std::strtoull(seedText, nullptr, 10) : 2027);
  const int attempts = sizeText ? std::atoi(sizeText) : 2;
  std::uniform_int_distribution<int> digit(0, 9);
  int checked = 0;
  std::vector<std::string> failures;
  for (const NearTieFamily& family : kNearTieFamilies) {
    const Function& f = Named(list, family.function);
    std::uniform_int_distribution<int> exponent(family.lowExponent, family.highExponent);
    for (int digits = 1; digits <= 64; ++digits) {
      for (int attempt = 0; attempt < attempts; ++attempt) {
        // T = d.ddd...d5 * 10^e with P digits before the 5.
        std::string tie = std::to_string(1 + digit(random) % 9) + ".";
        for (int i = 1; i < digits; ++i) tie += static_cast<char>('0' + digit(random));
        tie += "5e" + std::to_string(exponent(random));
        const mpfr_prec_t bits = 8 * digits + 300;
        Mpfr t(bits), x(bits);
        mpfr_set_str(t.get(), tie.c_str(), 10, MPFR_RNDN);
        family.inverse(x.get(), t.get());
        if (!mpfr_regular_p(x.get())) continue;
        mpfr_exp_t at = 0;
        char* text = mpfr_get_str(nullptr, &at, 10, static_cast<size_t>(digits + 14), x.get(),
                                  MPFR_RNDN);
        std::string argument = text;
        mpfr_free_str(text);
        std::string sign;
        if (argument[0] == '-') {
          sign = "-";
          argument.erase(0, 1);
        }
        argument = sign + "0." + argument + "e" + std::to_string(at);
        const std::string y = f.arity == 2 ? "2.5" : "";
        std::optional<Decimal10> expected = Reference(f, argument, y, digits);
        if (!expected || !ApplySnap(f, digits, *expected)) continue;
        EngineSetup(10, digits + 20);  // read with every digit, as arithmetic would leave it
        RationalPtr value = Value(argument);
        RationalPtr exponentValue = Value(y.empty() ? "0" : y);
        EngineSetup(10, digits);
        if (QuarterTurnRuleDecides(f, *value)) continue;
        try {
          f.tesmo(*value, *exponentValue);
        } catch (const EngineError&) {
          continue;
        }
        ++checked;
        const Decimal10 got = FromRounded(RoundToDigits(*value, 10, digits));
        if (!(got == *expected) && failures.size() < 20) {
          failures.push_back(f.name + "(" + argument + ") P" + std::to_string(digits) + ": " +
                             Describe(got) + " expected " + Describe(*expected) + " (tie " +
                             tie + ")");
        }
      }
    }
  }
  std::printf("beside a tie: %d results checked\n", checked);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  EXPECT_GT(checked, 700 * attempts);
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
      // Exact ties of integer powers, decided by the exact power: 6.25 and -15.625.
      {2, [](Rational& x) { RoundedPow(x, *Value("2")); }, "2.5", "6.3e+0"},
      {4, [](Rational& x) { RoundedPow(x, *Value("3")); }, "-2.5", "-1.563e+1"},
      // The odd root of a negative base: (-8)^(-1/3) is -1/2 exactly.
      {1, [](Rational& x) { RoundedRoot(x, *Value("-3")); }, "-8", "-5.e-1"},
      // sin 150 degrees and tan 50 grads are 1/2 and 1 exactly, sin 180 degrees 0.
      {1, [](Rational& x) { RoundedSin(x, ANGLE_DEGREES); }, "150", "5.e-1"},
      {1, [](Rational& x) { RoundedTan(x, ANGLE_GRADS); }, "50", "1.e+0"},
      {1, [](Rational& x) { RoundedSin(x, ANGLE_DEGREES); }, "180", "0.e+0"},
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
