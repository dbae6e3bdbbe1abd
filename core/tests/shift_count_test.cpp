// shift_count_test.cpp: a shift count shown as a word's two's complement is that
// negative count; decimal counts, and word counts below the sign bit, are read as they are.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "keypad_fixture.h"

namespace {

struct RadixKey {
  const char* key;
  int radix;
};

struct WordKey {
  const char* key;
  int bits;
  std::vector<int64_t> counts;  // the edges of the word, of the engine's limits, and between
};

// `value` written in `radix` with upper-case digits, as the keys type it.
std::string Digits(uint64_t value, int radix) {
  char buffer[80];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, radix).ptr;
  std::string digits(buffer, end);
  for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return digits;
}

// Two paths that must agree: the count typed in a word as the digits its display shows
// (the two's complement of a negative count), and the same shift computed in radix 10 with the
// signed count typed as it is, then shown in that word.
TEST_F(KeypadTest, AWordCountShiftsAsTheSignedCountItShows) {
  const RadixKey radixes[] = {{"{HEX}", 16}, {"{OCT}", 8}, {"{BIN}", 2}};
  const WordKey words[] = {
      {"{QWORD}", 64, {-1, -17, -2147483648LL, 0, 1, 63}},
      {"{DWORD}", 32, {-1, -17, -31, -100000, -100001, -2147483648LL, 0, 1, 31, 100000, 100001}},
      {"{WORD}", 16, {-1, -17, -32768, 32767, 0, 1, 15}},
      {"{BYTE}", 8, {-1, -2, -17, -128, 127, 0, 1, 7}},
  };
  for (const RadixKey& radix : radixes) {
    for (const WordKey& word : words) {
      for (const int64_t count : word.counts) {
        for (const char* shift : {"{LSH}", "{INV}{LSH}"}) {
          const uint64_t wordMask = word.bits == 64 ? ~uint64_t{0} : (uint64_t{1} << word.bits) - 1;
          const std::string shownCount = Digits(static_cast<uint64_t>(count) & wordMask, radix.radix);
          const std::string inWord = std::string(radix.key) + word.key + Digits(101, radix.radix) +
                                     shift + shownCount + "=";
          const std::string inDecimal = std::string("101") + shift +
                                        std::to_string(count < 0 ? -count : count) +
                                        (count < 0 ? "{SIGN}" : "") + "=" + radix.key + word.key;
          SCOPED_TRACE(inWord + " against " + inDecimal);
          Press("{CLEAR}{DEC}{QWORD}");
          Press(inDecimal);
          const std::string expected = Shown();
          Press("{CLEAR}{DEC}{QWORD}");
          Press(inWord);
          EXPECT_EQ(Shown(), expected);
        }
      }
    }
  }
}

struct Case {
  const char* keys;
  const char* shown;
};

TEST_F(KeypadTest, ShiftCountsAsShown) {
  const Case cases[] = {
      // A negative count in a Dword, typed with the sign or as the digits shown.
      {"{HEX}{DWORD}101{INV}{LSH}11{SIGN}=", "2020000"},
      {"{HEX}{DWORD}5{INV}{LSH}FFFFFFFF=", "A"},
      {"{HEX}{DWORD}5{LSH}FFFFFFFF=", "2"},
      {"{HEX}{WORD}5{INV}{LSH}FFFF==", "14"},  // repeated "=" reads the count the same way
      {"{HEX}{BYTE}3{LSH}(FF)=", "1"},         // 3 shifted right by one, truncated
      {"{BIN}{BYTE}1{LSH}10000000=", "0"},     // -128: a right shift by 128
      // Only a word's display makes a count negative: a decimal or Qword count that a 32-bit
      // wrap alone would turn into -1 stays refused, in both directions.
      {"5{INV}{LSH}4294967295=", "函数输入无效。"},
      {"5{LSH}4294967295{SIGN}=", "函数输入无效。"},
      {"{HEX}{QWORD}5{INV}{LSH}FFFFFFFF=", "函数输入无效。"},
      {"{HEX}{QWORD}5{INV}{LSH}FFFFFFFFFFFFFFFF=", "A"},  // a Qword's -1
      {"{HEX}{QWORD}5{LSH}8000000000000000=", "函数输入无效。"},  // -2^63: no 32-bit count
      // The count is read as the word shows it when the shift runs.
      {"{HEX}{QWORD}5{INV}{LSH}1FFFFFFFF{DWORD}=", "A"},
  };
  for (const Case& c : cases) {
    Press("{CLEAR}{DEC}{QWORD}");
    Press(c.keys);
    EXPECT_EQ(Shown(), c.shown) << c.keys;
  }
}

}  // namespace
