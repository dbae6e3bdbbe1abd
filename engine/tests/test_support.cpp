// test_support.cpp: builders and printers shared by the engine tests.
#include "test_support.h"

#include <sstream>

// Digits are stored as given, with no trimming of zeros, so a test can build unnormalised records
// such as {0} at exponent 40.
NumberPtr MakeNumber(const std::vector<uint32_t>& digitsLowFirst, int32_t exponent,
                     int32_t sign) {
  NumberPtr n = NumAlloc(static_cast<int32_t>(digitsLowFirst.size()));
  n->sign = sign;
  n->exponent = exponent;
  n->count = static_cast<int32_t>(digitsLowFirst.size());
  for (size_t i = 0; i < digitsLowFirst.size(); ++i) n->digits[i] = digitsLowFirst[i];
  return n;
}

NumberPtr MakeNumber(std::initializer_list<uint32_t> digitsLowFirst, int32_t exponent,
                     int32_t sign) {
  return MakeNumber(std::vector<uint32_t>(digitsLowFirst), exponent, sign);
}

std::vector<uint32_t> DigitsOf(const Number& n) {
  return std::vector<uint32_t>(n.digits, n.digits + n.count);
}

std::string Describe(const Number& n) {
  std::ostringstream out;
  out << "sign " << n.sign << " exp " << n.exponent << " [";
  for (int32_t i = 0; i < n.count; ++i) out << (i ? " " : "") << n.digits[i];
  out << "]";
  return out.str();
}

// Compares the representation, not the value: {0, 1} at exponent 0 and {1} at exponent 1 are the
// same number but differ here.
bool SameRecord(const Number& a, const Number& b) {
  return a.sign == b.sign && a.exponent == b.exponent && DigitsOf(a) == DigitsOf(b);
}

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

std::u16string Utf16(std::string_view text) {
  // The tests only build ASCII texts this way.
  return std::u16string(text.begin(), text.end());
}

RationalPtr Rat(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  size_t marker = text.find('^');
  // In radix 16 an 'e' is a digit, so it marks an exponent in radix 10 alone. With no marker,
  // substr(0, npos) below takes the whole text as mantissa.
  if (marker == std::string_view::npos && EngineRadix == 10) marker = text.find('e');
  std::u16string mantissa = Utf16(text.substr(0, marker));
  std::u16string exponent;
  bool exponentNegative = false;
  if (marker != std::string_view::npos) {
    std::string_view rest = text.substr(marker + 1);
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
      // The sign travels as a flag apart from the digits: "1e-40" becomes mantissa "1", flag true,
      // exponent "40".
      exponentNegative = rest.front() == '-';
      rest.remove_prefix(1);
    }
    exponent = Utf16(rest);
  }
  return RatFromText(negative, mantissa, exponentNegative, exponent);
}

RationalPtr Ratio(int32_t p, int32_t q) {
  RationalPtr r = RatFromInt(p);
  RationalPtr d = RatFromInt(q);
  RatDiv(*r, *d);
  return r;
}

std::string Show(const Rational& a, NumberFormat format) {
  // RatToText may rescale its operand in place, so it works on a copy and the caller's value keeps
  // its record.
  RationalPtr copy = RatCopy(a);
  TextPtr text = RatToText(*copy, static_cast<uint32_t>(EngineRadix), format);
  return text ? Utf8(text.get()) : std::string("<null>");
}

void EngineTest::SetUp() {
  EngineRadix = 10;
  EngineSetup(10, 32);
  SetDecimalSeparator(u".");
}

void EngineTest::TearDown() {
  // A test may end with the stop request still set, which would cut short conversions in the next
  // one.
  EngineAbort = 0;
  EngineFailAllocation(0);
  EngineRadix = 10;
  EngineSetup(10, 32);
  SetDecimalSeparator(u".");
}
