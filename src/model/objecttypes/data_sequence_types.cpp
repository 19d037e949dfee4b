/*
 * Finds the type, display name, parameter description and unit of a data sequence from its name.
 * The holder keeps three collections of types, for CPT, design profiles and general data; the
 * prefix of a full name picks the collection, and the bare name is then searched in the name list
 * of each type. The field definition of the type found supplies the unit symbol and format.
 * LoadByObjecttypeDesc fills the holder from an XML file and remembers the descriptor, on which
 * IsG1 and the captions depend. RebuildComplete joins the three collections for a search by type
 * GUID alone.
 */
#include "model/objecttypes/data_sequence_types.h"

#include <QFile>
#include <QLocale>

#include "framework/classes/localize_strings.h"
#include "core/collections.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/vardok_gui_clipboard.h"
#include "model/tables/field_def.h"

// The entry numbers are used again as plain numbers in the code: GetObjectAs takes 3 and 4 for the
// parts of a type, and BuildClassStringPropertyList takes 1 for SNDName and 4 for KRBB_ID.
// Renumbering an entry means changing those places too.
VARDOK_IMPLEMENT_CLASS(TVClass_DataSequenceNameObj, TV_Vardok, 1281,
                       {1, "SNDName", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "ParDesc", "TV_PropertyString"},
                       {4, "KRBB_ID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSequenceNameObjs, TV_Vardok, 1282,
                       {0, "DataSequenceNameObj", "TVClass_DataSequenceNameObj"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSequenceType, TV_Vardok, 1283,
                       {1, "Name", "TV_PropertyString"},
                       {2, "DSTypeGUID", "TV_PropertyString"},
                       {3, "FieldDef", "TVClass_FieldDef"},
                       {4, "DataSequenceNameObjs", "TVClass_DataSequenceNameObjs"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSequenceTypes, TV_Vardok, 1284,
                       {0, "DataSequenceType", "TVClass_DataSequenceType"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSequenceTypesHolder, TV_Vardok, 1285,
                       {1, "DataSequenceTypesCPT", "TVClass_DataSequenceTypes"},
                       {2, "DataSequenceTypesDP", "TVClass_DataSequenceTypes"},
                       {3, "DataSequenceTypesGD", "TVClass_DataSequenceTypes"})

namespace {

const QString kFileSuffix = QStringLiteral("_SNDTYPES.SYS");
// A bit position, not a mask: it is shifted before use, and 1u << 19 is 0x80000.
constexpr qint32 kNoInputValidationBit = 19;

// The result depends on the default locale of the application, so both sides of a comparison must
// pass through here.
QString LowerLocale(const QString& s) { return QLocale().toLower(s); }

// Without a configuration or its system part, editing counts as not allowed.
bool SystemEditAllowed() {
  TVClass_VardokConfigSystem* sys = VardokConfig ? VardokConfig->ConfigSystem() : nullptr;
  return sys && sys->SystemEdit();
}

// The prefix kind of a full name: 2 design profile, 3 general data, 1 CPT; the prefix length.
qint32 PrefixKind(const QString& AName, qint32& APrefixLength) {
  // The test is case-sensitive and looks only at the start of the name. "_DPBE:abc" gives 2 with
  // length 6 and "_GDS:abc" gives 3 with length 5. "abc", like a name with an unknown prefix,
  // gives 1 with length 0, so nothing is cut from it.
  for (const char16_t* p : {u"_DPLE:", u"_DPBE:", u"_DPHE:"})
    if (AName.startsWith(QStringView(p))) {
      APrefixLength = 6;
      return 2;
    }
  if (AName.startsWith(QStringLiteral("_GDS:"))) {
    APrefixLength = 5;
    return 3;
  }
  APrefixLength = 0;
  return 1;
}

// Shared by the name and type collections, so both offer adding and deleting under the same
// condition. Without system editing the buttons are hidden.
void SetCollectionFrame(TCollectionOptions& o, TV_VardokClass AItemClass, quint16 AHint) {
  o.CollectionClass = AItemClass;
  o.HintRes = AHint;
  if (SystemEditAllowed()) {
    o.CollectionFrameOption = {tcfb_SpecialButtonSet};
    o.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Delete};
  } else {
    o.CollectionFrameOption = {tcfb_hidebuttons};
  }
}

}  // namespace

// ---- Names ---------------------------------------------------------------------------------

void TVClass_DataSequenceNameObj::InitProperties() {
  inherited::InitProperties();
  for (quint8 i = 1; i <= 4; ++i) InitProperty<TV_PropertyString>(i);
}

// FindSNDName of the type collection compares with this text, so an entry that has a name must
// return it unchanged here.
QString TVClass_DataSequenceNameObj::GetUserClassName() const {
  return SNDName().isEmpty() ? GetMsgText(8119) : SNDName();
}

void TVClass_DataSequenceNameObjs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSequenceNameObj::StaticClass());
}

QString TVClass_DataSequenceNameObjs::GetUserClassName() const { return GetMsgText(8701); }

void TVClass_DataSequenceNameObjs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetCollectionFrame(CollectionOptions, TVClass_DataSequenceNameObj::StaticClass(), 8695);
}

// Replaces whatever the caller passed in by a default-constructed info, without asking the
// inherited method. The types and their collections do the same.
void TVClass_DataSequenceNameObjs::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// A null item or one of another class is reported through RaiseListIndexError; the callers here
// use the result without a null check.
TVClass_DataSequenceNameObj* TVClass_DataSequenceNameObjs::NameObj(qint32 Index) const {
  auto* n = dynamic_cast<TVClass_DataSequenceNameObj*>(CollectionItemClass(Index));
  if (!n) RaiseListIndexError(Index, Count());
  return n;
}

// The entries are in lower case, so a text looked up in the list must be lowered in the same way
// first.
void TVClass_DataSequenceNameObjs::List_AddSNDNAMES(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) AList.append(LowerLocale(NameObj(i)->SNDName()));
}

// Empty identifiers are left out, so a position in the list need not match the index of the name
// object.
void TVClass_DataSequenceNameObjs::List_AddKRBB_IDS(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (!NameObj(i)->KRBB_ID().isEmpty()) AList.append(LowerLocale(NameObj(i)->KRBB_ID()));
}

// Here the text keeps its case, and the name object goes along with it, so that a list entry leads
// back to its object.
void TVClass_DataSequenceNameObjs::List_AddDisplayNames(TVardokStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) AList.Add(NameObj(i)->DisplayName(), NameObj(i));
}

// Expects the bare name: a prefix such as "_GDS:" is not removed here, and the search would miss.
// With equal names the first entry wins.
TVClass_DataSequenceNameObj* TVClass_DataSequenceNameObjs::FindName(const QString& ASimpleName) const {
  const QString key = LowerLocale(ASimpleName);
  for (qint32 i = 0; i < Count(); ++i)
    if (LowerLocale(NameObj(i)->SNDName()) == key) return NameObj(i);
  return nullptr;
}

// An empty result means either that the name is not listed or that its display name is empty.
// FindDisplayName treats both alike and goes on to the next type.
QString TVClass_DataSequenceNameObjs::GetDisplayName(const QString& ASimpleName) const {
  TVClass_DataSequenceNameObj* n = FindName(ASimpleName);
  return n ? n->DisplayName() : QString();
}

QString TVClass_DataSequenceNameObjs::GetParDesc(const QString& ASimpleName) const {
  TVClass_DataSequenceNameObj* n = FindName(ASimpleName);
  return n ? n->ParDesc() : QString();
}

// ---- One type ------------------------------------------------------------------------------

void TVClass_DataSequenceType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // Both parts are created with the type, and the lookups dereference the name list without a
  // check.
  InitVardokClass<TVClass_FieldDef>(3, 1);
  InitVardokClass<TVClass_DataSequenceNameObjs>(4, 2);
}

void TVClass_DataSequenceType::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_FieldDef* fd = FieldDef();
  if (!fd) return;
  // Values of a data sequence are doubles whatever the type, so the field type, the long strings
  // and the options are set here in code. The option value passed consists of the single bit for
  // no input validation.
  fd->SetFieldTypeType(vardft_Double);
  fd->Field_LongLocalizeStrings()->SetupFromResource(1262);
  fd->SetField_Opt(1u << kNoInputValidationBit);
}

QString TVClass_DataSequenceType::GetUserClassName() const { return Name().isEmpty() ? GetMsgText(8697) : Name(); }

void TVClass_DataSequenceType::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_FieldDef* TVClass_DataSequenceType::FieldDef() const { return GetObjectAs<TVClass_FieldDef>(3); }

TVClass_DataSequenceNameObjs* TVClass_DataSequenceType::DataSequenceNameObjs() const {
  return GetObjectAs<TVClass_DataSequenceNameObjs>(4);
}

// ---- The types of one collection ------------------------------------------------------------

void TVClass_DataSequenceTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSequenceType::StaticClass());
}

// Only under a holder for which IsG1 is true do the first two collections have captions of their
// own. SortID 2 gives message 3349 there but 3350 under another holder, and a collection without a
// holder gets the general caption.
QString TVClass_DataSequenceTypes::GetUserClassName() const {
  auto* holder = dynamic_cast<TVClass_DataSequenceTypesHolder*>(ParentVardok);
  if (!holder) return GetMsgText(8696);
  if (!holder->IsG1()) return GetMsgText(3350);
  switch (SortID) {
    case 1: return GetMsgText(9321);
    case 2: return GetMsgText(3349);
    default: return GetMsgText(3350);
  }
}

void TVClass_DataSequenceTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetCollectionFrame(CollectionOptions, TVClass_DataSequenceType::StaticClass(), 8696);
}

void TVClass_DataSequenceTypes::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// Appends to the list without clearing it or removing duplicates, type by type. A property number
// other than 1 or 4 adds nothing.
void TVClass_DataSequenceTypes::BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& AList) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSequenceNameObjs* names = DSType(i)->DataSequenceNameObjs();
    if (PropertyIdent == 1)
      names->List_AddSNDNAMES(AList);
    else if (PropertyIdent == 4)
      names->List_AddKRBB_IDS(AList);
  }
}

TVClass_DataSequenceType* TVClass_DataSequenceTypes::DSType(qint32 Index) const {
  auto* t = dynamic_cast<TVClass_DataSequenceType*>(CollectionItemClass(Index));
  if (!t) RaiseListIndexError(Index, Count());
  return t;
}

// Cuts one prefix at most and reports its kind, which CollectionOfKind accepts directly.
// "_DPHE:abc" gives "abc" and 2.
QString TVClass_DataSequenceTypes::PrepareSNDName(const QString& AName, qint32& AKind) {
  qint32 length = 0;
  AKind = PrefixKind(AName, length);
  return AName.mid(length);
}

// Unlike the overload with a kind, this one also removes "_GDS:" behind a design profile prefix:
// "_DPLE:_GDS:x" becomes "x" here, but "_GDS:x" there.
QString TVClass_DataSequenceTypes::PrepareSNDName(const QString& AName) {
  QString name = AName;
  qint32 length = 0;
  if (PrefixKind(name, length) == 2) name = name.mid(length);
  if (name.startsWith(QStringLiteral("_GDS:"))) name = name.mid(5);
  return name;
}

// Accepts the name with or without prefix and returns the type that lists it, not the name entry.
// The first type in collection order wins when several list the same name.
TVClass_DataSequenceType* TVClass_DataSequenceTypes::FindSNDName(const QString& AName) const {
  const QString simple = PrepareSNDName(AName);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSequenceNameObjs* names = DSType(i)->DataSequenceNameObjs();
    for (qint32 n = 0; n < names->Count(); ++n)
      if (StrSameTextAscii(names->NameObj(n)->GetUserClassName(), simple)) return DSType(i);
  }
  return nullptr;
}

// Compares the GUID text exactly, including upper and lower case.
TVClass_DataSequenceType* TVClass_DataSequenceTypes::FindTypeGUID(const QString& AID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (DSType(i)->DSTypeGUID() == AID) return DSType(i);
  return nullptr;
}

// Does not stop at the first type that lists the name but at the first one with a display name for
// it, so an empty entry does not hide a filled one in a later type.
QString TVClass_DataSequenceTypes::FindDisplayName(const QString& AName) const {
  const QString simple = PrepareSNDName(AName);
  for (qint32 i = 0; i < Count(); ++i) {
    const QString d = DSType(i)->DataSequenceNameObjs()->GetDisplayName(simple);
    if (!d.isEmpty()) return d;
  }
  return QString();
}

QString TVClass_DataSequenceTypes::FindDSTypeGUIDBySNDName(const QString& AName) const {
  TVClass_DataSequenceType* t = FindSNDName(AName);
  return t ? t->DSTypeGUID() : QString();
}

QString TVClass_DataSequenceTypes::FindParDescBySNDName(const QString& AName) const {
  TVClass_DataSequenceType* t = FindSNDName(AName);
  // The prefix has to be cut again here, because FindSNDName returns only the type and GetParDesc
  // compares with bare names.
  return t ? t->DataSequenceNameObjs()->GetParDesc(PrepareSNDName(AName)) : QString();
}

// ---- The holder ----------------------------------------------------------------------------

void TVClass_DataSequenceTypesHolder::InitProperties() {
  inherited::InitProperties();
  // CollectionOfName and CountTypes rely on all three collections being there, even when they hold
  // no types.
  InitVardokClass<TVClass_DataSequenceTypes>(1, 1);
  InitVardokClass<TVClass_DataSequenceTypes>(2, 2);
  InitVardokClass<TVClass_DataSequenceTypes>(3, 3);
}

// The empty descriptor makes IsG1 false until LoadByObjecttypeDesc or AssignRuntime sets it.
void TVClass_DataSequenceTypesHolder::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FObjectTypeDesc.clear();
  FSearchCondition.clear();
  FDSTypesComplete.reset();
}

void TVClass_DataSequenceTypesHolder::FreeRuntimeData() {
  FDSTypesComplete.reset();
  inherited::FreeRuntimeData();
}

// The joined list is not taken over from the source; RebuildComplete makes it from the holder's
// own collections when it is needed.
void TVClass_DataSequenceTypesHolder::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_DataSequenceTypesHolder*>(Source)) {
    FObjectTypeDesc = s->FObjectTypeDesc;
    FSearchCondition = s->FSearchCondition;
  }
}

QString TVClass_DataSequenceTypesHolder::GetUserClassName() const { return GetMsgText(8696); }

TSTMIdf TVClass_DataSequenceTypesHolder::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_DSTypesHolder;
}

// An existing file is found even if its name differs in upper and lower case. If there is none,
// the path as built is returned, so that SaveByObjecttypeDesc can create the file. An empty result
// means that no path could be formed.
QString TVClass_DataSequenceTypesHolder::FileName(const QString& AObjectTypeDesc) {
  TVClass_VardokConfigSystem* sys = VardokConfig ? VardokConfig->ConfigSystem() : nullptr;
  const QString path = DescriptorFilePath(sys ? sys->SyslibFolder() : QString(), AObjectTypeDesc, kFileSuffix);
  if (path.isEmpty()) return path;
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

void TVClass_DataSequenceTypesHolder::LoadByObjecttypeDesc(const QString& AObjectTypeDesc) {
  const QString name = FileName(AObjectTypeDesc);
  if (!name.isEmpty() && QFile::exists(name)) LoadFromClassXMLFile(name);
  // Set even when no file was found, since IsG1 and the captions need the descriptor for an empty
  // holder too.
  FObjectTypeDesc = AObjectTypeDesc;
}

void TVClass_DataSequenceTypesHolder::SaveByObjecttypeDesc(const QString& AObjectTypeDesc) {
  const QString name = FileName(AObjectTypeDesc);
  // Loading passes over an empty path in silence, but saving must not lose the data unnoticed, so
  // it throws.
  if (name.isEmpty()) throw EVardokError::CreateResFmt(1686, {AObjectTypeDesc + kFileSuffix});
  SaveToClassXMLFile(name);
}

// Kinds 0 and 1 both mean CPT. Any other number outside 2 and 3 gives null, which the callers that
// take a kind from outside have to check.
TVClass_DataSequenceTypes* TVClass_DataSequenceTypesHolder::CollectionOfKind(qint32 AKind) const {
  switch (AKind) {
    case 0: case 1: return DataSequenceTypesCPT();
    case 2: return DataSequenceTypesDP();
    case 3: return DataSequenceTypesGD();
    default: return nullptr;
  }
}

TVClass_DataSequenceTypes* TVClass_DataSequenceTypesHolder::CollectionOfName(const QString& AName) const {
  qint32 length = 0;
  // PrefixKind returns only 1, 2 or 3, so the null branch for unknown kinds is not reached and the
  // callers use the result directly.
  return CollectionOfKind(PrefixKind(AName, length));
}

// With an unknown kind or no target nothing is assigned, and the target keeps its content.
void TVClass_DataSequenceTypesHolder::GetListBySNDType(qint32 AKind, TVClass_DataSequenceTypes* ATarget) const {
  TVClass_DataSequenceTypes* source = CollectionOfKind(AKind);
  if (source && ATarget) ATarget->AssignClass(source);
}

// Searches CPT, design profile and general data in this order and returns the field definition of
// the first match, or null. It reads the three collections directly and so does not need the
// joined list.
TVClass_FieldDef* TVClass_DataSequenceTypesHolder::FindDataSequenceTypeFieldDef(const QString& AValue) const {
  for (qint32 k : {1, 2, 3}) {
    TVClass_DataSequenceTypes* types = CollectionOfKind(k);
    for (qint32 i = 0; types && i < types->Count(); ++i)
      if (StrSameTextAscii(types->DSType(i)->DSTypeGUID(), AValue)) return types->DSType(i)->FieldDef();
  }
  return nullptr;
}

// Starts from a new list on each call, so changes in the three collections show up. Pointers into
// the earlier list must not be kept across a call.
void TVClass_DataSequenceTypesHolder::RebuildComplete() {
  FDSTypesComplete = TVClass_DataSequenceTypes::CreateRoot();
  for (qint32 k : {1, 2, 3}) FDSTypesComplete->AddCollectionClassItems(CollectionOfKind(k));
}

void TVClass_DataSequenceTypesHolder::PrepareDataSeqInfo(const QString& AUnitSystem, const QString& ATypeID,
                                                         const QString& ASimpleName, QString& ADisplayName,
                                                         QString& AUnitSymbol) {
  RebuildComplete();
  TVClass_DataSequenceType* t = FDSTypesComplete->FindTypeGUID(ATypeID);
  // With an unknown type identifier both output texts stay as the caller set them, so they need a
  // value beforehand.
  if (!t) return;
  AUnitSymbol = t->FieldDef()->GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                                  gstr_automatic);
  // The name must come without its prefix, as GetDisplayName does not cut it. If the type does not
  // list the name, the display name becomes empty although the unit symbol is set.
  ADisplayName = t->DataSequenceNameObjs()->GetDisplayName(ASimpleName);
}

// The kind passed in picks the collection, not the prefix of the name; the same holds for
// FindDisplayName. An unknown kind counts as not found.
bool TVClass_DataSequenceTypesHolder::HasSNDName(const QString& AName, qint32 AKind) const {
  TVClass_DataSequenceTypes* types = CollectionOfKind(AKind);
  return types && types->HasSNDName(AName);
}

QString TVClass_DataSequenceTypesHolder::FindDisplayName(const QString& AName, qint32 AKind) const {
  TVClass_DataSequenceTypes* types = CollectionOfKind(AKind);
  return types ? types->FindDisplayName(AName) : QString();
}

// The full name is passed twice on purpose: its prefix first picks the collection, and the search
// there cuts it off. Removing it beforehand would send every name to the CPT types.
QString TVClass_DataSequenceTypesHolder::FindDSTypeGUIDBySNDName(const QString& AName) const {
  return CollectionOfName(AName)->FindDSTypeGUIDBySNDName(AName);
}

QString TVClass_DataSequenceTypesHolder::FindParDescBySNDName(const QString& AName) const {
  return CollectionOfName(AName)->FindParDescBySNDName(AName);
}

// Besides splitting the name, this refreshes the joined list, which is why it is not const like
// the lookups around it.
QString TVClass_DataSequenceTypesHolder::PrepareSNDName(const QString& AName, qint32& AKind) {
  RebuildComplete();
  return TVClass_DataSequenceTypes::PrepareSNDName(AName, AKind);
}

// The prefix decides where to search, so a general data sequence takes its unit from the general
// data types even if a CPT type lists the same bare name. A name that is not found gives an empty
// text.
QString TVClass_DataSequenceTypesHolder::GetUnitSymbol(const QString& AName, const QString& AUnitSystem) const {
  TVClass_DataSequenceType* t = CollectionOfName(AName)->FindSNDName(AName);
  return t ? t->FieldDef()->GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                               gstr_automatic)
           : QString();
}

QString TVClass_DataSequenceTypesHolder::GetUnitFmt(const QString& AName, const QString& AUnitSystem) const {
  TVClass_DataSequenceType* t = CollectionOfName(AName)->FindSNDName(AName);
  return t ? t->FieldDef()->GetUnitFmt(AUnitSystem) : QString();
}

// Needs an exact match in upper case; an empty descriptor gives false.
bool TVClass_DataSequenceTypesHolder::IsG1() const {
  for (const char16_t* d : {u"G1BORLOG", u"G1GRPANL", u"G1GRGRM", u"G1GRACTN", u"G1GRANLY"})
    if (FObjectTypeDesc == QStringView(d)) return true;
  return false;
}

// Counts types, not the names listed in them. Two CPT types, one design profile type and no
// general data type give 3.
qint32 TVClass_DataSequenceTypesHolder::CountTypes() const {
  return DataSequenceTypesCPT()->Count() + DataSequenceTypesDP()->Count() + DataSequenceTypesGD()->Count();
}
