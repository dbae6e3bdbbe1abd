// engine_error.cpp: names of the engine's error codes.
#include "engine_error.h"

// Turns an error code into its symbolic name using string literals, so the pointer never expires
// and nothing is allocated; an unlisted code such as 0x80000006 gets the default text.
const char* EngineErrorName(uint32_t code) noexcept {
  switch (code) {
    case ENGINE_DIVIDE_BY_ZERO: return "ENGINE_DIVIDE_BY_ZERO";
    case ENGINE_INVALID_INPUT: return "ENGINE_INVALID_INPUT";
    case ENGINE_UNDEFINED: return "ENGINE_UNDEFINED";
    case ENGINE_POSITIVE_INFINITY: return "ENGINE_POSITIVE_INFINITY";
    case ENGINE_NEGATIVE_INFINITY: return "ENGINE_NEGATIVE_INFINITY";
    case ENGINE_CANCELLED: return "ENGINE_CANCELLED";
    case ENGINE_OUT_OF_MEMORY: return "ENGINE_OUT_OF_MEMORY";
    default: return "unknown engine error";
  }
}

// Looked up on each call, since the exception stores only the code.
const char* EngineError::what() const noexcept { return EngineErrorName(code_); }
