// fuzz_text_reading.cpp: NumFromText and RatFromText on arbitrary text, in every radix 2..64 at
// every precision 1..64, with decimal separators of one to five characters. Beyond not crashing:
// the two NumFromText overloads agree, a reading makes a well-formed radix-digit Number, no
// engine record leaks, a value printed with RatToText and read back at the same precision
// prints the same digits again (both formats), and the entry's reading of a whole number with a
// positive exponent is that number times the radix to the exponent, every exponent digit kept.
//
// Input: radix, precision, separator length and characters, exponent text length and flags,
// then the text. Bytes below 0x80 are ASCII characters (NUL and line feed included); the others
// pick from a few characters that matter to the reader (letters whose upper case is ASCII,
// other scripts' digits and separators, unpaired surrogates).
#include <cstdint>
#include <string>

#include "engine.h"
#include "fuzz_support.h"

namespace {

constexpr char16_t kSpecialCharacters[] = {
    0x0131, 0x017F, 0x00B7, 0x066B, 0x066C, 0xFF0C, 0xFF0E, 0xFF10, 0xFF11, 0x3002,
    0x00A0, 0x2009, 0x00E9, 0x0660, 0xD800, 0xDC00, 0xFEFF, 0x00C0,
};

char16_t Character(uint8_t byte) {
  if (byte < 0x80) return byte;
  return kSpecialCharacters[(byte - 0x80) % (sizeof kSpecialCharacters / sizeof(char16_t))];
}

std::u16string Text(std::string_view bytes) {
  std::u16string text;
  for (char c : bytes) text += Character(static_cast<uint8_t>(c));
  return text;
}

// A reading is worth converting to a fraction only while radix^(digits + |exponent|) stays of
// a size the display meets: the reader keeps an exponent in 32 bits, and "1^zzzzz" in radix
// 64 would ask for a power with a billion digits. The engine's own texts never carry one.
constexpr int64_t kMaxConvertedPositions = 1000;

bool SmallEnough(const Number& n) {
  const int64_t exponent = n.exponent < 0 ? -int64_t{n.exponent} : int64_t{n.exponent};
  return int64_t{n.count} + exponent <= kMaxConvertedPositions;
}

// Could a printed text hold this character other than as the point? Digits of the radix (either
// case where the reader folds it), signs, the exponent markers, NUL and line feed.
bool CanBePrinted(char16_t c, int32_t radix) {
  if (c == u'+' || c == u'-' || c == u'^' || c == u'e' || c == u'E' || c == u'\0' ||
      c == u'\n') {
    return true;
  }
  for (int32_t v = 0; v < radix; ++v) {
    const char16_t digit = DigitAlphabet[v];
    if (c == digit) return true;
    if (radix > 10 && radix <= 36 && digit >= u'A' && digit <= u'Z' && c == digit - u'A' + u'a') {
      return true;
    }
  }
  return false;
}

std::string Describe(int32_t radix, int32_t precision, std::u16string_view separator,
                     std::u16string_view text) {
  return "radix " + std::to_string(radix) + ", precision " + std::to_string(precision) +
         ", separator \"" + Printable(separator) + "\", text \"" + Printable(text) + "\"";
}

// The radix-digit record a reading makes: digits below the radix, count within the capacity,
// the top digit non-zero unless the value is zero.
void CheckReading(const Number& n, int32_t radix, const std::string& context) {
  FUZZ_CHECK(n.sign == 1 || n.sign == -1, context);
  FUZZ_CHECK(n.count >= 0 && n.count <= n.capacity, context);
  for (int32_t i = 0; i < n.count; ++i) {
    FUZZ_CHECK(n.digits[i] < static_cast<uint32_t>(radix), context);
  }
  if (n.count > 1) FUZZ_CHECK(n.digits[n.count - 1] != 0, context);
}

bool SameNumber(const Number& a, const Number& b) {
  if (a.sign != b.sign || a.count != b.count || a.exponent != b.exponent) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.digits[i] != b.digits[i]) return false;
  }
  return true;
}

std::u16string Owned(const TextPtr& text) { return text ? std::u16string(text.get()) : u""; }

// Prints value, reads the text back with the full separator and prints that again.
void CheckRoundTrip(const Rational& value, int32_t radix, NumberFormat format,
                    std::u16string_view separator, const std::string& context) {
  RationalPtr first = RatCopy(value);
  const TextPtr printed = RatToText(*first, radix, format, separator[0]);
  FUZZ_CHECK(printed != nullptr, context);
  const std::u16string text = Owned(printed);
  const std::string where = context + ", printed \"" + Printable(text) + "\"";
  // The longest form: sign, P digits, point, marker, exponent sign, and the exponent, which
  // stays below 2^31 digits of the radix (at most 31 digits in radix 2), or "0." and the
  // P + 2 places of the fixed form.
  FUZZ_CHECK(!text.empty() && text.size() <= static_cast<size_t>(EnginePrecision) + 36, where);
  FUZZ_CHECK(text.find(separator[0]) != std::u16string::npos, where);

  std::u16string expanded;
  for (char16_t c : text) {
    if (c == separator[0]) expanded += separator;
    else expanded += c;
  }
  NumberPtr read = NumFromText(expanded, separator);
  FUZZ_CHECK(read != nullptr, where);
  RationalPtr second = RatFromRadixNum(*read, static_cast<uint32_t>(radix));
  const TextPtr reprinted = RatToText(*second, radix, format, separator[0]);
  FUZZ_CHECK(Owned(reprinted) == text, where + ", printed again \"" + Printable(Owned(reprinted)) + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Text conversion reads only the radix constants and the precision: the built-in table
  // serves every set-up, so no input pays for computing the scientific constants.
  ConstantTableCapacity = INT32_MAX;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const int32_t radix = input.Range(2, 64);
  const int32_t precision = input.Range(1, 64);
  const int32_t separatorLength = input.Range(0, 5);
  std::u16string separator;
  for (int32_t i = 0; i < separatorLength; ++i) separator += Character(input.Byte());
  const uint8_t flags = input.Byte();
  const bool mantissaNegative = (flags & 1) != 0;
  const bool exponentNegative = (flags & 2) != 0;
  // An exponent as the entry hands it over: a few digits of the radix, so that radix^e stays
  // within 9999 decimal digits' worth (four digits up to radix 10, two above).
  const int32_t exponentLength = (flags >> 2) % (radix <= 10 ? 5 : 3);
  std::u16string exponentText;
  int32_t count = 0;
  for (int32_t i = 0; i < exponentLength; ++i) {
    const uint32_t digit = input.Byte() % static_cast<uint32_t>(radix);
    exponentText += DigitAlphabet[digit];
    count = count * radix + static_cast<int32_t>(digit);
  }
  const std::u16string text = Text(input.Rest());
  const std::string context = Describe(radix, precision, separator, text) + ", exponent \"" +
                              Printable(exponentText) + "\"";

  EngineAbort = 0;
  // Set up once per radix: the radix constants do not depend on the precision, and a full
  // set-up per input would cost more than the reading it serves.
  static int32_t setUpRadix = 0;
  if (radix != setUpRadix) {
    EngineRadix = radix;
    EngineSetup(radix, 32);
    setUpRadix = radix;
  }
  EnginePrecision = precision;
  SetDecimalSeparator(separator);
  const int64_t liveBefore = EngineLiveBlocks();
  {
    NumberPtr read = NumFromText(text, separator);
    // The same reading through the engine's separator (which keeps 5 units, "." when empty).
    NumberPtr readGlobal = NumFromText(text);
    const size_t nul = text.find(u'\0');
    const bool empty = nul == 0 || text.empty();
    FUZZ_CHECK((read == nullptr) == empty, context);
    FUZZ_CHECK((readGlobal == nullptr) == empty, context);
    if (read) {
      CheckReading(*read, radix, context);
      // The engine's separator is NUL-terminated: one holding a NUL stops there.
      if (!separator.empty() && separator.find(u'\0') == std::u16string::npos) {
        FUZZ_CHECK(SameNumber(*read, *readGlobal), context);
      }
    }

    // The point the round trip writes: the separator's first character, read back as the
    // whole separator; one that a printed text could hold elsewhere is replaced by ".".
    std::u16string roundTripSeparator = separator;
    for (char16_t c : separator) {
      if (CanBePrinted(c, radix)) roundTripSeparator = u".";
    }
    if (roundTripSeparator.empty()) roundTripSeparator = u".";

    if (read && SmallEnough(*read)) {
      RationalPtr value = RatFromRadixNum(*read, static_cast<uint32_t>(radix));
      CheckRoundTrip(*value, radix, FORMAT_AUTOMATIC, roundTripSeparator, context);
      CheckRoundTrip(*value, radix, FORMAT_SCIENTIFIC, roundTripSeparator, context);
      // The entry's way in: mantissa and exponent texts apart, signs as flags. It reads the
      // mantissa with the engine's separator, which ends at a NUL, so that reading must be
      // small enough too.
      if (readGlobal && SmallEnough(*readGlobal)) {
        RationalPtr entered = RatFromText(mantissaNegative, text, exponentNegative, exponentText);
        FUZZ_CHECK(entered != nullptr, context);
        CheckRoundTrip(*entered, radix, FORMAT_AUTOMATIC, roundTripSeparator, context);
        // A whole number scaled up is never trimmed: the value is exact. (Unless the separator
        // is made of digits found in the exponent, which then reads as a fraction.)
        const std::u16string engineSeparator = separator.substr(0, separator.find(u'\0'));
        if (!exponentNegative && readGlobal->exponent >= 0 &&
            (engineSeparator.empty() ||
             exponentText.find(engineSeparator) == std::u16string::npos)) {
          NumberPtr scaled = NumCopy(*readGlobal);
          scaled->exponent += count;
          RationalPtr expected = RatFromRadixNum(*scaled, static_cast<uint32_t>(radix));
          if (mantissaNegative) expected->numerator->sign = -expected->numerator->sign;
          FUZZ_CHECK(RatEqual(*entered, *expected),
                     context + ", exponent read as " + std::to_string(count));
        }
      }
    }
  }
  FUZZ_CHECK(EngineLiveBlocks() == liveBefore, context + ": engine records leaked");
  return 0;
}
