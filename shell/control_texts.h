// control_texts.h: the texts of the main window's controls, set at once or held during a long
// paste.
#pragma once

#include <cstdint>
#include <string_view>

// Between these two calls the texts given to the main window's controls are held, and the last
// one of each control is set when they are released. A long paste holds them: Wine redraws a
// static control at every change of its text, a fifth of a millisecond per key.
void HoldControlTexts();
void ReleaseControlTexts();
// The text of control `controlId` of the main window, now or when the held texts are released.
void SetControlTextOfMainWindow(int32_t controlId, std::u16string_view text);
