/*
 * Builds the program's built-in gas property table from a constant list of 21 gases and answers
 * lookups on any GasTable: by name, by core position, and the atomic weights that follow from its
 * molecular weights. Positions are 1-based throughout, so builtin_gas_table copies row i-1 of the
 * list into position i and property k-1 into property k. misplaced_core_gas and core_gas_name
 * compare a table against this list, so the list's order fixes the positions that CoreGas names.
 */
#include "model/gas_table.h"

#include "base/text.h"

namespace korva {

namespace {

// One row of the list: prop[0..16] holds the properties numbered 1..17 in namespace prop.
struct CoreGasData {
  const char* name;
  const char* formula;
  double prop[kGasProps];
};

// First line: molecular weight, critical pressure [psia] and temperature [R],
// Cp/Cv, LHV [BTU/SCF], C and H atoms. Second line: O2 and air required and
// CO2, H2O and N2 in the flue gas, per mole, then the same five per lb.
// Hydrogen sulfide carries its SO2 in the CO2 columns; oxygen and air in a
// fuel supply oxygen, so their requirements are negative.
// clang-format off
constexpr CoreGasData kCoreGasData[kCoreGases] = {
    {"METHANE", "CH4",
     {16.043, 667, 343, 1.306, 909.4, 1, 4,
      2, 9.52, 1, 2, 7.52, 3.989, 17.2326, 2.7432, 2.2458, 13.2436}},
    {"ETHANE", "C2H6",
     {30.07, 706.6, 549.6, 1.189, 1618.7, 2, 6,
      3.5, 16.66, 2, 3, 13.16, 3.7244, 16.0894, 2.9271, 1.7973, 12.365}},
    {"PROPANE", "C3H8",
     {44.097, 615.5, 665.7, 1.135, 2314.9, 3, 8,
      5, 23.8, 3, 4, 18.8, 3.6281, 15.6736, 2.994, 1.6341, 12.0454}},
    {"ISO-BUTANE", "C4H10",
     {58.124, 527.9, 734.1, 1.094, 3000.4, 4, 10,
      6.5, 30.94, 4, 5, 24.44, 3.5783, 15.4584, 3.0286, 1.5497, 11.8801}},
    {"N-BUTANE", "C4H10",
     {58.124, 550.9, 765.3, 1.094, 3010.8, 4, 10,
      6.5, 30.94, 4, 5, 24.44, 3.5783, 15.4584, 3.0286, 1.5497, 11.8801}},
    {"ISO-PENTANE", "C5H12",
     {72.151, 490.4, 828.7, 1.074, 3699, 5, 12,
      8, 38.08, 5, 6, 30.08, 3.5479, 15.3269, 3.0498, 1.4981, 11.779}},
    {"N-PENTANE", "C5H12",
     {72.151, 488.8, 845.4, 1.074, 3706.9, 5, 12,
      8, 38.08, 5, 6, 30.08, 3.5479, 15.3269, 3.0498, 1.4981, 11.779}},
    {"N-HEXANE", "C6H14",
     {86.178, 436.9, 913.3, 1.062, 4403.8, 6, 14,
      9.5, 45.22, 6, 7, 35.72, 3.5274, 15.2382, 3.0641, 1.4633, 11.7108}},
    {"HYDROGEN", "H2",
     {2.016, 188.1, 59.8, 1.405, 273.8, 0, 2,
      0.5, 2.38, 0, 1, 1.88, 7.936, 34.2836, 0, 8.936, 26.3476}},
    {"OXYGEN", "O2",
     {31.998, 731.4, 278.2, 1.395, 0, 0, 0,
      -1, -4.76, 0, 0, -3.76, -1, -4.32, 0, 0, -3.32}},
    {"NITROGEN", "N2",
     {28.014, 492.8, 227.2, 1.4, 0, 0, 0,
      0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"CARBON MONOXIDE", "CO",
     {28.01, 507.5, 239.2, 1.4, 320.5, 1, 0,
      0.5, 2.38, 1, 0, 1.88, 0.5712, 2.4675, 1.5712, 0, 1.8963}},
    {"CARBON DIOXIDE", "CO2",
     {44.009, 1070, 547.4, 1.293, 0, 1, 0,
      0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
    {"WATER VAPOR", "H2O",
     {18.015, 3200.1, 1164.8, 1.33, 0, 0, 2,
      0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
    {"AIR", "AIR",
     {28.964, 546.9, 238.4, 1.4, 0, 0, 0,
      -0.21, -1, 0, 0, 0, -0.232, -1, 0, 0, 0}},
    {"HYDROGEN SULFIDE", "H2S",
     {34.076, 1300, 671.6, 1.32, 586.8, 0, 2,
      1.5, 7.14, 1, 1, 5.64, 1.4085, 6.0848, 1.8799, 0.5287, 4.6763}},
    {"SULFUR DIOXIDE", "SO2",
     {64.058, 1143.5, 775.4, 1.26, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ETHYLENE", "C2H4",
     {28.054, 731.1, 508.2, 1.24, 1499.1, 2, 4,
      3, 14.28, 2, 2, 11.28, 3.4218, 14.782, 3.1374, 1.2843, 11.3602}},
    {"PROPYLENE", "C3H6",
     {42.081, 667.2, 656.8, 1.15, 2181.8, 3, 6,
      4.5, 21.42, 3, 3, 16.92, 3.4218, 14.782, 3.1374, 1.2843, 11.3602}},
    {"BUTYLENE", "C4H8",
     {56.108, 583.1, 755.1, 1.11, 2878.7, 4, 8,
      6, 28.56, 4, 4, 22.56, 3.4218, 14.782, 3.1374, 1.2843, 11.3602}},
    {"AMMONIA", "NH3",
     {17.031, 1646.6, 729.7, 1.31, 359, 0, 3,
      0.75, 3.57, 0, 1.5, 3.32, 1.4091, 6.0873, 0, 1.5867, 5.5007}},
};
// clang-format on

}  // namespace

GasTable builtin_gas_table() {
  GasTable t;
  // Positions 22..30 keep empty names and all-zero properties.
  t.gas_count = kCoreGases;
  for (int i = 1; i <= kCoreGases; ++i) {
    const CoreGasData& g = kCoreGasData[i - 1];
    t.gas_name[i] = g.name;
    t.gas_formula[i] = g.formula;
    for (int k = 1; k <= kGasProps; ++k) t.prop[i][k] = g.prop[k - 1];
  }
  return t;
}

int misplaced_core_gas(const GasTable& t) {
  // The hydrocarbon positions 1..8 and 18..20 are not checked; these ten are visited in ascending
  // position order, so the lowest misplaced position is the one returned.
  const CoreGas named[] = {CoreGas::hydrogen,       CoreGas::oxygen,         CoreGas::nitrogen,
                           CoreGas::carbon_monoxide, CoreGas::carbon_dioxide, CoreGas::water_vapour,
                           CoreGas::air,             CoreGas::hydrogen_sulfide,
                           CoreGas::sulfur_dioxide,  CoreGas::ammonia};
  for (CoreGas gas : named) {
    const int i = position(gas);
    // A table too short to hold the position counts as misplaced; otherwise the stored name is
    // trimmed and upper-cased before the comparison, so " hydrogen" at position 9 matches.
    if (i > t.gas_count || upper_ascii(trim_blanks(t.gas_name[i])) != core_gas_name(i)) return i;
  }
  return 0;
}

// The position must be 1..21; the list has no further rows.
std::string core_gas_name(int position) { return kCoreGasData[position - 1].name; }

AtomicWeights atomic_weights(const GasTable& t) {
  // With the built-in weights: carbon 44.009 - 31.998 = 12.011, hydrogen 2.016 / 2 = 1.008, oxygen
  // 15.999, nitrogen 14.007, sulfur 64.058 - 31.998 = 32.06.
  const double o2 = t.mol_weight(CoreGas::oxygen);
  return {t.mol_weight(CoreGas::carbon_dioxide) - o2, t.mol_weight(CoreGas::hydrogen) / 2, o2 / 2,
          t.mol_weight(CoreGas::nitrogen) / 2, t.mol_weight(CoreGas::sulfur_dioxide) - o2};
}

int find_gas(const GasTable& t, const std::string& name) {
  // Both names are upper-cased but, unlike in misplaced_core_gas, not trimmed, so a stored name
  // with trailing blanks does not match; with duplicate names the lowest position wins.
  const std::string wanted = upper_ascii(name);
  // The kMaxGases bound keeps a gas_count above 30 from reading past the arrays.
  for (int i = 1; i <= t.gas_count && i <= kMaxGases; ++i)
    if (upper_ascii(t.gas_name[i]) == wanted) return i;
  return 0;
}

bool operator==(const GasTable& a, const GasTable& b) {
  // Compares all 31 slots of each array, index 0 and positions beyond gas_count included, so
  // differing leftovers in unused slots make two tables unequal.
  return a.gas_count == b.gas_count && a.gas_name == b.gas_name && a.gas_formula == b.gas_formula &&
         a.prop == b.prop;
}

}  // namespace korva
