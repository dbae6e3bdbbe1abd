// statistics.cpp: the statistics list: adding, loading and deleting data values, and their
// sum, mean and standard deviation in exact rational arithmetic.
#include "statistics.h"

#include <cassert>
#include <new>
#include <utility>

#include "scientific.h"

int HeadlessStatisticsListBox::AddLine(std::u16string_view text) {
  if (refuseLines_) return -1;
  lines_.emplace_back(text);
  return static_cast<int>(lines_.size()) - 1;
}

void HeadlessStatisticsListBox::RemoveLine(int index) {
  assert(index >= 0 && index < static_cast<int>(lines_.size()));
  lines_.erase(lines_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
}

void HeadlessStatisticsListBox::ClearLines() {
  lines_.clear();
  selected_ = -1;
}

void HeadlessStatisticsListBox::SelectLine(int index) {
  selected_ = index >= 0 && index < static_cast<int>(lines_.size()) ? index : -1;
}

const Rational& StatisticsList::Value(int index) const {
  assert(index >= 0 && index < count_);
  return *slots_[index].value;
}

std::u16string_view StatisticsList::Text(int index) const {
  assert(index >= 0 && index < count_);
  return slots_[index].text;
}

void StatisticsList::Reallocate(int capacity) {
  assert(capacity >= count_ && capacity % GrowStep == 0);
  std::unique_ptr<Slot[]> moved = capacity > 0 ? std::make_unique<Slot[]>(capacity) : nullptr;
  for (int i = 0; i < count_; ++i) moved[i] = std::move(slots_[i]);
  slots_ = std::move(moved);
  capacity_ = capacity;
}

StatisticsStatus StatisticsList::Add(const Rational& value, std::u16string_view displayText) {
  // Everything that can fail comes before the box gains a line, so that a failure leaves the
  // lines and the values matching.
  RationalPtr copy = RatCopy(value);
  std::u16string text;
  try {
    text.assign(displayText);
    if (count_ == capacity_) Reallocate(capacity_ + GrowStep);
  } catch (const std::bad_alloc&) {
    return StatisticsStatus::kOutOfMemory;
  }
  const int line = listBox_.AddLine(displayText);
  if (line < 0) return StatisticsStatus::kOutOfMemory;
  listBox_.SelectLine(line);
  slots_[count_].value = std::move(copy);
  slots_[count_].text = std::move(text);
  ++count_;
  listBox_.ShowCount(count_);
  return StatisticsStatus::kDone;
}

RationalPtr StatisticsList::Load() const {
  const int selection = listBox_.SelectedLine();
  // A selection beyond the values would mean the box and the list disagree; it is refused
  // rather than read.
  if (count_ == 0 || selection < 0 || selection >= count_) return nullptr;
  return RatCopy(*slots_[selection].value);
}

StatisticsStatus StatisticsList::DeleteSelected() {
  const int selection = listBox_.SelectedLine();
  if (count_ == 0 || selection < 0 || selection >= count_) return StatisticsStatus::kRefused;
  listBox_.RemoveLine(selection);
  if (count_ == 1) {
    Clear();
    return StatisticsStatus::kDone;
  }
  --count_;
  listBox_.SelectLine(selection < count_ ? selection : count_ - 1);
  // The later values move down by one; the slot that held the last one is left empty.
  for (int i = selection; i < count_; ++i) slots_[i] = std::move(slots_[i + 1]);
  listBox_.ShowCount(count_);
  if (count_ % GrowStep == 0 && capacity_ - GrowStep >= count_) {
    try {
      Reallocate(capacity_ - GrowStep);
    } catch (const std::bad_alloc&) {
      // Keeping the larger array is harmless: the next Dat fills it before growing.
    }
  }
  return StatisticsStatus::kDone;
}

void StatisticsList::Clear() {
  listBox_.ClearLines();
  listBox_.ShowCount(0);
  slots_.reset();
  capacity_ = 0;
  count_ = 0;
}

RationalPtr StatisticsList::Sum(bool squares) const {
  RationalPtr sum = RatCopy(*RAT_ZERO);
  for (int i = 0; i < count_; ++i) {
    const Rational& x = *slots_[i].value;
    if (squares) {
      RationalPtr square = RatCopy(x);
      RatMul(*square, x);
      RatAdd(*sum, *square);
    } else {
      RatAdd(*sum, x);
    }
  }
  return sum;
}

RationalPtr StatisticsList::Mean(bool squares) const {
  // Checked apart: 0 / 0 would raise ENGINE_UNDEFINED, and an empty list is a division by a
  // zero count.
  if (count_ == 0) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  RationalPtr mean = Sum(squares);
  RatDiv(*mean, *RatFromInt(count_));
  return mean;
}

RationalPtr StatisticsList::StandardDeviation(bool population) const {
  if (count_ < 2) return RatCopy(*RAT_ZERO);
  RationalPtr sum = Sum(false);
  RationalPtr deviation = Sum(true);  // S2, becoming Q, then the result
  const RationalPtr valueCount = RatFromInt(count_);
  RationalPtr correction = RatCopy(*sum);  // S1 * S1 / n
  RatMul(*correction, *sum);
  RatDiv(*correction, *valueCount);
  RatSub(*deviation, *correction);
  // Exactly, Q >= 0 (Cauchy-Schwarz) and is 0 only for equal values. Once the values outgrow
  // the working precision the two sides are trimmed apart, and equal values can leave a Q a
  // few last places below zero, which has no root: it is taken as 0 like an exact 0.
  if (RatIsZero(*deviation) || deviation->Sign() < 0) return RatCopy(*RAT_ZERO);
  RatDiv(*deviation, population ? *valueCount : *RatFromInt(count_ - 1));
  RatRoot(*deviation, *RAT_TWO);
  return deviation;
}
