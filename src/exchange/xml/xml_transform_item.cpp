/*
 * Computes the text of an XML node from macro texts and, where given, a table record, by the rule
 * stored in TransformType. ValueFunction picks the handler for that rule; the macro-based handlers
 * expand their texts through TranslateMacro and then look the result up in a key list, convert
 * coordinates, cut out WKT numbers or search a dictionary tree. A layer query tests the record
 * itself instead. Key lists linked by a descriptor live in FRuntimeNodes and must be loaded with
 * InitRuntimeTransformNodes before a lookup. TransformKeys and OptimizeMemory discard lists and
 * settings, so they suit an instance whose type no longer changes.
 */
#include "exchange/xml/xml_transform_item.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/layer/layer_query_clauses.h"
#include "exchange/xml/xml_template.h"
#include "gis/coordinates/format_converter.h"
#include "data/databases/database.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"

// The number in each brace is the property index that the matching InitProperties uses below, so
// the two places must change together. The base class registers no properties of its own: each
// class derived from it registers KeyListDescriptor under its own index, for example 5 in Simple
// but 1 in GeneseSEP3.
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_WithRuntimeList, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_Simple, TVClass_XML_TransformItem_WithRuntimeList, 678,
                       {1, "SourceTable", "TV_PropertyString"}, {2, "MacroText", "TV_PropertyString"},
                       {3, "InternalTransformNodes", "TVClass_XML_TransformNodes"},
                       {4, "ItemListType", "TV_PropertyByte"}, {5, "KeyListDescriptor", "TV_PropertyString"},
                       {6, "MacroCondition", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_Table, TV_Vardok, 651, {1, "SourceTable", "TV_PropertyString"},
                       {2, "GeneratorType", "TV_PropertyByte"}, {3, "RecordCondition", "TV_PropertyString"},
                       {4, "SourceTableType", "TV_PropertyByte"}, {5, "CheckRecordCount", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_SingleLayerQuery, TV_Vardok, 652,
                       {1, "SingleCondition", "TV_PropertyString"}, {2, "DestKey", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_SingleLayerQuerys, TV_Vardok, 653,
                       {0, "Items", "TVClass_XML_TransformItem_SingleLayerQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_SLQ, TV_Vardok, 654, {1, "SourceField", "TV_PropertyString"},
                       {2, "XML_TransformItem_SingleLayerQuerys", "TVClass_XML_TransformItem_SingleLayerQuerys"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_Macro, TV_Vardok, 655, {1, "MacroText", "TV_PropertyString"},
                       {2, "MacroCondition", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_Coord, TVClass_XML_TransformItem_WithRuntimeList, 1029,
                       {1, "Macro_SourceEPSG", "TV_PropertyString"}, {2, "Macro_SourceCoordX", "TV_PropertyString"},
                       {3, "Macro_SourceCoordY", "TV_PropertyString"}, {4, "Macro_SourceCoordZ", "TV_PropertyString"},
                       {5, "Macro_DestEPSG", "TV_PropertyString"}, {6, "KeyListDescriptor", "TV_PropertyString"},
                       {7, "ZCoordOption", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_ColorSEP3, TVClass_XML_TransformItem_WithRuntimeList, 658,
                       {1, "Target", "TV_PropertyByte"}, {2, "KeyListDescriptor", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_GeneseSEP3, TVClass_XML_TransformItem_WithRuntimeList, 1123,
                       {1, "KeyListDescriptor", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_WKTCoords, TV_Vardok, 1124, {1, "MacroText", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem_TreeMatch, TVClass_XML_TransformItem_WithRuntimeList, 1125,
                       {1, "MacroText", "TV_PropertyString"}, {2, "Separator", "TV_PropertyString"},
                       {3, "DicDescriptor", "TV_PropertyString"}, {4, "KeyListDescriptor", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformItem, TV_Vardok, 672, {1, "TransformType", "TV_PropertyByte"},
                       {2, "XML_TransformItem_Table", "TVClass_XML_TransformItem_Table"},
                       {3, "UseForExport", "TV_PropertyByte"},
                       {4, "XML_TransformItem_SLQ", "TVClass_XML_TransformItem_SLQ"},
                       {5, "XML_TransformItem_Simple", "TVClass_XML_TransformItem_Simple"},
                       {6, "XML_TransformItem_Macro", "TVClass_XML_TransformItem_Macro"},
                       {7, "XML_TransformItem_Coord", "TVClass_XML_TransformItem_Coord"},
                       {8, "XML_TransformItem_ColorSEP3", "TVClass_XML_TransformItem_ColorSEP3"},
                       {9, "XML_TransformItem_GeneseSEP3", "TVClass_XML_TransformItem_GeneseSEP3"},
                       {10, "XML_TransformItem_WKTCoords", "TVClass_XML_TransformItem_WKTCoords"},
                       {11, "XML_TransformItem_TreeMatch", "TVClass_XML_TransformItem_TreeMatch"})

quint16 TransformTypeMessage(TTransformItemType AType) {
  // Indexed directly by the numeric value of TTransformItemType, so the order of the entries must
  // follow the enum. A new type needs its message added at the same position, and the bound below
  // has to move with it.
  static const quint16 kMessages[] = {5710, 5711, 1326, 5712, 5729, 5737, 8260, 8226,
                                      8437, 8488, 8487, 8493, 8494, 8495, 8501, 8505};
  // Values beyond Transform_TreeMatch get the fallback 1326 instead of reading past the array.
  return AType <= Transform_TreeMatch ? kMessages[AType] : 1326;
}

// ---- Settings with a run-time list --------------------------------------------------

void TVClass_XML_TransformItem_WithRuntimeList::CreateRuntimeData() {
  // The base part is built first and torn down last (see FreeRuntimeData). The list gets this
  // object as its parent and is owned by FRuntimeNodes.
  inherited::CreateRuntimeData();
  FRuntimeNodes.reset(static_cast<TVClass_XML_TransformNodes*>(
      TV_Vardok::CreateRuntime(TVClass_XML_TransformNodes::StaticClass(), this).release()));
}

void TVClass_XML_TransformItem_WithRuntimeList::FreeRuntimeData() {
  FRuntimeNodes.reset();
  inherited::FreeRuntimeData();
}

void TVClass_XML_TransformItem_WithRuntimeList::AssignRuntime(const TV_Vardok* Source) {
  // Copies the loaded list along with the base data, so a copy can do lookups without reading the
  // database again. The target's own list must already exist, which means CreateRuntimeData has to
  // run before this.
  inherited::AssignRuntime(Source);
  // A source of another class, or one without a list, leaves the target's list as it is.
  if (auto* s = dynamic_cast<const TVClass_XML_TransformItem_WithRuntimeList*>(Source); s && s->FRuntimeNodes)
    FRuntimeNodes->AssignClass(s->FRuntimeNodes.get());
}

void TVClass_XML_TransformItem_WithRuntimeList::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  // With an empty descriptor nothing is loaded and the list keeps its present content.
  // DoRaiseExceptions is handed on to the loader.
  if (!KeyListDescriptor().isEmpty()) FRuntimeNodes->InitNodesFromDB(KeyListDescriptor(), DoRaiseExceptions);
}

// ---- Simple ----------------------------------------------------------------------

void TVClass_XML_TransformItem_Simple::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_XML_TransformNodes>(3, 1);
  // The default is written only when InitProperty returns true; the other InitProperties methods
  // set their defaults under the same condition.
  if (InitProperty<TV_PropertyByte>(4)) SetItemListType(ilt_Internal);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
}

TVClass_XML_TransformNodes* TVClass_XML_TransformItem_Simple::TransformNodesForUse() const {
  // Chooses between the list loaded from the database and the one stored in the settings. Lookup
  // and ClearMemory both go through here, so they act on the same list. The pointer is borrowed
  // and can be null, which is why the callers test it.
  return GetUseLinkedDBTable() ? FRuntimeNodes.get() : InternalTransformNodes();
}

QString TVClass_XML_TransformItem_Simple::TransformKeys(const QString& AKey) {
  QString result;
  // An empty key skips the lookup, and a key that is not found leaves whatever SortedLookup put
  // into the result. In both cases the list is still freed afterwards, so a second call on this
  // instance needs the list filled again first.
  if (!AKey.isEmpty())
    if (TVClass_XML_TransformNodes* list = TransformNodesForUse()) list->SortedLookup(AKey, result);
  // Each node instance is transformed once: its copy of the list is not needed again.
  ClearMemory();
  return result;
}

void TVClass_XML_TransformItem_Simple::ClearMemory() {
  // Frees only the list currently in use; the other one is not touched.
  if (TVClass_XML_TransformNodes* list = TransformNodesForUse()) list->FreeAll();
}

// ---- Table, layer queries, macro, WKT -------------------------------------------------

void TVClass_XML_TransformItem_Table::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetGeneratorType(gt_multiplySubnodes);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetSourceTableType(stt_VardokTable);
  if (InitProperty<TV_PropertyByte>(5)) SetCheckRecordCount(false);
}

void TVClass_XML_TransformItem_SingleLayerQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_XML_TransformItem_SingleLayerQuery::GetUserClassName() const {
  // Shows the target key as the item's name, with a general text as long as no key has been
  // entered.
  return DestKey().isEmpty() ? GetMsgText(5761) : DestKey();
}

void TVClass_XML_TransformItem_SingleLayerQuerys::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_TransformItem_SingleLayerQuery::StaticClass());
}

void TVClass_XML_TransformItem_SingleLayerQuerys::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_TransformItem_SingleLayerQuery::StaticClass();
  // An empty collection is allowed. DoTransform_SingleLayerQuery then has no valid index and
  // returns an empty string.
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_XML_TransformItem_SingleLayerQuerys::GetUserClassName() const { return GetMsgText(5762); }

TVClass_XML_TransformItem_SingleLayerQuery* TVClass_XML_TransformItem_SingleLayerQuerys::Condition(qint32 Index) const {
  // Gives null if the item at this index is of another class.
  return dynamic_cast<TVClass_XML_TransformItem_SingleLayerQuery*>(CollectionItemClass(Index));
}

void TVClass_XML_TransformItem_SLQ::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_XML_TransformItem_SingleLayerQuerys>(2, 1);
}

void TVClass_XML_TransformItem_Macro::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_XML_TransformItem_WKTCoords::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_XML_TransformItem_ColorSEP3::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetTarget(s3ct_Color);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_XML_TransformItem_GeneseSEP3::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_XML_TransformItem_TreeMatch::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyString>(2)) SetSeparator(QStringLiteral(","));
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_XML_TransformItem_TreeMatch::DoTreeMatch(const TCallParam& ACallParam) {
  // The macro is expanded by the owning item, because that is where the document's object and the
  // translation are reached. Without such a parent there is no result.
  auto* item = dynamic_cast<TVClass_XML_TransformItem*>(ParentVardok);
  if (!item || MacroText().isEmpty()) return QString();
  const QString text = item->InternalTransform_Macro(MacroText(), QString(), ACallParam);
  if (text.isEmpty()) return QString();
  // Only the first character of the separator counts, so "; " splits at ";". An empty separator
  // becomes the null character, which ordinary text does not contain, so the text stays in one
  // piece.
  const QChar separator = Separator().isEmpty() ? QChar(0) : Separator().at(0);
  QStringList results;
  for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
    // Keys are looked up without surrounding blanks: "a, b,,c" split at "," gives "a", " b" and
    // "c", and the second becomes "b". SkipEmptyParts drops only parts of zero length, so a part
    // made of blanks has to be sorted out after trimming.
    const QString trimmed = part.trimmed();
    if (trimmed.isEmpty()) continue;
    const QString mapped = FRuntimeNodes->TryTransform(trimmed);
    // Parts without a mapped key are dropped and do not spoil the rest. Duplicates stay, so two
    // parts mapped to the same key still count as two results.
    if (!mapped.isEmpty()) results << mapped;
  }
  if (results.isEmpty()) return QString();
  // A single key is returned as it is, without touching the dictionary. A missing dictionary
  // therefore raises an error here only once two or more keys remain.
  if (results.size() == 1) return results.first();
  return GetSameParent(GetCheckedDictionary(), results);
}

void TVClass_XML_TransformItem_TreeMatch::PrepareTransformItem(bool DoRaiseExceptions) {
  // Has to run before DoTreeMatch, which maps its parts through this list.
  InitRuntimeTransformNodes(DoRaiseExceptions);
  // Called only for its exceptions, so that a wrong descriptor or a dictionary without a tree
  // shows up before the first value is computed. When DoRaiseExceptions is false, the same error
  // can still come later from DoTreeMatch.
  if (DoRaiseExceptions) GetCheckedDictionary();
}

TVClass_Dictionary* TVClass_XML_TransformItem_TreeMatch::GetCheckedDictionary() const {
  const QString descriptor = DicDescriptor();
  TVClass_Dictionary* dictionary = nullptr;
  // Asks for a dictionary that is already known first and loads it from the stream only if there
  // is none. The result is never null: every failure ends in one of the two exceptions below.
  if (VardokDictionaryRegistration) {
    dictionary = VardokDictionaryRegistration->GetDictionaryByDescriptor(descriptor);
    if (!dictionary) {
      try {
        dictionary = VardokDictionaryRegistration->LoadStreamDictionary(descriptor);
      } catch (const std::exception&) {
        // A load error is turned into "not found", so the caller gets message 8506 with the
        // descriptor instead of the loader's own exception.
        dictionary = nullptr;
      }
    }
  }
  if (!dictionary) throw EVardokError::CreateResFmt(8506, {descriptor});
  // DoTreeMatch needs parent nodes, so a flat dictionary is refused even though it was found.
  if (!dictionary->TREE_HasTree())
    throw EVardokError::CreateResFmt(
        8507, {dictionary->Description()->DisplayName() + QStringLiteral(" [") + descriptor + u']'});
  return dictionary;
}

void TVClass_XML_TransformItem_TreeMatch::LoadPossibleDictionaries(QStringList& AList) {
  if (!VardokDictionaryRegistration) return;
  TVardokStringList entries;
  VardokDictionaryRegistration->GetDictionaryNameDescList(entries);
  for (qint32 i = 0; i < entries.Count(); ++i) {
    const QString entry = entries.Strings(i);
    // The descriptor stands in the last pair of brackets, so brackets inside the display name do
    // no harm: "Rocks [old] [ABC]" has its last "[" at 12 and its last "]" at 16, and mid(13, 3)
    // gives "ABC". Entries without such a pair are skipped.
    const qsizetype open = entry.lastIndexOf(u'[');
    const qsizetype close = entry.lastIndexOf(u']');
    if (open < 0 || close < open) continue;
    const QString descriptor = entry.mid(open + 1, close - open - 1);
    // A dictionary that is already in memory is checked in place and stays loaded, since this
    // method did not load it. Only those loaded further down are unloaded again.
    if (const TVClass_Dictionary* loaded = VardokDictionaryRegistration->GetDictionaryByDescriptor(descriptor)) {
      if (loaded->TREE_HasTree()) AList << descriptor;
      continue;
    }
    const TVClass_Dictionary* dictionary = VardokDictionaryRegistration->LoadStreamDictionary(descriptor);
    if (!dictionary) continue;
    if (dictionary->TREE_HasTree()) AList << entry;
    // Loaded only to look: the editor's choice must not keep every dictionary in memory.
    VardokDictionaryRegistration->UnLoadDictionary(descriptor);
  }
}

QString TVClass_XML_TransformItem_TreeMatch::GetSameParent(const TVClass_Dictionary* ADictionary,
                                                           const QStringList& AInputKeyList) {
  // Needs two keys to compare; a missing dictionary or a key without a tree node gives an empty
  // result, not an error.
  if (!ADictionary || AInputKeyList.size() < 2) return QString();
  const TVClass_DictionaryTreeNode* first = ADictionary->TREE_GetTreeNodeByCode(AInputKeyList[0]);
  const TVClass_DictionaryTreeNode* second = ADictionary->TREE_GetTreeNodeByCode(AInputKeyList[1]);
  if (!first || !second) return QString();
  QStringList firstAncestors, secondAncestors;
  first->GetParentNodeNameList(firstAncestors);
  second->GetParentNodeNameList(secondAncestors);
  // Returns the first name in the first node's ancestor list that the second node shares, so the
  // order of that list decides which common ancestor wins. With A, B, C against D, B, C the result
  // is B. Ancestors are compared by name, not by node.
  for (const QString& name : firstAncestors)
    if (secondAncestors.contains(name)) return name;
  return QString();
}

// ---- Coordinates -----------------------------------------------------------------

void TVClass_XML_TransformItem_Coord::InitProperties() {
  inherited::InitProperties();
  // Indexes 1 to 6 are the five macros and the key list descriptor, all strings; a new string
  // property has to extend this range.
  for (qint32 i = 1; i <= 6; ++i) InitProperty<TV_PropertyString>(i);
  if (InitProperty<TV_PropertyByte>(7)) SetZCoordOption(zco_Use3D);
}

QString TVClass_XML_TransformItem_Coord::DoTransform_Coord(const TCallParam& ACallParam) {
  auto* item = dynamic_cast<TVClass_XML_TransformItem*>(ParentVardok);
  if (!item) return QString();
  // The source system may come as a name instead of a number. If the macro gives "UTM32" and the
  // key list maps it to "25832", the conversion starts from 25832. A text not found in the list is
  // kept and must then be a number itself.
  QString src = item->InternalTransform_Macro(Macro_SourceEPSG(), QString(), ACallParam);
  if (!src.isEmpty() && !KeyListDescriptor().isEmpty()) {
    QString mapped;
    if (FRuntimeNodes->SortedLookup(src, mapped)) src = mapped;
  }
  bool ok = false;
  const qint32 sourceEPSG = src.trimmed().toInt(&ok);
  // Unreadable numbers, here and below, give an empty result without an exception, whereas a
  // conversion that fails between readable values throws.
  if (!ok) return QString();
  const qint32 destEPSG = item->InternalTransform_Macro(Macro_DestEPSG(), QString(), ACallParam).trimmed().toInt(&ok);
  if (!ok) return QString();
  // Numbers of the export are written and read with "." whatever the locale.
  const double x = item->InternalTransform_Macro(Macro_SourceCoordX(), QString(), ACallParam).trimmed().toDouble(&ok);
  if (!ok) return QString();
  const double y = item->InternalTransform_Macro(Macro_SourceCoordY(), QString(), ACallParam).trimmed().toDouble(&ok);
  if (!ok) return QString();
  double z = 0;
  // Tests whether a height macro is configured, not whether it yields a value. A configured macro
  // that expands to nothing fails the number check and empties the whole result.
  const bool hasHeight = !Macro_SourceCoordZ().isEmpty();
  if (hasHeight) {
    z = item->InternalTransform_Macro(Macro_SourceCoordZ(), QString(), ACallParam).trimmed().toDouble(&ok);
    if (!ok) return QString();
  }
  TEGISFormatConverter converter;
  double ox = 0, oy = 0, oz = 0;
  // In 3D the height takes part in the conversion, and three numbers are written even without a
  // height macro; z then goes in as 0.
  if (ZCoordOption() == zco_Use3D) {
    if (!converter.CoordConvert3D(sourceEPSG, destEPSG, x, y, z, ox, oy, oz))
      throw EVardokError::CreateStr(QStringLiteral("The coordinates could not be converted from EPSG %1 to EPSG %2.")
                                        .arg(sourceEPSG)
                                        .arg(destEPSG));
    return StrFormatFloatShort(ox) + u' ' + StrFormatFloatShort(oy) + u' ' + StrFormatFloatShort(oz);
  }
  if (!converter.CoordConvert2D(sourceEPSG, destEPSG, x, y, ox, oy))
    throw EVardokError::CreateStr(
        QStringLiteral("The coordinates could not be converted from EPSG %1 to EPSG %2.").arg(sourceEPSG).arg(destEPSG));
  QString result = StrFormatFloatShort(ox) + u' ' + StrFormatFloatShort(oy);
  // In 2D the height is not converted: the source value is appended unchanged, and only if a
  // height macro is configured. Otherwise the result has two numbers.
  if (hasHeight) result += u' ' + StrFormatFloatShort(z);
  return result;
}

// ---- The item --------------------------------------------------------------------

void TVClass_XML_TransformItem::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetTransformType(Transform_Nothing);
  // The settings objects for all the kinds are set up whatever the type is, which lets the
  // handlers and OptimizeMemory use them without a null check.
  InitVardokClass<TVClass_XML_TransformItem_Table>(2, 1);
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, true);
  InitVardokClass<TVClass_XML_TransformItem_SLQ>(4, 1);
  InitVardokClass<TVClass_XML_TransformItem_Simple>(5, 1);
  InitVardokClass<TVClass_XML_TransformItem_Macro>(6, 1);
  InitVardokClass<TVClass_XML_TransformItem_Coord>(7, 1);
  InitVardokClass<TVClass_XML_TransformItem_ColorSEP3>(8, 1);
  InitVardokClass<TVClass_XML_TransformItem_GeneseSEP3>(9, 1);
  InitVardokClass<TVClass_XML_TransformItem_WKTCoords>(10, 1);
  InitVardokClass<TVClass_XML_TransformItem_TreeMatch>(11, 1);
}

QString TVClass_XML_TransformItem::GetUserClassName() const {
  return GetMsgLabel(5705) + u' ' + GetMsgText(TransformTypeMessage(GetTransformType()));
}

TVClass_VardokObject* TVClass_XML_TransformItem::GetLocObj() const {
  // The object belongs to the document; callers only borrow it. An item outside a document gets
  // null.
  auto* document = static_cast<TVClass_XML_Document*>(GetParentClass(TVClass_XML_Document::StaticClass()));
  return document ? document->FLocObj.get() : nullptr;
}

QString TVClass_XML_TransformItem::TranslateMacro(const QString& AText, const TCallParam& ACallParam) const {
  TVClass_VardokObject* object = GetLocObj();
  // Without an object the text comes back with its macros unexpanded, not empty.
  if (!object) return AText;
  // Language and unit system are read once, so both passes below work with the same values even if
  // the global setting changes in between.
  const qint32 language = CurrentTranslateLanguage.load();
  const QString unitSystem = CurrentUnitSystemID();
  QString result = AText;
  // The record pass runs first and its output is the input of the general pass, so text inserted
  // from record fields goes through the general translation too. Without a record only the general
  // pass runs. The structure is null if the record's table structure is of another class.
  if (ACallParam.Rec) {
    const auto* structure = dynamic_cast<const TVClass_TableStructure*>(ACallParam.Rec->GetTableStructure());
    result = object->TRANSLATE_RecordData(result, language, unitSystem, ACallParam.Rec, structure, ACallParam.CalcVars,
                                          TSVO_TransOpts{});
  }
  return object->TRANSLATE_GeneralData(result, language, unitSystem, ACallParam.CalcVars, TSVO_TransOpts{});
}

QString TVClass_XML_TransformItem::InternalTransform_Macro(const QString& AMacroText, const QString& ACondition,
                                                           const TCallParam& ACallParam) const {
  if (ACondition.isEmpty()) return TranslateMacro(AMacroText, ACallParam);
  // The condition has its own macros expanded before it is evaluated, and an empty condition
  // counts as met. A condition that is not met gives an empty string, which callers cannot tell
  // from a macro that expands to nothing.
  if (!CalcFormulaCondition(TranslateMacro(ACondition, ACallParam))) return QString();
  return TranslateMacro(AMacroText, ACallParam);
}

QString TVClass_XML_TransformItem::DoTransform_Simple(const TCallParam& ACallParam) {
  TVClass_XML_TransformItem_Simple* s = XML_TransformItem_Simple();
  const QString text = InternalTransform_Macro(s->MacroText(), s->MacroCondition(), ACallParam);
  // The expanded text serves as the lookup key. If the condition is not met the key is empty, and
  // so is the result.
  return s->TransformKeys(text);
}

QString TVClass_XML_TransformItem::DoTransform_SingleLayerQuery(const TCallParam& ACallParam) {
  if (!ACallParam.Rec) return QString();
  TVClass_XML_TransformItem_SingleLayerQuerys* conditions = XML_TransformItem_SLQ()->XML_TransformItem_SingleLayerQuerys();
  QStringList texts;
  // The texts are collected in collection order, because the index returned by the query is used
  // to pick the condition again.
  for (qint32 i = 0; i < conditions->Count(); ++i) texts << conditions->Condition(i)->SingleCondition();
  auto clause = TVClass_SVQ_Clausel::CreateLocal();
  const auto* structure = dynamic_cast<const TVClass_TableStructure*>(ACallParam.Rec->GetTableStructure());
  const qint32 index = clause->ExecuteSingleClausel(ACallParam.Rec, structure, XML_TransformItem_SLQ()->SourceField(), texts);
  // If the query returns 1, the second condition's DestKey is the result. An index outside the
  // collection, such as -1, means an empty string.
  return index >= 0 && index < conditions->Count() ? conditions->Condition(index)->DestKey() : QString();
}

QString TVClass_XML_TransformItem::DoTransform_Macro(const TCallParam& ACallParam) {
  TVClass_XML_TransformItem_Macro* m = XML_TransformItem_Macro();
  return InternalTransform_Macro(m->MacroText(), m->MacroCondition(), ACallParam);
}

QString WKTCoordinateText(const QString& AText) {
  // Takes the text between the first "(" and the next ")" and turns commas into blanks:
  // "LINESTRING(1 2,3 4)" becomes "1 2 3 4". A text without "(" is taken as bare coordinates,
  // while one that is opened but not closed gives an empty string.
  const qsizetype open = AText.indexOf(u'(');
  QString inner;
  if (open < 0) {
    inner = AText.trimmed();
  } else {
    const qsizetype close = AText.indexOf(u')', open + 1);
    if (close < 0) return QString();
    inner = AText.mid(open + 1, close - open - 1).trimmed();
  }
  return inner.replace(u',', u' ');
}

QString TVClass_XML_TransformItem::DoTransform_WKTCoords(const TCallParam& ACallParam) {
  const QString text = TranslateMacro(XML_TransformItem_WKTCoords()->MacroText(), ACallParam);
  return text.isEmpty() ? QString() : WKTCoordinateText(text);
}

TTransformTypeFunction TVClass_XML_TransformItem::ValueFunction() {
  // The returned functions capture this item, so they must not be called after it is destroyed.
  // They read the settings at call time, but the kind is fixed when the function is fetched.
  switch (GetTransformType()) {
    case Transform_Simple:
      return [this](const TCallParam& p) { return DoTransform_Simple(p); };
    case Transform_SingleLayerQuery:
      return [this](const TCallParam& p) { return DoTransform_SingleLayerQuery(p); };
    case Transform_Macro:
      return [this](const TCallParam& p) { return DoTransform_Macro(p); };
    case Transform_Coord:
      return [this](const TCallParam& p) { return XML_TransformItem_Coord()->DoTransform_Coord(p); };
    case Transform_WKTCoords:
      return [this](const TCallParam& p) { return DoTransform_WKTCoords(p); };
    case Transform_TreeMatch:
      return [this](const TCallParam& p) { return XML_TransformItem_TreeMatch()->DoTreeMatch(p); };
    default:
      // Kinds without a value of their own, such as Transform_Table, yield an empty function; test
      // it before calling.
      return {};
  }
}

void TVClass_XML_TransformItem::GetPossibleFieldNames(QStringList& AList) const {
  // Walks from the enclosing node outwards, and the nearest node that supplies records decides
  // which fields are offered. If there is none, AList stays unchanged.
  for (auto* node = static_cast<TVClass_XML_Node*>(GetParentClass(TVClass_XML_Node::StaticClass())); node;
       node = node->ParentNode()) {
    const TTransformItemType kind = node->TransformType();
    if (kind == Transform_LithoSEP3 || kind == Transform_LithoSachsen) {
      // These two kinds offer a fixed set of fields instead of those of a database table; the
      // assignment replaces anything already in AList.
      AList = {QStringLiteral("[ROCKNAME]"), QStringLiteral("[PERCENTAGE]"), QStringLiteral("[ROCKCOLOR]")};
      return;
    }
    if (kind != Transform_Table) continue;
    const QString table = node->XML_TransformItem()->XML_TransformItem_Table()->SourceTable();
    const TVClass_XML_Document* document = node->Document();
    if (!table.isEmpty() && document && document->FDatabase && document->FDatabase->ObjectTypeDefinitions())
      document->FDatabase->ObjectTypeDefinitions()->GetFieldNamesExt(table, AList, nullptr, 0);
    // The search ends at the nearest table node even if its table name is empty or no database is
    // at hand. Fields of a table further out are not offered in its place.
    return;
  }
}

void TVClass_XML_TransformItem::OptimizeMemory() {
  const TTransformItemType kind = GetTransformType();
  // Drops the settings of kinds that are not selected. They are gone from this object afterwards,
  // so changing TransformType later would find them empty.
  if (kind != Transform_SingleLayerQuery) XML_TransformItem_SLQ()->XML_TransformItem_SingleLayerQuerys()->FreeAll();
  if (kind != Transform_Simple) XML_TransformItem_Simple()->ClearMemory();
  if (kind != Transform_Macro) XML_TransformItem_Macro()->SetMacroText(QString());
}
