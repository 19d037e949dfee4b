/*
 * Stores calculation formulas and the set that holds them, and answers questions about them; no
 * formula is evaluated here. The persistent part of a formula is twelve numbered properties. Its
 * runtime part, a destination field with a result, error text and state, is created and released
 * with the object and read by the display methods. The set walks its formulas to find active ones,
 * destinations and the files that $VORE formulas need, and it exports and imports itself through
 * callbacks of the UI bridge.
 */
#include "model/tables/calc_formulas.h"

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_search.h"
#include "core/ui_bridge.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/field_def.h"
#include "model/tables/plausibility.h"

// The numbers are the keys by which the rest of the code reaches a property: InitProperties
// creates each one under its number and type, and HasFieldDestination searches by number 5. A
// change here must be made in those places too.
VARDOK_IMPLEMENT_CLASS(TVClass_CalcFormula, TV_Vardok, 822,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Formula", "TV_PropertyString"},
                       {3, "Condition", "TV_PropertyString"},
                       {4, "Options", "TV_PropertyInt32"},
                       {5, "Destination", "TV_PropertyString"},
                       {6, "ProvideText", "TV_PropertyByte"},
                       {7, "ExecOnCondResChange", "TV_PropertyByte"},
                       {8, "DestinationDataType", "TV_PropertyString"},
                       {9, "Action", "TV_PropertyInt16"},
                       {10, "EventField", "TV_PropertyString"},
                       {11, "DetectionLimitValue", "TV_PropertyString"},
                       {12, "Comment", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_CalcFormulas, TV_Vardok, 823,
                       {0, "CalcFormula", "TVClass_CalcFormula"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_CalcFormula,
                            VPublished("Name", &TVClass_CalcFormula::Name),
                            VPublished("Formula", &TVClass_CalcFormula::Formula),
                            VPublished("Condition", &TVClass_CalcFormula::Condition),
                            VPublished("Options", &TVClass_CalcFormula::Options),
                            VPublished("Destination", &TVClass_CalcFormula::Destination),
                            VPublished("ProvideText", &TVClass_CalcFormula::ProvideText),
                            VPublished("ExecOnCondResChange", &TVClass_CalcFormula::ExecOnCondResChange),
                            VPublished("DestinationDataType", &TVClass_CalcFormula::DestinationDataType),
                            VPublished("Action", &TVClass_CalcFormula::Action),
                            VPublished("EventField", &TVClass_CalcFormula::EventField),
                            VPublished("DetectionLimitValue", &TVClass_CalcFormula::DetectionLimitValue),
                            VPublished("Comment", &TVClass_CalcFormula::Comment))

namespace {

constexpr qint32 TableStructureClassId = 330;

// One row per calculation state. The state's value is the row index, so the rows must keep the
// order of TFormulaCalculationState and a new state needs a row of its own.
struct TStateInfo {
  quint16 Message;
  qint32 Image;
};
// Message (0: none) and image per TFormulaCalculationState.
constexpr TStateInfo StateInfos[] = {{0, 382},    {5297, 264}, {5298, 264}, {5299, 432}, {5300, 432},
                                     {0, 382},    {0, 46},     {0, 93},     {8801, 38},  {8802, 432}};

// A destination is a plain file name: no path separators, no drive, no "..".
bool IsPlainFileName(const QString& AName) {
  // The name is later appended to a folder path, so whatever could lead to another folder is
  // refused. "Clay" passes; an empty name, "a/b", "C:x" and "a..b" do not.
  return !AName.isEmpty() && !AName.contains(u'/') && !AName.contains(u'\\') && !AName.contains(u':') &&
         !AName.contains(QLatin1StringView(".."));
}

}  // namespace

// ---- Formula ------------------------------------------------------------------------------

void TVClass_CalcFormula::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyString>(8);
  // The default action is set only when InitProperty answers true; otherwise the value of the
  // property is left alone.
  if (InitProperty<TV_PropertyInt16>(9)) SetPVInt16(9, tcfa_Nothing);
  InitProperty<TV_PropertyString>(10);
  InitProperty<TV_PropertyString>(11);
  InitProperty<TV_PropertyString>(12);
}

// Each formula has a destination field of its own, released again in FreeRuntimeData. Index -1
// means that no field is assigned yet.
void TVClass_CalcFormula::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ForExport = false;
  DestinationField = TVClass_FieldDef::CreateRoot();
  DestinationFieldIndex = -1;
}

void TVClass_CalcFormula::FreeRuntimeData() {
  DestinationField.reset();
  inherited::FreeRuntimeData();
}

// Copies the calculation outcome along with the destination. A source of another class contributes
// only what the inherited method takes from it.
void TVClass_CalcFormula::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_CalcFormula*>(Source);
  if (!s) return;
  DestinationFieldIndex = s->DestinationFieldIndex;
  // The content is copied into this formula's own field object and the pointer is not shared, so
  // either formula can be freed without affecting the other.
  if (DestinationField && s->DestinationField) DestinationField->AssignClass(s->DestinationField.get());
  CalculationResult = s->CalculationResult;
  CalculationError = s->CalculationError;
  CalculationState = s->CalculationState;
  ConditionState = s->ConditionState;
}

// The help page depends on where the formula lives: one page below a table structure, another one
// elsewhere.
void TVClass_CalcFormula::InitHelp() { SetHelpClassID(HasAsParent(TableStructureClassId) ? 10863 : 8072); }

QString TVClass_CalcFormula::GetUserClassName() const {
  const QString name = Name();
  return name.isEmpty() ? GetMsgText(6948) : name;
}

bool TVClass_CalcFormula::ExportVardokClass() {
  ForExport = true;
  return true;
}

void TVClass_CalcFormula::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Name"),        QStringLiteral("Formula"),
           QStringLiteral("Condition"),   QStringLiteral("Options"),
           QStringLiteral("Destination"), QStringLiteral("ProvideText"),
           QStringLiteral("ExecOnCondResChange"), QStringLiteral("DestinationDataType"),
           QStringLiteral("Action"),      QStringLiteral("EventField"),
           QStringLiteral("DetectionLimitValue"), QStringLiteral("Comment")};
}

// The name serves as the formula's ID within the collection, so renaming a formula changes its ID.
bool TVClass_CalcFormula::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}

// Only the name is checked; an error number of 0 means valid. ValidInfo may be null when the
// caller needs just the answer.
bool TVClass_CalcFormula::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* ValidInfo) {
  const quint16 error = ItemNameError(this);
  if (!error) return true;
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(error);
  return false;
}

bool TVClass_CalcFormula::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                                             QString& InfoHint) {
  return BuildOwnerParameterTree(this, PropVardok, PropID, Tree, InfoHint);
}

// Maximum has no option bit of its own: it is the answer when none of the three bits is set. If
// several were set, zero would win over minimum, and minimum over value.
TCalcFormulaDTL TVClass_CalcFormula::DTLType() const {
  if (Option(optDTLZero)) return tcfdtl_zero;
  if (Option(optDTLMin)) return tcfdtl_min;
  if (Option(optDTLValue)) return tcfdtl_value;
  return tcfdtl_max;
}

// All three bits are cleared first, so at most one is set afterwards. For tcfdtl_max nothing more
// is set, which DTLType reads back as maximum.
void TVClass_CalcFormula::SetDTLType(TCalcFormulaDTL V) {
  SetOption(optDTLZero, false);
  SetOption(optDTLMin, false);
  SetOption(optDTLValue, false);
  if (V == tcfdtl_min) SetOption(optDTLMin, true);
  else if (V == tcfdtl_zero) SetOption(optDTLZero, true);
  else if (V == tcfdtl_value) SetOption(optDTLValue, true);
}

// The prefix is put in front only when the formula provides text; otherwise the parser gets the
// formula unchanged.
QString TVClass_CalcFormula::MacroForParser() const {
  return ProvideText() ? QStringLiteral("\u00a7T>") + Formula() : Formula();
}

// Looks at characters only and does not parse: "A+B" is a sum, while "A" and "A+B-C" are not. A
// minus, star or slash anywhere in the text, even inside a name, makes the answer false.
bool TVClass_CalcFormula::IsSumFormula() const {
  const QString f = Formula();
  return f.contains(u'+') && !f.contains(u'-') && !f.contains(u'*') && !f.contains(u'/');
}

// Joins action number and data type into one key: action 2 with type "PH" gives "2|PH". Formulas
// with the same action and type share a key, and a formula without an action has an empty one.
QString TVClass_CalcFormula::ActionIdent() const {
  if (Action() == tcfa_Nothing) return {};
  return QString::number(static_cast<qint32>(Action())) + u'|' + DestinationDataType();
}

// The prefix must stand at the very start, in upper or lower case: "$vore(" matches, a leading
// space does not.
bool TVClass_CalcFormula::IsVOREFormula() const {
  return Formula().startsWith(QLatin1StringView("$VORE"), Qt::CaseInsensitive);
}

// Answers the bare file name, or an empty string when no file is needed. With destination "Clay"
// and no Source value in the parentheses the result is "Clay.geojson". A formula that names a
// Source needs no such file, and a destination that is not a plain file name yields none.
QString TVClass_CalcFormula::GetRequiredFileNameInstall() const {
  if (!IsVOREFormula()) return {};
  const QString items = StrGetLastEnclosed(Formula(), u'(', u')');
  if (!StrGetNamedValue(items, QStringLiteral("Source"), u' ').isEmpty()) return {};
  if (!IsPlainFileName(Destination())) return {};
  return Destination() + QStringLiteral(".geojson");
}

// Folder and name are joined without a separator, so the folder must already end with one. Without
// a configuration the result is the bare file name.
QString TVClass_CalcFormula::GetRequiredFileName() const {
  const QString install = GetRequiredFileNameInstall();
  if (install.isEmpty()) return {};
  const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString();
  return folder + install;
}

// The stored result is in the field's basic unit and is converted only for display;
// CalculationResult itself stays unchanged. Results that are empty, not meant for a floating-point
// field or not readable as a number are shown as they are, without a unit.
QString TVClass_CalcFormula::UICalculationResult() const {
  if (CalculationResult.isEmpty() || !DestinationField || !DestinationField->IsDouble()) return CalculationResult;
  const QString unitSystem = CurrentUnitSystemID();
  double value = 0;
  if (!StrTryParseFloat(CalculationResult, value)) return CalculationResult;
  const double converted = DestinationField->UnitConvertFromBasic(value, FieldAllowUserEditUnit, unitSystem);
  return StrFormatFloatShort(converted) + u' ' +
         DestinationField->GetFieldUnitSymbol(FieldAllowUserEditUnit, unitSystem, BuildLocalizeDataInputString,
                                              DataInputLanguage);
}

qint32 TVClass_CalcFormula::GetCalculationStateImage() const { return StateInfos[CalculationState].Image; }

// The error state shows the text stored with the formula instead of a fixed message. States whose
// message number is 0 have no hint.
QString TVClass_CalcFormula::GetCalculationStateHint() const {
  if (CalculationState == tfcalcs_CalculatedError) return CalculationError;
  const quint16 message = StateInfos[CalculationState].Message;
  return message ? GetMsgText(message) : QString();
}

bool TVClass_CalcFormula::FRAME_CanEdit() const { return DataTypeFrameCanEdit(this); }

// ---- Formula set --------------------------------------------------------------------------

void TVClass_CalcFormulas::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CalcFormula::StaticClass());
}

QString TVClass_CalcFormulas::GetUserClassName() const { return GetMsgText(5686); }

void TVClass_CalcFormulas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_CalcFormula::StaticClass();
  // The editing buttons appear only while system editing is enabled.
  CollectionOptions.CollectionFrameOption = {SystemEditEnabled() ? tcfb_SpecialButtonSet : tcfb_hidebuttons};
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

TSTMIdf TVClass_CalcFormulas::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_CalcFormulas;
}

// Asks for the file name and then saves the whole set. Nothing is written without a save callback,
// or when the dialog is cancelled or returns no name.
void TVClass_CalcFormulas::AfterExportVardokClass() {
  const auto& onSave = VardokUIBridge().UIOnGetSaveFileName;
  if (!onSave) return;
  QString fileName;
  if (onSave(GetMsgText(5379), fileName, QString(), false) && !fileName.isEmpty()) SaveVardokClassToFile(fileName);
}

// Loads the file into a temporary set and lets the compare callback decide what is taken over into
// this one. Answers true only when that callback reports a change.
bool TVClass_CalcFormulas::ImportCollectionClass() {
  const auto& onOpen = VardokUIBridge().UIOnGetOpenFileName;
  const auto& onCompare = VardokUIBridge().UIOnCompareClasses;
  if (!onOpen || !onCompare) return false;
  QString fileName;
  if (!onOpen(GetMsgText(5379), fileName, QString()) || fileName.isEmpty()) return false;
  auto loaded = TVClass_CalcFormulas::CreateRoot();
  // The temporary set gets this set's ident and parent before loading, so that loading and
  // comparing see it in the same place in the tree.
  loaded->SetIdent(Ident());
  loaded->ParentVardok = ParentVardok;
  loaded->LoadVardokClassFromFile(fileName, true);
  const bool changed =
      onCompare(this, loaded.get(), GetMsgText(1398), GetMsgText(1399),
                GetMsgText(1404) + u' ' + GetMsgText(1411), GetMsgText(1413), GetMsgText(1414), 9029);
  // The parent was only lent for the comparison and is detached before the temporary set is
  // destroyed.
  loaded->ParentVardok = nullptr;
  if (changed) TreeViewUI_RefreshChildNodes(false);
  return changed;
}

// Answers null when the item is not a formula, which is why the loops below test the pointer
// before using it.
TVClass_CalcFormula* TVClass_CalcFormulas::Formula(qint32 Index) const {
  return dynamic_cast<TVClass_CalcFormula*>(CollectionItemClass(Index));
}

TVClass_CalcFormula* TVClass_CalcFormulas::AddFormula() { return AddClassToCollection<TVClass_CalcFormula>(); }

bool TVClass_CalcFormulas::HasActiveFormulas() const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_CalcFormula* f = Formula(i); f && f->Active()) return true;
  }
  return false;
}

bool TVClass_CalcFormulas::HasDestinationActive(const QString& AFieldName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_CalcFormula* f = Formula(i); f && f->Active() && f->Destination() == AFieldName) return true;
  }
  return false;
}

// Finds a destination whether or not its formula is active, unlike HasDestinationActive. Property
// 5 is Destination.
bool TVClass_CalcFormulas::HasFieldDestination(const QString& AFieldName) const {
  return CollectionClassItemByValue(5, TVardokVariant(AFieldName)) != nullptr;
}

// With AlsoActive set, a formula must be active as well to count; without it, inactive ones count
// too.
bool TVClass_CalcFormulas::HasVOREFormulas(bool AlsoActive) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_CalcFormula* f = Formula(i);
    if (f && f->IsVOREFormula() && (!AlsoActive || f->Active())) return true;
  }
  return false;
}

void TVClass_CalcFormulas::DeaktivateAll() {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_CalcFormula* f = Formula(i)) f->SetActive(false);
  }
}

void TVClass_CalcFormulas::RemoveFPSFormulas() {
  // Runs backwards because freeing an item moves the later ones down by one; counting upwards
  // would skip the formula after each removed one.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    if (TVClass_CalcFormula* f = Formula(i); f && f->FPSUnits()) FreeCollectionItem(f);
  }
}

// Appends full paths to whatever the list already holds. Duplicates stay: two formulas that need
// the same file add it twice.
void TVClass_CalcFormulas::GetRequiredFileNames(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_CalcFormula* f = Formula(i); f && f->HasRequiredFileName()) AList.append(f->GetRequiredFileName());
  }
}

// Same selection as GetRequiredFileNames, but with bare file names without the folder.
void TVClass_CalcFormulas::GetRequiredFileNamesInstall(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_CalcFormula* f = Formula(i); f && f->HasRequiredFileName())
      AList.append(f->GetRequiredFileNameInstall());
  }
}
