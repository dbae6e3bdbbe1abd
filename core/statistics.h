// statistics.h: the statistics box's list of data values, its Dat, Load, CD and CAD, and the
// sums, means and standard deviations the keys Sum, Ave and s put on the display.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

// What the list asks of the box's list control and count field, and nothing more. The Win32
// box answers with its list box (not sorted) and count control; a headless box records the
// lines. Line i always shows value i of the list.
class StatisticsListBox {
 public:
  virtual ~StatisticsListBox() = default;
  // Appends a line and returns its index, or -1 when the box has no room for it even after
  // compacting memory.
  virtual int AddLine(std::u16string_view text) = 0;
  virtual void RemoveLine(int index) = 0;
  virtual void ClearLines() = 0;
  virtual void SelectLine(int index) = 0;
  // The selected line, -1 for none.
  virtual int SelectedLine() const = 0;
  virtual void ShowCount(int count) = 0;
};

// A list box kept in memory, for a core run without a window and for tests. Like the window's
// list box it clears its selection when the selected line is removed.
class HeadlessStatisticsListBox : public StatisticsListBox {
 public:
  int AddLine(std::u16string_view text) override;
  void RemoveLine(int index) override;
  void ClearLines() override;
  void SelectLine(int index) override;
  int SelectedLine() const override { return selected_; }
  void ShowCount(int count) override { shownCount_ = count; }

  const std::vector<std::u16string>& Lines() const noexcept { return lines_; }
  int ShownCount() const noexcept { return shownCount_; }
  // Makes the next AddLine calls refuse their line, as a list box out of room does.
  void SetRefuseLines(bool refuse) noexcept { refuseLines_ = refuse; }

 private:
  std::vector<std::u16string> lines_;
  int selected_ = -1;
  int shownCount_ = 0;
  bool refuseLines_ = false;
};

enum class StatisticsStatus {
  kDone,
  kRefused,      // nothing to act on: the caller beeps; nothing changed
  kOutOfMemory,  // the value could not be added: the caller shows the box's memory message
};

// The data values, each an owned copy with the display text it was added with, in the order
// added. The slot array grows and shrinks in steps of GrowStep values, so that between steps
// adding or deleting a value does not reallocate it; slots at and beyond Count() hold nothing.
// Exists while the box is open: destroying it releases every value.
class StatisticsList {
 public:
  static constexpr int GrowStep = 24;

  explicit StatisticsList(StatisticsListBox& listBox) noexcept : listBox_(listBox) {}
  StatisticsList(const StatisticsList&) = delete;
  StatisticsList& operator=(const StatisticsList&) = delete;

  int Count() const noexcept { return count_; }
  // Slots allocated: a multiple of GrowStep, never below Count().
  int Capacity() const noexcept { return capacity_; }
  // 0 <= index < Count().
  const Rational& Value(int index) const;
  std::u16string_view Text(int index) const;

  // Dat: appends a copy of `value`, shown as `displayText`, selects its line and shows the
  // count. kOutOfMemory when the slots cannot grow or the box refuses the line; an engine
  // error while copying is raised. On either failure the list and the box are unchanged.
  StatisticsStatus Add(const Rational& value, std::u16string_view displayText);
  // Load: a copy of the value on the selected line; null (the caller beeps) when nothing is
  // selected or the list is empty. Either way the caller then ends number entry and shows
  // the display.
  RationalPtr Load() const;
  // CD: deletes the value on the selected line, selects the line that moved into its place
  // (the new last line when the last was deleted) and shows the count. kRefused when nothing
  // is selected or the list is empty. Deleting the only value is Clear().
  StatisticsStatus DeleteSelected();
  // CAD: deletes every value and line, shows 0 and releases the slots.
  void Clear();

  // Sum: the sum of the values, or of their squares, in list order; 0 for an empty list.
  RationalPtr Sum(bool squares) const;
  // Ave: Sum(squares) / Count(). ENGINE_DIVIDE_BY_ZERO for an empty list.
  RationalPtr Mean(bool squares) const;
  // s: sqrt(Q / (n - 1)), or sqrt(Q / n) for the population deviation, where
  // Q = S2 - S1*S1 / n, S1 the sum and S2 the sum of squares of the n values. 0 for fewer than
  // two values and whenever Q is not positive, without taking the root.
  RationalPtr StandardDeviation(bool population) const;

 private:
  struct Slot {
    RationalPtr value;
    std::u16string text;
  };

  // Moves the values into a new slot array of `capacity` slots. Raises std::bad_alloc.
  void Reallocate(int capacity);

  StatisticsListBox& listBox_;
  std::unique_ptr<Slot[]> slots_;
  int capacity_ = 0;
  int count_ = 0;
};
