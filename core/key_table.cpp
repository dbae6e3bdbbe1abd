// key_table.cpp: what the rows of the key table cannot say alone.
#include "key_table.h"

#include "core_state.h"

FaceColour KeyFaceColour(int32_t id, Layout layout) {
  if (id == CMD_RECIPROCAL && layout == Layout::kStandard) return FaceColour::kBlue;
  const KeyRow* row = KeyRowOf(id);
  return row == nullptr ? FaceColour::kNone : row->colour;
}
