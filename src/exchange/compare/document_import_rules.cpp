/*
 * Keeps a list of file-name rules and applies one rule to a list of files, giving an object name
 * and a few named values per matching file. A rule's own check looks for the group names its kind
 * needs. The rule list reads itself from a stream with or without a header and remembers the
 * latter until its identifier is next asked for. ProcessExpression compiles the expression, has
 * PrepareStructure lay out the keys of the rule's kind and fills them from the captures.
 * GetDocumentName joins these values in key order, so that order shapes the names.
 */
#include "exchange/compare/document_import_rules.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/messages.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DocumentImportRegExStandard, TV_Vardok, 1259,
                       {1, "Name", "TV_PropertyString"},
                       {2, "RegEx", "TV_PropertyString"},
                       {3, "Example", "TV_PropertyString"},
                       {4, "IsDefault", "TV_PropertyBoolean"},
                       {5, "DIRSType", "TV_PropertyByte"})

VARDOK_IMPLEMENT_CLASS(TVClass_DocumentImportRegExStandards, TV_Vardok, 1260,
                       {0, "Standard", "TVClass_DocumentImportRegExStandard"})

VARDOK_IMPLEMENT_CLASS(TVClass_DocImportDepth, TV_Vardok, 1257,
                       {1, "FileName", "TV_PropertyString"},
                       {2, "ObjectName", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_DocImportDepths, TV_Vardok, 1258,
                       {0, "Depth", "TVClass_DocImportDepth"})

namespace {

constexpr quint16 kImportFormatMsg = 8960;   // "Import format"
constexpr quint16 kImportFormatsMsg = 5586;  // "Import formats"
constexpr quint16 kInvalidDepthRuleMsg = 5567;
constexpr quint16 kInvalidStandardRuleMsg = 8733;

// These names serve as the text looked for in ClassIsValid, as keys in FParams and, lower-cased,
// as the group names asked of a match. Changing one therefore also changes which stored
// expressions count as valid.
const QString kObjectName = QStringLiteral("OBJECTNAME");
const QString kDepthFrom = QStringLiteral("DEPTHFROM");
const QString kDepthTo = QStringLiteral("DEPTHTO");
const QString kSuffix = QStringLiteral("SUFFIX");

}  // namespace

// ---- One rule --------------------------------------------------------------------------------

void TVClass_DocumentImportRegExStandard::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // The default goes in only when InitProperty reports true; otherwise the value stays as it is.
  if (InitProperty<TV_PropertyByte>(4)) SetIsDefault(false);
  if (InitProperty<TV_PropertyByte>(5)) SetDIRSType(dirs_Depth);
}

void TVClass_DocumentImportRegExStandard::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FWithOutStreamVersion = false;
}

// A rule without a name shows the general message text, and since GetSortValue uses this method
// too, it is also sorted under that text.
QString TVClass_DocumentImportRegExStandard::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(kImportFormatMsg) : Name();
}

TVardokVariant TVClass_DocumentImportRegExStandard::GetSortValue() const { return TVardokVariant(GetUserClassName()); }

bool TVClass_DocumentImportRegExStandard::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  const QString expression = RegEx();
  auto has = [&](const QString& AGroup) { return expression.contains(AGroup, Qt::CaseInsensitive); };
  bool valid = false;
  quint16 message = 0;
  // A kind outside the two cases leaves valid false and message 0, so the rule is refused without
  // a message text.
  switch (DIRSType()) {
    case dirs_Depth:
      // The three names may stand in any order, but an expression with OBJECTNAME and DEPTHFROM
      // and no DEPTHTO is refused.
      valid = has(kDepthFrom) && has(kDepthTo) && has(kObjectName);
      message = kInvalidDepthRuleMsg;
      break;
    case dirs_standard:
      valid = has(kSuffix) && has(kObjectName);
      message = kInvalidStandardRuleMsg;
      break;
  }
  // Passing the name test is not the last word: the base class check then decides.
  if (valid) return inherited::ClassIsValid(AClass, ValidInfo);
  if (ValidInfo && message) ValidInfo->ErrorMessage = GetMsgText(message);
  return false;
}

// ---- The rule list ---------------------------------------------------------------------------

void TVClass_DocumentImportRegExStandards::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DocumentImportRegExStandard::StaticClass());
}

void TVClass_DocumentImportRegExStandards::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FWithOutStreamVersion = false;
  FLoadedFromFile = false;
}

QString TVClass_DocumentImportRegExStandards::GetUserClassName() const { return GetMsgText(kImportFormatsMsg); }

void TVClass_DocumentImportRegExStandards::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DocumentImportRegExStandard::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.HintRes = kImportFormatsMsg;
  CollectionOptions.MinItemCount = 0;
}

// Sorting is the whole effect: the arguments are ignored, the rules are not checked one by one,
// and the answer is true. Indexes taken before the call may point to other rules afterwards.
bool TVClass_DocumentImportRegExStandards::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* /*ValidInfo*/) {
  SortUp(false);
  return true;
}

// The flag is used up by the first call: after a read without header that call gives STMIdf_None,
// the next one STMIdf_DocumentImportRegExStandards. An extra call in between takes the empty
// identifier away from the caller meant to get it.
TSTMIdf TVClass_DocumentImportRegExStandards::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  const bool without = FWithOutStreamVersion;
  FWithOutStreamVersion = false;
  return without ? STMIdf_None : STMIdf_DocumentImportRegExStandards;
}

void TVClass_DocumentImportRegExStandards::LoadVardokClassFromStream(TVardokStream& S) {
  // The header test picks the path. A stream without header is read again from position 0, so it
  // does not matter how far the test has moved in it.
  if (S.HasCorrectHeader(STMIdf_DocumentImportRegExStandards)) {
    S.CheckStream(STMIdf_DocumentImportRegExStandards);
    FWithOutStreamVersion = false;
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // An older file without header holds plain Unicode texts. The mode holds for this
  // read only, so later reads on the thread keep theirs.
  S.SetPosition(0);
  {
    const TStreamStringFormatScope unicode(3);
    TSReader R(S);
    ReadRootNode(R);
  }
  // Set after the read: the rebuild asks for the identifier, which resets the flag.
  FWithOutStreamVersion = true;
}

TVClass_DocumentImportRegExStandard* TVClass_DocumentImportRegExStandards::Rule(qint32 AIndex) const {
  return dynamic_cast<TVClass_DocumentImportRegExStandard*>(CollectionItemClass(AIndex));
}

void TVClass_DocumentImportRegExStandards::LoadConfigFile(const QString& AFileName, TDIRSTypes ATypes, bool AForce) {
  if (FLoadedFromFile && !AForce) return;
  // An empty name or a missing file leaves the list and the flag as they are, even with AForce.
  if (AFileName.isEmpty() || !QFileInfo::exists(AFileName)) return;
  LoadVardokClassFromFile(AFileName, false);
  // Going down from the last index keeps the indexes still to come right while rules are removed:
  // with rules 0 to 3, freeing 2 leaves 0 and 1 in place.
  if (!ATypes.IsEmpty())
    for (qint32 i = Count() - 1; i >= 0; --i) {
      const TVClass_DocumentImportRegExStandard* rule = Rule(i);
      if (rule && !ATypes.Contains(rule->DIRSType())) AtFree(i);
    }
  // Set last, so when a first load raises, the next call tries again.
  FLoadedFromFile = true;
}

// A caller choosing a new default should clear the old one first; in the other order, the rule
// cleared here may be the new one.
void TVClass_DocumentImportRegExStandards::RemoveDefault() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DocumentImportRegExStandard* rule = Rule(i); rule && rule->IsDefault()) {
      rule->SetIsDefault(false);
      return;
    }
}

// ---- Results ---------------------------------------------------------------------------------

void TVClass_DocImportDepth::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_DocImportDepth::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FParams.clear();
}

void TVClass_DocImportDepth::FreeRuntimeData() {
  FParams.clear();
  inherited::FreeRuntimeData();
}

// FParams is no declared property, so its values are carried over here. They are merged key by
// key: an empty target takes over the source's order, while keys found only in the target stay.
void TVClass_DocImportDepth::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* other = dynamic_cast<const TVClass_DocImportDepth*>(Source))
    for (const auto& [key, value] : other->FParams) SetParam(key, value);
}

TVardokVariant TVClass_DocImportDepth::GetSortValue() const { return TVardokVariant(ObjectName()); }

void TVClass_DocImportDepth::PrepareStructure(const TVClass_DocumentImportRegExStandard* ARule) {
  if (!ARule) return;
  switch (ARule->DIRSType()) {
    case dirs_Depth:
      // The order of these two calls fixes the order in FParams and with it the order of the
      // values in GetDocumentName.
      SetParam(kDepthTo, QString());
      SetParam(kDepthFrom, QString());
      break;
    case dirs_standard:
      SetParam(kSuffix, QString());
      break;
  }
}

// With the name "B1", DEPTHTO "5" and DEPTHFROM "2" the result is "B1_5_2". An empty value still
// adds its underscore, so "B1" with an empty SUFFIX becomes "B1_".
QString TVClass_DocImportDepth::GetDocumentName(const QString& ADocumentName) const {
  QString name = ADocumentName;
  for (const auto& entry : FParams) name += u'_' + entry.second;
  return name;
}

// Keys are compared with case. An unknown key gives an empty text, just like a key whose group
// captured nothing.
QString TVClass_DocImportDepth::Param(const QString& AKey) const {
  for (const auto& entry : FParams)
    if (entry.first == AKey) return entry.second;
  return QString();
}

// An existing key is overwritten in place and a new one goes to the end. ProcessExpression relies
// on this to fill the prepared keys without changing their order.
void TVClass_DocImportDepth::SetParam(const QString& AKey, const QString& AValue) {
  for (auto& entry : FParams)
    if (entry.first == AKey) {
      entry.second = AValue;
      return;
    }
  FParams.append({AKey, AValue});
}

void TVClass_DocImportDepths::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DocImportDepth::StaticClass());
}

void TVClass_DocImportDepths::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DocImportDepth::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_DocImportDepth* TVClass_DocImportDepths::Result(qint32 AIndex) const {
  return dynamic_cast<TVClass_DocImportDepth*>(CollectionItemClass(AIndex));
}

void TVClass_DocImportDepths::ProcessExpression(const QStringList& AFileList,
                                                const TVClass_DocumentImportRegExStandard* ARule) {
  // Emptied before the checks, so a null rule or an expression that does not compile leaves an
  // empty list, not the results of an earlier call.
  FreeAll();
  if (!ARule) return;
  // Lower-cased, so the groups are asked for in lower case whatever the rule wrote.
  const QRegularExpression expression(ARule->RegEx().trimmed().toLower(), QRegularExpression::CaseInsensitiveOption);
  if (!expression.isValid()) return;
  for (const QString& entry : AFileList) {
    // Folders of either separator are cut off; the extension is what follows the last ".".
    QString subject = entry.mid(qMax(entry.lastIndexOf(u'/'), entry.lastIndexOf(u'\\')) + 1);
    // Only the last dot counts: "docs/B12_0-5.old.pdf" has become "B12_0-5.old.pdf" and is now cut
    // to "B12_0-5.old". A file named ".pdf" leaves an empty subject.
    if (const qsizetype dot = subject.lastIndexOf(u'.'); dot >= 0) subject.truncate(dot);
    // The match may start anywhere in the name, so a rule meant to cover the whole name needs its
    // own anchors.
    const QRegularExpressionMatch match = expression.match(subject);
    if (!match.hasMatch()) continue;
    auto* result = AddClassToCollection<TVClass_DocImportDepth>();
    result->PrepareStructure(ARule);
    // Stored as listed, with folder and extension, so a result can be traced back to its entry.
    result->SetFileName(entry);
    result->SetObjectName(match.captured(kObjectName.toLower()));
    // Runs over a copy, because SetParam writes to the list the keys come from. A group that took
    // no part in the match gives an empty value, and the result is kept all the same.
    for (const auto& [key, value] : TVClass_DocImportDepth::TParams(result->Params()))
      result->SetParam(key, match.captured(key.toLower()));
  }
}

void TVClass_DocImportDepths::GetCollectionByObjectName(const QString& AObjectName,
                                                        TVClass_DocImportDepths& ATarget) const {
  // The target is cleared before this list is read, so it must be a different list: passing this
  // one would empty it and find nothing.
  ATarget.FreeAll();
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DocImportDepth* result = Result(i);
    if (!result || result->ObjectName().compare(AObjectName, Qt::CaseInsensitive) != 0) continue;
    ATarget.AddClassToCollection<TVClass_DocImportDepth>()->AssignClass(result);
  }
}
