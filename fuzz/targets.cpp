/*
 * Fuzz targets that hand arbitrary bytes to the program's readers: gas database, help pages, the
 * item reader, case files, enthalpy tables, JSON cases and the key decoder. Each throws Finding
 * when a rule fails. Inputs that stand for files are written into one shared scratch directory,
 * and the program's own loaders read them from there. A refused input must end in one of a listed
 * set of error numbers and leave the program's state as it was. An accepted input must be in range
 * and read back unchanged after being written. kTargets maps each target's name to its function.
 */
#include "targets.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/case_file.h"
#include "files/case_json.h"
#include "base/item_reader.h"
#include "calc/chain.h"
#include "calc/enthalpy.h"
#include "files/enthalpy_file.h"
#include "files/gas_file.h"
#include "files/help_file.h"
#include "base/errors.h"
#include "screens/case_dialogs.h"
#include "shell/function_keys.h"
#include "shell/program.h"
#include "ui/key_decoder.h"
#include "ui/key.h"
#include "ui/scripted_console.h"

namespace korva::fuzz {

namespace {

// Turns a broken rule into a Finding carrying the message; every target reports through this or by
// throwing Finding itself.
void check(bool ok, const std::string& what) {
  if (!ok) throw Finding(what);
}

// The length is passed explicitly, so NUL bytes in the input stay in the text rather than ending
// it.
std::string as_text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// An error passes only if its number is among those the caller lists and it carries a non-empty
// message.
void check_error_number(const ProgramError& e, std::initializer_list<ErrorNumber> allowed) {
  check(std::find(allowed.begin(), allowed.end(), e.number()) != allowed.end(),
        "unexpected error number " + std::to_string(e.code()) + ": " + e.what());
  check(e.what()[0] != '\0', "error without a message");
}

// A scratch working directory for the whole run: each input is written
// there as the file it stands for, and the program's own loader reads it.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp rewrites the XXXXXX in place, so the string's own buffer is passed and then kept as
    // the path.
    std::string templ = (std::filesystem::temp_directory_path() / "korva-fuzz-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a scratch directory");
    path_ = templ;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal at exit from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copies are deleted so that exactly one object owns, and removes, the directory.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes the bytes as the file `name` and returns the directory.
  const std::string& holding(const std::string& name, const std::string& bytes) const {
    // Truncating makes each input replace the last file of that name; the stream is a temporary,
    // so it is closed and flushed before the path is returned.
    std::ofstream(path_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    return path_;
  }

 private:
  std::string path_;
};

const ScratchDir& scratch() {
  // One directory for the whole process, made on first use and removed when statics are destroyed.
  static const ScratchDir dir;
  return dir;
}

// Every text of a case, to tell whether a refused file changed any.
std::string case_texts(const CaseRecord& c) {
  // The '|' after each text means moving characters from one field into the next still changes the
  // result.
  std::string s;
  for (const std::string* t : {&c.company, &c.engineer, &c.project_title, &c.heater_title,
                               &c.fuel_title, &c.case_date})
    s += *t + '|';
  return s;
}

// The kinds of a case and its results that a file holds as codes.
std::string case_codes(const CaseRecord& c, const CaseResults& r) {
  std::string s;
  // Compared as integers, so an out-of-range enum value taken from a file shows as a different
  // string.
  for (int code : {static_cast<int>(c.fuel_kind), static_cast<int>(c.air_flow_unit),
                   static_cast<int>(r.heater.fuel_flow_unit), static_cast<int>(c.flue_o2_basis),
                   static_cast<int>(c.heater_mode), static_cast<int>(c.loss_method)})
    s += std::to_string(code) + '|';
  return s;
}

bool all_printable(const std::string& s, bool ascii_only) {
  // Rejects control bytes below 32 and DEL, and with ascii_only every byte above 127; an empty
  // string passes.
  for (unsigned char ch : s)
    if (ch < 32 || ch == 127 || (ascii_only && ch > 127)) return false;
  return true;
}

}  // namespace

void gas_file(const std::uint8_t* data, std::size_t size) {
  ScriptedConsole console;
  Program p(console, scratch().holding(kGasFileName, as_text(data, size)));
  // Gas 5 is renamed so that a refused file which fell back to the built-in table would still
  // differ from `before`.
  p.gases = builtin_gas_table();
  p.gases.gas_name[5] = "UNCHANGED";
  const GasTable before = p.gases;
  try {
    load_gas_database(p.gases, p.path(kGasFileName));
  } catch (const ProgramError& e) {
    // A refusal may end only in these four errors, and the table must be exactly as it was before
    // the load.
    check_error_number(e, {ErrorNumber::overflow, ErrorNumber::type_mismatch, ErrorNumber::bad_file_data, ErrorNumber::input_past_end});
    check(p.gases == before, "gas table changed by a refused file");
    return;
  }
  const GasTable& table = p.gases;
  // An accepted file keeps the gas count between kCoreGases and kMaxGases; names, formulas and
  // properties of each gas are then checked against their fields.
  check(table.gas_count >= kCoreGases && table.gas_count <= kMaxGases, "gas count out of range");
  for (int i = 1; i <= table.gas_count; ++i) {
    check(table.gas_name[i].size() <= kGasNameWidth && all_printable(table.gas_name[i], true),
          "gas name " + std::to_string(i) + " does not fit its field");
    check(table.gas_formula[i].size() <= kGasFormulaWidth &&
              all_printable(table.gas_formula[i], true),
          "gas formula " + std::to_string(i) + " does not fit its field");
    for (int k = 1; k <= kGasProps; ++k)
      check(std::isfinite(table.prop[i][k]), "property not finite");
  }
  GasTable again;
  try {
    // Round trip: the accepted table, written as text and parsed again, must compare equal.
    again = parse_gas_database(gas_database_text(table), kGasFileName);
  } catch (const ProgramError& e) {
    throw Finding(std::string("the written table does not read back: ") + e.what());
  }
  check(again == table, "the written table reads back different");
}

void help_page(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the topic and the rest is the help file, so an empty input leaves nothing
  // to test.
  if (size == 0) return;
  // The pages added later come last, so that the seeds keep their topics.
  static constexpr int kTopicNumbers[] = {10, 11, 12, 13, 14, 21, 22, 23, 24, 25,
                                          31, 32, 33, 34, 41, 42, 26, 43, 27};
  constexpr std::size_t kTopics = sizeof kTopicNumbers / sizeof kTopicNumbers[0];
  // With 19 topic numbers, a first byte of 20 gives index 1 and so topic 11.
  const auto topic = static_cast<HelpTopic>(kTopicNumbers[data[0] % kTopics]);
  const auto page = help_page_for_topic(topic);
  check(page.has_value(), "a help topic without a page");
  check(page->last - page->first + 1 == kHelpPageItems, "a page of the wrong length");
  const std::string text = as_text(data + 1, size - 1);

  ScriptedConsole console;
  Program p(console, scratch().holding(kHelpFileName, text));
  p.help.installed_dir.clear();
  p.ui.init_window_layer();
  set_function_keys(p);
  auto help = p.ui.push_help(topic);
  // Placeholder lines make any change to the page by a refused file visible.
  for (int i = 1; i <= kHelpPageItems; ++i) p.help.page[i] = "BEFORE " + std::to_string(i);
  const HelpLines before = p.help.page;
  // The page as it should come out, or the error that refuses the file.
  HelpLines want{};
  bool refused = false;
  try {
    // The expected page comes straight from the text, apart from the help window path that fills
    // p.help.page.
    want = help_page_from_text(text, page->first, page->last);
  } catch (const ProgramError& e) {
    check_error_number(e, {ErrorNumber::input_past_end});
    refused = true;
  }

  // F1 while a screen waits; one key closes the help page or the error
  // window, and the waiting screen gets the next.
  console.push_keys({Key::f1, ' ', 'z'});
  // F1 opens the help page or error window, space closes it, and 'z' must reach the read that was
  // waiting.
  check(p.ui.read_key() == Key('z'), "the interrupted screen lost its key");
  check(p.ui.window_count() == 0, "a window left open");
  if (refused) {
    check(p.help.page == before, "help page changed by a refused file");
    return;
  }
  check(p.help.page == want, "the page shown is not the page of the file");
  // Each shown line is checked against 255 characters.
  for (const std::string& line : p.help.page) check(line.size() <= 255, "help line too long");
}

void item_reader(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // Up to 15 op bytes, capped by what follows. For example, data[0] = 35 with size 10 gives min(3,
  // 9) = 3: ops are bytes 1 to 3 and the text is bytes 4 to 9.
  const std::size_t op_count = std::min<std::size_t>(data[0] % 16, size - 1);
  const std::uint8_t* ops = data + 1;
  const std::string text = as_text(data + 1 + op_count, size - 1 - op_count);
  // CR and LF are counted separately, so CRLF counts twice; this only gives an upper bound for the
  // line number.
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
      // With no op bytes every item is read as text; otherwise the op bytes repeat in turn, and
      // each one modulo 3 picks text, number or whole number.
      switch (op_count == 0 ? 0 : ops[items % op_count] % 3) {
        case 0:
          check(in.read_text().size() <= 255, "item longer than 255 characters");
          break;
        case 1:
          check(std::isfinite(in.read_number()), "number not finite");
          break;
        default: {
          const int n = in.read_whole_number();
          // A whole number must fit a signed 16-bit value.
          check(n >= -32768 && n <= 32767, "whole number out of range");
        }
      }
      check(in.line() >= line, "line number went back");
      ++items;
    }
    // Past the end every read is a clean early end.
    in.read_text();
    // Getting here means a read past the end returned normally; the catch below accepts only the
    // listed error numbers.
    throw Finding("read past the end without an error");
  } catch (const ProgramError& e) {
    check_error_number(e, {ErrorNumber::input_past_end, ErrorNumber::type_mismatch, ErrorNumber::overflow, ErrorNumber::bad_file_data});
  }
  // However reading stopped, the line number stays between 1 and one more than the count of line
  // ends.
  check(in.line() >= 1 && in.line() <= 1 + line_ends, "line number beyond the text");
}

void case_file(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte sets the table's gas count and the remaining bytes are the case file.
  const std::string text = as_text(data + 1, size - 1);
  ScriptedConsole console;
  Program p(console, scratch().holding("FUZZ.HTR", text));
  p.ui.init_window_layer();
  p.gases = builtin_gas_table();
  // The modulus spans kMaxGases - kCoreGases + 1 values, so the count runs from kCoreGases to
  // kMaxGases inclusive.
  p.gases.gas_count = kCoreGases + data[0] % (kMaxGases - kCoreGases + 1);

  // The case in memory: every stored field set, so that a change shows.
  CaseRecord& target = p.case_data;
  CaseResults& target_results = p.results;
  // A case of 30 positions as the file would hold it, without gas names.
  const auto file_text = [](const CaseRecord& c, const CaseResults& r) {
    // Written with all kMaxGases positions and no table, so every fuel percentage in the record
    // takes part in the comparison.
    StoredCase s;
    s.gas_count = kMaxGases;
    s.values = c;
    s.results = r;
    return case_file_text(s);
  };
  try {
    // Reading back an empty case gives the stored defaults; this is the program's own output, so a
    // refusal here is a Finding.
    const StoredCase seed = parse_case_file(file_text(CaseRecord{}, CaseResults{}), "SEED.HTR");
    target = seed.values;
    target_results = seed.results;
  } catch (const ProgramError& e) {
    throw Finding(std::string("an empty case does not read back: ") + e.what());
  }
  // These values differ from the defaults, so any change made by a refused file shows.
  target.company = "UNCHANGED";
  target.air_temp = 77;  // a file without the run line leaves it
  target.heater_mode = HeaterMode::air_flow;
  for (int i = 1; i <= kMaxGases; ++i) target.fuel_vol_pct[i] = i;
  const CaseRecord before = target;
  const std::string before_text = file_text(before, target_results);
  const std::string before_codes = case_codes(before, target_results);

  // The retrieve dialog: the name, Enter, and a key for a message about
  // the gas count, should there be one.
  console.type("FUZZ");
  // Enter accepts the typed name, and space answers a gas-count message if one appears.
  console.push_keys({Key::enter, ' '});
  try {
    load_case(p.ui, target, target_results, p.gases, p.dir());
  } catch (const ProgramError& e) {
    check_error_number(e, {ErrorNumber::overflow, ErrorNumber::type_mismatch, ErrorNumber::bad_file_data, ErrorNumber::input_past_end});
    // A refusal must leave the stored form, every text, every code and the air temperature as they
    // were.
    check(file_text(target, target_results) == before_text &&
              case_texts(target) == case_texts(before) &&
              case_codes(target, target_results) == before_codes &&
              target.air_temp == before.air_temp,
          "case changed by a refused file");
    return;
  }
  check(p.ui.window_count() == 0, "a window left open");

  // What was loaded is what the file holds, within the table's positions.
  StoredCase stored;
  try {
    // Parsing the same text directly must succeed too; a file that loads but fails to parse is a
    // Finding.
    stored = parse_case_file(text, "FUZZ.HTR");
  } catch (const ProgramError& e) {
    throw Finding(std::string("loaded a file the reader refuses: ") + e.what());
  }
  check(stored_gases_fault(stored, p.gases).empty(), "loaded a case of other gases than the table's");
  check(stored.gas_count >= 1 && stored.gas_count <= kMaxGases, "stored gas count out of range");
  const auto known = [](auto kind, auto last) {
    return static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= static_cast<int>(last);
  };
  check(known(stored.values.fuel_kind, FuelKind::solid), "fuel type out of range");
  check(known(stored.values.air_flow_unit, FlowUnit::lb_hr) &&
            known(stored.results.heater.fuel_flow_unit, FlowUnit::lb_hr) &&
            known(stored.values.flue_o2_basis, O2Basis::wet) &&
            known(stored.values.heater_mode, HeaterMode::flue_o2) &&
            known(stored.values.loss_method, LossMethod::enthalpy),
        "a code out of range");
  // Only positions present in both the file and the table are taken; the rest must be zero. For
  // example, a file of 12 gases with a table of 10 fills positions 1 to 10, and 11 onward stay 0.
  const int positions = std::min(stored.gas_count, p.gases.gas_count);
  for (int i = 1; i <= kMaxGases; ++i) {
    const double want = i <= positions ? stored.values.fuel_vol_pct[i] : 0.0;
    check(target.fuel_vol_pct[i] == want, "fuel percentage " + std::to_string(i) + " misplaced");
  }
  check(target.company == stored.values.company, "company not taken");
  check(case_texts(target) == case_texts(stored.values), "texts not taken");
  // The heater mode comes from a file that holds it; otherwise it stays.
  const HeaterMode mode = stored.holds(AddedLine::run) ? stored.values.heater_mode : before.heater_mode;
  check(target.heater_mode == mode, "heater mode not taken from the file, or taken from none");
  if (!stored.holds(AddedLine::run))
    check(target.air_temp == before.air_temp, "air changed by a file without one");
  // Even a file without air data must leave a positive air pressure for the calculation.
  check(target.air_pressure > 0, "no air to compute with after a retrieve");
  check(target.company.size() <= kTitleWidth && target.case_date.size() <= kDateWidth,
        "a text longer than its field");
  check(all_printable(case_texts(target), false), "a control byte in a text");

  // Stored again, the case keeps the file's heater mode; written back, the
  // file reads again, and from then on the text is stable (the first write
  // may round a number to the file's 16 digits).
  try {
    const StoredCase restored =
        parse_case_file(case_file_text(target, target_results, p.gases), "FUZZ.HTR");
    check(restored.values.heater_mode == mode, "the heater mode lost by a retrieve and store");
    const std::string written = case_file_text(stored);
    const StoredCase again = parse_case_file(written, "FUZZ.HTR");
    check(again.gas_count == stored.gas_count, "gas count changed by a write");
    const std::string rewritten = case_file_text(again);
    const StoredCase third = parse_case_file(rewritten, "FUZZ.HTR");
    check(case_file_text(third) == rewritten, "a written case does not read back the same");
  } catch (const ProgramError& e) {
    throw Finding(std::string("a case that was read cannot be written and read again: ") +
                  e.what());
  }
}

void enthalpy_file(const std::uint8_t* data, std::size_t size) {
  // The file is written before parsing so that the loader below reads the same bytes.
  const std::string dir = scratch().holding(kEnthalpyFileName, as_text(data, size));
  EnthalpyTable table;
  try {
    table = parse_enthalpy_file(as_text(data, size), kEnthalpyFileName);
  } catch (const ProgramError& e) {
    check_error_number(e, {ErrorNumber::type_mismatch, ErrorNumber::bad_file_data,
                           ErrorNumber::input_past_end});
    // For a refused file the loader must return no table, and its fault text must contain the
    // parser's message.
    const EnthalpyData refused = load_enthalpy_data(dir);
    check(!refused.table && refused.fault.find(e.what()) != std::string::npos,
          "a refused file does not say why");
    return;
  }
  // An accepted file must also be accepted by the loader.
  check(load_enthalpy_data(dir).table.has_value(), "the loader refuses what the reader takes");
  // Over the method's range every enthalpy is finite, and a case computes
  // to finite losses.
  for (Species s : kSpecies) {
    const SpeciesPolynomials& p = table.of(s);
    // Each species must cover at least 300 up to kEnthalpyMaxK, with t_mid above t_low.
    check(p.t_low <= 300 && p.t_mid > p.t_low && p.t_high >= kEnthalpyMaxK, "a short range");
    // Samples 200, 250, 300 and so on up to kEnthalpyMaxK.
    for (double t = 200; t <= kEnthalpyMaxK; t += 50)
      check(std::isfinite(species_enthalpy(p, t)), "an enthalpy that is not a number");
  }
  // A fixed case with gas 1 at 100 %, 15 % excess air and a stack temperature of 2000, run by the
  // enthalpy method through the parsed table.
  CaseRecord c;
  c.fuel_kind = FuelKind::gas;
  c.fuel_vol_pct[1] = 100;
  c.air_vol_pct = {0, 79.01, 20.99, 0, 0};
  c.air_temp = 80;
  c.air_pressure = 14.7;
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = 15;
  c.stack_temp = 2000;
  c.loss_method = LossMethod::enthalpy;
  try {
    const CaseResults r = run_chain(c, builtin_gas_table(), Run::heater, CaseResults{}, &table);
    check(std::isfinite(r.heater.efficiency_hhv), "an efficiency that is not a number");
  } catch (const ProgramError& e) {
    // The only error this chain may raise is overflow.
    check_error_number(e, {ErrorNumber::overflow});
  }
}

void json_case(const std::uint8_t* data, std::size_t size) {
  const std::string text = as_text(data, size);
  StoredCase s;
  try {
    s = parse_case_json(text, "FUZZ.json");
  } catch (const ProgramError& e) {
    check_error_number(e, {ErrorNumber::bad_file_data});
    // rfind with position 0 tests for a prefix: the message must begin with the file name.
    check(std::string(e.what()).rfind("FUZZ.json", 0) == 0, "a refusal that does not name the file");
    for (unsigned char ch : std::string(e.what()))
      check(ch >= 32 && ch != 127, "a control byte in a message");
    return;
  }
  check(s.gas_count >= 1 && s.gas_count <= kMaxGases, "gas count out of range");
  // The dump of the accepted case is the reference. Reading it again as JSON, or passing it
  // through a case file, must give the same dump, and the case file text must be stable.
  const std::string json = case_json(s).dump();
  try {
    check(case_json(parse_case_json(json, "AGAIN.json")).dump() == json,
          "the case as JSON reads back different");
    const std::string file = case_file_text(s);
    const StoredCase through_file = parse_case_file(file, "FUZZ.HTR");
    check(case_json(through_file).dump() == json, "the case through a case file reads back different");
    check(case_file_text(through_file) == file, "the case file of a JSON case is not stable");
  } catch (const ProgramError& e) {
    throw Finding(std::string("a case that was read does not read back: ") + e.what());
  }
}

void key_decoder(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The low bit of the first byte is passed to the decoder and the other seven bits set the flush
  // period, where 0 means a flush only at the end. For example, 7 gives true and a flush after
  // bytes 3, 6, 9 and so on.
  KeyDecoder decoder((data[0] & 1) != 0);
  const int flush_every = data[0] >> 1;
  std::size_t keys = 0;
  // Pops every ready key and checks each one; after that, a pop must yield an invalid key.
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
  // No input byte may yield more than one key.
  check(keys <= size - 1, "more keys than bytes");
  // Whatever came before, the decoder is ready for the next key.
  decoder.feed('a');
  check(decoder.pop_key() == Key('a') && !decoder.has_key(), "decoder stuck after the input");
}

// Each target's name paired with its function.
const Target kTargets[] = {
    {"case_file", case_file},     {"gas_file", gas_file},       {"help_page", help_page},
    {"item_reader", item_reader}, {"key_decoder", key_decoder}, {"enthalpy_file", enthalpy_file},
    {"json_case", json_case},
};
// Derived from the array size, so adding an entry updates the count.
const std::size_t kTargetCount = sizeof kTargets / sizeof kTargets[0];

}  // namespace korva::fuzz
