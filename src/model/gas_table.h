// The gas property table: up to 30 gases in positions 1..gas_count, each with
// a name, a formula and 17 properties. Positions 1..21 are the core gases;
// the calculations address some of them by name (CoreGas).
#pragma once
#include <array>
#include <string>

namespace korva {

constexpr int kMaxGases = 30;
constexpr int kCoreGases = 21;
constexpr int kGasProps = 17;
// Characters of a gas name and formula: the widths of their fields (the
// longest core name, HYDROGEN SULFIDE, has 16). Both are printable ASCII,
// stored in upper case.
constexpr int kGasNameWidth = 16;
constexpr int kGasFormulaWidth = 8;

// Property numbers k of gas_prop(i, k).
namespace prop {
constexpr int mol_weight = 1;  // lb/lb-mole
constexpr int crit_press = 2;  // psia
constexpr int crit_temp = 3;   // degrees R
constexpr int k_ratio = 4;     // Cp/Cv
constexpr int lhv_scf = 5;     // BTU/SCF, lower heating value
constexpr int carbon_atoms = 6;
constexpr int hydrogen_atoms = 7;
constexpr int o2_mol = 8;    // mole O2 required per mole
constexpr int air_mol = 9;   // mole air required per mole
constexpr int co2_mol = 10;  // mole CO2 in the flue gas per mole
constexpr int h2o_mol = 11;
constexpr int n2_mol = 12;
constexpr int o2_lb = 13;  // lb O2 required per lb
constexpr int air_lb = 14;
constexpr int co2_lb = 15;  // lb CO2 in the flue gas per lb
constexpr int h2o_lb = 16;
constexpr int n2_lb = 17;
}  // namespace prop

// The core gases whose positions the calculations rely on.
enum class CoreGas {
  hydrogen = 9,
  oxygen = 10,
  nitrogen = 11,
  carbon_monoxide = 12,
  carbon_dioxide = 13,
  water_vapour = 14,
  air = 15,
  hydrogen_sulfide = 16,
  sulfur_dioxide = 17,
  ammonia = 21,
};
constexpr int position(CoreGas gas) { return static_cast<int>(gas); }

// Standard conditions are 60 F and 14.7 psia: an ideal gas's lb-mole takes
// this many standard cubic feet there. Densities and the heating values per
// mole and per SCF all follow from it.
constexpr double kStdMolarVolume = 379.4;  // SCF per lb-mole

struct GasTable {
  int gas_count = 0;
  // Index 0 is unused so that positions read 1-based.
  std::array<std::string, kMaxGases + 1> gas_name, gas_formula;
  // prop[i][k]: gas i = 1..30, property k = 1..17.
  std::array<std::array<double, kGasProps + 1>, kMaxGases + 1> prop{};

  double gas_prop(int i, int k) const { return prop[i][k]; }
  double gas_prop(CoreGas gas, int k) const { return prop[position(gas)][k]; }
  double mol_weight(CoreGas gas) const { return gas_prop(gas, prop::mol_weight); }
};

// The atomic weights the table's molecular weights are made of, lb per
// lb-atom: carbon and sulfur as the weight their dioxides add to oxygen's,
// hydrogen, oxygen and nitrogen as half their molecules'. A fuel's elements
// and its products then weigh the same.
struct AtomicWeights {
  double c, h, o, n, s;
};
AtomicWeights atomic_weights(const GasTable& t);

// The first position among those of CoreGas that holds another gas than the
// calculations take it for (its name differs from the core gas's, case and
// blanks aside), or 0 when they all hold theirs.
int misplaced_core_gas(const GasTable& t);
// The name of the core gas at a position 1..21.
std::string core_gas_name(int position);

// The position of the first gas of that name in any mix of case, or 0.
int find_gas(const GasTable& t, const std::string& name);

bool operator==(const GasTable& a, const GasTable& b);
inline bool operator!=(const GasTable& a, const GasTable& b) { return !(a == b); }

// The 21 core gases, the same as the data file shipped with the program.
GasTable builtin_gas_table();

}  // namespace korva
