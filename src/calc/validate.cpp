#include "calc/validate.h"

#include "base/format.h"
#include "calc/enthalpy.h"

namespace korva {

std::optional<CaseFault> loss_method_fault(const CaseRecord& c, Run run) {
  if (run != Run::heater || c.heater_mode == HeaterMode::none ||
      c.loss_method != LossMethod::enthalpy)
    return std::nullopt;
  const std::string limit = format_plain(kEnthalpyMaxF, 0) + " F (" +
                            format_plain(kEnthalpyMaxK, 0) + " K), where its polynomials end";
  if (c.stack_temp > kEnthalpyMaxF)
    return CaseFault{Q::stack_temp_entered,
                     "The enthalpy method takes stack temperatures up to " + limit + "."};
  if (c.air_temp > kEnthalpyMaxF)
    return CaseFault{Q::air_temp,
                     "The enthalpy method takes air temperatures up to " + limit + "."};
  return std::nullopt;
}

std::optional<CaseFault> case_fault(const CaseRecord& c, const GasTable&, Run run) {
  if (auto fault = loss_method_fault(c, run)) return fault;
  return std::nullopt;
}

}  // namespace korva
