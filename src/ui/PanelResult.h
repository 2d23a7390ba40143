#pragma once
// The night report: the day that has just ended and six money lines that count
// up one after another in game time (rent, expenses, fees, visitors, bonus and
// the night's total). The expenses are shown but are not part of the total.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace jm::platform {
class Text;
}

namespace jm {

class PanelResult : public platform::Component {
 public:
  static constexpr const char* kTotalLabel = "Total Pendapatan";

  platform::Ref<platform::Text> textDay;
  platform::Ref<platform::Text> textCostRent;
  platform::Ref<platform::Text> textCostExpense;
  platform::Ref<platform::Text> textCostFee;
  platform::Ref<platform::Text> textIncomeVisitor;
  platform::Ref<platform::Text> textIncomeBonus;
  platform::Ref<platform::Text> textTotalMoney;
  std::string nameRent = "Sewa";
  std::string nameExpense = "Pengeluaran";
  std::string nameFee = "Denda";
  std::string nameVisitor = "Pengunjung";
  std::string nameBonus = "Bonus";
  float duration = 1;  // seconds of each line's count-up

  // Fills the report and starts the count-ups; a second call starts them over.
  void SetText(std::int32_t costRent, std::int32_t costExpense, std::int32_t costFee, std::int32_t incomeVisitor,
               std::int32_t incomeBonus);
  // True once the sixth line shows its amount.
  bool counted() const { return counted_; }
  // "Label: Rp<amount>", or "Rp<amount>" with no label.
  static std::string Line(const std::string& label, std::int32_t value);
  // The same into `out`, in its room: a count-up rewrites its line every frame.
  static void WriteLine(std::string& out, std::string_view label, std::int32_t value);

 private:
  platform::Routine PlayAllTextAnimation(std::int32_t rent, std::int32_t expense, std::int32_t fee,
                                         std::int32_t visitor, std::int32_t bonus, std::int32_t total);
  // `label` is one of this panel's names (or kTotalLabel): it outlives the routine.
  platform::Routine TextAnimation(platform::Ref<platform::Text> textField, std::int32_t target, std::string_view label);

  bool counted_ = false;
};

}  // namespace jm
