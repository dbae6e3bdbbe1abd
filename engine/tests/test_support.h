// test_support.h: small builders and printers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

// A Number from its digits, least significant first.
NumberPtr MakeNumber(std::initializer_list<uint32_t> digitsLowFirst, int32_t exponent = 0,
                     int32_t sign = 1);
NumberPtr MakeNumber(const std::vector<uint32_t>& digitsLowFirst, int32_t exponent = 0,
                     int32_t sign = 1);
std::vector<uint32_t> DigitsOf(const Number& n);
// "sign -1 exp 0 [d0 d1 ...]" (digits least significant first), for failure messages.
std::string Describe(const Number& n);
// Same sign, count, exponent and digits.
bool SameRecord(const Number& a, const Number& b);

// The value of a text in the current radix, read as the number entry hands it over: an optional
// leading '-', the mantissa, and an optional exponent after 'e' (radix 10) or '^'.
RationalPtr Rat(std::string_view text);
// p / q.
RationalPtr Ratio(int32_t p, int32_t q);
// RatToText of a copy, in EngineRadix, as UTF-8.
std::string Show(const Rational& a, NumberFormat format = FORMAT_AUTOMATIC);
std::string Utf8(std::u16string_view text);
std::u16string Utf16(std::string_view text);

// Sets the engine up for radix 10, precision 32 and the "." separator before each test, and
// restores that afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
