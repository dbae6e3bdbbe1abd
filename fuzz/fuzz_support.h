// fuzz_support.h: what the fuzz targets share: reading choices from the input bytes, and the
// check that turns a broken invariant into a crash libFuzzer records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads choices from the front of a fuzz input; past its end every choice reads as 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // A value in [lowest, highest], from one byte (the range has at most 256 values).
  int32_t Range(int32_t lowest, int32_t highest) {
    return lowest + static_cast<int32_t>(Byte() % static_cast<uint32_t>(highest - lowest + 1));
  }
  bool Flag() { return (Byte() & 1) != 0; }
  size_t Left() const { return size_ - position_; }
  // The unread bytes, all of them.
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_ + position_), Left());
    position_ = size_;
    return rest;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// Prints what broke, with the context the target gives, and aborts.
[[noreturn]] void FuzzFail(const char* file, int line, const char* condition,
                           const std::string& context);

#define FUZZ_CHECK(condition, context)                                  \
  do {                                                                  \
    if (!(condition)) FuzzFail(__FILE__, __LINE__, #condition, context); \
  } while (false)

// UTF-16 text in UTF-8 for messages; unpaired surrogates and control characters as \uXXXX.
std::string Printable(std::u16string_view text);
// Bytes for messages: printable ASCII as it is, every other byte as \xHH.
std::string EscapedBytes(std::string_view text);
