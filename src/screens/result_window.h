// Result windows as tables. A window is a list of items in window
// coordinates (row 1, column 1 is the first interior cell): a label, and
// after it a value in a digit-position format. An item at column kNext goes
// on right after the one before, so a value too large for its format pushes
// the rest of its line to the right.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/help_topic.h"
#include "model/quantities.h"
#include "ui/ui.h"

namespace korva {

constexpr int kNext = 0;

struct ResultItem {
  int row, col;
  std::string label;
  double value = 0;
  const char* format = nullptr;  // none: the label alone
};
using ResultItems = std::vector<ResultItem>;

// The items of a case's results, in the units of the case in a unit system:
// a quantity's value in its format (or another), its unit in brackets.
class ResultValues {
 public:
  ResultValues(const CaseRecord& c, const CaseResults& r, UnitSystem units = UnitSystem::us)
      : c_(c), r_(r), ctx_(unit_context(r, units)) {}
  ResultItem at(int row, int col, Q q, const char* format = nullptr,
                const std::string& label = "") const {
    return {row, col, label, shown_value(q, c_, r_, ctx_), format ? format : quantity(q).format};
  }
  std::string unit(Q q) const { return bracketed(quantity(q).dim, ctx_); }
  // The window's own spelling of a unit in US units; the quantity's unit in
  // the other system.
  std::string unit(Q q, const char* us) const { return si() ? unit(q) : std::string(us); }
  // A text of the window in US units, and what stands for it in SI.
  const char* text(const char* us, const char* si_text) const { return si() ? si_text : us; }
  bool si() const { return ctx_.system == UnitSystem::si; }
  UnitSystem system() const { return ctx_.system; }

 private:
  const CaseRecord& c_;
  const CaseResults& r_;
  UnitContext ctx_;
};

inline ResultItems operator+(ResultItems a, const ResultItems& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shows a result window on rows 5 to 24 with its title and the footer "Press
// Any Key", the items it lists, until a key is pressed, with its help topic
// in force; the topic before it comes back when it closes. The items are
// taken once the window is open and its help topic set (a value may fail to
// compute: the error window then comes up with this window's help).
void show_result_window(Ui& ui, HelpTopic window_topic, const std::string& title,
                        const std::function<ResultItems()>& items);

}  // namespace korva
