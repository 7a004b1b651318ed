// The one check of a case before it is computed: every entry a run reads
// within its range, and the physical checks of the combustion gas and the
// heater data. The screens show a fault in a message window and go back to
// its field; the command line names the file and the field.
#pragma once
#include <optional>
#include <string>

#include "calc/chain.h"
#include "model/case_record.h"
#include "model/gas_table.h"
#include "model/quantities.h"

namespace korva {

// Why a case cannot be computed: the entry to mend (a catalogued quantity)
// and the reason in words.
struct CaseFault {
  Q field;
  std::string message;
};

// A case refused for an entry that makes it impossible, raised where the
// calculation finds it: ProgramError 5 with the entry to mend.
class CaseRefusal : public ProgramError {
 public:
  CaseRefusal(Q field, const std::string& message, SourceSite site = SourceSite())
      : ProgramError(ErrorNumber::illegal_value, message, error_address(site)), field_(field) {}
  Q field() const { return field_; }
  CaseFault fault() const { return {field_, what()}; }

 private:
  Q field_;
};

// How a case is checked: the enthalpy method's polynomials for the trial
// run; whether the run is tried at all (a sweep goes past the point of no
// heat left on purpose); the units the messages quote figures in.
struct FaultCheck {
  const EnthalpyTable* enthalpy = nullptr;
  bool whole_case = true;
  UnitSystem units = UnitSystem::us;
};

// Empty when a run of this kind can compute the case. The entries it reads
// are checked against their ranges (after the screens' defaults), then the
// combustion gas, then the heater data: enough air for the fuel in the excess
// air mode, a fuel that needs oxygen where the air or the flue gas O2 is to
// tell its amount, a stack not colder than cold combustion air; last, the
// run itself is tried for losses that take all the heat. A fault the
// calculation would report as a program error (a division by zero) is left
// to the run.
std::optional<CaseFault> case_fault(const CaseRecord& c, const GasTable& g, Run run,
                                    const FaultCheck& how = {});
// The heater data's part of it alone, for the heater screen (the fuel and
// the gas have their own screens).
std::optional<CaseFault> heater_fault(const CaseRecord& c, const GasTable& g,
                                      const FaultCheck& how = {});

// Below this combustion gas temperature a stack colder than the gas is taken
// for a typing error; above it, for heat recovered from the gas.
constexpr double kColdCombustionGas = 150;  // F

// The part of case_fault for the loss method: a heater run by the enthalpy
// method needs the stack and air temperatures within its polynomials.
std::optional<CaseFault> loss_method_fault(const CaseRecord& c, Run run);

}  // namespace korva
