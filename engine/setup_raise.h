// setup_raise.h: the engine set up at a raised precision for a while, its constants and
// tolerance with it, and the set-up and working precision before it put back on every exit.
#pragma once

#include <cstdint>

#include "engine_globals.h"
#include "engine_setup.h"

// Sets the engine up at `precision` digits of the running radix for the lifetime of the object.
// The way back is to a set-up that was in place before: it is held, or its constants come from
// the table or the computed set already held, so nothing is computed (an allocation that fails
// there leaves the raised constants, which are only more precise); the working precision as it
// was (a PrecisionRaise around this one included) is put back whatever happens.
class SetupRaise {
 public:
  explicit SetupRaise(int32_t precision)
      : radix_(EngineRadix), setupPrecision_(EngineSetupPrecision()),
        workingPrecision_(EnginePrecision) {
    EngineSetup(radix_, precision);
  }
  ~SetupRaise() {
    try {
      EngineSetup(radix_, setupPrecision_);
    } catch (...) {
    }
    EnginePrecision = workingPrecision_;
  }
  SetupRaise(const SetupRaise&) = delete;
  SetupRaise& operator=(const SetupRaise&) = delete;

 private:
  int32_t radix_;
  int32_t setupPrecision_;
  int32_t workingPrecision_;
};
