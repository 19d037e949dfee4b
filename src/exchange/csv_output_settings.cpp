/*
 * Registers the CSV settings with two string properties, which start as a double quote for
 * Delimiter and a comma for Separator.
 */
#include "exchange/csv_output_settings.h"

#include "core/messages.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_CSV_OutputSettings, TV_Vardok, 1529,
                       {1, "Delimiter", "TV_PropertyString"},
                       {2, "Separator", "TV_PropertyString"})

void TVClass_CSV_OutputSettings::InitProperties() {
  inherited::InitProperties();
  // The default is written only if InitProperty returns true.
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, QStringLiteral("\""));
  if (InitProperty<TV_PropertyString>(2)) SetPVString(2, QStringLiteral(","));
}

QString TVClass_CSV_OutputSettings::GetUserClassName() const { return GetMsgText(4971); }
