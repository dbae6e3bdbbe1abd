// text_conversion.h: text in a radix to values and values to display text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "number.h"
#include "rational.h"

enum NumberFormat : int32_t {
  FORMAT_AUTOMATIC = 0,   // fixed-point unless the value is too large or too small for it
  FORMAT_SCIENTIFIC = 1,  // one digit before the point and an exponent
};

// The 64 digit characters; the digit of value v is DigitAlphabet[v].
inline constexpr char16_t DigitAlphabet[] =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_@";

// A NUL-terminated UTF-16 text from the engine heap.
struct TextRelease {
  void operator()(char16_t* text) const noexcept;
};
using TextPtr = std::unique_ptr<char16_t[], TextRelease>;

// Reads text in EngineRadix (digits, point or decimalSeparator, exponent marker '^' or, in
// radix 10, 'e'); stops at the first character the grammar refuses and keeps what was read.
// Returns a Number whose digits and exponent are in the radix, or null for an empty text.
NumberPtr NumFromText(std::u16string_view text);
// The same with the separator text given: a round trip that must not depend on the display
// separator reads with the one it wrote.
NumberPtr NumFromText(std::u16string_view text, std::u16string_view separator);
// The value of a mantissa text and an exponent text (each may be empty), as the number entry
// hands them over.
RationalPtr RatFromText(bool mantissaNegative, std::u16string_view mantissa,
                        bool exponentNegative, std::u16string_view exponent);
// n (digits in `radix`) as a fraction of two base-2^31 integers.
RationalPtr RatFromRadixNum(const Number& n, uint32_t radix);
// n (digits in EngineRadix, exponent >= 0 or count 0) as a base-2^31 Number.
NumberPtr NumFromRadix(const Number& n);
// n (base 2^31, exponent >= 0) in `radix`, its P + 1 top words exact, the rest truncated.
NumberPtr NumToRadix(const Number& n, uint32_t radix);
// The display text of a, rounded half away from zero to EnginePrecision digits. The parts of
// a may be rescaled (its value unchanged). Null when the text cannot be allocated.
TextPtr RatToText(Rational& a, uint32_t radix, NumberFormat format);
// The same, writing `separator` as the point.
TextPtr RatToText(Rational& a, uint32_t radix, NumberFormat format, char16_t separator);
// The display text of q (digits in EngineRadix); q is replaced by its rounded form.
TextPtr NumToText(NumberPtr& q, NumberFormat format);
TextPtr NumToText(NumberPtr& q, NumberFormat format, char16_t separator);
