/*
 * Keeps a measurement import definition as a tree of persistent objects and carries it over into a
 * TVClass_VMesImport. TVClass_MesImport is the root and owns the options, two parameter lists and
 * the list of ids with their source field. InitProperties builds the tree from the top down, and
 * the getters fetch each part by its slot number. AssignDefinitions reads this tree and writes the
 * record options, the parameter links and the measuring point links of the target.
 */
#include "exchange/import/mes_import.h"

#include "core/number_text.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/tv_property.h"

// Classes with fixed slots number them from 1, as InitProperty and GetObjectAs expect. The two
// list classes have the single entry 0, which names the class of their items.
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportParam, TV_Vardok, 511,
                       {1, "SourceField", "TV_PropertyString"},
                       {2, "DestField", "TV_PropertyString"},
                       {3, "Factor", "TV_PropertyReal"},
                       {4, "Command", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportParams, TV_Vardok, 512, {0, "MesImportParams", "TVClass_MesImportParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportInvid, TV_Vardok, 513,
                       {1, "InvId", "TV_PropertyString"},
                       {2, "Value", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportInvids, TV_Vardok, 514,
                       {1, "SourceField", "TV_PropertyString"},
                       {2, "MesImportInvidList", "TVClass_MesImportInvidlist"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportOptions, TV_Vardok, 515,
                       {1, "DoUpdate", "TV_PropertyByte"},
                       {2, "RecordHandlingType", "TV_PropertyByte"},
                       {3, "RecordHandlingIgnore", "TV_PropertyByte"},
                       {4, "HeadLine", "TV_PropertyString"},
                       {5, "SearchDateTime", "TV_PropertyByte"},
                       {6, "SearchSmpName", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImport, TV_Vardok, 516,
                       {1, "MesImportOptions", "TVClass_MesImportOptions"},
                       {2, "MesImportParams", "TVClass_MesImportParams"},
                       {3, "MesImportInvids", "TVClass_MesImportInvids"},
                       {4, "MesImportParamExt", "TVClass_MesImportParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesImportInvidlist, TV_Vardok, 517,
                       {0, "MesImportInvidList", "TVClass_MesImportInvid"})

void TVClass_MesImportOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // With this start value the switch in AssignDefinitions falls to its default branch, so
  // untouched options lead to gmirup_Replace.
  if (InitProperty<TV_PropertyByte>(2)) SetRecordHandlingType(IV_upExistChange);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
  // Untouched options therefore search by date, since AssignDefinitions turns this flag into
  // gmirsb_SmpDate.
  if (InitProperty<TV_PropertyByte>(5)) SetSearchDateTime(true);
  InitProperty<TV_PropertyByte>(6);
}

void TVClass_MesImportParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // The factor is set only when InitProperty returns true, so a value already held is not
  // overwritten with 1.0.
  if (InitProperty<TV_PropertyReal>(3)) SetFactor(1.0);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_MesImportParams::InitProperties() {
  inherited::InitProperties();
  // The item class is given here and again in GetCollectionClassInfo; both must name the class
  // that Item casts to.
  LoadClassCollection(TVClass_MesImportParam::StaticClass());
}

void TVClass_MesImportParams::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MesImportParam::StaticClass();
}

TVClass_MesImportParam* TVClass_MesImportParams::Item(qint32 Index) const {
  // An entry of another class comes back as null from the cast.
  return dynamic_cast<TVClass_MesImportParam*>(CollectionItemClass(Index));
}

void TVClass_MesImportInvid::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_MesImportInvidlist::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MesImportInvid::StaticClass());
}

void TVClass_MesImportInvidlist::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MesImportInvid::StaticClass();
}

TVClass_MesImportInvid* TVClass_MesImportInvidlist::Item(qint32 Index) const {
  return dynamic_cast<TVClass_MesImportInvid*>(CollectionItemClass(Index));
}

void TVClass_MesImportInvids::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The ids sit in a list object of their own because this class already uses numbered slots, for
  // the source field and for the list.
  InitVardokClass<TVClass_MesImportInvidlist>(2);
}

TVClass_MesImportInvidlist* TVClass_MesImportInvids::MesImportInvidList() const {
  return GetObjectAs<TVClass_MesImportInvidlist>(2);
}

void TVClass_MesImport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MesImportOptions>(1);
  InitVardokClass<TVClass_MesImportParams>(2);
  InitVardokClass<TVClass_MesImportInvids>(3);
  // Slots 2 and 4 hold the same class, so only the slot number tells the two parameter lists
  // apart.
  InitVardokClass<TVClass_MesImportParams>(4);
}

TVClass_MesImportOptions* TVClass_MesImport::MesImportOptions() const {
  return GetObjectAs<TVClass_MesImportOptions>(1);
}
TVClass_MesImportParams* TVClass_MesImport::MesImportParams() const { return GetObjectAs<TVClass_MesImportParams>(2); }
TVClass_MesImportInvids* TVClass_MesImport::MesImportInvids() const { return GetObjectAs<TVClass_MesImportInvids>(3); }
TVClass_MesImportParams* TVClass_MesImport::MesImportParamExt() const {
  return GetObjectAs<TVClass_MesImportParams>(4);
}

// ---- Conversion into the current definition ----------------------------------------------------

void TVClass_VMesImport::AssignDefinitions(const TVClass_MesImport& MesImport) {
  // The parts are used directly, so the definition must have been through InitProperties before it
  // is passed in. Links are only added; this method does not itself clear those the target already
  // has.
  const TVClass_MesImportOptions* options = MesImport.MesImportOptions();
  TVClass_VMesImportOptionsRecords* records = Options()->Records();
  // RecordHandlingIgnore counts only together with DoUpdate. With DoUpdate off, records are added
  // whatever the flag says and none are updated; with both on, existing records are updated and no
  // new ones added.
  records->SetAddRecords(options->DoUpdate() ? !options->RecordHandlingIgnore() : true);
  records->SetUpdateRecords(options->DoUpdate());
  // SearchDateTime alone decides: the name is searched by whenever it is off.
  records->SetSearchBy(options->SearchDateTime() ? gmirsb_SmpDate : gmirsb_SmpName);
  // The update type is set even when updating is off. IV_upExistChange and every value without a
  // case of its own end in gmirup_Replace.
  switch (options->RecordHandlingType()) {
    case IV_upExistComplete:
      records->SetUpdateType(gmirup_Extend);
      break;
    case IV_upExistIgnore:
    case IV_upNewIgnore:
      records->SetUpdateType(gmirup_Ignore);
      break;
    default:
      records->SetUpdateType(gmirup_Replace);
      break;
  }
  const TVClass_MesImportParams* params = MesImport.MesImportParams();
  for (qint32 i = 0; i < params->Count(); ++i) {
    const TVClass_MesImportParam* p = params->Item(i);
    // The destination goes first, the reverse of the slot order in TVClass_MesImportParam. Both
    // are texts, so a swap would compile unnoticed.
    ParameterLink()->AddLink(p->DestField(), p->SourceField(), StrFormatFloatShort(p->Factor()));
  }
  const TVClass_MesImportInvids* invids = MesImport.MesImportInvids();
  const TVClass_MesImportInvidlist* list = invids->MesImportInvidList();
  for (qint32 i = 0; i < list->Count(); ++i) MesPointLink()->AddLink(list->Item(i)->InvId(), list->Item(i)->Value());
  // Runs once, after the loop, because it works on the links added there; the source field is
  // common to all of them and is handed over here instead of with each link.
  MesPointLink()->PrepareAddedLinks(invids->SourceField());
}
