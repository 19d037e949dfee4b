#pragma once
// TVClass_Report: a report definition. Plausibility rules kept below a report are
// report rules (the table model recognises them by this class's id).

#include "model/framework/tv_vardok.h"

class TVClass_Report : public TV_Vardok {
  VARDOK_CLASS(TVClass_Report, TV_Vardok)
};
