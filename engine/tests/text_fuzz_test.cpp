// text_fuzz_test.cpp: NumFromText and RatFromText on random, malformed, very long and unusual
// texts, compared with a separate recogniser written here from the reading grammar (the
// 15-state table) and with exact big-integer arithmetic for the fractions.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

constexpr uint32_t kSeed = 0x7E5301u;

// ---------------------------------------------------------------------------------------------
// The reference recogniser.

enum CharacterClass { POINT = 0, ZERO = 1, DIGIT = 2, SIGN = 3, MARKER = 4 };

// Next state by [state][class]; columns point, zero, digit, sign, exponent marker.
constexpr int kNextState[15][5] = {
    {3, 2, 4, 1, 14},      {3, 2, 4, 14, 14},     {3, 2, 4, 14, 11},     {14, 5, 6, 14, 8},
    {7, 4, 4, 14, 8},      {14, 5, 6, 14, 11},    {14, 6, 6, 14, 8},     {14, 6, 6, 14, 8},
    {14, 10, 10, 9, 14},   {14, 10, 10, 14, 14},  {14, 10, 10, 14, 14},  {14, 13, 13, 12, 14},
    {14, 13, 13, 14, 14},  {14, 13, 13, 14, 14},  {14, 14, 14, 14, 14},
};

constexpr char16_t kAlphabet[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_@";

// Exponent values beyond this are not compared: the reader keeps them in 32-bit arithmetic.
constexpr uint64_t kExponentLimit = uint64_t{1} << 30;

// The value of a reading, or what may be expected of it.
struct Expected {
  enum Kind {
    NULL_RESULT,   // empty text
    NULL_OR_ZERO,  // a text whose first unit is NUL: empty to the reader, not to the view
    VALUE,
    UNDECIDED,     // a 32-bit exponent overflow or a non-ASCII case mapping: no value compared
  } kind = VALUE;
  bool zero = false;
  int32_t sign = 1;
  std::vector<uint32_t> digits;  // least significant first, no zero at either end
  int64_t exponent = 0;          // radix position of digits[0]
  // A zero read as ".e5" still carries the exponent 5 in its record, and converting it to a
  // fraction raises the radix to that power.
  int64_t zeroExponent = 0;
  // The digits and exponent the reader leaves in its record, low zero digits included: they
  // decide the word lengths of the fraction made from it.
  std::vector<uint32_t> recordDigits;
  int64_t recordExponent = 0;
};

// The digit value of a character in `radix`, or -1. Lower-case letters count as upper case in
// radixes 11 to 36. Two non-ASCII letters (dotless i, long s) upper-case to ASCII under full
// Unicode rules; the reading of those is left undecided.
int DigitValue(char16_t c, int32_t radix, bool& undecided) {
  if (radix > 10 && radix <= 36) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c == 0x0131 || c == 0x017F) undecided = true;
  }
  for (int32_t v = 0; v < radix; ++v) {
    if (kAlphabet[v] == c) return v;
  }
  return -1;
}

Expected ReadReference(std::u16string_view text, int32_t radix, std::u16string_view separator,
                       int32_t precision) {
  Expected out;
  const size_t nul = text.find(u'\0');
  const size_t length = nul == std::u16string_view::npos ? text.size() : nul;
  if (length == 0) {
    out.kind = text.empty() ? Expected::NULL_RESULT : Expected::NULL_OR_ZERO;
    return out;
  }

  int state = 0;
  std::vector<uint32_t> stored;  // most significant first
  int64_t fractionShift = 0;
  int32_t exponentSign = 1;
  uint64_t exponentValue = 0;
  bool undecided = false;
  for (size_t i = 0; i < length && state != 14;) {
    const char16_t c = text[i];
    if (c == u'\n') break;
    size_t step = 1;
    CharacterClass kind;
    if (!separator.empty() && length - i >= separator.size() &&
        text.substr(i, separator.size()) == separator) {
      kind = POINT;
      step = separator.size();
    } else if (c == u'.') {
      kind = POINT;
    } else if (c == u'0') {
      kind = ZERO;
    } else if (c == u'+' || c == u'-') {
      kind = SIGN;
    } else if (c == u'^' || (c == u'e' && radix == 10)) {
      kind = MARKER;
    } else {
      kind = DIGIT;
    }
    int next = kNextState[state][kind];
    switch (next) {
      case 1:
        out.sign = c == u'-' ? -1 : 1;
        break;
      case 9:
      case 12:
        exponentSign = c == u'-' ? -1 : 1;
        break;
      case 5:
        --fractionShift;
        break;
      case 4:
      case 6:
      case 10:
      case 13: {
        const int value = DigitValue(c, radix, undecided);
        if (value < 0) {
          next = 14;
        } else if (next == 4 || next == 6) {
          stored.push_back(static_cast<uint32_t>(value));
          if (next == 6) --fractionShift;
        } else {
          exponentValue = std::min<uint64_t>(exponentValue * static_cast<uint64_t>(radix) +
                                                 static_cast<uint64_t>(value),
                                             kExponentLimit * 64);
        }
        break;
      }
      default:
        break;
    }
    state = next;
    i += step;
  }

  if (exponentValue >= kExponentLimit || undecided) out.kind = Expected::UNDECIDED;
  if (state == 5 || state == 13 || stored.empty()) {
    out.zero = true;
    if (state != 5 && state != 13) {
      out.zeroExponent = fractionShift + exponentSign * static_cast<int64_t>(exponentValue);
    }
    return out;
  }
  // The record has a slot for every character: the stored digits sit at the top and the unused
  // slots below them are zeros, so its exponent is lowered by their number.
  std::vector<uint32_t> record = stored;  // most significant first
  record.resize(length, 0);
  int64_t exponent = fractionShift - static_cast<int64_t>(length - stored.size()) +
                     exponentSign * static_cast<int64_t>(exponentValue);
  // The final zero-strip looks at the top `precision` digits only. When the lowest of them is
  // zero, the zeros above it and every digit below the window go; otherwise nothing changes,
  // not even the zero slots below the window.
  const size_t window = std::min(record.size(), static_cast<size_t>(std::max(precision, 0)));
  if (window > 0 && record[window - 1] == 0) {
    size_t kept = window - 1;
    while (kept > 0 && record[kept - 1] == 0) --kept;
    exponent += static_cast<int64_t>(record.size() - kept);
    record.resize(kept);
  }
  out.recordDigits.assign(record.rbegin(), record.rend());
  out.recordExponent = exponent;
  size_t low = 0;
  while (out.recordDigits[low] == 0) ++low;
  out.digits.assign(out.recordDigits.begin() + static_cast<std::ptrdiff_t>(low),
                    out.recordDigits.end());
  out.exponent = exponent + static_cast<int64_t>(low);
  return out;
}

// The value of a radix-digit Number in the same form.
Expected ValueOf(const Number& n) {
  Expected out;
  std::vector<uint32_t> digits = DigitsOf(n);
  size_t low = 0;
  while (low < digits.size() && digits[low] == 0) ++low;
  if (low == digits.size()) {
    out.zero = true;
    return out;
  }
  size_t high = digits.size();
  while (digits[high - 1] == 0) --high;
  out.digits.assign(digits.begin() + static_cast<std::ptrdiff_t>(low),
                    digits.begin() + static_cast<std::ptrdiff_t>(high));
  out.exponent = int64_t{n.exponent} + static_cast<int64_t>(low);
  out.sign = n.sign;
  return out;
}

std::string DescribeValue(const Expected& v) {
  if (v.zero) return "zero";
  std::ostringstream out;
  out << (v.sign < 0 ? "-" : "+") << " exp " << v.exponent << " [";
  for (size_t i = 0; i < v.digits.size() && i < 40; ++i) out << (i ? " " : "") << v.digits[i];
  if (v.digits.size() > 40) out << " ... (" << v.digits.size() << " digits)";
  return out.str() + "]";
}

bool SameValue(const Expected& a, const Expected& b) {
  if (a.zero || b.zero) return a.zero == b.zero;
  return a.sign == b.sign && a.exponent == b.exponent && a.digits == b.digits;
}

// Printable ASCII as is, everything else as \uXXXX; long texts are cut for the message.
std::string Escape(std::u16string_view text) {
  std::ostringstream out;
  out << '"';
  const size_t shown = std::min<size_t>(text.size(), 120);
  for (size_t i = 0; i < shown; ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'"') {
      out << static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
      out << buffer;
    }
  }
  out << '"';
  if (text.size() > shown) out << " (" << text.size() << " units)";
  return out.str();
}

// ---------------------------------------------------------------------------------------------
// Exact non-negative integers for checking fractions: base 2^32 limbs, least significant first.

struct BigNat {
  std::vector<uint32_t> limbs;

  void Trim() {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  }
  bool IsZero() const { return limbs.empty(); }
  void MulSmall(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs) {
      const uint64_t t = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs.push_back(static_cast<uint32_t>(carry));
    Trim();
  }
  void AddSmall(uint32_t addend) {
    uint64_t carry = addend;
    for (size_t i = 0; carry && i < limbs.size(); ++i) {
      const uint64_t t = uint64_t{limbs[i]} + carry;
      limbs[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs.push_back(static_cast<uint32_t>(carry));
  }
  void ShiftLeft(uint64_t bits) {
    if (IsZero()) return;
    const size_t whole = static_cast<size_t>(bits / 32);
    const unsigned part = static_cast<unsigned>(bits % 32);
    if (part) {
      uint32_t carry = 0;
      for (uint32_t& limb : limbs) {
        const uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry) limbs.push_back(carry);
    }
    limbs.insert(limbs.begin(), whole, 0u);
  }
  uint64_t BitLength() const {
    if (IsZero()) return 0;
    uint64_t bits = 32 * static_cast<uint64_t>(limbs.size() - 1);
    for (uint32_t top = limbs.back(); top; top >>= 1) ++bits;
    return bits;
  }
  // floor(value / 2^bits)
  void ShiftRight(uint64_t bits) {
    const size_t whole = static_cast<size_t>(bits / 32);
    const unsigned part = static_cast<unsigned>(bits % 32);
    if (whole >= limbs.size()) {
      limbs.clear();
      return;
    }
    limbs.erase(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(whole));
    if (part) {
      for (size_t i = 0; i < limbs.size(); ++i) {
        const uint32_t high = i + 1 < limbs.size() ? limbs[i + 1] << (32 - part) : 0;
        limbs[i] = (limbs[i] >> part) | high;
      }
    }
    Trim();
  }
  bool operator==(const BigNat& other) const { return limbs == other.limbs; }
};

BigNat Multiply(const BigNat& a, const BigNat& b) {
  BigNat product;
  if (a.IsZero() || b.IsZero()) return product;
  product.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.limbs.size(); ++j) {
      const uint64_t t = uint64_t{a.limbs[i]} * b.limbs[j] + product.limbs[i + j] + carry;
      product.limbs[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product.limbs[i + b.limbs.size()] = static_cast<uint32_t>(carry);
  }
  product.Trim();
  return product;
}

// The magnitude of a base-2^31 Number with a non-negative exponent.
BigNat FromWords(const Number& n) {
  BigNat value;
  for (int32_t i = n.count - 1; i >= 0; --i) {
    value.ShiftLeft(31);
    value.AddSmall(n.digits[i]);
    value.Trim();
  }
  value.ShiftLeft(31 * static_cast<uint64_t>(n.exponent));
  return value;
}

BigNat FromRadixDigits(const std::vector<uint32_t>& digitsLowFirst, uint32_t radix) {
  BigNat value;
  for (auto it = digitsLowFirst.rbegin(); it != digitsLowFirst.rend(); ++it) {
    value.MulSmall(radix);
    value.AddSmall(*it);
    value.Trim();
  }
  return value;
}

void MulPower(BigNat& value, uint32_t radix, int64_t power) {
  for (int64_t i = 0; i < power; ++i) value.MulSmall(radix);
}

BigNat One() {
  BigNat one;
  one.limbs.push_back(1);
  return one;
}

// The number of base-2^31 words a positive value occupies (its top position).
int64_t WordLength(const BigNat& value) {
  return static_cast<int64_t>((value.BitLength() + 30) / 31);
}

// The largest k >= 1 with radix^k < 2^31.
int32_t DigitsPerWordOf(int32_t radix) {
  int32_t count = 0;
  for (uint64_t power = static_cast<uint64_t>(radix); power < WORD_BASE; power *= radix) ++count;
  return std::max(count, 1);
}

// ---------------------------------------------------------------------------------------------
// Random texts.

class TextMaker {
 public:
  TextMaker(std::mt19937& random, int32_t radix, std::u16string separator)
      : random_(random), radix_(radix), separator_(std::move(separator)) {}

  int Below(int bound) { return static_cast<int>(random_() % static_cast<uint32_t>(bound)); }

  char16_t ValidDigit() {
    char16_t c = kAlphabet[Below(radix_)];
    if (radix_ > 10 && radix_ <= 36 && c >= u'A' && c <= u'Z' && Below(2)) c += u'a' - u'A';
    return c;
  }

  // One token: mostly the characters the grammar cares about, sometimes anything at all.
  std::u16string Piece() {
    switch (Below(20)) {
      case 0: case 1: case 2: case 3: case 4: return {ValidDigit()};
      case 5: case 6: return u"0";
      case 7: return radix_ < 64 ? std::u16string{kAlphabet[radix_ + Below(64 - radix_)]} : u"x";
      case 8: return u".";
      case 9: return separator_;
      case 10: return Below(2) ? u"+" : u"-";
      case 11: return u"^";
      case 12: return u"e";
      case 13: return u"E";
      case 14: return Below(4) ? u" " : u"\n";
      case 15: return {u'\0'};
      case 16: return {Below(2) ? char16_t{0x0131} : char16_t{0x017F}};
      default: return {static_cast<char16_t>(Below(0x10000))};
    }
  }

  std::u16string Jumble(int maxPieces) {
    std::u16string text;
    for (int count = Below(maxPieces + 1); count > 0; --count) text += Piece();
    return text;
  }

  std::u16string Digits(int maxCount) {
    std::u16string text;
    for (int count = Below(maxCount + 1); count > 0; --count) text += ValidDigit();
    return text;
  }

  // Something shaped like a number, then lightly damaged.
  std::u16string NumberLike() {
    std::u16string text;
    if (Below(3) == 0) text += Below(2) ? u"-" : u"+";
    text += std::u16string(static_cast<size_t>(Below(3)), u'0');
    text += Digits(8);
    if (Below(2)) text += (Below(2) ? separator_ : std::u16string(u".")) + Digits(8);
    if (Below(2)) {
      text += radix_ == 10 && Below(2) ? u"e" : u"^";
      if (Below(2)) text += Below(2) ? u"-" : u"+";
      text += Digits(3);
    }
    for (int damage = Below(3); damage > 0 && !text.empty(); --damage) {
      const size_t at = static_cast<size_t>(Below(static_cast<int>(text.size()) + 1));
      switch (Below(3)) {
        case 0: text.insert(at, Piece()); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text.replace(at, 1, Piece()); break;
      }
    }
    return text;
  }

  std::u16string AnyUnits(int maxLength) {
    std::u16string text;
    for (int count = Below(maxLength + 1); count > 0; --count) {
      text += static_cast<char16_t>(Below(0x10000));
    }
    return text;
  }

  std::u16string Any() {
    switch (Below(4)) {
      case 0: return Jumble(30);
      case 1: return AnyUnits(12);
      default: return NumberLike();
    }
  }

 private:
  std::mt19937& random_;
  int32_t radix_;
  std::u16string separator_;
};

// Separators of 1 to 5 units, drawn from digits, signs, points, markers and arbitrary units
// (never NUL or line feed, which end the text).
std::u16string RandomSeparator(std::mt19937& random, int32_t radix) {
  static const char16_t kPool[] = u"0123456789+-.,e^E' _aZ";
  std::u16string separator;
  for (int length = 1 + static_cast<int>(random() % 5); length > 0; --length) {
    char16_t c;
    switch (random() % 3) {
      case 0: c = kAlphabet[random() % static_cast<uint32_t>(radix)]; break;
      case 1: c = kPool[random() % (sizeof kPool / sizeof kPool[0] - 1)]; break;
      default: c = static_cast<char16_t>(random() % 0x10000); break;
    }
    if (c == u'\0' || c == u'\n') c = u'#';
    separator += c;
  }
  return separator;
}

struct RadixSetting {
  int32_t radix;
  int32_t precision;
};

// Every radix the reader is asked about, at precisions the built-in constant table serves;
// small precisions make the final zero-strip window bite.
const RadixSetting kSettings[] = {{2, 32}, {2, 48}, {10, 32}, {10, 5}, {10, 1},
                                  {16, 17}, {36, 16}, {64, 9}, {64, 2}};

class TextFuzzTest : public EngineTest {
 protected:
  void Use(const RadixSetting& setting, std::u16string_view separator) {
    EngineRadix = setting.radix;
    EngineSetup(setting.radix, setting.precision);
    SetDecimalSeparator(separator);
  }

  // Reads one text and compares it with the reference; returns false on a mismatch.
  bool CheckRead(std::u16string_view text, const RadixSetting& setting,
                 std::u16string_view separator) {
    const Expected expected = ReadReference(text, setting.radix, separator, setting.precision);
    NumberPtr got;
    try {
      got = NumFromText(text);
    } catch (const EngineError& error) {
      if (expected.kind == Expected::UNDECIDED) return true;
      return Report(text, setting, separator,
                    std::string("raised ") + EngineErrorName(error.code()) + ", expected " +
                        DescribeValue(expected));
    } catch (...) {
      return Report(text, setting, separator, "raised something other than EngineError");
    }
    switch (expected.kind) {
      case Expected::NULL_RESULT:
        return got ? Report(text, setting, separator, "expected null, got " + Describe(*got))
                   : true;
      case Expected::NULL_OR_ZERO:
        return !got || NumIsZero(*got)
                   ? true
                   : Report(text, setting, separator, "expected null or zero, got " + Describe(*got));
      case Expected::UNDECIDED:
      case Expected::VALUE:
        break;
    }
    if (!got) return Report(text, setting, separator, "returned null");
    for (int32_t i = 0; i < got->count; ++i) {
      if (got->digits[i] >= static_cast<uint32_t>(setting.radix)) {
        return Report(text, setting, separator, "digit out of range: " + Describe(*got));
      }
    }
    if (expected.kind == Expected::UNDECIDED) return true;
    const Expected value = ValueOf(*got);
    if (!SameValue(value, expected)) {
      return Report(text, setting, separator,
                    "expected " + DescribeValue(expected) + ", got " + DescribeValue(value));
    }
    return true;
  }

  bool Report(std::u16string_view text, const RadixSetting& setting,
              std::u16string_view separator, const std::string& what) {
    if (++failures_ <= 20) {
      ADD_FAILURE() << "seed " << kSeed << ", radix " << setting.radix << ", precision "
                    << setting.precision << ", separator " << Escape(separator) << ", text "
                    << Escape(text) << ": " << what;
    }
    return false;
  }

  int failures_ = 0;
};

TEST_F(TextFuzzTest, NumFromTextFollowsTheGrammarOnRandomTexts) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::mt19937 random(kSeed);
  int checked = 0;
  for (const RadixSetting& setting : kSettings) {
    std::vector<std::u16string> separators = {u".", u",", u"00", u"-", u"e"};
    for (int i = 0; i < 4; ++i) separators.push_back(RandomSeparator(random, setting.radix));
    for (const std::u16string& separator : separators) {
      Use(setting, separator);
      TextMaker maker(random, setting.radix, separator);
      CheckRead(u"", setting, separator);
      for (int i = 0; i < 1500; ++i) {
        CheckRead(maker.Any(), setting, separator);
        ++checked;
      }
    }
  }
  EXPECT_EQ(failures_, 0) << "of " << checked << " random texts";
}

TEST_F(TextFuzzTest, NumFromTextReadsEveryUtf16UnitInEveryPosition) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::set<int32_t> radixesDone;
  for (const RadixSetting& setting : kSettings) {
    if (!radixesDone.insert(setting.radix).second) continue;  // one setting per radix suffices
    const std::u16string separator = setting.radix == 10 ? u",," : u".";
    Use(setting, separator);
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
      const char16_t c = static_cast<char16_t>(unit);
      CheckRead(std::u16string(1, c), setting, separator);
      CheckRead(std::u16string{u'1', c, u'1'}, setting, separator);
      CheckRead(std::u16string{u'1', u'^', c, u'1'}, setting, separator);
      CheckRead(std::u16string{u'.', c}, setting, separator);
    }
  }
  EXPECT_EQ(failures_, 0);
}

TEST_F(TextFuzzTest, NumFromTextReadsVeryLongTexts) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::mt19937 random(kSeed + 1);
  constexpr size_t kLength = 100000;
  for (const RadixSetting& setting : kSettings) {
    const std::u16string separator = setting.radix == 16 ? u"ab" : u".";
    Use(setting, separator);
    TextMaker maker(random, setting.radix, separator);
    std::vector<std::u16string> texts;
    // Random digits only, and with a point and an exponent somewhere.
    std::u16string digits;
    while (digits.size() < kLength) digits += maker.ValidDigit();
    texts.push_back(digits);
    std::u16string pointed = digits;
    pointed[kLength / 3] = u'.';
    pointed.resize(kLength - 4);
    pointed.append(u"^-11");
    texts.push_back(pointed);
    // A long run of zeros after the point, then one digit.
    std::u16string smallest(u"0.");
    smallest.append(kLength - 3, u'0').push_back(u'1');
    texts.push_back(smallest);
    // A one followed by zeros: the window strip folds them into the exponent.
    texts.push_back(std::u16string(1, u'1').append(kLength - 1, u'0'));
    // Long random jumbles and arbitrary units.
    std::u16string jumble;
    while (jumble.size() < kLength) jumble += maker.Piece();
    texts.push_back(jumble);
    std::u16string units;
    while (units.size() < kLength) units += static_cast<char16_t>(maker.Below(0x10000));
    texts.push_back(units);
    for (const std::u16string& text : texts) CheckRead(text, setting, separator);
  }
  EXPECT_EQ(failures_, 0);
}

// RatFromText is compared where the powers of the radix stay small. The reference follows the
// value through its steps: the mantissa as digits * r^k over 1 (or digits over r^-k), scaled by
// r^count through a product or quotient, which trims both parts by the same number of words
// once the shorter one exceeds the working precision. The check is exact: got n/d against
// expected N/D as n * D == d * N.
constexpr int64_t kPowerLimit = 400;

TEST_F(TextFuzzTest, RatFromTextMatchesTheGrammarAndTheScaling) {
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::mt19937 random(kSeed + 2);
  int compared = 0;
  for (const RadixSetting& setting : kSettings) {
    std::vector<std::u16string> separators = {u".", u"00"};
    separators.push_back(RandomSeparator(random, setting.radix));
    const uint32_t radix = static_cast<uint32_t>(setting.radix);
    const int64_t digitsPerWord = DigitsPerWordOf(setting.radix);
    for (const std::u16string& separator : separators) {
      Use(setting, separator);
      TextMaker maker(random, setting.radix, separator);
      for (int i = 0; i < 400; ++i) {
        const bool mantissaNegative = maker.Below(2);
        const bool exponentNegative = maker.Below(2);
        const std::u16string mantissa = maker.Below(8) ? maker.Any() : std::u16string();
        std::u16string exponent;
        switch (maker.Below(4)) {
          case 0: break;
          case 1: exponent = maker.Digits(2); break;
          case 2: exponent = maker.Jumble(4); break;
          default:
            exponent = maker.Below(2) ? u"-" : u"";
            exponent += maker.Digits(2);
            break;
        }

        const Expected m = ReadReference(mantissa, setting.radix, separator, setting.precision);
        // The count is read whole, whatever the working precision.
        const int32_t exponentPrecision =
            std::max(setting.precision, static_cast<int32_t>(exponent.size()));
        const Expected e = ReadReference(exponent, setting.radix, separator, exponentPrecision);
        if (m.kind == Expected::UNDECIDED || m.kind == Expected::NULL_OR_ZERO ||
            e.kind == Expected::UNDECIDED || e.kind == Expected::NULL_OR_ZERO ||
            std::abs(m.zeroExponent) > kPowerLimit || std::abs(e.zeroExponent) > kPowerLimit) {
          continue;
        }
        const bool zero = mantissa.empty() ? exponent.empty() : m.zero;
        BigNat expectedNumerator =
            mantissa.empty() ? One() : FromRadixDigits(m.recordDigits, radix);
        BigNat expectedDenominator = One();
        if (!mantissa.empty() && !m.zero) {
          if (std::abs(m.recordExponent) > kPowerLimit) continue;
          MulPower(m.recordExponent >= 0 ? expectedNumerator : expectedDenominator, radix,
                   std::abs(m.recordExponent));
        }
        // The count: the integer part of the exponent text, truncated toward zero.
        int64_t count = 0;
        if (!e.zero && !exponent.empty()) {
          if (e.exponent > 3) continue;  // too large to scale by
          for (size_t d = e.digits.size(); d-- > 0;) {
            if (static_cast<int64_t>(d) + e.exponent < 0) break;
            count = count * setting.radix + e.digits[d];
            if (count > kPowerLimit) break;
          }
          for (int64_t k = 0; k < e.exponent && count <= kPowerLimit; ++k) count *= setting.radix;
          if (count > kPowerLimit) continue;
          count *= e.sign;
        }
        bool scaled = false;
        if (exponentNegative) {
          MulPower(expectedDenominator, radix, std::abs(count));
          scaled = true;
        } else if (count > 0) {
          MulPower(expectedNumerator, radix, count);
          scaled = true;
        }
        if (scaled && !zero) {
          const int64_t shorter =
              std::min(WordLength(expectedNumerator), WordLength(expectedDenominator));
          const int64_t excess = (shorter - 1) * digitsPerWord - setting.precision;
          if (excess > digitsPerWord) {
            const uint64_t cut = 31 * static_cast<uint64_t>(excess / digitsPerWord);
            expectedNumerator.ShiftRight(cut);
            expectedDenominator.ShiftRight(cut);
          }
        }
        const int32_t sign = (mantissaNegative ? -1 : 1) * (mantissa.empty() ? 1 : m.sign);

        const std::string context =
            "seed " + std::to_string(kSeed) + ", radix " + std::to_string(setting.radix) +
            ", precision " + std::to_string(setting.precision) + ", separator " +
            Escape(separator) + ", mantissa " + (mantissaNegative ? "(negated) " : "") +
            Escape(mantissa) + ", exponent " + (exponentNegative ? "(negated) " : "") +
            Escape(exponent);
        RationalPtr value;
        try {
          value = RatFromText(mantissaNegative, mantissa, exponentNegative, exponent);
        } catch (const EngineError& error) {
          ADD_FAILURE() << context << ": raised " << EngineErrorName(error.code());
          continue;
        }
        ++compared;
        ASSERT_TRUE(value && value->numerator && value->denominator) << context;
        const Number& numerator = *value->numerator;
        const Number& denominator = *value->denominator;
        bool wellFormed = numerator.exponent >= 0 && denominator.exponent >= 0 &&
                          numerator.count >= 1 && denominator.count >= 1 &&
                          !NumIsZero(denominator);
        for (const Number* part : {&numerator, &denominator}) {
          for (int32_t d = 0; d < part->count; ++d) wellFormed &= part->digits[d] < WORD_BASE;
        }
        if (!wellFormed) {
          ADD_FAILURE() << context << ": malformed fraction " << Describe(numerator) << " / "
                        << Describe(denominator);
          continue;
        }
        if (zero) {
          EXPECT_TRUE(NumIsZero(numerator)) << context << ": expected zero, got "
                                            << Describe(numerator);
          continue;
        }
        EXPECT_EQ(value->Sign(), sign) << context;
        const BigNat left = Multiply(FromWords(numerator), expectedDenominator);
        const BigNat right = Multiply(FromWords(denominator), expectedNumerator);
        EXPECT_TRUE(left == right) << context << ": got " << Describe(numerator) << " / "
                                   << Describe(denominator);
      }
    }
  }
  EXPECT_GT(compared, 3000);
}

TEST_F(TextFuzzTest, HugeExponentsAreRefusedAsOutOfMemory) {
  // 10^99999999 needs about 10.7 million words, beyond the largest Number the engine builds.
  const struct {
    const char16_t* mantissa;
    bool exponentNegative;
    const char16_t* exponent;
  } cases[] = {
      {u"1", false, u"99999999"},
      {u"1", true, u"99999999"},
      {u"1e99999999", false, u""},
      {u"1e-99999999", false, u""},
  };
  for (const auto& c : cases) {
    try {
      RationalPtr value = RatFromText(false, c.mantissa, c.exponentNegative, c.exponent);
      ADD_FAILURE() << Utf8(c.mantissa) << " exp " << Utf8(c.exponent) << " gave "
                    << Show(*value);
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), ENGINE_OUT_OF_MEMORY) << EngineErrorName(error.code());
    }
  }
}

}  // namespace
