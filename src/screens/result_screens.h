// The result windows: each shows its results until a key is pressed, then
// puts the main menu's help topic back.
#pragma once
#include "model/case_record.h"
#include "model/help_topic.h"
#include "ui/ui.h"

namespace korva {

void fuel_analysis_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c);
void air_analysis_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c);
void flue_gas_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c);
void heater_results_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c);

}  // namespace korva
