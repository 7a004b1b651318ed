#include "model/quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/errors.h"

namespace korva {
namespace {

// Every quantity is described, under its own id, with a key that no other
// of its section has (the JSON and CSV names rely on it), and is either an
// entry of the case or a result.
TEST(Quantities, EveryOneDescribedOnceWithAUniqueKey) {
  std::set<std::string> keys;
  for (int i = 0; i < static_cast<int>(Q::count_); ++i) {
    const Quantity& q = quantity(static_cast<Q>(i));
    EXPECT_EQ(static_cast<int>(q.id), i);
    EXPECT_NE(std::string(q.label), "") << q.key;
    EXPECT_EQ(q.is_entry(), q.slot != nullptr) << q.key;
    // A composition is an entry as a whole, with no one value; all others
    // have one place to be read from.
    const bool composition =
        q.id == Q::fuel_composition || q.id == Q::fuel_analysis || q.id == Q::air_composition;
    EXPECT_EQ(composition, !q.is_entry() && q.result == nullptr) << q.key;
    if (!q.is_entry()) {
      EXPECT_TRUE(keys.insert(std::string(q.section) + "." + q.key).second) << q.key;
    }
  }
}

TEST(Quantities, UnitsFollowTheFuelTheFlowUnitAndTheO2Basis) {
  const UnitContext gas{FuelKind::gas, FlowUnit::acfm, FlowUnit::scfm, O2Basis::dry};
  const UnitContext coal{FuelKind::solid, FlowUnit::lb_hr, FlowUnit::lb_hr, O2Basis::wet};
  const struct {
    Dim dim;
    const char* gas;
    const char* coal;
  } cases[] = {
      {Dim::loss, "BTU/mole fuel", "% of HHV"},
      {Dim::moles_per_fuel, "mole/mole fuel", "mole/100 lb fuel"},
      {Dim::fuel_flow, "SCFM", "lb/hr"},
      {Dim::air_flow, "ACFM", "lb/hr"},
      {Dim::flow_ratio, "ACFM/SCFM", "lb/hr/lb/hr"},
      {Dim::measured_o2, "vol % dry", "vol % wet"},
      {Dim::temperature, "F", "F"},
      {Dim::heat_rate, "MMBTU/hr", "MMBTU/hr"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(unit_of(k.dim, gas).text, k.gas);
    EXPECT_EQ(unit_of(k.dim, coal).text, k.coal);
  }
  // A flow whose unit is not known yet has no brackets at all.
  EXPECT_EQ(bracketed(Dim::air_flow, {}), "");
  EXPECT_EQ(bracketed(Dim::fuel_flow, gas), "[SCFM]");
  EXPECT_EQ(label_with_unit(Q::heat_liberated, gas), "Heat Liberated [MMBTU/hr]");
}

// The SI units against the defining constants: 1 BTU = 1.05505585262 kJ,
// 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 psi = 6.894757293 kPa,
// C = (F - 32) / 1.8, and the molar volumes of the standard cubic foot
// (379.4 ft3 per lb-mole) and of the normal cubic metre (R T / p at 0 C and
// 101.325 kPa).
TEST(Quantities, SiUnitsConvertByTheDefiningConstants) {
  const double kj_per_btu = 1.05505585262, kg_per_lb = 0.45359237, m3_per_ft3 = 0.3048 * 0.3048 * 0.3048;
  const double nm3_per_kmol = 8.314462618 * 273.15 / 101.325;
  // One SCF holds 1/379.4 lb-mole, that is 0.45359237/379.4 kmol.
  const double nm3_per_scf = nm3_per_kmol * kg_per_lb / 379.4;
  const UnitContext gas{FuelKind::gas, FlowUnit::acfm, FlowUnit::scfm, O2Basis::dry, UnitSystem::si};
  const UnitContext coal{FuelKind::solid, FlowUnit::lb_hr, FlowUnit::lb_hr, O2Basis::wet,
                         UnitSystem::si};
  const struct {
    Dim dim;
    const UnitContext& ctx;
    const char* text;
    double us, si;
  } cases[] = {
      {Dim::temperature, gas, "\xF8" "C", 212, 100},
      {Dim::temperature, gas, "\xF8" "C", -40, -40},
      {Dim::temperature, gas, "\xF8" "C", 600, (600 - 32) / 1.8},
      {Dim::abs_temperature, gas, "K", 491.67, 273.15},
      {Dim::pressure, gas, "kPa", 1, 6.894757293},
      {Dim::pressure, gas, "kPa", 14.7, 14.7 * 6.894757293},
      {Dim::heat_rate, gas, "MW", 1, 1e6 * kj_per_btu / 3600 / 1000},
      {Dim::hv_mass, gas, "kJ/kg", 1, kj_per_btu / kg_per_lb},
      {Dim::hv_mass, gas, "kJ/kg", 1, 2.326},
      {Dim::hv_volume, gas, "MJ/Nm3", 1000, 1000 * kj_per_btu / 1000 / nm3_per_scf},
      {Dim::energy_per_mole, gas, "kJ/kmol", 1, 2.326},
      {Dim::loss, gas, "kJ/kmol fuel", 1000, 2326},
      {Dim::loss, coal, "% of HHV", 12.5, 12.5},
      {Dim::fuel_flow, gas, "Nm3/h", 1, 60 * nm3_per_scf},
      {Dim::fuel_flow, coal, "kg/h", 1, kg_per_lb},
      {Dim::air_flow, gas, "m3/h", 1, 60 * m3_per_ft3},
      {Dim::air_flow, coal, "kg/h", 1, kg_per_lb},
      {Dim::flow_ratio, gas, "(m3/h)/(Nm3/h)", 1, m3_per_ft3 / nm3_per_scf},
      {Dim::flow_ratio, coal, "(kg/h)/(kg/h)", 17.5, 17.5},
      {Dim::gas_density, gas, "kg/m3 at 15.56 \xF8" "C and 101.35 kPa", 1, kg_per_lb / m3_per_ft3},
      {Dim::specific_heat, gas, "kJ/kg K", 1, 4.1868},
      {Dim::mol_weight, gas, "kg/kmol", 16.043, 16.043},
      {Dim::mass_per_fuel, gas, "kg/kg fuel", 17.2, 17.2},
      {Dim::moles_per_fuel, coal, "kmol/100 kg fuel", 7.5, 7.5},
      {Dim::moles_per_fuel, gas, "mole/mole fuel", 9.5, 9.5},
      {Dim::humidity_ratio, gas, "kg water/kg dry gas", 0.013, 0.013},
      {Dim::percent, gas, "%", 80, 80},
  };
  for (const auto& k : cases) {
    const Unit u = unit_of(k.dim, k.ctx);
    EXPECT_EQ(u.text, k.text);
    EXPECT_NEAR(in_unit(k.us, u), k.si, 1e-10 * std::max(1.0, std::fabs(k.si))) << u.text;
    EXPECT_NEAR(from_unit(k.si, u), k.us, 1e-10 * std::max(1.0, std::fabs(k.us))) << u.text;
  }
  // The same in US units is the value itself, to the last bit.
  for (const auto& k : cases) {
    UnitContext us = k.ctx;
    us.system = UnitSystem::us;
    EXPECT_EQ(in_unit(k.us, unit_of(k.dim, us)), k.us);
  }
}

// The program's standard cubic foot is an ideal gas at 60 F and 14.7 psia
// (R = 10.7316 psia ft3 / (lb-mole R)) to the four figures of its 379.4;
// a heat rate is a flow times a heating value per standard volume in either
// system.
TEST(Quantities, StandardVolumesKeepHeatEqualToFlowTimesHeatingValue) {
  EXPECT_NEAR(10.7316 * (60 + 459.67) / 14.7, 379.4, 0.05);
  UnitContext ctx{FuelKind::gas, FlowUnit::scfm, FlowUnit::scfm, O2Basis::dry, UnitSystem::si};
  const double scfm = 1254.76, btu_per_scf = 1047.3;
  const double mmbtu_hr = scfm * 60 * btu_per_scf / 1e6;
  const double nm3_h = in_unit(scfm, unit_of(Dim::fuel_flow, ctx));
  const double mj_nm3 = in_unit(btu_per_scf, unit_of(Dim::hv_volume, ctx));
  EXPECT_NEAR(nm3_h * mj_nm3 / 3600, in_unit(mmbtu_hr, unit_of(Dim::heat_rate, ctx)), 1e-12);
}

TEST(Quantities, EntriesAreReadAndWrittenInTheirPlace) {
  CaseRecord c;
  quantity(Q::air_o2_vol).slot(c) = 20.99;
  quantity(Q::stack_temp_entered).slot(c) = 650;
  EXPECT_EQ(c.air_vol_pct[air::o2], 20.99);
  EXPECT_EQ(c.stack_temp, 650);
  EXPECT_EQ(value_of(Q::air_o2_vol, c, {}), 20.99);
}

// A quotient the case cannot have is shown nowhere: reading it is a
// division by zero that names it.
TEST(Quantities, AQuotientOfNothingIsADivisionByZero) {
  CaseResults r;
  r.heater.air_fuel_ratio = std::nan("");
  r.flue.wt_pct_wet[flue::co2] = std::nan("");
  const struct {
    Q q;
    const char* message;
  } cases[] = {{Q::air_fuel_ratio, "Division by zero in air/fuel ratio"},
               {Q::co2_wt_wet, "Division by zero in flue gas weight %"}};
  for (const auto& k : cases) {
    try {
      value_of(k.q, CaseRecord{}, r);
      ADD_FAILURE() << k.message;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::division_by_zero);
      EXPECT_EQ(std::string(e.what()), k.message);
    }
  }
}

}  // namespace
}  // namespace korva
