// trimmed_product.cpp: a run of products each followed by a cut of low words, by splitting the
// value at the words the run will cut: the high part meets one exact product of the factors,
// the low part runs through the steps on its own.
#include "trimmed_product.h"

#include <algorithm>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_globals.h"
#include "number_internal.h"

namespace {


// Runs this short are taken one step at a time.
constexpr int64_t kLeafSteps = 16;

NumberPtr Zero() {
  NumberPtr zero = NumAlloc(1);
  zero->sign = 1;
  zero->count = 1;
  return zero;
}

// floor(value / B^words) and value mod B^words, both normal-form integers with exponent 0.
NumberPtr HighWords(const Number& value, int64_t words) {
  if (words >= value.count) return Zero();
  return NumFromDigits(value.digits + words, value.count - words, 0, 1);
}
NumberPtr LowWords(const Number& value, int64_t words) {
  return NumFromDigits(value.digits, std::min<int64_t>(words, value.count), 0, 1);
}

class TrimmedRun {
 public:
  explicit TrimmedRun(const std::vector<TrimmedStep>& steps) : steps_(steps) {
    cutBefore_.resize(steps.size() + 1);
    cutBefore_[0] = 0;
    for (size_t i = 0; i < steps.size(); ++i) cutBefore_[i + 1] = cutBefore_[i] + steps[i].cut;
  }

  // value through steps [first, last); the product of their factors into `product` when it
  // is not null. When stopped, returns at once an incomplete value and may leave `product`
  // null.
  NumberPtr Run(NumberPtr value, int64_t first, int64_t last, NumberPtr* product) {
    const int64_t cut = cutBefore_[last] - cutBefore_[first];
    if (StopRequested()) return value;
    if (value->count > cut + 1) {
      // V = H B^cut + L goes to H A + (L through the steps).
      NumberPtr high = HighWords(*value, cut);
      NumberPtr low = LowWords(*value, cut);
      value.reset();
      NumberPtr factors;
      NumberPtr rest = Run(std::move(low), first, last, &factors);
      if (!factors) return high;  // stopped before the factors' product was formed
      NumMul(high, *factors);
      NumAdd(high, *rest, WORD_BASE);
      if (product != nullptr) *product = std::move(factors);
      return high;
    }
    if (last - first <= kLeafSteps) {
      NumberPtr factors = product != nullptr ? NumFromInt(1, WORD_BASE) : nullptr;
      for (int64_t i = first; i < last; ++i) {
        const TrimmedStep& step = steps_[static_cast<size_t>(i)];
        NumMul(value, *step.factor);
        if (step.cut > 0) value = HighWords(*value, step.cut);
        if (factors) NumMul(factors, *step.factor);
      }
      if (product != nullptr) *product = std::move(factors);
      return value;
    }
    const int64_t middle = first + (last - first) / 2;
    NumberPtr firstFactors;
    NumberPtr secondFactors;
    value = Run(std::move(value), first, middle, product != nullptr ? &firstFactors : nullptr);
    value = Run(std::move(value), middle, last, product != nullptr ? &secondFactors : nullptr);
    if (product != nullptr && firstFactors && secondFactors) {
      NumMul(firstFactors, *secondFactors);
      *product = std::move(firstFactors);
    }
    return value;
  }

 private:
  const std::vector<TrimmedStep>& steps_;
  std::vector<int64_t> cutBefore_;
};

}  // namespace

NumberPtr NumTrimmedProduct(const Number& start, const std::vector<TrimmedStep>& steps) {
  NumberPtr value = NumCopy(start);
  value->sign = 1;
  TrimmedRun run(steps);
  return run.Run(std::move(value), 0, static_cast<int64_t>(steps.size()), nullptr);
}
