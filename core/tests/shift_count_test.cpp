// shift_count_test.cpp: a shift's count is the value its right operand holds. Outside decimal
// a word holds it unsigned; only a Dword's right shift reads it through the 32-bit wrap.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keypad_fixture.h"

namespace {

constexpr char kInvalidInput[] = "函数输入无效。";
constexpr char kOutOfMemory[] = "Tesmo没有足够内存,无法继续。";

struct Case {
  const char* keys;
  const char* shown;
};

TEST_F(KeypadTest, AShiftCountIsTheValueHeld) {
  const Case cases[] = {
      // A word holds its count unsigned: FFFF in a Word is 65535, FF in a Byte 255, and -9
      // typed in a Word is held as 65527.
      {"{HEX}{WORD}1{INV}{LSH}FFFF=", "0"},
      {"{OCT}{WORD}101{INV}{LSH}11{SIGN}=", "0"},
      {"{HEX}{BYTE}1{INV}{LSH}FF=", "0"},
      {"{HEX}{BYTE}3{LSH}(FF)=", "0"},
      {"{BIN}{BYTE}1{LSH}10000000=", "0"},
      // A left shift by more than 100000 is refused, in every word.
      {"{HEX}{DWORD}1{LSH}FFFFFFFF=", kInvalidInput},
      {"{HEX}1{LSH}FFFFFFFFFFFFFFFF=", kInvalidInput},
      {"{HEX}{QWORD}4{LSH}FFFFFFFFFFFFFFFF=", kInvalidInput},
      {"{BIN}101{LSH}11{SIGN}=", kInvalidInput},
      // A Dword's right shift takes its count through the 32-bit wrap: FFFFFFEF is -17.
      {"{HEX}{DWORD}101{INV}{LSH}11{SIGN}=", "2020000"},
      {"{HEX}{DWORD}5{INV}{LSH}FFFFFFFF=", "A"},
      {"{HEX}{DWORD}5{INV}{LSH}FFFFFFFE==", "50"},  // repeated "=" takes the count alike
      // In decimal and in a Qword nothing shows a count as negative: a count that only the
      // wrap brings into range stays refused, in both directions.
      {"5{INV}{LSH}4294967295=", kInvalidInput},
      {"5{LSH}4294967295{SIGN}=", kInvalidInput},
      {"{HEX}{QWORD}5{INV}{LSH}FFFFFFFF=", kInvalidInput},
      {"{HEX}{QWORD}5{INV}{LSH}FFFFFFFFFFFFFFFF=", kInvalidInput},
      // The count is the value held when the shift runs.
      {"{HEX}{QWORD}5{INV}{LSH}1FFFFFFFF{DWORD}=", "A"},
  };
  for (const Case& c : cases) {
    Press("{CLEAR}{DEC}{QWORD}");
    Press(c.keys);
    EXPECT_EQ(Shown(), c.shown) << c.keys;
  }
}

// What shifting 5 by a count comes to, worked out by hand: the shift by k bits (5 × 2^k for
// Lsh, 5 ÷ 2^k for Inv Lsh), a refusal, or a power of two too large to hold.
struct Outcome {
  enum Kind { kShifts, kRefused, kTooLarge } kind;
  int64_t k;
};
constexpr Outcome By(int64_t k) { return {Outcome::kShifts, k}; }
constexpr Outcome kRefused{Outcome::kRefused, 0};
constexpr Outcome kTooLarge{Outcome::kTooLarge, 0};

// A count in decimal digits (a leading "-" is typed as +/- after them) and its outcomes.
struct CountRow {
  std::string_view count;
  Outcome left, right;
};

struct Word {
  const char* key;
  std::vector<CountRow> counts;  // held unsigned, as the word shows them outside decimal
};

// Lsh refuses n > 100000 and Inv Lsh n < -100000; both refuse n beyond ±(2^32 - 1); then
// k = n as a signed 32-bit integer. A count that this wrap changes is refused, except in a Dword
// outside decimal, whose right shift takes it: there k = n - 2^32 for n of 2^31 and above, and a
// k below -100000 is refused as any right shift below -100000 is.
const std::vector<CountRow> kDecimalCounts = {
    {"0", By(0), By(0)},
    {"1", By(1), By(1)},
    {"7", By(7), By(7)},
    {"8", By(8), By(8)},
    {"31", By(31), By(31)},
    {"32", By(32), By(32)},
    {"63", By(63), By(63)},
    {"64", By(64), By(64)},
    {"255", By(255), By(255)},
    {"65535", By(65535), By(65535)},
    {"100000", By(100000), By(100000)},
    {"100001", kRefused, By(100001)},
    {"2147483647", kRefused, kTooLarge},  // 2^(2^31 - 1)
    {"2147483648", kRefused, kRefused},   // k would be -2^31
    {"4294967279", kRefused, kRefused},   // k would be -17
    {"4294967295", kRefused, kRefused},   // k would be -1
    {"4294967296", kRefused, kRefused},
    {"9223372036854775808", kRefused, kRefused},
    {"18446744073709551615", kRefused, kRefused},
    {"-1", By(-1), By(-1)},
    {"-100000", By(-100000), By(-100000)},
    {"-100001", By(-100001), kRefused},
    {"-4294967295", kRefused, kRefused},  // k would be 1
    {"-4294967296", kRefused, kRefused},
};

const Word kWords[] = {
    {"{QWORD}",
     {
         {"0", By(0), By(0)},
         {"1", By(1), By(1)},
         {"63", By(63), By(63)},
         {"64", By(64), By(64)},
         {"100000", By(100000), By(100000)},
         {"100001", kRefused, By(100001)},
         {"2147483647", kRefused, kTooLarge},
         {"2147483648", kRefused, kRefused},
         {"4294967295", kRefused, kRefused},
         {"4294967296", kRefused, kRefused},
         {"9223372036854775807", kRefused, kRefused},
         {"9223372036854775808", kRefused, kRefused},
         {"18446744073709551615", kRefused, kRefused},
     }},
    {"{DWORD}",
     {
         {"0", By(0), By(0)},
         {"1", By(1), By(1)},
         {"31", By(31), By(31)},
         {"32", By(32), By(32)},
         {"100000", By(100000), By(100000)},
         {"100001", kRefused, By(100001)},
         {"2147483647", kRefused, kTooLarge},
         {"2147483648", kRefused, kRefused},           // k = -2^31, below -100000
         {"4294867295", kRefused, kRefused},           // k = -100001
         {"4294867296", kRefused, By(-100000)},
         {"4294967279", kRefused, By(-17)},
         {"4294967295", kRefused, By(-1)},
     }},
    {"{WORD}",
     {
         {"0", By(0), By(0)},
         {"1", By(1), By(1)},
         {"15", By(15), By(15)},
         {"16", By(16), By(16)},
         {"32767", By(32767), By(32767)},
         {"32768", By(32768), By(32768)},
         {"65535", By(65535), By(65535)},
     }},
    {"{BYTE}",
     {
         {"0", By(0), By(0)},
         {"1", By(1), By(1)},
         {"7", By(7), By(7)},
         {"8", By(8), By(8)},
         {"127", By(127), By(127)},
         {"128", By(128), By(128)},
         {"255", By(255), By(255)},
     }},
};

struct Radix {
  const char* key;
  int radix;
};

// `value` written in `radix` with upper-case digits, as the keys type it.
std::string Digits(uint64_t value, int radix) {
  char buffer[80];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, radix).ptr;
  std::string digits(buffer, end);
  for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return digits;
}

// The keys of a count: its digits in the radix, then +/- for a negative one.
std::string CountKeys(std::string_view count, int radix) {
  const bool negative = count.front() == '-';
  if (negative) count.remove_prefix(1);
  uint64_t value = 0;
  std::from_chars(count.data(), count.data() + count.size(), value);
  return Digits(value, radix) + (negative ? "{SIGN}" : "");
}

class ShiftTableTest : public KeypadTest {
 protected:
  // Shifts 5 by the count in the radix and word, and checks the display against the outcome:
  // for a shift by k, the display of 5 × 2^±k computed with x^y in decimal and then shown in the
  // radix and word.
  void Check(const Radix& radix, const char* word, const CountRow& row) {
    for (const bool left : {true, false}) {
      const Outcome outcome = left ? row.left : row.right;
      const std::string keys = std::string(radix.key) + word + Digits(5, radix.radix) +
                               (left ? "{LSH}" : "{INV}{LSH}") +
                               CountKeys(row.count, radix.radix) + "=";
      std::string expected;
      if (outcome.kind == Outcome::kRefused) {
        expected = kInvalidInput;
      } else if (outcome.kind == Outcome::kTooLarge) {
        expected = kOutOfMemory;
      } else {
        const int64_t exponent = left ? outcome.k : -outcome.k;
        Press("{CLEAR}{DEC}{QWORD}");
        Press("5*2^" + std::to_string(exponent < 0 ? -exponent : exponent) +
              (exponent < 0 ? "{SIGN}" : "") + "=" + radix.key + word);
        expected = Shown();
      }
      Press("{CLEAR}{DEC}{QWORD}");
      Press(keys);
      EXPECT_EQ(Shown(), expected) << keys << " (count " << row.count << ")";
    }
  }
};

TEST_F(ShiftTableTest, DecimalCountsInEveryWord) {
  for (const Word& word : kWords) {
    for (const CountRow& row : kDecimalCounts) Check({"{DEC}", 10}, word.key, row);
  }
}

TEST_F(ShiftTableTest, WordCountsInEveryIntegerRadix) {
  for (const Radix& radix : {Radix{"{HEX}", 16}, Radix{"{OCT}", 8}, Radix{"{BIN}", 2}}) {
    for (const Word& word : kWords) {
      for (const CountRow& row : word.counts) Check(radix, word.key, row);
    }
  }
}

}  // namespace
