// statistics_test.cpp: the statistics list: Sum, Ave and s with their Inv forms against
// independently computed values, and Dat, Load, CD and CAD as the box's buttons use them.
#include "statistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scientific.h"

namespace {

std::u16string Utf16(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The value of "m" or "m/d", m and d decimal texts such as "-3", "0.1" or "1000000000000001",
// each read the way the number entry hands it to the engine: digits beyond the working
// precision are cut, so exact values keep to 32 digits.
RationalPtr Value(std::string_view text) {
  const size_t slash = text.find('/');
  std::string_view mantissa = text.substr(0, slash);
  const bool negative = !mantissa.empty() && mantissa.front() == '-';
  if (negative) mantissa.remove_prefix(1);
  RationalPtr value = RatFromText(negative, Utf16(mantissa), false, u"");
  if (slash != std::string_view::npos) RatDiv(*value, *Value(text.substr(slash + 1)));
  return value;
}

std::string Show(const Rational& value) {
  RationalPtr copy = RatCopy(value);
  TextPtr text = RatToText(*copy, 10, FORMAT_SCIENTIFIC);
  std::string out;
  for (const char16_t* c = text.get(); c != nullptr && *c != u'\0'; ++c) {
    out += static_cast<char>(*c);
  }
  return out;
}

::testing::AssertionResult ExactlyEqual(const Rational& actual, std::string_view expected) {
  if (RatEqual(actual, *Value(expected))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(actual) << " is not " << expected;
}

// |actual - reference| <= reference * 10^-30 (reference >= 0): the root is a series result at
// 32 digits, so only its last places may differ from the reference.
::testing::AssertionResult Near(const Rational& actual, std::string_view reference) {
  const RationalPtr expected = Value(reference);
  RationalPtr difference = RatCopy(actual);
  RatSub(*difference, *expected);
  RationalPtr bound = RatCopy(*expected);
  RatMul(*bound, *RatFromText(false, u"1", true, u"30"));
  RationalPtr lowerBound = RatCopy(*bound);
  RatMul(*lowerBound, *RAT_MINUS_ONE);
  if (RatLessEqual(*lowerBound, *difference) && RatLessEqual(*difference, *bound)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Show(actual) << " is not near " << reference;
}

// The code of the EngineError that `operation` raises, 0 when it raises none.
uint32_t ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const EngineError& error) {
    return error.code();
  }
  return 0;
}

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallComputedConstants();
    EngineSetup(10, 32);
  }

  // Dat with the value of `text`, shown as that text.
  void Dat(std::string_view text) {
    ASSERT_EQ(list.Add(*Value(text), Utf16(text)), StatisticsStatus::kDone) << text;
  }
  void DatAll(const std::vector<const char*>& data) {
    for (const char* text : data) Dat(text);
  }

  std::vector<std::u16string> Lines() const { return box.Lines(); }

  HeadlessStatisticsListBox box;
  StatisticsList list{box};
};

// Each row: data added with Dat, then the exact Sum, Inv Sum, Ave and Inv Ave, and references
// for s and Inv s. reference: python3 fractions for the exact values and Q = S2 - S1^2/n,
// decimal square roots at 45 digits.
struct DataCase {
  const char* name;
  std::vector<const char*> data;
  const char* sum;
  const char* sumOfSquares;
  const char* mean;
  const char* meanOfSquares;
  const char* deviation;            // sqrt(Q / (n - 1))
  const char* populationDeviation;  // sqrt(Q / n)
};

void PrintTo(const DataCase& row, std::ostream* out) { *out << row.name; }

const DataCase kDataCases[] = {
    {"WholeNumbers", {"2", "4", "4", "4", "5", "5", "7", "9"}, "40", "232", "5", "29",
     "2.13808993529939507747642784703802817243201132", "2"},
    {"FractionsOfBothSigns", {"1/2", "-3/4", "5/3"}, "17/12", "517/144", "17/36", "517/432",
     "1.20857277321150510359189340239370533491292219",
     "0.986795537129533957895264774515672138009381205"},
    {"DecimalFractions", {"0.1", "0.2", "0.3"}, "0.6", "0.14", "0.2", "0.14/3", "0.1",
     "0.0816496580927726032732428024901963797321982494"},
    // Q = 2 is what is left of two 31-digit sums of squares: exact, since no denominator
    // grows (texts of more than 32 digits would not even be read exactly).
    {"CancellingLargeValues", {"1000000000000001", "1000000000000002", "1000000000000003"},
     "3000000000000006", "3000000000000012000000000000014", "1000000000000002",
     "3000000000000012000000000000014/3", "1",
     "0.816496580927726032732428024901963797321982494"},
    {"OppositeValues", {"-7", "7"}, "0", "98", "0", "49",
     "9.89949493661166534161182106946788654998770313", "7"},
};

class StatisticsDataTest : public StatisticsTest,
                           public ::testing::WithParamInterface<DataCase> {};

TEST_P(StatisticsDataTest, KeysGiveTheSumMeanAndDeviationOfTheData) {
  const DataCase& row = GetParam();
  DatAll(row.data);
  EXPECT_TRUE(ExactlyEqual(*list.Sum(false), row.sum)) << "Sum";
  EXPECT_TRUE(ExactlyEqual(*list.Sum(true), row.sumOfSquares)) << "Inv Sum";
  EXPECT_TRUE(ExactlyEqual(*list.Mean(false), row.mean)) << "Ave";
  EXPECT_TRUE(ExactlyEqual(*list.Mean(true), row.meanOfSquares)) << "Inv Ave";
  EXPECT_TRUE(Near(*list.StandardDeviation(false), row.deviation)) << "s";
  EXPECT_TRUE(Near(*list.StandardDeviation(true), row.populationDeviation)) << "Inv s";
  // The keys only read the list.
  EXPECT_EQ(list.Count(), static_cast<int>(row.data.size()));
  EXPECT_TRUE(ExactlyEqual(list.Value(0), row.data.front()));
}

INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsDataTest, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsTest, AnEmptyListSumsToZeroAndHasNoMean) {
  EXPECT_TRUE(RatIsZero(*list.Sum(false)));
  EXPECT_TRUE(RatIsZero(*list.Sum(true)));
  // A division by the zero count, not the 0/0 the engine would call undefined.
  EXPECT_EQ(ErrorOf([&] { list.Mean(false); }), ENGINE_DIVIDE_BY_ZERO);
  EXPECT_EQ(ErrorOf([&] { list.Mean(true); }), ENGINE_DIVIDE_BY_ZERO);
}

TEST_F(StatisticsTest, DeviationOfFewerThanTwoValuesIsZeroWithoutError) {
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(false)));
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(true)));
  Dat("-7/2");
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(false)));
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(true)));
  EXPECT_TRUE(ExactlyEqual(*list.Mean(false), "-7/2"));
  EXPECT_TRUE(ExactlyEqual(*list.Mean(true), "49/4"));
}

TEST_F(StatisticsTest, EqualValuesHaveZeroDeviationAndTakeNoRoot) {
  // Exact: Q is 0, whose square root the engine would refuse as the logarithm of zero.
  DatAll({"5", "5", "5"});
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(false)));
  EXPECT_TRUE(RatIsZero(*list.StandardDeviation(true)));

  // Trimmed: two copies of pi leave Q = S2 - S1*S1/2 about -1.2e-37 (seen at precision 32),
  // which must read as 0 rather than raise on the root of a negative number.
  list.Clear();
  ASSERT_EQ(list.Add(*RAT_PI, u"3.14"), StatisticsStatus::kDone);
  ASSERT_EQ(list.Add(*RAT_PI, u"3.14"), StatisticsStatus::kDone);
  RationalPtr deviation, populationDeviation;
  ASSERT_EQ(ErrorOf([&] { deviation = list.StandardDeviation(false); }), 0u);
  ASSERT_EQ(ErrorOf([&] { populationDeviation = list.StandardDeviation(true); }), 0u);
  EXPECT_TRUE(RatIsZero(*deviation)) << Show(*deviation);
  EXPECT_TRUE(RatIsZero(*populationDeviation)) << Show(*populationDeviation);
}

TEST_F(StatisticsTest, DatKeepsACopyOnANewSelectedLine) {
  RationalPtr shown = Value("3/4");
  ASSERT_EQ(list.Add(*shown, u"0.75 "), StatisticsStatus::kDone);
  RatAdd(*shown, *RAT_ONE);  // the display moves on; the list keeps what was added
  Dat("-2");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(ExactlyEqual(list.Value(0), "3/4"));
  EXPECT_EQ(list.Text(0), u"0.75 ");
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"0.75 ", u"-2"}));
  EXPECT_EQ(box.SelectedLine(), 1);
  EXPECT_EQ(box.ShownCount(), 2);
}

TEST_F(StatisticsTest, LoadCopiesTheSelectedValueOrRefuses) {
  EXPECT_EQ(list.Load(), nullptr);  // empty list
  DatAll({"1", "2/3", "3"});
  box.SelectLine(1);
  RationalPtr loaded = list.Load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(ExactlyEqual(*loaded, "2/3"));
  RatAdd(*loaded, *RAT_ONE);  // the loaded copy is the display's own
  EXPECT_TRUE(ExactlyEqual(list.Value(1), "2/3"));

  box.SelectLine(-1);
  EXPECT_EQ(list.Load(), nullptr);
  EXPECT_EQ(list.Count(), 3);
}

struct DeleteCase {
  const char* name;
  int selected;
  std::vector<std::u16string> linesLeft;
  int selectedAfter;
};

void PrintTo(const DeleteCase& row, std::ostream* out) { *out << row.name; }

const DeleteCase kDeleteCases[] = {
    {"First", 0, {u"20", u"30", u"40"}, 0},
    {"Middle", 1, {u"10", u"30", u"40"}, 1},  // the line that moved into its place
    {"Last", 3, {u"10", u"20", u"30"}, 2},    // the new last line
};

class StatisticsDeleteTest : public StatisticsTest,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(StatisticsDeleteTest, DeleteRemovesTheSelectedValueAndSelectsANeighbour) {
  const DeleteCase& row = GetParam();
  DatAll({"10", "20", "30", "40"});
  box.SelectLine(row.selected);
  EXPECT_EQ(list.DeleteSelected(), StatisticsStatus::kDone);
  EXPECT_EQ(Lines(), row.linesLeft);
  EXPECT_EQ(box.SelectedLine(), row.selectedAfter);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(box.ShownCount(), 3);
  // Line i still shows value i.
  for (int i = 0; i < list.Count(); ++i) {
    const std::u16string& line = row.linesLeft[i];
    EXPECT_EQ(list.Text(i), line);
    EXPECT_TRUE(ExactlyEqual(list.Value(i), std::string(line.begin(), line.end()))) << i;
  }
  EXPECT_TRUE(ExactlyEqual(*list.Sum(false), std::to_string(100 - (row.selected + 1) * 10)));
}

INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsDeleteTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsTest, DeleteWithoutASelectionOrValuesIsRefused) {
  EXPECT_EQ(list.DeleteSelected(), StatisticsStatus::kRefused);
  DatAll({"1", "2"});
  box.SelectLine(-1);
  EXPECT_EQ(list.DeleteSelected(), StatisticsStatus::kRefused);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(box.ShownCount(), 2);
}

TEST_F(StatisticsTest, DeletingTheOnlyValueClearsLikeClearAll) {
  const int64_t liveBefore = EngineLiveBlocks();
  Dat("8");
  box.SelectLine(0);
  EXPECT_EQ(list.DeleteSelected(), StatisticsStatus::kDone);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(box.SelectedLine(), -1);
  EXPECT_EQ(box.ShownCount(), 0);
  EXPECT_EQ(EngineLiveBlocks(), liveBefore);
}

TEST_F(StatisticsTest, ClearAllReleasesEveryValueAndTheListStaysUsable) {
  const int64_t liveBefore = EngineLiveBlocks();
  DatAll({"1/3", "-5", "0.25"});
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(box.ShownCount(), 0);
  EXPECT_EQ(EngineLiveBlocks(), liveBefore);

  Dat("6");
  EXPECT_TRUE(ExactlyEqual(*list.Mean(false), "6"));
  EXPECT_EQ(box.SelectedLine(), 0);
}

TEST_F(StatisticsTest, SlotsGrowAndShrinkInStepsOf24) {
  for (int i = 1; i <= 24; ++i) Dat(std::to_string(i));
  EXPECT_EQ(list.Capacity(), 24);
  Dat("25");
  Dat("26");
  EXPECT_EQ(list.Capacity(), 48);
  box.SelectLine(0);
  ASSERT_EQ(list.DeleteSelected(), StatisticsStatus::kDone);  // 25 left: no step yet
  EXPECT_EQ(list.Capacity(), 48);
  ASSERT_EQ(list.DeleteSelected(), StatisticsStatus::kDone);  // 24 left
  EXPECT_EQ(list.Capacity(), 24);
  // The values survived both moves: 3 .. 26.
  ASSERT_EQ(list.Count(), 24);
  for (int i = 0; i < 24; ++i) {
    EXPECT_TRUE(ExactlyEqual(list.Value(i), std::to_string(i + 3))) << i;
  }
  Dat("27");
  EXPECT_EQ(list.Capacity(), 48);
}

TEST_F(StatisticsTest, DeleteReleasesTheValueItShiftsOut) {
  // Blocks held by a list of "2/7" and "-9" alone.
  const int64_t liveBefore = EngineLiveBlocks();
  DatAll({"2/7", "-9"});
  const int64_t twoValues = EngineLiveBlocks() - liveBefore;
  list.Clear();

  // The same two left after deleting a first value: no copy of "-9" stays behind.
  DatAll({"123456789012345678901234567890", "2/7", "-9"});
  box.SelectLine(0);
  ASSERT_EQ(list.DeleteSelected(), StatisticsStatus::kDone);
  EXPECT_EQ(EngineLiveBlocks() - liveBefore, twoValues);
}

TEST_F(StatisticsTest, ARefusedLineAddsNothing) {
  Dat("1");
  const int64_t liveBefore = EngineLiveBlocks();
  box.SetRefuseLines(true);
  EXPECT_EQ(list.Add(*Value("2"), u"2"), StatisticsStatus::kOutOfMemory);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(box.ShownCount(), 1);
  EXPECT_EQ(EngineLiveBlocks(), liveBefore);

  box.SetRefuseLines(false);
  Dat("3");
  EXPECT_TRUE(ExactlyEqual(*list.Sum(false), "4"));
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"1", u"3"}));
}

// Fails allocation 1, 2, ... of `operation` in turn until it succeeds; after each failure the
// error is the engine's out-of-memory code, the list holds what it held and no block leaked.
void ExpectCleanFailures(const StatisticsList& list, const std::function<void()>& operation) {
  const int count = list.Count();
  for (int64_t ordinal = 1;; ++ordinal) {
    const int64_t liveBefore = EngineLiveBlocks();
    EngineFailAllocation(ordinal);
    const uint32_t error = ErrorOf(operation);
    EngineFailAllocation(0);
    if (error == 0) break;
    ASSERT_EQ(error, ENGINE_OUT_OF_MEMORY) << "at allocation " << ordinal;
    ASSERT_EQ(list.Count(), count) << "after failing allocation " << ordinal;
    ASSERT_EQ(EngineLiveBlocks(), liveBefore) << "after failing allocation " << ordinal;
  }
}

TEST_F(StatisticsTest, AllocationFailuresLeaveTheListAsItWas) {
  DatAll({"1/2", "-3/4"});
  const RationalPtr next = Value("5/3");
  {
    SCOPED_TRACE("Dat");
    ExpectCleanFailures(list, [&] { list.Add(*next, u"5/3"); });
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Lines().size(), 3u);
  }
  {
    SCOPED_TRACE("s");
    RationalPtr deviation;
    ExpectCleanFailures(list, [&] { deviation = list.StandardDeviation(false); });
    EXPECT_TRUE(Near(*deviation, "1.20857277321150510359189340239370533491292219"));
  }
}

}  // namespace
