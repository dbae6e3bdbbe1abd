// shift_count.h: the count a shift hands the engine.
#pragma once

#include <cstdint>

#include "engine.h"

// The count the engine shifts by, for a shift `op` (CMD_LSH or OP_RSH) whose right operand holds
// `count`. A count is the value held, as it is: outside radix 10 a word holds its value unsigned
// (FF in a Byte is 255, FFFF in a Word 65535), and that is the count. The engine reads a count as
// a signed 32-bit integer and refuses one that only the 32-bit wrap brings into its range. A
// Dword outside radix 10 is that 32-bit word, so there a right shift takes its count through the
// wrap: a count from 2^31 to 2^32 - 1 becomes count - 2^32, and FFFFFFEF shifts right by -17,
// that is left by 17. A left shift by such a count is above its limit of 100000 and stays
// refused; so does a right shift whose wrapped count is below -100000, which would multiply by
// more than 2^100000. In decimal and in a Qword nothing shows a count as negative, and a count
// such as 4294967295 stays refused there.
RationalPtr ShiftCountOf(int32_t op, const Rational& count);
