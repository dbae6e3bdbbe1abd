// expression.h: binary operators with precedence, "=", and parentheses.
#pragma once

#include <cstdint>
#include <string>

#include "engine.h"

void EvaluateOperatorKey(int32_t id);
void EvaluateEquals();
void OpenParenthesis();
void CloseParenthesis();
// The decimal digits of n.
std::u16string FormatCount(uint32_t n);
// right = left OP right. An engine error is shown (ShowError) and not raised further: the
// key goes on with its remaining steps.
void ApplyBinary(int32_t op, Rational& right, const Rational& left);
// Precedence of an operator; 0 for none and unknown ones.
int32_t Precedence(int32_t op);
