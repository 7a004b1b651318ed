// The calculation run: one chain of named steps, used by the screens and the
// command line alike.
//
//   fuel        fuel properties and combustion requirements
//   air         the combustion air completed with its moisture
//   excess air  the excess air the heater mode burns with (from the air and
//               fuel flows, from a measured flue gas O2, or as entered)
//   flue gas    the flue gas at that excess air
//   losses      the stack losses and the efficiency
//   flows       the flows and heat duties the heater mode computes
//
// A combustion run is fuel, air and flue gas at the entered excess air; a
// heater run adds the rest (in heater mode none only the flue gas flow). A
// failing step throws a StepError naming it; an entry that makes the case
// impossible, a CaseRefusal naming the entry (calc/validate.h). The case and
// the results the run started from are then left as they were.
#pragma once

#include "base/errors.h"
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/enthalpy_table.h"
#include "model/gas_table.h"

namespace korva {

enum class Step { fuel, air, excess_air, flue_gas, losses, flows };
// The step in words, for messages: "fuel calculation", "heater analysis"...
const char* step_words(Step s);

// A program error (with its number, message and address) raised in a step.
class StepError : public ProgramError {
 public:
  StepError(Step step, const ProgramError& e)
      : ProgramError(e.number(), e.what(), e.address()), step_(step) {}
  Step step() const { return step_; }

 private:
  Step step_;
};

enum class Run { combustion, heater };

// The results of a run on the case. What a run does not compute (the heater
// results of a combustion run, the losses in heater mode none) is taken from
// `before`. The enthalpy method of the losses takes its polynomials from
// `enthalpy`; without them a heater run by that method fails in its losses step.
CaseResults run_chain(const CaseRecord& c, const GasTable& g, Run run, const CaseResults& before,
                      const EnthalpyTable* enthalpy = nullptr);

// Gives the case the values a run computed, as the screens show them and the
// next run starts from them: the fuel kind (an unset fuel is computed as a
// gas), a gas fuel's ultimate analysis, a solid fuel's estimated HHV and,
// after a heater run, the flows, heat duties, excess air, efficiency and air
// flow unit.
void keep_computed_entries(CaseRecord& c, const CaseResults& r, Run run);

// run_chain and keep_computed_entries: on success the results replace `r`.
void run_case(CaseRecord& c, CaseResults& r, const GasTable& g, Run run,
              const EnthalpyTable* enthalpy = nullptr);

}  // namespace korva
