// engine_error.h: the 32-bit error codes the engine raises, thrown as EngineError.
#pragma once

#include <cstdint>
#include <exception>

constexpr uint32_t ENGINE_DIVIDE_BY_ZERO = 0x80000000u;
constexpr uint32_t ENGINE_INVALID_INPUT = 0x80000001u;
constexpr uint32_t ENGINE_UNDEFINED = 0x80000002u;
constexpr uint32_t ENGINE_POSITIVE_INFINITY = 0x80000003u;  // never raised; keeps its text id
constexpr uint32_t ENGINE_NEGATIVE_INFINITY = 0x80000004u;  // never raised; keeps its text id
// Shown after the user stops a command; raised only by a set-up stopped while it computes its
// constants (elsewhere a stop ends the work early without an error).
constexpr uint32_t ENGINE_CANCELLED = 0x80000005u;
constexpr uint32_t ENGINE_OUT_OF_MEMORY = 0x80000007u;

// The exception object is the code itself. The engine throws and never catches; the command
// core catches at the boundary of one user action.
class EngineError : public std::exception {
 public:
  explicit EngineError(uint32_t code) noexcept : code_(code) {}
  uint32_t code() const noexcept { return code_; }
  const char* what() const noexcept override;

 private:
  uint32_t code_;
};

// The symbolic name of a code ("ENGINE_UNDEFINED"), for messages and test output.
const char* EngineErrorName(uint32_t code) noexcept;
