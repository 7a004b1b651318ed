/*
 * Turns the points of a sweep into a CSV, JSON or JSON Lines table. sweep_columns chooses which
 * quantities a case's sweep shows and in which units. SweepTable's constructor writes the CSV
 * header or the JSON head, add appends one row per point to a string buffer, and finish closes the
 * JSON and writes what is left. Rows reach the stream in chunks of about 64 KiB. finish must
 * follow the last add, or the buffered rows are never written.
 */
#include "files/sweep_table.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include <cmath>

#include "base/errors.h"
#include "calc/flue_gas.h"
#include "calc/heater.h"
#include "files/table_text.h"

namespace korva {

namespace {

// The buffer is written out when it holds this much.
constexpr std::size_t kFlushAt = 64 * 1024;

// A value of a column as shown.
double shown(double v, const SweepColumn& col) {
  const double s = in_unit(v, col.unit);
  // A column with no decimals (-1), a count outside 0..15, or a unit that does not convert keeps
  // its converted value unrounded.
  if (col.decimals < 0 || col.decimals > 15 || !col.unit.converts()) return s;
  const double scale = std::pow(10.0, col.decimals);
  const double scaled = s * scale;
  // For example, with decimals 1 and s = 12.34, scaled is 123.4, which rounds to 123 and is shown
  // as 12.3. From 2^53 up a double has no fraction left, so s is returned as it is.
  return std::fabs(scaled) < 9007199254740992.0 ? std::round(scaled) / scale : s;
}

}  // namespace

// The order of names here is the order of the columns in every row and header.
std::vector<SweepColumn> sweep_columns(const CaseRecord& c, const CaseResults& r, bool by_flue_o2,
                                       UnitSystem units) {
  UnitContext ctx = unit_context(r, units);
  // The measured and dry/wet O2 columns follow the case's own basis, not the default one.
  ctx.o2_basis = c.flue_o2_basis;
  const bool gas = is_gas(r.fuel.kind);
  std::vector<std::pair<const char*, Q>> names;
  if (by_flue_o2) names.push_back({"flue_o2_measured", Q::flue_o2_measured});
  names.insert(names.end(), {{"excess_air", Q::flue_excess_air},
                             {"stack_temp", Q::stack_temp},
                             {"flue_o2_dry", Q::o2_vol_dry},
                             {"flue_o2_wet", Q::o2_vol_wet},
                             {"efficiency_hhv", Q::efficiency_hhv},
                             {"efficiency_lhv", Q::efficiency_lhv},
                             {"loss_pct_hhv", Q::loss_pct_hhv},
                             {"loss_pct_lhv", Q::loss_pct_lhv},
                             {"loss_dry_gas", Q::loss_dry_gas},
                             {"loss_air_h2o", Q::loss_air_h2o}});
  // The sensible loss of fuel water and the total loss are columns only for a gas fuel.
  if (gas) names.push_back({"loss_fuel_h2o_sens", Q::loss_fuel_h2o_sens});
  names.push_back({"loss_fuel_h2o", Q::loss_fuel_h2o});
  if (gas) names.push_back({"loss_total", Q::loss_total});
  names.push_back({"water_dew_point", Q::water_dew_point});
  if (has_acid_dew_point(r.flue)) names.push_back({"acid_dew_point", Q::acid_dew_point});
  // What the heater mode finds besides the efficiency: its flows are in the
  // units a heater run gives them.
  const HeaterResults start = heater_start(c, r.fuel, HeaterResults{});
  // heater_start is given empty results here only to learn the flow units a heater run would use.
  if (c.heater_mode == HeaterMode::fuel_flow) names.push_back({"fuel_flow", Q::fuel_flow});
  if (c.heater_mode == HeaterMode::air_flow) names.push_back({"air_flow", Q::air_flow});
  // The flow columns override the unit system with the heater run's own flow units.
  ctx.fuel_flow = start.fuel_flow_unit;
  ctx.air_flow = start.air_flow_unit;
  std::vector<SweepColumn> cols;
  for (const auto& [name, q] : names) {
    const Quantity& quant = quantity(q);
    // decimals -1 means shown() never rounds these columns to a grid.
    cols.push_back({name, q, unit_of(quant.dim, ctx), -1, quant.known_to});
  }
  return cols;
}

SweepTable::SweepTable(std::ostream& out, TableFormat format, std::vector<SweepColumn> columns,
                       const std::string& file, LossMethod method, const NumberStyle& style)
    : out_(out), format_(format), columns_(std::move(columns)), style_(style) {
  // Room for the flush threshold plus a row's overshoot past it.
  buf_.reserve(kFlushAt + 4096);
  if (format_ == TableFormat::jsonl) {
    // Each key is the JSON-escaped name and a colon, built once and reused for every row.
    for (const SweepColumn& col : columns_) keys_.push_back(nlohmann::json(col.name).dump() + ":");
  } else if (format_ == TableFormat::json) {
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (const SweepColumn& col : columns_) {
      units[col.name] = text_utf8(col.unit.text);
      keys_.push_back(nlohmann::json(col.name).dump() + ":");
    }
    // The file name is made valid UTF-8 first, since nlohmann's dump throws on invalid UTF-8 by
    // default.
    buf_ += "{\"file\":" + nlohmann::json(valid_utf8(file)).dump();
    if (method == LossMethod::enthalpy) buf_ += ",\"method\":\"enthalpy\"";
    // The points array stays open: add fills it and finish closes it.
    buf_ += ",\"units\":" + units.dump() + ",\"points\":[";
  } else {
    // Header cells are "name [unit]", quoted by csv_field only when they hold a comma, quote or
    // line break.
    for (std::size_t i = 0; i < columns_.size(); ++i)
      buf_ += (i ? "," : "") +
              csv_field(columns_[i].name + " [" + text_utf8(columns_[i].unit.text) + "]");
    buf_ += '\n';
  }
}

void SweepTable::add(const CaseResults& p) {
  char text[kNumberTextMax];
  const bool json = format_ != TableFormat::csv;
  // first_ puts the comma before every point but the first, so the array never ends in a trailing
  // comma.
  if (format_ == TableFormat::json) buf_ += first_ ? "\n{" : ",\n{";
  if (format_ == TableFormat::jsonl) buf_ += '{';
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i) buf_ += ',';
    if (json) buf_ += keys_[i];
    const SweepColumn& col = columns_[i];
    const double v = quantity(col.q).result(p);
    // A NaN becomes null in JSON. In CSV nothing is written, leaving the cell empty between its
    // commas.
    if (std::isnan(v)) {
      if (json) buf_ += "null";  // none; an empty CSV cell
    } else {
      // The value is first rounded to the column's grid, then to its tolerance and the style's
      // digits, then written in shortest form.
      buf_.append(text, put_number(text, presented(shown(v, col), col.known_to, style_)));
    }
  }
  buf_ += format_ == TableFormat::json ? "}" : format_ == TableFormat::jsonl ? "}\n" : "\n";
  first_ = false;
  // The buffer is flushed only between whole rows.
  if (buf_.size() >= kFlushAt) flush();
}

void SweepTable::finish() {
  // With no points this closes an empty array.
  if (format_ == TableFormat::json) buf_ += "\n]}\n";
  flush();
  out_.flush();
  if (!out_) raise_error(ErrorNumber::device_io, "cannot write the output");
}

void SweepTable::flush() {
  out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
  // The buffer is cleared before the check, so a failed write is not retried.
  buf_.clear();
  if (!out_) raise_error(ErrorNumber::device_io, "cannot write the output");
}

}  // namespace korva
