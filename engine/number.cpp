// number.cpp: allocation, copying and 32-bit conversion of Numbers.
#include "number.h"

#include <new>

#include "allocation.h"
#include "engine_error.h"
#include "number_capacity.h"

Number* NumAllocRaw(int32_t digitCount) {
  if (digitCount < 0 || digitCount > NumberCapacityWords()) throw EngineError(ENGINE_OUT_OF_MEMORY);
  const int32_t capacity = digitCount + 1;
  void* block = EngineAllocate(sizeof(Number) + sizeof(uint32_t) * static_cast<size_t>(capacity));
  Number* number = new (block) Number();
  number->sign = 0;
  number->count = 0;
  number->exponent = 0;
  number->capacity = capacity;
  number->digits = reinterpret_cast<uint32_t*>(static_cast<char*>(block) + sizeof(Number));
  return number;
}

NumberPtr NumAlloc(int32_t digitCount) { return NumberPtr(NumAllocRaw(digitCount)); }

void NumFree(Number* number) noexcept {
  if (number == nullptr) return;
  number->~Number();
  EngineRelease(number);
}

NumberPtr NumCopy(const Number& source) {
  NumberPtr copy = NumAlloc(source.count);
  copy->sign = source.sign;
  copy->count = source.count;
  copy->exponent = source.exponent;
  for (int32_t i = 0; i < source.count; ++i) copy->digits[i] = source.digits[i];
  return copy;
}

NumberPtr NumFromInt(int32_t value, uint32_t base) {
  NumberPtr n = NumAlloc(33);  // 32 digits suffice for base 2
  n->sign = value < 0 ? -1 : 1;
  // The magnitude as unsigned after negation, so that -2^31 converts.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int32_t count = 0;
  do {
    n->digits[count++] = magnitude % base;
    magnitude /= base;
  } while (magnitude != 0);
  n->count = count;
  return n;
}

int32_t NumToInt(const Number& n, uint32_t base) {
  // value = value * base + digit over the digits at positions >= 0, then * base per unit of a
  // positive exponent; all modulo 2^32.
  uint32_t value = 0;
  for (int64_t i = n.count - 1; i >= 0 && i + n.exponent >= 0; --i) {
    value = value * base + n.digits[i];
  }
  for (int32_t e = n.exponent; e > 0; --e) value *= base;
  if (n.sign < 0) value = 0u - value;
  return static_cast<int32_t>(value);
}
