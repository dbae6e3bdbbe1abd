// computed_constants.h: the engine's constants computed with the series, for set-ups that need
// more precision than the built-in table.
#pragma once

#include <cstdint>

// Recomputes every table constant at the running precision (the transcendental ones with one
// word more). The requirement of the set-up is not needed here.
void ComputeEngineConstants(int64_t required);

// Makes EngineSetup use ComputeEngineConstants when the table does not suffice. Call once
// before the first set-up; calling it again does no harm.
void InstallComputedConstants() noexcept;
