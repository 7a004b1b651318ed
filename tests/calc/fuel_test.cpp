#include "calc/fuel.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "files/gas_file.h"

namespace korva {
namespace {

using testing::error_number_of;
using testing::gas_case;

const GasTable kTable = builtin_gas_table();

double mw(int i) { return kTable.gas_prop(i, prop::mol_weight); }

TEST(GasFuel, MethaneHigherHeatingValueFromTheShippedTable) {
  GasTable shipped;
  load_gas_database(shipped, std::string(KORVA_DATA_DIR) + "/KORVA3.DTA");
  const FuelResults c = fuel_properties(gas_case({{1, 100}}), shipped);
  EXPECT_NEAR(c.hhv_scf, 1010, 1010 * 0.005);  // gross heating value of methane, BTU/SCF
  // Pure gas: the fuel's properties are the gas's own.
  EXPECT_DOUBLE_EQ(c.mol_weight, mw(1));
  EXPECT_DOUBLE_EQ(c.wt_pct[1], 100);
  EXPECT_DOUBLE_EQ(c.lhv_scf, kTable.gas_prop(1, prop::lhv_scf));
  EXPECT_DOUBLE_EQ(c.o2_req_mol, kTable.gas_prop(1, prop::o2_mol));
  // Theoretical air is the program's standard dry air, 20.99 % O2: 2 / 0.2099.
  EXPECT_NEAR(c.air_req_mol, 2 / 0.2099, 1e-12);
  // By weight: 2 x 31.998 lb O2, and the air at 0.7901 x 28.014 + 0.2099 x
  // 31.998 lb per mole, per 16.043 lb of methane.
  EXPECT_NEAR(c.o2_req_lb, 2 * 31.998 / 16.043, 1e-12);
  EXPECT_NEAR(c.air_req_lb, 2 / 0.2099 * (0.7901 * 28.014 + 0.2099 * 31.998) / 16.043, 1e-12);
  // Its density from the program's standard molar volume, 379.4 SCF/lb-mole.
  EXPECT_NEAR(c.density, 16.043 / 379.4, 1e-15);
}

TEST(GasFuel, DefaultGasAnalysis) {
  CaseRecord entry = testing::natural_gas_case(kTable);
  entry.fuel_kind = FuelKind::unset;  // results asked for before a fuel was chosen: a gas fuel
  entry.wt_ash = 9;                   // left over from a solid fuel
  const FuelResults c = fuel_properties(entry, kTable);
  EXPECT_EQ(c.kind, FuelKind::gas);
  EXPECT_EQ(c.analysis.ash, 9);

  double wt_sum = 0;
  for (int i = 1; i <= kTable.gas_count; ++i) wt_sum += c.wt_pct[i];
  EXPECT_NEAR(wt_sum, 100, 1e-9);
  // A pure hydrocarbon: carbon and hydrogen (counted at 12 and 1) are nearly all of it.
  const UltimateAnalysis& a = c.analysis;
  EXPECT_NEAR(a.carbon + a.hydrogen, 100, 0.5);
  EXPECT_EQ(a.oxygen + a.nitrogen + a.sulfur + a.water, 0);
  // Gross heating values of the published tables (methane 1010.0, ethane
  // 1769.7, ... n-hexane 4755.9 BTU/SCF) weighted by the default gas: 1245.3.
  EXPECT_NEAR(c.hhv_scf, 1245.3, 1245.3 * 0.005);
  EXPECT_NEAR(c.hhv_scf, c.lhv_scf + c.mol_weight / 379.4 * c.h2o_formed_pct * 10.4, 1e-9);
  // The air of 20.99 % O2 that supplies the oxygen.
  EXPECT_NEAR(c.air_req_mol, c.o2_req_mol / 0.2099, 1e-9);
}

TEST(GasFuel, AnalysisOfOxygenNitrogenWaterAndSulfurCarriers) {
  struct Case {
    const char* what;
    CaseRecord c;
    double oxygen, nitrogen, water, sulfur;
  };
  const double mix_mw = 0.9 * mw(1) + 0.1 * mw(15);
  const double sour_mw = 0.9 * mw(1) + 0.05 * mw(16) + 0.05 * mw(17);
  const Case cases[] = {
      {"water vapour", gas_case({{14, 100}}), 50 * 32 / mw(14), 0, 1800 / mw(14), 0},
      {"10 % air", gas_case({{1, 90}, {15, 10}}), 10 * 0.21 * 32 / mix_mw,
       10 * 0.79 * 28.01 / mix_mw, 0, 0},
      {"sour gas", gas_case({{1, 90}, {16, 5}, {17, 5}}), 5 * 32 / sour_mw, 0, 0,
       10 * 32.06 / sour_mw},
  };
  for (const auto& c : cases) {
    const UltimateAnalysis a = fuel_properties(c.c, kTable).analysis;
    EXPECT_NEAR(a.oxygen, c.oxygen, 1e-12) << c.what;
    EXPECT_NEAR(a.nitrogen, c.nitrogen, 1e-12) << c.what;
    EXPECT_NEAR(a.water, c.water, 1e-12) << c.what;
    EXPECT_NEAR(a.sulfur, c.sulfur, 1e-12) << c.what;
  }
}

TEST(GasFuel, CompositionShortOfHundredIsNotNormalised) {
  const FuelResults c = fuel_properties(gas_case({{1, 89.9}, {2, 10}}), kTable);
  EXPECT_NEAR(c.wt_pct[1] + c.wt_pct[2], 100, 1e-9);
  EXPECT_NEAR(c.mol_weight, 0.899 * mw(1) + 0.1 * mw(2), 1e-12);
}

TEST(SolidFuel, RequirementsAndDulongHeatingValue) {
  const FuelResults coal = fuel_properties(testing::typical_coal_case(), kTable);
  EXPECT_NEAR(coal.hhv, 13173.759, 1e-6);

  // Carbon at the table's 12.011 lb per lb-atom (44.009 less 31.998), air of
  // 20.99 % O2 at 28.850 lb per lb-mole.
  const FuelResults carbon =
      fuel_properties(testing::solid_fuel_case({100, 0, 0, 0, 0, 0, 0}), kTable);
  EXPECT_NEAR(carbon.o2_req_mol, 100 / 12.011, 1e-12);
  EXPECT_NEAR(carbon.air_req_mol, 100 / 12.011 / 0.2099, 1e-12);
  EXPECT_NEAR(carbon.o2_req_lb, 31.998 / 12.011, 1e-12);
  EXPECT_NEAR(carbon.air_req_lb, 1 / 12.011 / 0.2099 * (0.7901 * 28.014 + 0.2099 * 31.998), 1e-12);
  EXPECT_NEAR(carbon.hhv, 14544, 1e-9);
  // Hydrogen and sulfur likewise: H2 + 1/2 O2, S + O2; the fuel's own oxygen counts against.
  const FuelResults hs = fuel_properties(testing::solid_fuel_case({0, 10, 8, 0, 2, 0, 80}), kTable);
  EXPECT_NEAR(hs.o2_req_mol, 10 / 2.016 / 2 + 2 / 32.06 - 8 / 31.998, 1e-12);

  const FuelResults oil = fuel_properties(testing::no2_oil_case(), kTable);
  EXPECT_EQ(oil.hhv, 19500);  // an entered value is kept
  // About 14.3 lb of air per lb of a light fuel oil.
  EXPECT_NEAR(oil.air_req_lb, 14.3, 0.2);

  // More oxygen than the fuel needs: negative requirements, used as they come.
  const FuelResults oxygenate =
      fuel_properties(testing::solid_fuel_case({10, 1, 80, 0, 0, 9, 0}), kTable);
  EXPECT_LT(oxygenate.o2_req_lb, 0);
  EXPECT_LT(oxygenate.air_req_mol, 0);
}

TEST(GasFuel, NoCompositionIsADivisionByZero) {
  std::string message;
  EXPECT_EQ(error_number_of([&] { fuel_properties(CaseRecord{}, kTable); }, &message),
            ErrorNumber::division_by_zero);
  EXPECT_EQ(message, "Division by zero in fuel_properties");
}

}  // namespace
}  // namespace korva
