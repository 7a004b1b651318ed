#include "screens/entry_screen.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "model/defaults.h"
#include "screens/frames.h"
#include "screens/message_windows.h"
#include "ui/field_editor.h"
#include "ui/line_input.h"

namespace korva {

namespace {

// The unit a number field shows, or none.
std::optional<Unit> field_unit(const EntryField& f) {
  if (!f.unit) return std::nullopt;
  Unit u = f.unit();
  if (!u.converts()) return std::nullopt;
  return u;
}

// The text of a field when the screen shows its value: a number in its
// format, a text as it is.
std::string shown_text(const EntryField& f) {
  if (std::holds_alternative<double*>(f.value)) return format_number(shown_number(f), f.shown_as);
  if (const KindChoice* kind = std::get_if<KindChoice>(&f.value)) return kind->shown();
  return *std::get<std::string*>(f.value);
}

// Cells a number may occupy at its field: the field, or more when the value
// is too large for it (at rest or as shown when the screen opened).
int number_extent(const EntryField& f, double value) {
  return std::max({f.width, static_cast<int>(format_number(value, f.shown_as).size()),
                   static_cast<int>(numeric_field_text(value, f.width).size())});
}

// The cells a field's value occupies now.
int field_extent(const EntryField& f) {
  if (std::holds_alternative<double*>(f.value)) return number_extent(f, shown_number(f));
  return f.width;
}

// Words of a refusal per line of its message window.
constexpr std::size_t kMessageWidth = 38;

// Shows a field's value padded to `extent` cells, so that nothing of a
// longer text shown before stays.
void show_field(Ui& ui, const EntryField& f, int extent) {
  std::string text = shown_text(f);
  if (static_cast<int>(text.size()) < extent) text.resize(extent, ' ');
  ui.put_text(f.row, f.col, text, Role::normal);
}

// The normalise-or-edit question: true when the reply is "E" or "e".
bool ask_edit_instead_of_normalise(Ui& ui, const CompositionCheck& check) {
  auto w = ui.open_window(frames::composition_question, style::question, check.title);
  for (const Text& line : check.lines) ui.print_at(line.row, 2, line.text);
  const std::string reply = read_answer(ui, check.reply_row, 40);
  return reply == "E" || reply == "e";
}

// The field after `field` when it was left with `key`.
int next_field(int field, Key key, int count) {
  if (key == Key::up) return field == 1 ? count : field - 1;
  if (key == Key::down || key == Key::enter) return field == count ? 1 : field + 1;
  return field;
}

// Edits one field and returns the key that ended it.
Key edit_field(Ui& ui, const EntryField& f, const KeySet& exit_keys) {
  if (double* const* number = std::get_if<double*>(&f.value)) {
    if (!field_unit(f))
      return edit_numeric_field(ui, exit_keys, f.row, f.col, f.width, **number, f.takes_minus);
    // Shown converted: the value changes only when the number does, or when
    // a 0 is typed into a field not entered.
    const double before = shown_number(f);
    double shown = before;
    bool blank = false;
    const Key key =
        edit_numeric_field(ui, exit_keys, f.row, f.col, f.width, shown, f.takes_minus, &blank);
    if (shown != before || (**number == 0 && !blank)) {
      if (shown == 0 && blank)
        **number = 0;
      else
        set_shown_number(f, shown);
    }
    return key;
  }
  if (const KindChoice* kind = std::get_if<KindChoice>(&f.value)) {
    std::string text = kind->shown();
    const Key key = edit_choice_field(ui, exit_keys, f.row, f.col, text, f.choices);
    kind->choose(text);
    return key;
  }
  std::string& text = *std::get<std::string*>(f.value);
  if (!f.choices.empty()) return edit_choice_field(ui, exit_keys, f.row, f.col, text, f.choices);
  return edit_text_field(ui, exit_keys, f.row, f.col, f.width, text, f.refused);
}

// Every field's entry as text, to tell whether any changed.
std::vector<std::string> entries_of(const std::vector<EntryField>& fields) {
  std::vector<std::string> entries;
  for (const EntryField& f : fields) {
    if (double* const* number = std::get_if<double*>(&f.value))
      entries.push_back(format_plain(**number, 17));
    else if (std::string* const* text = std::get_if<std::string*>(&f.value))
      entries.push_back(**text);
    else
      entries.push_back(std::get<KindChoice>(f.value).shown());
  }
  return entries;
}

}  // namespace

void TypedNumbers::remember(const double* place, double value, double typed, const Unit& u) {
  numbers_[place] = {value, typed, u.scale, u.offset};
}

std::optional<double> TypedNumbers::typed(const double* place, double value, const Unit& u) const {
  const auto it = numbers_.find(place);
  if (it == numbers_.end()) return std::nullopt;
  const Typed& t = it->second;
  if (t.value != value || t.scale != u.scale || t.offset != u.offset) return std::nullopt;
  return t.typed;
}

EntryField shown_in(EntryField f, std::function<Unit()> unit, const EntryUnits& units) {
  f.unit = std::move(unit);
  f.typed = units.typed;
  return f;
}

EntryField shown_in(EntryField f, Dim dim, const UnitContext& ctx, const EntryUnits& units) {
  return shown_in(std::move(f), [dim, ctx] { return unit_of(dim, ctx); }, units);
}

double shown_number(const EntryField& f) {
  const double value = *std::get<double*>(f.value);
  const std::optional<Unit> u = field_unit(f);
  // Not entered is blank in every unit.
  if (!u || value == 0) return value;
  if (f.typed)
    if (const std::optional<double> typed = f.typed->typed(std::get<double*>(f.value), value, *u))
      return *typed;
  return in_unit(value, *u);
}

void set_shown_number(const EntryField& f, double shown) {
  double* const place = std::get<double*>(f.value);
  const std::optional<Unit> u = field_unit(f);
  if (!u) {
    *place = shown;
    return;
  }
  *place = from_unit(shown, *u);
  if (f.typed) f.typed->remember(place, *place, shown, *u);
}

std::string label_unit(Dim dim, const UnitContext& ctx, const std::string& us) {
  return ctx.system == UnitSystem::us ? us : bracketed(dim, ctx);
}

std::string help_number(double value, Dim dim, const UnitContext& ctx, int decimals) {
  return format_plain(in_unit(value, unit_of(dim, ctx)), decimals);
}

void print_texts(Ui& ui, const Texts& texts) {
  for (const Text& t : texts) {
    if (t.col == kCentred)
      ui.print_centred(t.row, t.text);
    else
      ui.print_at(t.row, t.col, t.text);
  }
}

void print_labels(Ui& ui, const std::vector<EntryField>& fields) {
  for (const EntryField& f : fields)
    if (!f.label.text.empty()) ui.print_at(f.label.row, f.label.col, f.label.text);
}

WindowGuard open_entry_window(Ui& ui, const EntryWindow& w) {
  auto guard = ui.open_window(w.frame, w.style, w.title, w.footer);
  print_texts(ui, w.texts);
  return guard;
}

Texts composition_question(const std::string& kind, int first_row) {
  return {{first_row, 2, "The sum of the " + kind + " percentages does not"},
          {first_row + 1, 2, "equal 100%.  Do you want to edit your input"},
          {first_row + 2, 2, "or have KORVA normalize your input?"},
          {5, 2, "Enter 'N' for Normalize, or"},
          {6, 2, "Enter 'E' for Edit"}};
}

void run_field_loop(Ui& ui, const std::vector<EntryField>& fields, FieldLoop& loop,
                    bool help_on_top, const std::function<void()>& after_move,
                    const KeySet& exit_keys) {
  const int count = static_cast<int>(fields.size());
  while (loop.key != Key::esc) {
    const EntryField& f = fields[loop.field - 1];
    if (help_on_top) {
      ui.clear_window();
      print_texts(ui, f.help);
    }
    if (f.help_topic == HelpTopic::none) {
      loop.key = edit_field(ui, f, exit_keys);
    } else {
      auto topic = ui.push_help(f.help_topic);
      loop.key = edit_field(ui, f, exit_keys);
    }
    loop.field = next_field(loop.field, loop.key, count);
    if (after_move) after_move();
  }
}

void run_entry_screen(Ui& ui, const EntryScreen& s) {
  auto data = open_entry_window(ui, s.data);
  print_labels(ui, s.fields);
  for (const EntryField& f : s.fields) show_field(ui, f, f.width);
  std::vector<WindowGuard> notes;
  for (const EntryWindow& n : s.notes) notes.push_back(open_entry_window(ui, n));
  // The help window opens last, so that per-field help goes into it.
  std::optional<WindowGuard> help;
  if (s.help) help.emplace(open_entry_window(ui, *s.help));
  const bool per_field_help =
      s.help && std::any_of(s.fields.begin(), s.fields.end(),
                            [](const EntryField& f) { return !f.help.empty(); });

  FieldLoop loop;
  std::vector<std::string> last_refused;  // the entries and the message last refused
  for (;; loop.key = Key()) {
    run_field_loop(ui, s.fields, loop, per_field_help, s.after_move);
    const double sum = s.check ? s.check->sum() : 0;
    if (sum != 0 && !composition_sum_accepted(sum)) {
      const CompositionCheck& check = *s.check;
      if (!ask_edit_instead_of_normalise(ui, check)) {
        std::vector<int> extent;
        for (int i = 0; i < check.fields; ++i) extent.push_back(field_extent(s.fields[i]));
        check.normalise(sum);
        for (int i = 0; i < check.fields; ++i) show_field(ui, s.fields[i], extent[i]);
      }
      continue;
    }
    if (!s.refuse) break;
    std::vector<int> extent;
    for (const EntryField& f : s.fields) extent.push_back(field_extent(f));
    const std::optional<Refusal> refusal = s.refuse();
    // The values as the check left them, defaults filled in.
    for (std::size_t i = 0; i < s.fields.size(); ++i) show_field(ui, s.fields[i], extent[i]);
    if (!refusal) break;
    std::vector<std::string> refused = entries_of(s.fields);
    refused.push_back(refusal->message);
    if (s.leave_when_refused_again && refused == last_refused) break;
    std::vector<std::string> lines = wrap_words(refusal->message, kMessageWidth);
    if (s.leave_when_refused_again) {
      lines.push_back("");
      lines.push_back("Esc again, unchanged, to leave anyway.");
    }
    message_window(ui, refusal->title, lines);
    last_refused = std::move(refused);
    loop.field = refusal->field;
  }
  // Closed in the reverse order of opening.
  help.reset();
  while (!notes.empty()) notes.pop_back();
  data.close();
}

}  // namespace korva
