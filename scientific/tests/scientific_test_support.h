// scientific_test_support.h: the fixture, value builders and the last-place comparison shared by
// the scientific function tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scientific.h"

namespace scientific_test {

inline std::u16string Utf16(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

inline std::string Ascii(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != u'\0'; ++text) out += static_cast<char>(*text);
  return out;
}

// The value of a decimal text such as "-1.5e-30", "0.85" or "360000000000000000030", read the
// way the number entry hands it to the engine (mantissa and exponent apart).
inline RationalPtr Value(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t marker = text.find('e');
  std::string_view exponent = marker == std::string_view::npos ? "" : text.substr(marker + 1);
  bool exponentNegative = false;
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
    exponentNegative = exponent.front() == '-';
    exponent.remove_prefix(1);
  }
  return RatFromText(negative, Utf16(text.substr(0, marker)), exponentNegative, Utf16(exponent));
}

// p / q, exact.
inline RationalPtr Ratio(int32_t p, int32_t q) {
  RationalPtr r = RatFromInt(p);
  RatDiv(*r, *RatFromInt(q));
  return r;
}

// The display text of a copy of `value` at the running precision.
inline std::string Show(const Rational& value, NumberFormat format = FORMAT_SCIENTIFIC) {
  RationalPtr copy = RatCopy(value);
  TextPtr text = RatToText(*copy, 10, format);
  return text ? Ascii(text.get()) : std::string("<no text>");
}

// A decimal value as digits * 10^exponent; digits carry no leading zeros ("" is zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;
};

// Reads "-123.45", "0.000012", "123.", "1.2345e-30", "5.e-1", "9.9e+43429". Null when the
// text is not of that shape.
inline std::optional<Decimal> ParseDecimal(std::string_view text) {
  Decimal d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  bool seenPoint = false, seenDigit = false;
  int64_t fractionDigits = 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    const char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      if (seenPoint) ++fractionDigits;
      if (!d.digits.empty() || c != '0') d.digits += c;  // leading zeros only hold places
    } else {
      return std::nullopt;
    }
  }
  if (!seenDigit) return std::nullopt;
  int64_t power = 0;
  if (i < text.size()) {  // the exponent after 'e'
    ++i;
    int sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      power = power * 10 + (text[i] - '0');
    }
    power *= sign;
  }
  d.exponent = power - fractionDigits;
  return d;
}

// Magnitude comparison of two digit strings without leading zeros.
inline int CompareDigits(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

inline std::string StripLeadingZeros(std::string s) {
  const size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// a - b for digit strings with a >= b.
inline std::string SubtractDigits(const std::string& a, const std::string& b) {
  std::string result = a;
  int borrow = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    const size_t i = a.size() - 1 - k;
    int digit = (a[i] - '0') - borrow - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    result[i] = static_cast<char>('0' + digit + 10 * borrow);
  }
  return StripLeadingZeros(result);
}

// d rounded half away from zero to exactly `significant` digits (padded with zeros).
inline Decimal RoundToSignificant(Decimal d, int significant) {
  const int64_t length = static_cast<int64_t>(d.digits.size());
  if (length <= significant) {
    d.digits.append(static_cast<size_t>(significant - length), '0');
    d.exponent -= significant - length;
    return d;
  }
  const bool roundUp = d.digits[static_cast<size_t>(significant)] >= '5';
  d.exponent += length - significant;
  d.digits.resize(static_cast<size_t>(significant));
  if (roundUp) {
    int64_t i = significant - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i--)] = '0';
    }
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {  // 99..9 became 100..0: one digit more, so one place up
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  return d;
}

// Passes when the engine's text `shown` is the reference rounded to `significant` digits or one
// unit away from it in the last of those digits. The reference must not be zero.
inline ::testing::AssertionResult WithinOneUlp(const std::string& shown,
                                              const std::string& reference, int significant) {
  const std::optional<Decimal> got = ParseDecimal(shown);
  const std::optional<Decimal> exact = ParseDecimal(reference);
  if (!exact || exact->digits.empty()) {
    return ::testing::AssertionFailure() << "unusable reference \"" << reference << "\"";
  }
  if (!got) return ::testing::AssertionFailure() << "unreadable text \"" << shown << "\"";
  if (static_cast<int64_t>(got->digits.size()) > significant) {
    return ::testing::AssertionFailure()
           << "\"" << shown << "\" shows more than " << significant << " significant digits";
  }
  const Decimal want = RoundToSignificant(*exact, significant);
  const auto failure = [&]() {
    return ::testing::AssertionFailure()
           << "got " << shown << ", want " << (want.negative ? "-" : "") << want.digits << "e"
           << want.exponent << " (reference " << reference << ")";
  };
  if (got->digits.empty()) return failure() << ": got zero";
  const Decimal have = RoundToSignificant(*got, significant);
  if (have.negative != want.negative) return failure() << ": sign differs";
  if (have.exponent > want.exponent + 1 || want.exponent > have.exponent + 1) {
    return failure() << ": magnitude differs";
  }
  // Both mantissas on the finer of the two scales; one unit of the reference's last digit is
  // 10^(want.exponent - scale) there.
  const int64_t scale = std::min(have.exponent, want.exponent);
  const auto zeros = [](int64_t count) { return std::string(static_cast<size_t>(count), '0'); };
  const std::string haveScaled = have.digits + zeros(have.exponent - scale);
  const std::string wantScaled = want.digits + zeros(want.exponent - scale);
  const std::string difference = CompareDigits(haveScaled, wantScaled) >= 0
                                     ? SubtractDigits(haveScaled, wantScaled)
                                     : SubtractDigits(wantScaled, haveScaled);
  const std::string oneUnit = std::string(1, '1').append(zeros(want.exponent - scale));
  if (CompareDigits(difference, oneUnit) > 0) {
    return failure() << ": off by " << difference << " units of 10^" << scale;
  }
  return ::testing::AssertionSuccess();
}

// Radix 10, precision 32, "." as separator; restored after each test, with the allocation
// failure switch and the abort flag cleared.
class ScientificTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallComputedConstants();
    savedCapacity_ = ConstantTableCapacity;
    EngineSetup(10, 32);
    SetDecimalSeparator(u".");
  }
  void TearDown() override {
    EngineAbort = 0;
    EngineFailAllocation(0);
    // A set-up beyond the table keeps its computed constants for later set-ups; each test
    // starts afresh.
    ConstantTableCapacity = savedCapacity_;
    EngineForgetComputedConstants();
    EngineSetup(10, 32);
  }

 private:
  int32_t savedCapacity_ = 0;
};

// The engine error code a call raises, or 0 when it returns normally.
template <typename Call>
uint32_t ErrorOf(Call&& call) {
  try {
    call();
  } catch (const EngineError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace scientific_test
