// constant_table.cpp: the built-in constant records. The transcendental ones are fractions of
// six words each, agreeing with their constants to about 46 decimal digits; they are exactly
// what the constants' series produce at radix 10 and precision 32 (raised by one word).
#include "constant_table.h"

namespace constant_table {

// Each part is a list of words, least significant first, followed by a sign of 1 or -1. A word
// holds 31 bits, so none may exceed 0x7FFFFFFF. These two are bare integers, while the records
// below pair a numerator with a denominator.
const ConstantPart One{{1}, 1};
const ConstantPart Two{{2}, 1};

// Zero still needs the denominator 1 and carries the positive sign.
const ConstantRecord Zero{{{0}, 1}, {{1}, 1}};
const ConstantRecord OneRational{{{1}, 1}, {{1}, 1}};
const ConstantRecord TwoRational{{{2}, 1}, {{1}, 1}};
const ConstantRecord MinusOne{{{1}, -1}, {{1}, 1}};
const ConstantRecord Six{{{6}, 1}, {{1}, 1}};
const ConstantRecord Half{{{1}, 1}, {{2}, 1}};
const ConstantRecord Ten{{{10}, 1}, {{1}, 1}};
// Kept as 85/100, not reduced to 17/20.
const ConstantRecord Point85{{{85}, 1}, {{100}, 1}};

// The top words give a quick check: about 8.59985 / 2.73742 = 3.14159.
const ConstantRecord Pi{
    {{0x077B6758, 0x10EBF1EE, 0x74DAC370, 0x63B5AD4A, 0x4CC7E350, 0x00000008}, 1},
    {{0x4CCB1FF2, 0x42C39DB9, 0x6EE3D3F4, 0x73E0E436, 0x5E63B0B4, 0x00000002}, 1}};
// Pi's denominator with its numerator doubled. Doubling carries at bit 31: 0x74DAC370 becomes
// 0x69B586E0 and adds 1 to the next word. A change to Pi must be repeated here and in HalfPi.
const ConstantRecord TwoPi{
    {{0x0EF6CEB0, 0x21D7E3DC, 0x69B586E0, 0x476B5A95, 0x198FC6A1, 0x00000011}, 1},
    {{0x4CCB1FF2, 0x42C39DB9, 0x6EE3D3F4, 0x73E0E436, 0x5E63B0B4, 0x00000002}, 1}};
// Pi's numerator over twice its denominator, so the top word 2 becomes 5 with the carry.
const ConstantRecord HalfPi{
    {{0x077B6758, 0x10EBF1EE, 0x74DAC370, 0x63B5AD4A, 0x4CC7E350, 0x00000008}, 1},
    {{0x19963FE4, 0x05873B73, 0x5DC7A7E9, 0x67C1C86D, 0x3CC76169, 0x00000005}, 1}};
const ConstantRecord SqrtE{
    {{0x0F50ADCC, 0x0CE33F23, 0x0D529842, 0x1C753224, 0x22A2544D, 0x00000017}, 1},
    {{0x5B9A23CB, 0x29A20704, 0x4331B7FB, 0x0D5D50D2, 0x0EA20610, 0x0000000E}, 1}};
// The top words alone give 1123581 / 413342, about 2.71828.
const ConstantRecord E{
    {{0x383F302F, 0x5FC225B8, 0x4143E0EA, 0x68DE2E98, 0x63A5A17B, 0x001124FD}, 1},
    {{0x34682BE0, 0x7892B364, 0x24CCAB22, 0x51F3C0C4, 0x5182137B, 0x00064E9E}, 1}};
const ConstantRecord Ln10{
    {{0x7C59EFFA, 0x09E1D2BC, 0x54676BCF, 0x6E5A8FDE, 0x70D88A68, 0x03E56B39}, 1},
    {{0x0198CAFC, 0x21A615C7, 0x2EBADD41, 0x0CE05CF0, 0x5D439450, 0x01B12C6A}, 1}};
const ConstantRecord Ln2{
    {{0x6AA57CA1, 0x3F0EB2BC, 0x2AA4201D, 0x362B34D9, 0x541E3333, 0x00000003}, 1},
    {{0x5CF9B997, 0x73137EE6, 0x493A5C7B, 0x0D0DBBDF, 0x2359FA13, 0x00000005}, 1}};

// 31 + 31 + 2 one-bits make 2^64 - 1.
const ConstantRecord QwordMax{{{0x7FFFFFFF, 0x7FFFFFFF, 0x00000003}, 1}, {{1}, 1}};
const ConstantRecord DwordMax{{{0x7FFFFFFF, 0x00000001}, 1}, {{1}, 1}};
// The exact negation of DwordMax, -4294967295: the words hold the magnitude and only the sign
// differs.
const ConstantRecord DwordMin{{{0x7FFFFFFF, 0x00000001}, -1}, {{1}, 1}};
const ConstantRecord WordMax{{{65535}, 1}, {{1}, 1}};
const ConstantRecord ByteMax{{{255}, 1}, {{1}, 1}};
const ConstantRecord Angle180{{{180}, 1}, {{1}, 1}};
const ConstantRecord Angle200{{{200}, 1}, {{1}, 1}};
const ConstantRecord Angle360{{{360}, 1}, {{1}, 1}};
const ConstantRecord Angle400{{{400}, 1}, {{1}, 1}};
const ConstantRecord HundredThousand{{{100000}, 1}, {{1}, 1}};
const ConstantRecord MinusHundredThousand{{{100000}, -1}, {{1}, 1}};

}  // namespace constant_table
