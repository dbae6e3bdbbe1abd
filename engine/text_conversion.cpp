// text_conversion.cpp: reading text in a radix into values, and writing values as display text
// rounded to the working precision.
#include "text_conversion.h"

#include <algorithm>
#include <utility>

#include "allocation.h"
#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "magnitude.h"
#include "number_internal.h"
#include "precision_raise.h"
#include "radix_words.h"
#include "rational_arithmetic.h"
#include "rounding.h"

void TextRelease::operator()(char16_t* text) const noexcept { EngineRelease(text); }

namespace {

// ---- Reading --------------------------------------------------------------------------------

enum CharacterClass { CLASS_POINT, CLASS_ZERO, CLASS_DIGIT, CLASS_SIGN, CLASS_EXPONENT };

// The recogniser's states; entering a state performs its action.
enum ParseState {
  STATE_START = 0,
  STATE_MANTISSA_SIGN = 1,
  STATE_LEADING_ZEROS = 2,
  STATE_POINT_FIRST = 3,
  STATE_INTEGER_DIGITS = 4,
  STATE_FRACTION_ZEROS = 5,
  STATE_FRACTION_DIGITS = 6,
  STATE_POINT_AFTER_DIGITS = 7,
  STATE_EXPONENT_MARKER = 8,
  STATE_EXPONENT_SIGN = 9,
  STATE_EXPONENT_DIGITS = 10,
  STATE_ZERO_EXPONENT_MARKER = 11,
  STATE_ZERO_EXPONENT_SIGN = 12,
  STATE_ZERO_EXPONENT_DIGITS = 13,
  STATE_REJECTED = 14,
};

// Next state by current state (rows) and character class (columns: point, zero, digit, sign,
// exponent marker).
constexpr uint8_t NextState[15][5] = {
    {3, 2, 4, 1, 14},       // 0 start
    {3, 2, 4, 14, 14},      // 1 after the mantissa sign
    {3, 2, 4, 14, 11},      // 2 leading zeros
    {14, 5, 6, 14, 8},      // 3 point before any significant digit
    {7, 4, 4, 14, 8},       // 4 integer digits
    {14, 5, 6, 14, 11},     // 5 zeros after the point, before any significant digit
    {14, 6, 6, 14, 8},      // 6 fraction digits
    {14, 6, 6, 14, 8},      // 7 point after integer digits
    {14, 10, 10, 9, 14},    // 8 exponent marker after significant digits
    {14, 10, 10, 14, 14},   // 9 exponent sign
    {14, 10, 10, 14, 14},   // 10 exponent digits
    {14, 13, 13, 12, 14},   // 11 exponent marker after a zero mantissa
    {14, 13, 13, 14, 14},   // 12 exponent sign (zero mantissa)
    {14, 13, 13, 14, 14},   // 13 exponent digits (zero mantissa)
    {14, 14, 14, 14, 14},   // 14 rejected
};

// The value of a digit character in `radix`, or -1. Letters are upper-cased first in radixes
// 11 to 36; from 37 on case matters.
int DigitValue(char16_t c, int32_t radix) noexcept {
  if (radix > 10 && radix <= 36 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  for (int value = 0; value < 64; ++value) {
    if (DigitAlphabet[value] == c) return value < radix ? value : -1;
  }
  return -1;
}

// ---- Writing --------------------------------------------------------------------------------

// Writes characters into a buffer, or only counts them when the buffer is null, so that the
// text can be sized exactly before it is allocated.
class TextWriter {
 public:
  explicit TextWriter(char16_t* buffer) : buffer_(buffer) {}
  void Put(char16_t c) noexcept {
    if (buffer_ != nullptr) buffer_[length_] = c;
    ++length_;
  }
  void Repeat(char16_t c, int64_t times) noexcept {
    for (int64_t i = 0; i < times; ++i) Put(c);
  }
  int64_t Length() const noexcept { return length_; }

 private:
  char16_t* buffer_;
  int64_t length_ = 0;
};

// The layout of a rounded q: sign, digits, separator, exponent.
struct TextLayout {
  const Number* digits;
  int32_t shown;     // significant digits printed
  int64_t before;    // digits before the separator (d)
  bool scientific;
  int64_t exponent;  // printed exponent when scientific
  uint32_t radix;
  char16_t separator;
};

void WriteText(const TextLayout& layout, TextWriter& out) noexcept {
  const Number& q = *layout.digits;
  const char16_t separator = layout.separator;
  if (q.sign == -1 && layout.shown > 0) out.Put(u'-');
  if (!layout.scientific && layout.before <= 0) {
    out.Put(u'0');
    out.Put(separator);
    out.Repeat(u'0', -layout.before);
  }
  for (int32_t i = 0; i < layout.shown; ++i) {
    out.Put(DigitAlphabet[q.digits[q.count - 1 - i]]);
    if (i + 1 == layout.before) out.Put(separator);
  }
  if (layout.before > layout.shown) {
    out.Repeat(u'0', layout.before - layout.shown);
    out.Put(separator);
  }
  if (layout.scientific) {
    out.Put(layout.radix == 10 ? u'e' : u'^');
    out.Put(layout.exponent >= 0 ? u'+' : u'-');
    uint64_t magnitude = static_cast<uint64_t>(layout.exponent >= 0 ? layout.exponent : -layout.exponent);
    char16_t reversed[66];
    int count = 0;
    do {
      reversed[count++] = DigitAlphabet[magnitude % layout.radix];
      magnitude /= layout.radix;
    } while (magnitude != 0);
    while (count > 0) out.Put(reversed[--count]);
  }
}

}  // namespace

NumberPtr NumFromText(std::u16string_view text) {
  return NumFromText(text, std::u16string_view(decimalSeparator));
}

NumberPtr NumFromText(std::u16string_view text, std::u16string_view separator) {
  const size_t nul = text.find(u'\0');
  const int64_t length = static_cast<int64_t>(nul == std::u16string_view::npos ? text.size() : nul);
  if (length == 0) return nullptr;
  // Reading stops at the first line feed; the record is sized for the whole text.
  const size_t lineFeed = text.substr(0, static_cast<size_t>(length)).find(u'\n');
  const int64_t readable = lineFeed == std::u16string_view::npos ? length : static_cast<int64_t>(lineFeed);
  const int32_t radix = EngineRadix;

  NumberPtr result = NumAlloc(CheckedPosition(length));
  result->sign = 1;
  uint32_t exponent = 0;  // 32-bit arithmetic, wrapping like the exponent value below
  int32_t stored = 0;
  int32_t exponentSign = 1;
  uint32_t exponentValue = 0;
  int state = STATE_START;

  int64_t position = 0;
  while (position < readable && state != STATE_REJECTED) {
    const char16_t c = text[static_cast<size_t>(position)];
    CharacterClass kind;
    if (!separator.empty() && position + static_cast<int64_t>(separator.size()) <= readable &&
        text.substr(static_cast<size_t>(position), separator.size()) == separator) {
      kind = CLASS_POINT;
      position += static_cast<int64_t>(separator.size());
    } else {
      if (c == u'.') {
        kind = CLASS_POINT;
      } else if (c == u'0') {
        kind = CLASS_ZERO;
      } else if (c == u'+' || c == u'-') {
        kind = CLASS_SIGN;
      } else if (c == u'^' || (c == u'e' && radix == 10)) {
        kind = CLASS_EXPONENT;
      } else {
        kind = CLASS_DIGIT;
      }
      ++position;
    }
    int next = NextState[state][kind];
    switch (next) {
      case STATE_MANTISSA_SIGN:
        result->sign = c == u'-' ? -1 : 1;
        break;
      case STATE_INTEGER_DIGITS:
      case STATE_FRACTION_DIGITS: {
        const int value = DigitValue(c, radix);
        if (value < 0) {
          next = STATE_REJECTED;
          break;
        }
        ++stored;
        result->digits[length - stored] = static_cast<uint32_t>(value);
        if (next == STATE_FRACTION_DIGITS) --exponent;
        break;
      }
      case STATE_FRACTION_ZEROS:
        --exponent;
        break;
      case STATE_EXPONENT_SIGN:
      case STATE_ZERO_EXPONENT_SIGN:
        exponentSign = c == u'-' ? -1 : 1;
        break;
      case STATE_EXPONENT_DIGITS:
      case STATE_ZERO_EXPONENT_DIGITS: {
        const int value = DigitValue(c, radix);
        if (value < 0) {
          next = STATE_REJECTED;
          break;
        }
        exponentValue = exponentValue * static_cast<uint32_t>(radix) + static_cast<uint32_t>(value);
        break;
      }
      default:
        break;
    }
    state = next;
  }

  if (state == STATE_FRACTION_ZEROS || state == STATE_ZERO_EXPONENT_DIGITS) {
    // No significant mantissa digit: zero.
    result->sign = 1;
    result->count = 1;
    result->exponent = 0;
    result->digits[0] = 0;
  } else {
    result->count = static_cast<int32_t>(length);
    exponent -= static_cast<uint32_t>(length - stored);  // the unused low slots
    exponent += static_cast<uint32_t>(exponentSign) * exponentValue;
    result->exponent = static_cast<int32_t>(exponent);
  }
  NumStripZeros(*result, EnginePrecision);
  return result;
}

RationalPtr RatFromText(bool mantissaNegative, std::u16string_view mantissa,
                        bool exponentNegative, std::u16string_view exponent) {
  NumberPtr mantissaDigits = mantissa.empty() ? nullptr : NumFromText(mantissa);
  NumberPtr exponentDigits;
  if (!exponent.empty()) {
    // The count is read whole: at the working precision a reading keeps only P digits, and
    // 1e101 at two digits would become 1e100.
    PrecisionRaise whole(static_cast<int32_t>(std::min<size_t>(exponent.size(), 1u << 30)));
    exponentDigits = NumFromText(exponent);
  }
  RationalPtr value;
  if (mantissaDigits) {
    value = RatFromRadixNum(*mantissaDigits, static_cast<uint32_t>(EngineRadix));
  } else {
    value = RatCopy(exponentDigits ? *RAT_ONE : *RAT_ZERO);
  }
  const int32_t power = exponentDigits ? NumToInt(*exponentDigits, static_cast<uint32_t>(EngineRadix)) : 0;
  if (exponentNegative || power > 0) {
    const uint32_t magnitude = power < 0 ? 0u - static_cast<uint32_t>(power) : static_cast<uint32_t>(power);
    if (magnitude > static_cast<uint32_t>(INT32_MAX)) throw EngineError(ENGINE_OUT_OF_MEMORY);
    NumberPtr scale = NumCopy(*NUM_RADIX);
    NumPowInt(scale, static_cast<int32_t>(magnitude));
    RationalPtr factor = RatFromParts(std::move(scale), NumFromInt(1, WORD_BASE));
    if (exponentNegative) {
      RatDiv(*value, *factor);
    } else {
      RatMul(*value, *factor);
    }
  }
  if (mantissaNegative) value->numerator->sign = -value->numerator->sign;
  return value;
}

RationalPtr RatFromRadixNum(const Number& n, uint32_t radix) {
  NumberPtr numerator = NumCopy(n);
  NumberPtr denominator = NumFromInt(1, radix);
  if (numerator->exponent < 0) {
    denominator->exponent = -numerator->exponent;  // the denominator is radix^k
    numerator->exponent = 0;
  }
  NumberPtr numeratorWords = NumFromRadix(*numerator);
  NumberPtr denominatorWords = NumFromRadix(*denominator);
  return RatFromParts(std::move(numeratorWords), std::move(denominatorWords));
}

NumberPtr NumFromRadix(const Number& n) {
  const uint32_t radix = NUM_RADIX->digits[0];
  NumberPtr value = RadixDigitsToWords(n.digits, n.count, radix);
  if (NumIsZero(*value)) {
    // Zero times any power of the radix is the same one-digit zero; the power, which a long
    // exponent text makes huge, is not formed.
    value->sign = n.sign;
    return value;
  }
  NumberPtr scale = NumCopy(*NUM_RADIX);
  NumPowInt(scale, n.exponent);
  NumMul(value, *scale);
  value->sign = n.sign;
  return value;
}

NumberPtr NumToRadix(const Number& n, uint32_t radix) {
  // The top P + 1 words are converted exactly; the words below them are dropped.
  const int64_t converted = std::min<int64_t>(int64_t{EnginePrecision} + 1, n.count);
  NumberPtr value;
  if (StopRequested()) {
    value = NumFromInt(0, radix);
  } else {
    value = WordsToRadixDigits(n.digits + (n.count - converted), converted, radix);
  }
  // Scale by (2^31)^(positions below the converted words), itself truncated while powering.
  NumberPtr scale = NumFromInt(INT32_MIN, radix);  // magnitude 2^31; its sign does not matter
  NumPowRadix(scale, CheckedPosition(n.Top() - converted), radix);
  NumMulRadix(value, *scale, radix);
  value->sign = n.sign;
  return value;
}

TextPtr RatToText(Rational& a, uint32_t radix, NumberFormat format) {
  return RatToText(a, radix, format, DecimalSeparatorCharacter());
}

TextPtr RatToText(Rational& a, uint32_t radix, NumberFormat format, char16_t separator) {
  int32_t common = std::min(a.numerator->exponent, a.denominator->exponent);
  if (common < 0) common = 0;
  a.numerator->exponent -= common;
  a.denominator->exponent -= common;
  // Rounded exactly to P digits first; NumToText then only lays the digits out (a number of at
  // most P digits passes its own rounding unchanged).
  const RoundedValue rounded = RoundToDigits(a, radix, EnginePrecision);
  NumberPtr digits = RoundedToRadixNumber(rounded, radix);
  return NumToText(digits, format, separator);
}

// Rounds half away from zero to P significant digits by adding half a unit of the P-th digit;
// a rounding that leaves trailing zeros or carries into a new digit starts over on the result.
TextPtr NumToText(NumberPtr& q, NumberFormat format) {
  return NumToText(q, format, DecimalSeparatorCharacter());
}

TextPtr NumToText(NumberPtr& q, NumberFormat format, char16_t separator) {
  const int32_t radix = EngineRadix;
  const int32_t precision = EnginePrecision;
  TextLayout layout{};
  for (;;) {
    NumStripZeros(*q, CheckedPosition(int64_t{precision} + 2));
    const int64_t before = q->Top();
    const int32_t shown = std::min(q->count, precision);
    bool scientific = format == FORMAT_SCIENTIFIC || before > precision;
    NumberPtr half;
    if (!NumIsZero(*q) && q->count >= precision) {
      half = NumFromInt(radix, static_cast<uint32_t>(radix));
      NumberPtr two = NumFromInt(2, static_cast<uint32_t>(radix));
      NumDivRadix(half, *two, static_cast<uint32_t>(radix));
      half->exponent = CheckedPosition(q->Top() - half->count - precision);
      half->sign = q->sign;
    }
    if (!scientific && shown - before > int64_t{precision} + 2) scientific = true;
    if (half) {
      NumAdd(q, *half, static_cast<uint32_t>(radix));
      if (NumStripZeros(*q, CheckedPosition(q->Top() - half->Top()))) continue;
    } else {
      NumStripZeros(*q, precision);
    }
    layout = TextLayout{q.get(), shown, scientific ? 1 : before, scientific, before - 1,
                        static_cast<uint32_t>(radix), separator};
    break;
  }
  TextWriter counter(nullptr);
  WriteText(layout, counter);
  char16_t* buffer;
  try {
    buffer = static_cast<char16_t*>(
        EngineAllocate(sizeof(char16_t) * static_cast<size_t>(counter.Length() + 1)));
  } catch (const EngineError&) {
    return nullptr;  // the display keeps its previous text
  }
  TextPtr text(buffer);
  TextWriter writer(buffer);
  WriteText(layout, writer);
  buffer[writer.Length()] = u'\0';
  return text;
}
