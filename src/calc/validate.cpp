#include "calc/validate.h"

namespace korva {

std::optional<CaseFault> case_fault(const CaseRecord&, const GasTable&, Run) {
  return std::nullopt;
}

}  // namespace korva
