/*
 * Implements the measurement data type as a node of a tree: a data type holds groups, and a group
 * holds further data types. Questions about a whole tree go through COMPLEX_List, which flattens
 * it with the starting type first, while parent, root and description are found upwards through
 * GetParentClass. Values live in numbered properties, so the class tables, the InitProperties
 * methods and the accessors have to agree on the numbers. For some settings a data type asks its
 * counterpart in the global VardokMeasurementDescription, which is found by descriptor.
 */
#include "model/measurements/measurement_data_type.h"

#include "core/identifiers.h"
#include "core/name_value_lists.h"
#include "core/messages.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_class_info.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/plausibility.h"

// The numbers in these tables are property ids, not positions. TVClass_MeasurementDataType goes
// from 10 to 13, for instance, so a property must be addressed by its number and not by counting
// rows.
VARDOK_IMPLEMENT_CLASS(TVClass_ShortCut, TV_Vardok, 845,
                       {1, "Shift", "TV_PropertyByte"},
                       {2, "Ctrl", "TV_PropertyByte"},
                       {3, "Alt", "TV_PropertyByte"},
                       {4, "Letter", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypeLoadOptions, TV_Vardok, 1319,
                       {1, "UseTimeLineRuler", "TV_PropertyByte"},
                       {2, "InitiallyRecordCount", "TV_PropertyInt16"},
                       {3, "BuildMesFrequency", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypeGroup, TV_Vardok, 1047,
                       {1, "GUID", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "GroupString3", "TV_PropertyString"},
                       {4, "MeasurementDataTypes", "TVClass_MeasurementDataTypes"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypeGroups, TV_Vardok, 1048,
                       {0, "MeasurementDataTypeGroup", "TVClass_MeasurementDataTypeGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataType, TV_Vardok, 578,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "MeasurementParameterGroups", "TVClass_MeasurementParameterGroups"},
                       {5, "CalcFormulas", "TVClass_CalcFormulas"},
                       {6, "Plausibilities", "TVClass_Plausibilities"},
                       {7, "MesPrograms", "TVClass_MesPrograms"},
                       {8, "ShortCut", "TVClass_ShortCut"},
                       {9, "CompareLists", "TVClass_CompListGroups"},
                       {10, "GUID", "TV_PropertyString"},
                       {13, "MeasurementDataTypeGroups", "TVClass_MeasurementDataTypeGroups"},
                       {14, "SortField", "TV_PropertyString"},
                       {15, "SortFieldDown", "TV_PropertyByte"},
                       {16, "CanChangeSystemDT", "TV_PropertyByte"},
                       {17, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {18, "LoadOptions", "TVClass_MeasurementDataTypeLoadOptions"},
                       {19, "CodeScanConfig", "TVClass_CodeScanConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDataTypes, TV_Vardok, 579,
                       {0, "MeasurementDataType", "TVClass_MeasurementDataType"})

// ---- Shortcut -------------------------------------------------------------------------------

void TVClass_ShortCut::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
}

bool TVClass_ShortCut::IsSameShortCut(TVClass_ShortCut* AShortCut) {
  // A null argument counts as different.
  return AShortCut && Compare_ClassIdenticalWith(AShortCut);
}

bool TVClass_ShortCut::IsValidCombination() const {
  // A letter needs at least one modifier, and a modifier needs a letter. Ctrl with K is valid, K
  // alone and Ctrl alone are not, and an entirely empty shortcut is valid because it means that
  // none is set.
  const bool modifier = Shift() || Alt() || Ctrl();
  return Letter().isEmpty() ? !modifier : modifier;
}

// ---- Load options ---------------------------------------------------------------------------

void TVClass_MeasurementDataTypeLoadOptions::InitProperties() {
  inherited::InitProperties();
  // The defaults depend on the result of InitProperty, so a call that reports false leaves the
  // present value alone.
  if (InitProperty<TV_PropertyByte>(1)) SetUseTimeLineRuler(true);
  if (InitProperty<TV_PropertyInt16>(2)) SetInitiallyRecordCount(5000);
  if (InitProperty<TV_PropertyByte>(3)) SetBuildMesFrequency(true);
}

QString TVClass_MeasurementDataTypeLoadOptions::GetUserClassName() const { return GetMsgText(3452); }

// ---- Groups of sub data types ---------------------------------------------------------------

void TVClass_MeasurementDataTypeGroup::InitProperties() {
  inherited::InitProperties();
  // Creates a GUID only when InitProperty reports true; otherwise the group keeps the one it has,
  // by which FindByGUID finds it.
  if (InitProperty<TV_PropertyString>(1)) SetGUID(CreateGUIDString());
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_MeasurementDataTypes>(4);
}

QString TVClass_MeasurementDataTypeGroup::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(8317) : Name();
}

void TVClass_MeasurementDataTypeGroup::GetJSONExportPropertyNames(QStringList& AList) const {
  // The assignment replaces what the list held, and GroupString3 is left out of the export.
  AList = {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("MeasurementDataTypes")};
}

TV_Vardok* TVClass_MeasurementDataTypeGroup::NamedCollectionItems() const { return MeasurementDataTypes(); }

void TVClass_MeasurementDataTypeGroups::InitProperties() {
  inherited::InitProperties();
  // Items of this collection are TVClass_MeasurementDataTypeGroup objects, the same class that
  // GetCollectionClassInfo names below; the two have to match.
  LoadClassCollection(TVClass_MeasurementDataTypeGroup::StaticClass());
}

QString TVClass_MeasurementDataTypeGroups::GetUserClassName() const { return GetMsgText(8316); }

void TVClass_MeasurementDataTypeGroups::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MeasurementDataTypeGroup::StaticClass();
  O.PropsMsg = 0;
  O.HintRes = 3256;
  O.MinItemCount = 0;
  // The number is a property id of the item class: 1 is the GUID of a group, so the check concerns
  // the GUID and not the name.
  O.CheckUniqueProperty = 1;
}

TVClass_MeasurementDataTypeGroup* TVClass_MeasurementDataTypeGroups::Group(qint32 Index) const {
  return dynamic_cast<TVClass_MeasurementDataTypeGroup*>(CollectionItemClass(Index));
}

TVClass_MeasurementDataTypeGroup* TVClass_MeasurementDataTypeGroups::FindByGUID(const QString& AGUID) const {
  // The comparison is exact, including case, and the first match wins. Slots that hold no group
  // are passed over.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementDataTypeGroup* g = Group(i))
      if (g->GUID() == AGUID) return g;
  return nullptr;
}

// ---- Data type: declaration and overrides ---------------------------------------------------

void TVClass_MeasurementDataType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitVardokClass<TVClass_MeasurementParameterGroups>(4);
  InitVardokClass<TVClass_CalcFormulas>(5);
  InitVardokClass<TVClass_Plausibilities>(6);
  InitVardokClass<TVClass_MesPrograms>(7);
  InitVardokClass<TVClass_ShortCut>(8);
  InitVardokClass<TVClass_CompListGroups>(9);
  if (InitProperty<TV_PropertyString>(10)) SetGUID(CreateGUIDString());
  InitVardokClass<TVClass_MeasurementDataTypeGroups>(13);
  InitProperty<TV_PropertyString>(14);
  InitProperty<TV_PropertyByte>(15);
  InitProperty<TV_PropertyByte>(16);
  InitVardokClass<TVClass_LocalizeStrings>(17);
  InitVardokClass<TVClass_MeasurementDataTypeLoadOptions>(18);
  InitVardokClass<TVClass_CodeScanConfig>(19);
}

void TVClass_MeasurementDataType::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString name = DisplayNameCLDefault();
  // Seeds the localized names from the present display name, but only when the list has no entry
  // at all, so existing translations are not overwritten. An empty name adds nothing.
  if (names && !name.isEmpty() && names->Count() == 0) {
    names->SetString(gstr_automatic, name);
    names->SetUIString(name);
  }
}

QString TVClass_MeasurementDataType::DisplayNameCLDefault() const {
  return MeasurementDisplayName(DisplayName_LocalizeStrings(), DisplayName());
}

QString TVClass_MeasurementDataType::DisplayNameUIWithDescriptor() const {
  return DisplayNameCLDefault() + QStringLiteral("  [") + Descriptor() + QLatin1Char(']');
}

QString TVClass_MeasurementDataType::GetUserClassName() const {
  const QString name = DisplayNameCLDefault();
  // The message text stands in for a data type without a name, so lists don't show an empty entry;
  // GetSortValue uses the bare name instead.
  return name.isEmpty() ? GetMsgText(6420) : name;
}

TVardokVariant TVClass_MeasurementDataType::GetSortValue() const {
  return TVardokVariant(DisplayNameCLDefault());
}

bool TVClass_MeasurementDataType::CollectionCompareItemID(QString& ID) {
  // Items are told apart by descriptor here, whereas the uniqueness check of the collection uses
  // the GUID.
  ID = Descriptor();
  return true;
}

void TVClass_MeasurementDataType::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  // Overwrites the GUID without looking at the old one, so an item that was copied from another
  // data type does not keep the GUID of its source.
  SetGUID(CreateGUIDString());
}

void TVClass_MeasurementDataType::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Descriptor"), QStringLiteral("DisplayName_LocalizeStrings"),
           QStringLiteral("MeasurementDataTypeGroups")};
}

qint32 TVClass_MeasurementDataType::GetLanguageID() const {
  const TVClass_MeasurementDescription* d = Description();
  // The const_cast is there because the lookup takes a non-const pointer. Without a description
  // the result is -1.
  return d ? d->GetChildClassLanguageID(const_cast<TVClass_MeasurementDataType*>(this)) : -1;
}

QString TVClass_MeasurementDataType::INFO_GetModelName() const {
  return GetMsgText(Option_LDM() ? 5213 : 5212);
}

bool TVClass_MeasurementDataType::INFO_IsGeotechnical() const {
  const QString d = Descriptor();
  // Accepts a capital L followed by a two-character number above zero: "L01" and "L27" match,
  // while "L00", "LAB" and "l01" do not.
  if (d.size() != 3 || d.at(0) != QLatin1Char('L')) return false;
  bool ok = false;
  const int n = d.mid(1, 2).toInt(&ok);
  return ok && n > 0;
}

void TVClass_MeasurementDataType::SetOption(qint32 ABit, bool AValue) {
  // ABit is a bit position from 0 to 31, not a mask. Position 3 gives the mask 8: options 5 become
  // 13 when it is set, and 13 becomes 5 again when it is cleared.
  const quint32 mask = 1u << ABit;
  SetOptions(AValue ? (Options() | mask) : (Options() & ~mask));
}

void TVClass_MeasurementDataType::MODEL_COMPLEX_Set(TMESDataModelConversion AConversion) {
  // The option is written to this type and its whole subtree, so they stay on one model. A
  // conversion other than mdmc_toLDM clears it.
  for (TVClass_MeasurementDataType* dt : COMPLEX_List())
    dt->SetOption(optLDM, AConversion == mdmc_toLDM);
}

void TVClass_MeasurementDataType::OPTIONS_Update(const TVClass_MeasurementDataType* ASource, qint32 ABit) {
  // Takes over one bit in both directions, so a bit that is clear in the source is cleared here
  // too; the other bits stay. A null source changes nothing.
  if (ASource) SetOption(ABit, ASource->GetOption(ABit));
}

void TVClass_MeasurementDataType::OPTIONS_AssignSystemOptionsToDatabase(
    const TVClass_MeasurementDataType* ASource) {
  // Just these two options follow the source; the remaining ones belong to the database and are
  // kept.
  OPTIONS_Update(ASource, optListCompare);
  OPTIONS_Update(ASource, optShowIonBalance);
}

// ---- Context --------------------------------------------------------------------------------

TVClass_MeasurementDescription* TVClass_MeasurementDataType::Description() const {
  // The static_cast relies on GetParentClass returning either null or an object of the requested
  // class. Callers have to expect null for a data type that stands outside a description.
  return static_cast<TVClass_MeasurementDescription*>(
      GetParentClass(TVClass_MeasurementDescription::StaticClass()));
}

TMESDescriptionType TVClass_MeasurementDataType::DescriptionType() const {
  const TVClass_MeasurementDescription* d = Description();
  return d ? d->DescriptionType() : mesdest_NotDefined;
}

bool TVClass_MeasurementDataType::INFO_HasParentDatabase() const { return HasAsParent(1066); }

TVClass_MeasurementDataType* TVClass_MeasurementDataType::SystemDataType() const {
  // The global description may not be loaded, which gives null. When this data type itself belongs
  // to that description, the search can return this very object, so callers that want a
  // counterpart have to compare with this.
  return VardokMeasurementDescription
             ? VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(Descriptor())
             : nullptr;
}

bool TVClass_MeasurementDataType::CanChangeSystemDT() const {
  // In the system description the flag is read from the type itself. Elsewhere the counterpart
  // decides, and without one the answer is false.
  if (DescriptionType() == mesdest_System) return GetPVBoolean(16);
  const TVClass_MeasurementDataType* system = SystemDataType();
  return system && system != this && system->GetPVBoolean(16);
}

QString TVClass_MeasurementDataType::INFO_FindFirstInvTypeDescriptor() const {
  const TVClass_MeasurementDescription* d = Description();
  if (!d || !d->InvTypes()) return QString();
  QStringList list;
  d->InvTypes()->INVTYPES_GetDescListForDatTyp(Descriptor(), list);
  return list.isEmpty() ? QString() : list.first();
}

void TVClass_MeasurementDataType::INVTYPES_GetList(QStringList& AList) const {
  AList.clear();
  if (const TVClass_MeasurementDescription* d = Description())
    d->InvTypes()->INVTYPES_GetDescListForDatTyp(Descriptor(), AList);
}

bool TVClass_MeasurementDataType::INFO_NeedMESREGExtension() const {
  return INFO_IsSubDatType() || INFO_HasSubDataTypes() || Option_VardokGUID() || INFO_UseTimeStamp();
}

bool TVClass_MeasurementDataType::INFO_SupportsTimeLineRuler() const {
  if (!INFO_IsRootDataType() || !Option_WithDateTime()) return false;
  // The setting comes from the system counterpart, not from the load options of this object. When
  // there is no counterpart, or it has no load options, the ruler counts as supported.
  const TVClass_MeasurementDataType* system = SystemDataType();
  if (!system || !system->LoadOptions()) return true;
  return system->LoadOptions()->UseTimeLineRuler();
}

bool TVClass_MeasurementDataType::INFO_FrameCanEdit() const {
  if (!SystemEditEnabled()) return false;
  return !(Option_System() && CanChangeSystemDT());
}

bool TVClass_MeasurementDataType::INFO_HasCodeScanSupport() const {
  const TVClass_CodeScanConfig* scan = CodeScanConfig();
  // A switched-on option is not enough: the configured code field has to exist in this data type,
  // and -1 means that it was not found.
  return scan && scan->NewRecord() && FIELDDEFS_DATTYPE_FindFieldIndex(scan->NewRecordCodeField()) != -1;
}

bool TVClass_MeasurementDataType::INFO_HasTimeStampParameter() const {
  // One type with such a parameter is enough, wherever it sits in the tree below this one.
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    if (dt->MeasurementParameterGroups()->MESPARAM_HasTimeStampParameter()) return true;
  return false;
}

qint32 TVClass_MeasurementDataType::INFO_FieldCount() const {
  // Counts the parameters of this type alone; sub data types are not included.
  return MeasurementParameterGroups()->Count_Parameters();
}

// ---- Complex tree ---------------------------------------------------------------------------

void TVClass_MeasurementDataType::COMPLEX_GetPointer(TMeasurementDataTypeList& AList) const {
  // Adds this type first and then descends group by group, so a parent comes before its children.
  // For A with B in its first group, C below B and D in the second group, the order is A, B, C, D.
  // The list is not cleared and receives plain pointers that remain owned by their collections.
  // The const_cast lets const methods hand out types that callers then change.
  AList.push_back(const_cast<TVClass_MeasurementDataType*>(this));
  const TVClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups();
  if (!groups) return;
  for (qint32 g = 0; g < groups->Count(); ++g) {
    const TVClass_MeasurementDataTypes* types = groups->Group(g) ? groups->Group(g)->MeasurementDataTypes() : nullptr;
    if (!types) continue;
    for (qint32 i = 0; i < types->Count(); ++i)
      if (const TVClass_MeasurementDataType* dt = types->DataType(i)) dt->COMPLEX_GetPointer(AList);
  }
}

TMeasurementDataTypeList TVClass_MeasurementDataType::COMPLEX_List() const {
  TMeasurementDataTypeList list;
  COMPLEX_GetPointer(list);
  return list;
}

void TVClass_MeasurementDataType::COMPLEX_GetCopy(TVClass_MeasurementDataTypes* ADestination) const {
  if (!ADestination) return;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) ADestination->AddClassCopyToCollection(dt);
}

// The list contains this type itself, so a size of 1 means that there are no sub data types.
bool TVClass_MeasurementDataType::INFO_HasSubDataTypes() const { return COMPLEX_List().size() > 1; }

qint32 TVClass_MeasurementDataType::INFO_COMPLEX_DataTypeCount() const {
  return static_cast<qint32>(COMPLEX_List().size());
}

TVClass_MeasurementDataType* TVClass_MeasurementDataType::INFO_FindDirectChildDataType(
    const QString& ADescriptor) const {
  // Looks one level down only and compares with case; deeper types are reached through
  // COMPLEX_List.
  const TVClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const TVClass_MeasurementDataTypes* types = groups->Group(g)->MeasurementDataTypes();
    for (qint32 i = 0; types && i < types->Count(); ++i)
      if (TVClass_MeasurementDataType* dt = types->DataType(i))
        if (dt->Descriptor() == ADescriptor) return dt;
  }
  return nullptr;
}

TVClass_MeasurementDataType* TVClass_MeasurementDataType::INFO_GetParentDataType() const {
  // INFO_GetRootDataType climbs by repeating this call, so the search has to begin above this
  // object; if it could return the object itself, that loop would not end.
  return static_cast<TVClass_MeasurementDataType*>(GetParentClass(TVClass_MeasurementDataType::StaticClass()));
}

TVClass_MeasurementDataType* TVClass_MeasurementDataType::INFO_GetRootDataType() {
  TVClass_MeasurementDataType* root = this;
  while (TVClass_MeasurementDataType* p = root->INFO_GetParentDataType()) root = p;
  return root;
}

void TVClass_MeasurementDataType::INFO_COMPLEX_GetDescriptors(QStringList& AList, bool AWithRoot) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    // The root is left out by comparing descriptors without case, not by its position in the list.
    if (!AWithRoot && dt->Descriptor().compare(Descriptor(), Qt::CaseInsensitive) == 0) continue;
    // Appends without clearing, which HasRootChildError uses to gather the descriptors of several
    // trees in one list.
    AList.append(dt->Descriptor());
  }
}

// ---- Programmes -----------------------------------------------------------------------------

TVClass_MesProgram* TVClass_MeasurementDataType::MESPROGRAM_Get(const QString& AName) const {
  const TVClass_MesPrograms* programs = MesPrograms();
  // The first programme with exactly this name is returned, and null when there is none.
  for (qint32 i = 0; programs && i < programs->Count(); ++i)
    if (TVClass_MesProgram* p = programs->Program(i))
      if (p->Name() == AName) return p;
  return nullptr;
}

TVClass_MesProgram* TVClass_MeasurementDataType::MESPROGRAM_GetStandard() const {
  const TVClass_MesPrograms* programs = MesPrograms();
  // If several programmes are marked as standard, the first one in the collection is taken.
  for (qint32 i = 0; programs && i < programs->Count(); ++i)
    if (TVClass_MesProgram* p = programs->Program(i))
      if (p->Standard()) return p;
  return nullptr;
}

void TVClass_MeasurementDataType::MESPROGRAMS_GetList(QStringList& AList) const {
  AList.clear();
  const TVClass_MesPrograms* programs = MesPrograms();
  for (qint32 i = 0; programs && i < programs->Count(); ++i) AList.append(programs->Program(i)->Name());
}

void TVClass_MeasurementDataType::MESPROGRAMS_Export(const QString& AFileName) const {
  // The file starts with this header, followed by one block per programme: its name in brackets,
  // then one line per field. A programme Basic with the fields PH and Cl gives "[Basic]", "PH",
  // "Cl". MESPROGRAMS_Import reads the same layout.
  QStringList lines{QStringLiteral("[FIELDLISTS]")};
  const TVClass_MesPrograms* programs = MesPrograms();
  for (qint32 i = 0; programs && i < programs->Count(); ++i) {
    const TVClass_MesProgram* p = programs->Program(i);
    lines.append(QLatin1Char('[') + p->Name() + QLatin1Char(']'));
    lines.append(p->FieldList()->Strings());
  }
  StrSaveToFile(AFileName, lines.join(QStringLiteral("\r\n")));
}

void TVClass_MeasurementDataType::MESPROGRAMS_Import(const QString& AFileName) {
  try {
    QStringList lines;
    StrListLoadFromFileDetect(AFileName, lines);
    // A file without the header is ignored silently; no error is raised and no programme is added.
    if (lines.isEmpty() || lines.first() != u"[FIELDLISTS]") return;
    TVClass_MesProgram* current = nullptr;
    for (qint32 i = 1; i < lines.size(); ++i) {
      const QString& line = lines.at(i);
      if (line.startsWith(QLatin1Char('['))) {
        QString name;
        // Without a closing bracket the rest of the line after the opening one serves as the name.
        if (!StrFindLastEnclosed(line, u'[', u']', name)) name = line.mid(1);
        const qint32 n = MesPrograms()->CountMesProgram(name);
        // Keeps an imported programme apart from existing ones: if the count for "Basic" is 1, the
        // new one is called "Basic (2)". Existing programmes are neither replaced nor merged.
        if (n > 0) name += QStringLiteral(" (") + QString::number(n + 1) + QLatin1Char(')');
        current = MesPrograms()->AddClassToCollection<TVClass_MesProgram>();
        current->SetName(name);
      } else {
        // A field line needs a programme to go into, so one that comes before the first bracketed
        // name ends the import with an error.
        if (!current) throw EVardokError::CreateRes(7255);
        current->FieldList()->AddString(line);
      }
    }
  } catch (const std::exception& e) {
    // Passes the failure on together with the file name, so the message shows which file could not
    // be read.
    RaiseWrappedErrorRes(e, 2, 1044, {AFileName});
  }
}

void TVClass_MeasurementDataType::PrepareLocalizeStrings(const TVClass_MeasurementDataType* ASource) {
  if (!ASource) return;
  // Replaces the whole set of names with that of the source.
  DisplayName_LocalizeStrings()->AssignClass(ASource->DisplayName_LocalizeStrings());
  const TVClass_MeasurementParameterGroups* own = MeasurementParameterGroups();
  for (qint32 i = 0; i < own->Count(); ++i) {
    TVClass_MeasurementParameterGroup* g = own->Group(i);
    // Groups are matched by descriptor, not by index, so a different order in the source does no
    // harm. A group that the source lacks keeps its own names.
    const TVClass_MeasurementParameterGroup* s =
        ASource->MeasurementParameterGroups()->GROUPS_FindGroup(g->Descriptor());
    if (s) g->DisplayName_LocalizeStrings()->AssignClass(s->DisplayName_LocalizeStrings());
  }
}

// ---- Validity -------------------------------------------------------------------------------

bool TVClass_MeasurementDataType::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  Q_UNUSED(AClass);
  // ValidInfo may be null when the caller wants only the yes or no; the lambda returns false so
  // that each test can report and leave in one statement.
  auto fail = [&](qint32 AMsg) {
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(AMsg);
    return false;
  };
  if (DisplayNameCLDefault().isEmpty()) return fail(1643);
  // The descriptor must have exactly three characters; the placeholder used below has the same
  // length.
  if (Descriptor().size() != 3) return fail(7049);
  if (TVClass_MeasurementDescription* d = Description()) {
    const QString own = Descriptor();
    // The search covers the whole description and would find this object under its own descriptor.
    // While the placeholder is in place, a hit can only be a different data type. The descriptor
    // therefore has to be restored on each way out, including an exception, or the type would be
    // left with the placeholder as its descriptor.
    SetDescriptor(QStringLiteral("***"));
    TVClass_MeasurementDataType* other = nullptr;
    try {
      other = d->DATATYPE_COMPLEX_FindDataType(own);
    } catch (...) {
      SetDescriptor(own);
      throw;
    }
    SetDescriptor(own);
    if (other) return fail(5687);
    if (INFO_IsRootDataType()) {
      // A root type must be assigned in InvTypes. Once it is, its sub data types are added there
      // and useless entries are removed, so this validation also changes the description and is
      // not a pure query.
      if (!d->InvTypes()->HasDataType(own)) return fail(5699);
      d->DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(this);
      d->INVTYPES_RemoveUselessDataTypes();
    }
  }
  if (ShortCut() && !ShortCut()->IsValidCombination()) return fail(8629);
  return true;
}

bool TVClass_MeasurementDataType::CheckClassWarning(QString& WarningCaption, QString& WarningMessage) {
  const QString report = MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage();
  // An empty report means no warning and returns true; caption and message are filled only
  // together with false.
  if (report.isEmpty()) return true;
  WarningCaption = GetMsgText(6291);
  WarningMessage = report + QStringLiteral("\r\n") + GetMsgText(5223) + QStringLiteral("\r\n\r\n") +
                   GetMsgText(5226);
  return false;
}

// ---- Data types -----------------------------------------------------------------------------

void TVClass_MeasurementDataTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MeasurementDataType::StaticClass());
}

QString TVClass_MeasurementDataTypes::GetUserClassName() const { return GetMsgText(2380); }

void TVClass_MeasurementDataTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MeasurementDataType::StaticClass();
  O.OrderImportant = false;
  O.PropsMsg = 0;
  O.HintRes = 3256;
  O.MinItemCount = 0;
  // Property 10 of a data type is its GUID. Duplicate descriptors are caught elsewhere, by
  // ClassIsValid and by the test on pasting.
  O.CheckUniqueProperty = 10;
}

void TVClass_MeasurementDataTypes::ExecutePasteFromClipboard(const TV_Vardok* ClipClass,
                                                             TClipInsertOption InsertOption) {
  const auto* source = dynamic_cast<const TVClass_MeasurementDataType*>(ClipClass);
  if (InsertOption != tclpo_AddItems || !source) return;
  // Property 1 is the descriptor. If a type with the same one is already in this collection, the
  // paste ends without a message.
  if (CollectionClassItemByValue(1, TVardokVariant(source->Descriptor()))) return;
  AddClassCopyToCollection(source);
}

TSTMIdf TVClass_MeasurementDataTypes::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  static constexpr TSTMIdf idf{QLatin1String("Vardok-MeasurementDataTypes"), 1, 0};
  return idf;
}

TVClass_MeasurementDataType* TVClass_MeasurementDataTypes::DataType(qint32 Index) const {
  return dynamic_cast<TVClass_MeasurementDataType*>(CollectionItemClass(Index));
}

bool TVClass_MeasurementDataTypes::IsInDataBase() const { return HasAsParent(1066); }

void TVClass_MeasurementDataTypes::ROOT_GetDataTypeNames(QStringList& AList) const {
  // Only the types directly in this collection are named; their sub data types are not visited.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MeasurementDataType* dt = DataType(i)) AList.append(dt->Descriptor());
}

void TVClass_MeasurementDataTypes::COMPLEX_CheckBasicDataTypeDefs() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MeasurementDataType* dt = DataType(i)) dt->COMPLEX_CheckBasicDataTypeDefs();
}

void TVClass_MeasurementDataTypes::FIXInvalidFieldDefGroup() {
  // COMPLEX_List begins with the type itself, so roots and their sub data types are handled in the
  // same loop.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementDataType* dt = DataType(i))
      for (TVClass_MeasurementDataType* each : dt->COMPLEX_List()) each->FIXInvalidFieldDefGroup();
}

QString TVClass_MeasurementDataTypes::HasRootChildError(
    const QStringList& ADataTypeList, const TVClass_MeasurementDataTypes* ATargetDataTypes) const {
  // Finds descriptors that would be a root on one side and a sub data type on the other. Suppose A
  // is a root here with B below it: a requested B is reported as "B,". If C is requested and has A
  // below it in the target, "A," is reported. An empty result means no conflict, and the comma
  // after the last entry stays.
  QStringList roots, subs, targetSubs;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MeasurementDataType* dt = DataType(i)) {
      roots.append(dt->Descriptor());
      dt->INFO_COMPLEX_GetDescriptors(subs, false);
    }
  for (const QString& d : ADataTypeList) {
    const TVClass_MeasurementDataType* target = nullptr;
    for (qint32 i = 0; ATargetDataTypes && i < ATargetDataTypes->Count(); ++i)
      if (ATargetDataTypes->DataType(i) && ATargetDataTypes->DataType(i)->Descriptor() == d)
        target = ATargetDataTypes->DataType(i);
    // Only requested types that exist as roots in the target contribute their sub data types;
    // without a target list this half of the check finds nothing.
    if (target) target->INFO_COMPLEX_GetDescriptors(targetSubs, false);
  }
  QString result;
  for (const QString& d : ADataTypeList)
    if (subs.contains(d, Qt::CaseInsensitive)) result += d + QLatin1Char(',');
  for (const QString& d : targetSubs)
    if (roots.contains(d, Qt::CaseInsensitive)) result += d + QLatin1Char(',');
  return result;
}
