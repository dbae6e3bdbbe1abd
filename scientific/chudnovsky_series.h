// chudnovsky_series.h: the Chudnovsky brothers' series for 1/pi, summed exactly by binary
// splitting.
#pragma once

#include <cstdint>

#include "engine.h"

// The first `terms` terms (at least 1) of
//   426880 sqrt(10005) / pi = sum over k >= 0 of (-1)^k (6k)! (13591409 + 545140134 k)
//                                                / ((3k)! (k!)^3 640320^(3k))
// as the exact fraction T / Q of two integers, so that pi = 426880 sqrt(10005) Q / T up to the
// series' tail. Each term is about 2^-47.11 of the one before (640320^3 / 1728 =
// 151931373056000; (6k)! / ((3k)! (k!)^3) <= 1728^k, the multinomial bound): term k is at most
// 151931373056000^-k (1 + 40.2 k) times term 0, so `terms` = (bits + 40) / 47 + 1 leaves a tail
// below 2^-bits relative.
// Binary splitting: a range of terms [a, b) is held as three integers P, Q, T, two halves
// joined by P = P1 P2, Q = Q1 Q2, T = T1 Q2 + P1 T2, so that every long product is between
// numbers of similar size and runs through the fast multiplications.
// The exact P, Q and T of the whole sum have about 2.2 times the words its precision needs (a
// term adds log2 q(k), about 101 bits at a million digits, for its 47; below 118 bits, 2.6 times,
// for the terms of any precision a Number holds, k < 2^23), so a range's numbers
// longer than `keepWords` are cut to their top keepWords words, each cut a relative change
// below 2^(-31 (keepWords - 1)). The changes add up, unmagnified: in T = T1 Q2 + P1 T2 the
// second product is below 2^-47 of the first (its range starts with a smaller term), so T's
// relative change is at most T1's plus Q2's plus the cut's; Q and P only multiply. A range's
// numbers grow with its count of terms, so only the whole (at most 2.6 keepWords) and its two
// halves (about half that) hold numbers that long. Each of those three joins cuts at most five
// times (T1 Q2 to keepWords, P1 T2 below T1 Q2's lowest word, a change below B^-(keepWords - 1)
// of T1 Q2, their sum, Q and P): at most 15 cuts, so T / Q changes by less than
// 2^(-31 (keepWords - 1) + 4) relative.
// Polls StopRequested(); once it is true, returns early with incomplete integers.
struct ChudnovskySum {
  NumberPtr q;
  NumberPtr t;
};
ChudnovskySum ChudnovskyPartialSum(int64_t terms, int64_t keepWords);

// The terms ChudnovskyPartialSum needs for a relative tail below 2^-bits.
int64_t ChudnovskyTermsForBits(int64_t bits);
