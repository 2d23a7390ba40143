/*
 * Shows a night's money report and counts its amounts up. SetText stops any running count-up,
 * writes the day and zero amounts, works out the total and starts one routine. That routine awaits
 * TextAnimation for each line in turn, and `counted_` turns true after the last. Costs are passed
 * in as positive amounts and negated for display.
 */
#include "ui/PanelResult.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/ui/Text.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

using namespace jm::platform;

namespace {

// Takes a 64-bit value to the nearest 32-bit one: 2147483648 becomes 2147483647 instead of
// wrapping to a negative amount.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// A cost shown as a negative amount; the most negative int has no opposite.
std::int32_t Negated(std::int32_t v) { return Clamp32(-std::int64_t{v}); }

}  // namespace

std::string PanelResult::Line(const std::string& label, std::int32_t value) {
  std::string out;
  WriteLine(out, label, value);
  return out;
}

void PanelResult::WriteLine(std::string& out, std::string_view label, std::int32_t value) {
  out.assign(label);
  if (!label.empty()) out += ": ";
  out += "Rp";
  out += Helper::TurnToIDRValue(value);
}

void PanelResult::SetText(std::int32_t costRent, std::int32_t costExpense, std::int32_t costFee,
                          std::int32_t incomeVisitor, std::int32_t incomeBonus) {
  StopAllRoutines();  // one set of count-ups writes the lines
  counted_ = false;
  const std::int32_t day = GameManager::Instance ? GameManager::Instance->day : 0;
  if (Text* t = textDay.get()) t->text = fmt::format("Hari Ke : {}", day);
  const std::pair<Ref<Text>, const std::string*> lines[] = {{textCostRent, &nameRent},
                                                           {textCostExpense, &nameExpense},
                                                           {textCostFee, &nameFee},
                                                           {textIncomeVisitor, &nameVisitor},
                                                           {textIncomeBonus, &nameBonus}};
  // Lines still waiting for their turn show a zero amount, not the figures of an earlier report.
  for (const auto& [text, name] : lines)
    if (Text* t = text.get()) WriteLine(t->text, *name, 0);
  if (Text* t = textTotalMoney.get()) WriteLine(t->text, kTotalLabel, 0);
  // Summed in 64 bits, so the steps between cannot overflow before the clamp. Visitors 50000,
  // bonus 10000, rent 20000 and fee 5000 give 35000, whatever the expense is.
  const std::int32_t total =
      Clamp32(std::int64_t{incomeVisitor} + incomeBonus - std::int64_t{costRent} - std::int64_t{costFee});
  StartRoutine(PlayAllTextAnimation(costRent, costExpense, costFee, incomeVisitor, incomeBonus, total));
}

Routine PanelResult::PlayAllTextAnimation(std::int32_t rent, std::int32_t expense, std::int32_t fee,
                                          std::int32_t visitor, std::int32_t bonus, std::int32_t total) {
  // Each await ends before the next line starts, so with a duration of 1 the whole report takes
  // about six seconds of game time.
  co_await TextAnimation(textCostRent, Negated(rent), nameRent);
  co_await TextAnimation(textCostExpense, Negated(expense), nameExpense);
  co_await TextAnimation(textCostFee, Negated(fee), nameFee);
  co_await TextAnimation(textIncomeVisitor, visitor, nameVisitor);
  co_await TextAnimation(textIncomeBonus, bonus, nameBonus);
  co_await TextAnimation(textTotalMoney, total, kTotalLabel);
  counted_ = true;
}

Routine PanelResult::TextAnimation(Ref<Text> textField, std::int32_t target, std::string_view label) {
  float elapsed = 0;
  // A duration of 0 or less skips the loop, and the line goes straight to its final amount.
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // A target of -20000 shows -5000 at a quarter of the duration. As a float the largest int32
    // rounds up to 2147483648, which is why the rounded value is clamped below.
    const float value = t * static_cast<float>(target);
    // Nearest, an exact half to the even integer (the default rounding mode).
    const auto shown = Clamp32(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value))));
    if (Text* f = textField.get()) WriteLine(f->text, label, shown);
    co_await NextFrame{};
  }
  // Writes the exact integer at the end: a float cannot hold every large amount, so 16777217 would
  // stay at 16777216 after the loop.
  if (Text* f = textField.get()) WriteLine(f->text, label, target);
}

}  // namespace jm
