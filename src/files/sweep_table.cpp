#include "files/sweep_table.h"

#include <nlohmann/json.hpp>

#include "base/errors.h"
#include "calc/flue_o2.h"
#include "files/table_text.h"

namespace korva {

namespace {

// The buffer is written out when it holds this much.
constexpr std::size_t kFlushAt = 64 * 1024;

}  // namespace

std::vector<SweepColumn> sweep_columns(const CaseRecord& c, bool by_flue_o2, bool acid_dew_point) {
  const bool gas = c.fuel_type == 1;
  const std::string loss = gas ? "BTU/mole fuel" : "% of HHV";
  using P = SweepPoint;
  std::vector<SweepColumn> cols;
  if (by_flue_o2)
    cols.push_back({"flue_o2_measured",
                    flue_o2_basis(c) == O2Basis::wet ? "vol % wet" : "vol % dry",
                    &P::flue_o2_measured});
  cols.insert(cols.end(), {
      {"excess_air", "%", &P::excess_air},
      {"stack_temp", "F", &P::stack_temp},
      {"flue_o2_dry", "vol %", &P::flue_o2_dry},
      {"flue_o2_wet", "vol %", &P::flue_o2_wet},
      {"efficiency_hhv", "%", &P::efficiency_hhv},
      {"efficiency_lhv", "%", &P::efficiency_lhv},
      {"loss_pct_hhv", "%", &P::loss_pct_hhv},
      {"loss_pct_lhv", "%", &P::loss_pct_lhv},
      {"loss_dry_gas", loss, &P::loss_dry_gas},
      {"loss_air_h2o", loss, &P::loss_air_h2o},
  });
  if (gas) cols.push_back({"loss_fuel_h2o_sens", loss, &P::loss_fuel_h2o_sens});
  cols.push_back({"loss_fuel_h2o", loss, &P::loss_fuel_h2o});
  if (gas) cols.push_back({"loss_total", loss, &P::loss_total});
  cols.push_back({"water_dew_point", "F", &P::water_dew_point});
  if (acid_dew_point) cols.push_back({"acid_dew_point", "F", &P::acid_dew_point});
  return cols;
}

SweepTable::SweepTable(std::ostream& out, TableFormat format, std::vector<SweepColumn> columns,
                       const std::string& file)
    : out_(out), format_(format), columns_(std::move(columns)) {
  buf_.reserve(kFlushAt + 4096);
  if (format_ == TableFormat::json) {
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (const SweepColumn& col : columns_) {
      units[col.name] = col.unit;
      keys_.push_back(nlohmann::json(col.name).dump() + ":");
    }
    buf_ += "{\"file\":" + nlohmann::json(text_utf8(file)).dump() + ",\"units\":" + units.dump() +
            ",\"points\":[";
  } else {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      buf_ += (i ? "," : "") + csv_field(std::string(columns_[i].name) + " [" + columns_[i].unit + "]");
    buf_ += '\n';
  }
}

void SweepTable::add(const SweepPoint& p) {
  char text[kNumberTextMax];
  if (format_ == TableFormat::json) {
    buf_ += first_ ? "\n{" : ",\n{";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) buf_ += ',';
      buf_ += keys_[i];
      buf_.append(text, put_number(text, p.*columns_[i].value));
    }
    buf_ += '}';
  } else {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) buf_ += ',';
      buf_.append(text, put_number(text, p.*columns_[i].value));
    }
    buf_ += '\n';
  }
  first_ = false;
  if (buf_.size() >= kFlushAt) flush();
}

void SweepTable::finish() {
  if (format_ == TableFormat::json) buf_ += "\n]}\n";
  flush();
  out_.flush();
  if (!out_) KORVA_ERROR(err_device_io, "cannot write the output");
}

void SweepTable::flush() {
  out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
  buf_.clear();
  if (!out_) KORVA_ERROR(err_device_io, "cannot write the output");
}

}  // namespace korva
