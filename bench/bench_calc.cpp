// One full calculation run (fuel, air, flue gas, heater) on a case as the
// input screens leave it, heater efficiency from a 600 F stack at 15 % excess
// air, or (mode 5) at the excess air a flue gas O2 of 3 % dry gives (or a CO2
// of 10 % dry with 200 ppm CO, the two solved together); by the
// classic loss method, or by the enthalpy method (its polynomials read once,
// as the program does at start-up). The target of the enthalpy method's
// whole chain is 5 microseconds.
#include <benchmark/benchmark.h>

#include "../tests/support/cases.h"
#include "calc/chain.h"

namespace korva {
namespace {

const GasTable kTable = builtin_gas_table();

CaseRecord with_heater(CaseRecord c) {
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = 15;
  apply_heater_defaults(c);
  return c;
}

// As the screens run it: the case gets the values the run computed.
void time_run(benchmark::State& state, const CaseRecord& start,
              const EnthalpyTable* enthalpy = nullptr) {
  for (auto _ : state) {
    CaseRecord c = start;
    CaseResults r;
    run_case(c, r, kTable, Run::heater, enthalpy);
    benchmark::DoNotOptimize(r.heater.efficiency_hhv);
  }
}

void BM_HeaterChain_NaturalGas(benchmark::State& state) {
  time_run(state, with_heater(testing::natural_gas_case(kTable)));
}
void BM_HeaterChain_TypicalCoal(benchmark::State& state) {
  time_run(state, with_heater(testing::typical_coal_case()));
}
void BM_HeaterChain_NaturalGasFromFlueO2(benchmark::State& state) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.heater_mode = HeaterMode::flue_o2;
  c.flue_o2_pct = 3;
  apply_heater_defaults(c);
  time_run(state, c);
}
void BM_HeaterChain_NaturalGasFromFlueCo2AndCo(benchmark::State& state) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.heater_mode = HeaterMode::flue_o2;
  c.measured_gas = MeasuredGas::co2;
  c.flue_co2_pct = 10;
  c.flue_co_ppm = 200;
  c.setting_loss_pct = 2;
  apply_heater_defaults(c);
  time_run(state, c);
}
// A coal with its whole loss statement: CO, carbon in the fly ash, setting
// loss and a credit for the fuel's heat.
void BM_HeaterChain_TypicalCoalLossStatement(benchmark::State& state) {
  CaseRecord c = with_heater(testing::typical_coal_case());
  c.flue_co_ppm = 200;
  c.fly_ash_pct = 80;
  c.carbon_in_ash_pct = 10;
  c.setting_loss_pct = 2;
  c.fuel_temp = 150;
  time_run(state, c);
}
CaseRecord by_enthalpy(CaseRecord c) {
  c.loss_method = LossMethod::enthalpy;
  return c;
}
void BM_HeaterChain_NaturalGasEnthalpy(benchmark::State& state) {
  time_run(state, by_enthalpy(with_heater(testing::natural_gas_case(kTable))),
           &testing::shipped_enthalpy());
}
void BM_HeaterChain_TypicalCoalEnthalpy(benchmark::State& state) {
  time_run(state, by_enthalpy(with_heater(testing::typical_coal_case())),
           &testing::shipped_enthalpy());
}
void BM_HeaterChain_NaturalGasFromFlueO2Enthalpy(benchmark::State& state) {
  CaseRecord c = testing::natural_gas_case(kTable);
  c.heater_mode = HeaterMode::flue_o2;
  c.flue_o2_pct = 3;
  apply_heater_defaults(c);
  time_run(state, by_enthalpy(c), &testing::shipped_enthalpy());
}
BENCHMARK(BM_HeaterChain_NaturalGas);
BENCHMARK(BM_HeaterChain_TypicalCoal);
BENCHMARK(BM_HeaterChain_NaturalGasFromFlueO2);
BENCHMARK(BM_HeaterChain_NaturalGasFromFlueCo2AndCo);
BENCHMARK(BM_HeaterChain_TypicalCoalLossStatement);
BENCHMARK(BM_HeaterChain_NaturalGasEnthalpy);
BENCHMARK(BM_HeaterChain_TypicalCoalEnthalpy);
BENCHMARK(BM_HeaterChain_NaturalGasFromFlueO2Enthalpy);

}  // namespace
}  // namespace korva

BENCHMARK_MAIN();
