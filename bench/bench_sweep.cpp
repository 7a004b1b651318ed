// Throughput of "korva sweep": points per second of a stored natural gas
// heater case, written to /dev/null through the command line as a user runs
// it (the case file read once per sweep of 100,000 points).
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
    c.heater_mode = 1;
    c.excess_air = 15;
    c.stack_temp = 600;
    c.heat_liberated = 85;
    write_case_file(path + "/GAS.HTR", c, kCoreGases);
  }
  ~CaseDir() {
    ::unlink((path + "/GAS.HTR").c_str());
    ::rmdir(path.c_str());
  }
};

void sweep(benchmark::State& state, const char* format) {
  static const CaseDir dir;
  std::ofstream null("/dev/null");
  std::ostringstream err;
  // 100 excess air values times 1000 stack temperatures.
  const std::vector<std::string> args = {"sweep",        "GAS.HTR",   "--format",
                                         format,         "--excess-air", "0:99:1",
                                         "--stack-temp", "200:1199:1"};
  for (auto _ : state) {
    if (run_command_line(args, null, err, dir.path) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * 100 * 1000);
}

void BM_SweepCsv(benchmark::State& state) { sweep(state, "csv"); }
void BM_SweepJson(benchmark::State& state) { sweep(state, "json"); }
BENCHMARK(BM_SweepCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepJson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korva

BENCHMARK_MAIN();
