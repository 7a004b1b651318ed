#include "targets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "files/case_file.h"
#include "base/item_reader.h"
#include "files/gas_file.h"
#include "files/help_file.h"
#include "base/errors.h"
#include "screens/message_windows.h"
#include "shell/program.h"
#include "ui/key_decoder.h"
#include "ui/key.h"
#include "ui/scripted_console.h"

namespace korva::fuzz {

namespace {

void check(bool ok, const std::string& what) {
  if (!ok) throw Finding(what);
}

std::string as_text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void check_error_number(const ProgramError& e, std::initializer_list<int> allowed) {
  check(std::find(allowed.begin(), allowed.end(), e.number()) != allowed.end(),
        "unexpected error number " + std::to_string(e.number()) + ": " + e.what());
  check(e.what()[0] != '\0', "error without a message");
}

// Shows the error window as the program would, answering it with one key.
void show_error(Program& p, const ProgramError& e) {
  const int windows = p.ui.window_count();
  static_cast<ScriptedConsole&>(p.ui.console()).push(' ');
  program_error_window(p.ui, e);
  check(p.ui.window_count() == windows, "error window left open");
}

}  // namespace

void gas_file(const std::uint8_t* data, std::size_t size) {
  const std::string text = as_text(data, size);
  const GasTable builtin = builtin_gas_table();
  GasTable table = builtin;
  try {
    table = parse_gas_database(text, kGasFileName);
  } catch (const ProgramError& e) {
    check_error_number(e, {err_overflow, err_type_mismatch, err_bad_file_data, err_input_past_end});
    check(table == builtin, "gas table changed by a refused file");
    return;
  }
  check(table.gas_count >= kCoreGases && table.gas_count <= kMaxGases, "gas count out of range");
  for (int i = 1; i <= table.gas_count; ++i)
    for (int k = 1; k <= kGasProps; ++k)
      check(std::isfinite(table.prop[i][k]), "property not finite");
  GasTable again;
  try {
    again = parse_gas_database(gas_database_text(table), kGasFileName);
  } catch (const ProgramError& e) {
    throw Finding(std::string("the written table does not read back: ") + e.what());
  }
  check(again == table, "the written table reads back different");
}

void help_page(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  static constexpr int kTopicNumbers[] = {10, 11, 12, 13, 14, 21, 22, 23, 24, 25, 31, 32, 33, 34};
  const auto page = help_page_for_topic(static_cast<HelpTopic>(kTopicNumbers[data[0] % 14]));
  check(page.has_value(), "a help topic without a page");
  check(page->last - page->first + 1 == kHelpPageItems, "a page of the wrong length");
  const std::string text = as_text(data + 1, size - 1);

  ScriptedConsole console;
  Program p(console, ".");
  p.ui.init_window_layer();
  const HelpLines before = p.help.page;
  try {
    p.help.page = help_page_from_text(text, page->first, page->last);
  } catch (const ProgramError& e) {
    check_error_number(e, {err_input_past_end});
    check(p.help.page == before, "help page changed by a refused file");
    show_error(p, e);
    return;
  }
  for (const std::string& line : p.help.page) check(line.size() <= 255, "help line too long");
  console.push(' ');
  help_window(p.ui, p.help.page);
  check(p.ui.window_count() == 0, "help window left open");
}

void item_reader(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t op_count = std::min<std::size_t>(data[0] % 16, size - 1);
  const std::uint8_t* ops = data + 1;
  const std::string text = as_text(data + 1 + op_count, size - 1 - op_count);
  const auto line_ends =
      std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');

  ItemReader in(text, "FUZZ.HTR");
  // Every item takes at least one character, so the reader ends within
  // text.size() items; more would mean it is stuck.
  std::size_t items = 0;
  try {
    while (!in.at_end()) {
      check(items <= text.size(), "the reader does not move on");
      const int line = in.line();
      switch (op_count == 0 ? 0 : ops[items % op_count] % 3) {
        case 0:
          check(in.read_text().size() <= 255, "item longer than 255 characters");
          break;
        case 1:
          check(std::isfinite(in.read_number()), "number not finite");
          break;
        default: {
          const int n = in.read_whole_number();
          check(n >= -32768 && n <= 32767, "whole number out of range");
        }
      }
      check(in.line() >= line, "line number went back");
      ++items;
    }
    // Past the end every read is a clean early end.
    in.read_text();
    throw Finding("read past the end without an error");
  } catch (const ProgramError& e) {
    check_error_number(e, {err_input_past_end, err_type_mismatch, err_overflow});
  }
  check(in.line() >= 1 && in.line() <= 1 + line_ends, "line number beyond the text");
}

void case_file(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int table_gas_count = kCoreGases + data[0] % (kMaxGases - kCoreGases + 1);
  const std::string text = as_text(data + 1, size - 1);

  // The case in memory: every stored field set, so that a change shows.
  CaseRecord target;
  try {
    target = parse_case_file(case_file_text(CaseRecord{}, kMaxGases), "SEED.HTR").values;
  } catch (const ProgramError& e) {
    throw Finding(std::string("an empty case does not read back: ") + e.what());
  }
  target.company = "UNCHANGED";
  for (int i = 1; i <= kMaxGases; ++i) target.fuel_vol_pct[i] = i;
  const std::string before = case_file_text(target, kMaxGases);

  StoredCase stored;
  try {
    stored = parse_case_file(text, "FUZZ.HTR");
  } catch (const ProgramError& e) {
    check_error_number(e, {err_overflow, err_type_mismatch, err_bad_file_data, err_input_past_end});
    check(case_file_text(target, kMaxGases) == before, "case changed by a refused file");
    return;
  }
  check(stored.gas_count >= 1 && stored.gas_count <= kMaxGases, "stored gas count out of range");
  check(stored.values.fuel_type >= 0 && stored.values.fuel_type <= 2, "fuel type out of range");

  // Written back, the case reads again; from then on the text is stable
  // (the first write may round a number to the file's 16 digits).
  std::string written;
  try {
    written = case_file_text(stored.values, stored.gas_count);
    const StoredCase again = parse_case_file(written, "FUZZ.HTR");
    check(again.gas_count == stored.gas_count, "gas count changed by a write");
    const std::string rewritten = case_file_text(again.values, again.gas_count);
    check(
        case_file_text(parse_case_file(rewritten, "FUZZ.HTR").values, again.gas_count) == rewritten,
        "a written case does not read back the same");
  } catch (const ProgramError& e) {
    throw Finding(std::string("a case that was read cannot be written and read again: ") +
                  e.what());
  }

  apply_stored_case(stored, target, table_gas_count);
  const int positions = std::min(stored.gas_count, table_gas_count);
  for (int i = 1; i <= kMaxGases; ++i) {
    const double want = i <= positions ? stored.values.fuel_vol_pct[i] : 0.0;
    check(target.fuel_vol_pct[i] == want, "fuel percentage " + std::to_string(i) + " misplaced");
  }
  check(target.company == stored.values.company, "company not taken");
}

void key_decoder(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  KeyDecoder decoder((data[0] & 1) != 0);
  const int flush_every = data[0] >> 1;
  std::size_t keys = 0;
  const auto drain = [&] {
    while (decoder.has_key()) {
      const Key key = decoder.pop_key();
      ++keys;
      check(key.valid(), "no key from a decoder that has one");
      if (key.is_char()) {
        // NUL, LF, DEL and Ctrl-C never come through as themselves.
        const char c = key.ch();
        check(c != 0 && c != '\n' && c != 127 && c != 3, "raw control byte as a key");
      } else {
        const KeySet named{Key::up,     Key::down,   Key::left,      Key::right,
                           Key::home,   Key::end,    Key::page_up,   Key::page_down,
                           Key::insert, Key::del};
        check(key.function_number() != 0 || named.contains(key), "unknown key " + key.name());
      }
    }
    check(!decoder.pop_key().valid(), "pop_key without a key gave one");
  };
  for (std::size_t i = 1; i < size; ++i) {
    decoder.feed(data[i]);
    drain();
    if (flush_every != 0 && i % static_cast<std::size_t>(flush_every) == 0) {
      decoder.flush();
      drain();
      check(!decoder.pending(), "still pending after a flush");
    }
  }
  decoder.flush();
  drain();
  check(!decoder.pending(), "still pending after a flush");
  check(keys <= size - 1, "more keys than bytes");
  // Whatever came before, the decoder is ready for the next key.
  decoder.feed('a');
  check(decoder.pop_key() == Key('a') && !decoder.has_key(), "decoder stuck after the input");
}

const Target kTargets[] = {
    {"case_file", case_file},     {"gas_file", gas_file},       {"help_page", help_page},
    {"item_reader", item_reader}, {"key_decoder", key_decoder},
};
const std::size_t kTargetCount = sizeof kTargets / sizeof kTargets[0];

}  // namespace korva::fuzz
