/*
 * Stores the display units of a numeric field and assigns unit systems to them by GUID. A view
 * keeps its values as numbered child properties, and the decimals are derived from the format text
 * instead of being stored. The view set finds the first view that lists a GUID, and the unit
 * lookup, the availability check and the reassignment rely on that search. A GUID found in no view
 * stands for the database unit.
 */
#include "model/tables/parameter_views.h"

#include "core/messages.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/field_def.h"
#include "model/database/table_interfaces.h"

// The numbers 1 to 4 are the child indexes that InitProperties creates and the accessors in the
// header read, so a change to one of them must be made in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_ParameterView, TV_Vardok, 1276,
                       {1, "UnitSymbol", "TV_PropertyString"},
                       {2, "Format", "TV_PropertyString"},
                       {3, "DefaultValue", "TV_PropertyString"},
                       {4, "UnitSystems", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_ParameterViews, TV_Vardok, 1277,
                       {0, "ParameterView", "TVClass_ParameterView"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_ParameterView,
                            VPublished("UnitSymbol", &TVClass_ParameterView::UnitSymbol),
                            VPublished("Format", &TVClass_ParameterView::Format),
                            VPublished("DefaultValue", &TVClass_ParameterView::DefaultValue),
                            VPublished("UnitSystems", &TVClass_ParameterView::UnitSystems))

// ---- View ----------------------------------------------------------------------------------

void TVClass_ParameterView::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_StringList>(4);
}

QString TVClass_ParameterView::GetUserClassName() const {
  const QString symbol = UnitSymbol();
  return symbol.isEmpty() ? GetMsgText(8369) : symbol;
}

void TVClass_ParameterView::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("UnitSymbol"), QStringLiteral("Format"), QStringLiteral("DefaultValue"),
           QStringLiteral("UnitSystems")};
}

// Works with CollectionItemFromRecord, which reads the same three field positions. The unit
// systems are not transferred, and a destination without the record interface is left untouched.
void TVClass_ParameterView::CollectionItemToRecord(TV_Vardok* DestinationRecord) {
  auto* record = dynamic_cast<IVardokRecord*>(DestinationRecord);
  if (!record) return;
  record->SetValue(0, UnitSymbol());
  record->SetValueInt(1, ViewDecimals());
  record->SetValue(2, DefaultValue());
}

void TVClass_ParameterView::CollectionItemFromRecord(TV_Vardok* SourceRecord) {
  const auto* record = dynamic_cast<const IVardokRecord*>(SourceRecord);
  if (!record) return;
  SetUnitSymbol(record->GetValue(0));
  // Rebuilds the whole format text: a view with "12.2" comes back from the record as "20.2".
  SetViewDecimals(record->GetValueInt(1));
  SetDefaultValue(record->GetValue(2));
}

// Tests this view's own unit, not AClass, before handing AClass on to the enclosing field
// definition. ValidInfo may be null; the result is then given without a message.
bool TVClass_ParameterView::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (UnitSymbol().isEmpty()) {
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(8400);
    return false;
  }
  if (auto* field = dynamic_cast<TVClass_FieldDef*>(GetParentClass(TVClass_FieldDef::StaticClass())))
    return field->ClassIsValid(AClass, ValidInfo);
  return true;
}

// Parses by hand so that text after the digits does no harm: "20.3" and "20.3f" both give 3, while
// "20" and "20." give 0.
qint32 TVClass_ParameterView::ViewDecimals() const {
  const QString format = Format();
  const qsizetype dot = format.indexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  qint32 value = 0;
  for (qsizetype i = dot + 1; i < format.size() && format.at(i).isDigit(); ++i) {
    const int digit = format.at(i).digitValue();
    // Checked before the multiplication: the largest value let through, 100000000, becomes at most
    // 1000000009, which still fits in a qint32. Further digits are ignored.
    if (digit < 0 || value > 100000000) break;
    value = value * 10 + digit;
  }
  return value;
}

void TVClass_ParameterView::SetViewDecimals(qint32 V) {
  SetFormat(QStringLiteral("20.") + QString::number(V));
}

// ---- View set ------------------------------------------------------------------------------

void TVClass_ParameterViews::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ParameterView::StaticClass());
}

QString TVClass_ParameterViews::GetUserClassName() const { return GetMsgText(8354); }

void TVClass_ParameterViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ParameterView::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.MinItemCount = 0;
}

// Null when the item is not a parameter view, which is why the loops below test the result.
TVClass_ParameterView* TVClass_ParameterViews::View(qint32 Index) const {
  return dynamic_cast<TVClass_ParameterView*>(CollectionItemClass(Index));
}

bool TVClass_ParameterViews::IsConvertable(const QString& ASourceUnit) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_ParameterView* view = View(i);
    if (!view) continue;
    // Without a global unit system the answer is false as soon as there is one view.
    if (!VardokUnitSystem || !VardokUnitSystem->IsConvertable(ASourceUnit, view->UnitSymbol()))
      return false;
  }
  return true;
}

bool TVClass_ParameterViews::IsUnitSystemAvailable(const QString& AGUID) const {
  return GetByUnitSystemGUID(AGUID) == nullptr;
}

TVClass_ParameterView* TVClass_ParameterViews::GetByUnitSystemGUID(const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ParameterView* view = View(i);
    const TVClass_StringList* systems = view ? view->UnitSystems() : nullptr;
    if (systems && systems->HasString(AGUID, false)) return view;
  }
  return nullptr;
}

QString TVClass_ParameterViews::GetUnitSymbolByUnitSystemGUID(const QString& AGUID) const {
  const TVClass_ParameterView* view = GetByUnitSystemGUID(AGUID);
  return view ? view->UnitSymbol() : GetMsgText(8628);
}

void TVClass_ParameterViews::GetSymbolList(QStringList& AList) const {
  // The database unit comes first, so with no view skipped, view i stands i + 1 places after it.
  // Existing entries of AList are kept.
  AList.append(GetMsgText(8628));
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_ParameterView* view = View(i)) AList.append(view->UnitSymbol());
}

// Goes through all views instead of stopping at the first holder, so a GUID listed in several
// views is removed from each.
void TVClass_ParameterViews::DeleteUnitSystem(const QString& AGUID) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ParameterView* view = View(i);
    if (TVClass_StringList* systems = view ? view->UnitSystems() : nullptr)
      systems->DeleteString(AGUID, false);
  }
}

void TVClass_ParameterViews::SetUnitSystem(const QString& AUnitSymbol, const QString& AGUID) {
  // Removal comes first, so that choosing the unit the GUID already has does not list it twice.
  if (TVClass_ParameterView* holder = GetByUnitSystemGUID(AGUID))
    holder->UnitSystems()->DeleteString(AGUID, false);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ParameterView* view = View(i);
    if (view && view->UnitSymbol() == AUnitSymbol) {
      if (TVClass_StringList* systems = view->UnitSystems()) systems->AddString(AGUID);
      // Only the first view with the symbol receives the GUID, even if another has the same unit.
      return;
    }
  }
}
