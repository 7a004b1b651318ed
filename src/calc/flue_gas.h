// Flue gas composition by weight and moles, wet and dry totals, for the
// case's excess air; the water and sulfuric acid dew points of that gas.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Throws a ProgramError on a division by zero (11) or a result that is not a
// finite number (6); the case is then left as it was.
void flue_gas_analysis(CaseRecord& c, const GasTable& g);

// The share of the SO2 taken as SO3 for the acid dew point, in words for the
// screens and reports; and what they show when there is no acid dew point.
constexpr double kSo2ToSo3 = 0.02;
constexpr const char* kSo3Note = "(2 % of the SO2 as SO3)";
constexpr const char* kNoAcidDewPoint = "none: the fuel holds no sulfur";

enum class O2Basis { dry, wet };

// Volume % of flue gas component j (namespace flue) in the dry or the wet
// flue gas; 0 when there is no such gas.
double flue_vol_pct(const CaseRecord& c, int j, O2Basis basis);

// Whether the flue gas has an acid dew point: it holds SO2 and water.
bool has_acid_dew_point(const CaseRecord& c);
// The water dew point, or the acid dew point where that is higher.
double higher_dew_point(const CaseRecord& c);
// A stack this close above the higher dew point risks condensation.
constexpr double kDewPointMargin = 30;  // F
bool stack_near_dew_point(const CaseRecord& c);
// The warning line for such a stack, naming the dew point; empty otherwise.
std::string dew_point_warning(const CaseRecord& c);

}  // namespace korva
