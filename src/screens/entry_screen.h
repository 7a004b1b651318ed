// Input screens as tables. A screen is a data window with its labels, an
// optional help window beside it, and a list of fields, each with its
// position, width, the value it edits and the help shown while it is edited.
// One runner opens the windows, shows the values, walks the fields and, on a
// composition screen, checks that the percentages add up to 100.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/quantities.h"
#include "ui/field_editor.h"
#include "ui/ui.h"

namespace korva {

// Column of a text centred in its window.
constexpr int kCentred = -1;

// A text at a window-relative (row, col), or centred on the row.
struct Text {
  int row = 0, col = 0;
  std::string text = {};
};
using Texts = std::vector<Text>;

// Writes texts into the top window.
void print_texts(Ui& ui, const Texts& texts);

// A window of an input screen: where it stands, its style, title and footer,
// and the texts written in it when it opens.
struct EntryWindow {
  Frame frame;
  std::string title;
  Texts texts = {};
  WindowStyle style = style::data_entry;
  std::string footer = {};
};
WindowGuard open_entry_window(Ui& ui, const EntryWindow& w);

// A one-character choice that stands for a kind of the case (a flow unit, an
// O2 basis): the character it shows, and what a chosen character sets.
struct KindChoice {
  std::function<std::string()> shown;
  std::function<void(const std::string&)> choose;
};

// The numbers typed into fields shown in a unit that converts (the case
// keeps its own units): each with the value it gave, so that a field whose
// value is still that shows the number as it was typed, to the last digit,
// instead of the value converted back. One per field, for the whole run.
class TypedNumbers {
 public:
  // `typed`, in unit u, gave the field at `place` the value `value`.
  void remember(const double* place, double value, double typed, const Unit& u);
  // The number typed into the field, while it holds the value that number
  // gave in this unit.
  std::optional<double> typed(const double* place, double value, const Unit& u) const;

 private:
  struct Typed {
    double value, typed, scale, offset;
  };
  std::map<const double*, Typed> numbers_;
};

// The units the input screens show numbers in, and the numbers typed in
// them. Without a place for typed numbers a field shows its value converted.
struct EntryUnits {
  UnitSystem system = UnitSystem::us;
  TypedNumbers* typed = nullptr;

  UnitContext context(const CaseRecord& c) const { return unit_context(c, system); }
};

// One field. A number (double*) is edited as a numeric field; a text
// (std::string*) as a text field, or as a one-character choice field when
// `choices` names the characters it takes; a kind as a choice field.
struct EntryField {
  std::variant<double*, std::string*, KindChoice> value;
  int row, col, width;        // screen position of the first cell, and cells
  std::string shown_as = {};  // format of a number when the screen opens
  Text label = {};            // in the data window; empty text: none
  Texts help = {};            // in the help window while the field is edited
  std::string choices = {};   // choice field: the characters it takes
  std::string refused = {};   // text field: characters it refuses with a beep
  bool takes_minus = false;   // number: a leading minus makes it negative
  // The help page F1 shows while the field is edited; none: the screen's.
  HelpTopic help_topic = HelpTopic::none;
  // A number shown in a unit that converts: the unit, asked for whenever the
  // field is shown or edited (an air flow follows the unit chosen in the
  // field after it), and where the numbers typed into it are kept. A field
  // left blank holds 0, "not entered", in any unit; a typed 0 is a value.
  std::function<Unit()> unit = nullptr;
  TypedNumbers* typed = nullptr;
};

// The number field shown in a unit (nothing changes for a unit that does
// not convert).
EntryField shown_in(EntryField f, std::function<Unit()> unit, const EntryUnits& units);
EntryField shown_in(EntryField f, Dim dim, const UnitContext& ctx, const EntryUnits& units);
// The number a number field shows for its value, and the value of a number
// shown (typed) in it.
double shown_number(const EntryField& f);
void set_shown_number(const EntryField& f, double shown);

// "[unit]" of a label: the screen's own spelling in US units, the
// catalogue's unit in another system.
std::string label_unit(Dim dim, const UnitContext& ctx, const std::string& us);
// A number of a help text in the unit of `dim`, in as few digits as
// `decimals` allows.
std::string help_number(double value, Dim dim, const UnitContext& ctx, int decimals = 1);

// The number field, taking a leading minus: a temperature may lie below 0 F
// (0 still means "not entered").
inline EntryField temperature_field(EntryField f) {
  f.takes_minus = true;
  return f;
}

// Writes the fields' labels into the top window.
void print_labels(Ui& ui, const std::vector<EntryField>& fields);

// The lines of the composition question: "The sum of the <kind> percentages
// does not" and two more lines from first_row on, then the two answers on
// rows 5 and 6.
Texts composition_question(const std::string& kind, int first_row);

// The question asked when a composition does not add up to 100 %: normalise
// it, or go back to the field that was left.
struct CompositionCheck {
  std::function<double()> sum;
  std::function<void(double sum)> normalise;
  int fields;  // the composition is held by the first `fields` fields
  std::string title;
  Texts lines;    // of the question window, at column 2
  int reply_row;  // the reply is read at this window row, column 40
};

// An entry a screen cannot use, in words, with the field (1-based) where it
// is mended.
struct Refusal {
  std::string title;  // of the message window
  std::string message;
  int field;
};

struct EntryScreen {
  EntryWindow data;
  // Over the data window: notes that stay while the fields are edited.
  std::vector<EntryWindow> notes;
  // Beside the data window, opened last. Its texts stay; when the fields
  // have help, it is cleared and shows the current field's help instead.
  std::optional<EntryWindow> help;
  std::vector<EntryField> fields;
  std::optional<CompositionCheck> check;
  // Runs after every move from one field to the next.
  std::function<void()> after_move;
  // Runs when the fields are left (and the composition adds up); it may fill
  // in defaults. A refusal is shown in a message window and the loop goes on
  // at its field.
  std::function<std::optional<Refusal>()> refuse;
  // The same refusal a second time with no entry changed leaves the screen
  // all the same: its cause may lie outside it (in the fuel, say), and the
  // case is kept for the calculation to report.
  bool leave_when_refused_again = false;
};

// Where the field loop stands: the current field (1-based) and the key that
// ended the last edit (none before the first).
struct FieldLoop {
  int field = 1;
  Key key;
};

// Edits the fields until one is left with Esc: Up goes to the previous field
// (from the first to the last), Down and Enter to the next (from the last to
// the first). With a help window on top
// (help_on_top), each field's help is shown in it while the field is edited.
void run_field_loop(Ui& ui, const std::vector<EntryField>& fields, FieldLoop& loop,
                    bool help_on_top = false, const std::function<void()>& after_move = nullptr,
                    const KeySet& exit_keys = screen_exit_keys());

// Runs a whole input screen and closes its windows. Leaving is possible only
// with a composition that adds up (or is all zero, or was normalised and
// left again) and an entry the screen does not refuse (or refuses again
// unchanged, where the screen allows it).
void run_entry_screen(Ui& ui, const EntryScreen& screen);

}  // namespace korva
