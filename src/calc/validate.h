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

// Empty when a run of this kind can compute the case.
std::optional<CaseFault> case_fault(const CaseRecord& c, const GasTable& g, Run run);

// The part of case_fault for the loss method: a heater run by the enthalpy
// method needs the stack and air temperatures within its polynomials.
std::optional<CaseFault> loss_method_fault(const CaseRecord& c, Run run);

}  // namespace korva
