// Throughput of "korva sweep": points per second of a stored natural gas
// heater case, written to /dev/null through the command line as a user runs
// it (the case file read once per sweep of 100,000 points), by the classic
// loss method or the enthalpy method. The target is 500,000 points per
// second for either.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../tests/support/cases.h"
#include "files/case_file.h"
#include "shell/command_line.h"

namespace korva {
namespace {

// A temporary directory holding GAS.HTR, removed at exit.
struct CaseDir {
  std::string path;
  CaseDir() {
    char templ[] = "/tmp/korva-bench-XXXXXX";
    path = mkdtemp(templ);
    CaseRecord c = testing::natural_gas_case(builtin_gas_table());
    c.heater_mode = HeaterMode::efficiency;
    c.excess_air = 15;
    c.stack_temp = 600;
    c.heat_liberated = 85;
    write_case_file(path + "/GAS.HTR", stored_case(c, CaseResults{}, builtin_gas_table()));
  }
  ~CaseDir() {
    ::unlink((path + "/GAS.HTR").c_str());
    ::rmdir(path.c_str());
  }
};

// 100 values of the first range times 1000 stack temperatures.
void sweep(benchmark::State& state, const char* format, const char* option, const char* range,
           const char* method = "classic") {
  static const CaseDir dir;
  std::ofstream null("/dev/null");
  std::ostringstream err;
  const std::vector<std::string> args = {"sweep",        "GAS.HTR",    "--format", format,
                                         option,         range,        "--stack-temp",
                                         "200:1199:1",   "--method",   method};
  for (auto _ : state) {
    if (run_command_line(args, null, err, dir.path) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * 100 * 1000);
}

void BM_SweepCsv(benchmark::State& state) { sweep(state, "csv", "--excess-air", "0:99:1"); }
void BM_SweepJson(benchmark::State& state) { sweep(state, "json", "--excess-air", "0:99:1"); }
// Mode 5: each point also finds its excess air from the O2.
void BM_SweepFlueO2Csv(benchmark::State& state) { sweep(state, "csv", "--o2", "0.1:10:0.1"); }
void BM_SweepCsvEnthalpy(benchmark::State& state) {
  sweep(state, "csv", "--excess-air", "0:99:1", "enthalpy");
}
void BM_SweepJsonEnthalpy(benchmark::State& state) {
  sweep(state, "json", "--excess-air", "0:99:1", "enthalpy");
}
BENCHMARK(BM_SweepCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepCsvEnthalpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepJsonEnthalpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepFlueO2Csv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korva

BENCHMARK_MAIN();
