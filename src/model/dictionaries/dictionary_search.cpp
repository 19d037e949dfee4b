// Searching codes, splitting concatenated codes, checking edited entries and
// answering questions about code types.

#include <algorithm>
#include <stdexcept>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"

namespace {
bool IsMark(QChar c) { return c == QLatin1Char('?') || c == QLatin1Char('!'); }

// Binary search over codes sorted ordinally by code; the first of equal codes.
TVClass_DictionaryCode* SearchSorted(const std::vector<TVClass_DictionaryCode*>& AList,
                                     const QString& ACode) {
  // The list must be sorted by the same case-sensitive comparison, as SearchOneCode does before
  // the call.
  auto it = std::lower_bound(AList.begin(), AList.end(), ACode,
                             [](TVClass_DictionaryCode* c, const QString& k) {
                               return QString::compare(c->Code(), k, Qt::CaseSensitive) < 0;
                             });
  // lower_bound gives the first code that is not smaller than the key, which may be a different
  // code, so equality is tested separately.
  return it != AList.end() && (*it)->Code() == ACode ? *it : nullptr;
}
}  // namespace

// Without class nodes the collection's own search answers. With them, the codes of those nodes are
// gathered and sorted anew on each call, which matters when many codes are looked up in a row.
TVClass_DictionaryCode* TVClass_Dictionary::SearchOneCode(
    const QString& AText, TDictionaryQueryRestriction* ARestriction) const {
  if (!ARestriction || ARestriction->ClassNodes.isEmpty())
    return Codes()->SEARCH_SearchCode(AText, false);
  std::vector<TVClass_DictionaryCode*> codes;
  TREE_GetCodesForClassData(ARestriction->ClassNodes, codes);
  if (codes.empty()) {
    // Tells the caller that the class has no codes, as opposed to a class that lacks this one
    // code.
    ARestriction->EmptyClass = true;
    return nullptr;
  }
  std::stable_sort(codes.begin(), codes.end(), [](auto* a, auto* b) {
    return QString::compare(a->Code(), b->Code(), Qt::CaseSensitive) < 0;
  });
  return SearchSorted(codes, AText);
}

// AMark is read and written. With code "S" and mark '?', "S?" is tried first; if it exists as a
// code of its own, the mark belongs to it and is set to a blank. Otherwise "S" is searched and the
// mark stays for the caller to handle.
TVClass_DictionaryCode* TVClass_Dictionary::SEARCH_CODEExt(
    const QString& ACode, QChar& AMark, TDictionaryQueryRestriction* ARestriction) const {
  if (ARestriction) {
    // The flag is reset before the prefix test, so a rejected prefix does not report an empty
    // class left over from an earlier search.
    ARestriction->EmptyClass = false;
    if (!ARestriction->CodeStartsWith.isEmpty() && !ACode.startsWith(ARestriction->CodeStartsWith))
      return nullptr;
  }
  if (IsMark(AMark))
    if (TVClass_DictionaryCode* c = SearchOneCode(ACode + AMark, ARestriction)) {
      AMark = QLatin1Char(' ');
      return c;
    }
  return SearchOneCode(ACode, ARestriction);
}

bool TVClass_Dictionary::SEARCH_CODEExistExt(const QString& ACode, QChar& AMark,
                                             TDictionaryQueryRestriction* ARestriction) const {
  return SEARCH_CODEExt(ACode, AMark, ARestriction) != nullptr;
}

bool TVClass_Dictionary::SEARCH_CODEExists(const QString& ACode) const {
  return Codes()->SEARCH_SearchCode(ACode, false) != nullptr;
}

// Finds the code for a long text, optionally only within a class. On failure ACode is empty, and
// AEmptyClass tells whether the class had no codes.
bool TVClass_Dictionary::SEARCH_CodeStringByInputLong(const QString& ALong, const QString& AClassData,
                                                      QString& ACode, bool& AEmptyClass) const {
  ACode.clear();
  AEmptyClass = false;
  if (ALong.isEmpty()) return false;
  std::vector<TVClass_DictionaryCode*> classCodes;
  // The class is examined before the text, so an empty class is reported even when the text is
  // unknown.
  if (!AClassData.isEmpty()) {
    TREE_GetCodesForClassData(AClassData, classCodes);
    if (classCodes.empty()) {
      AEmptyClass = true;
      return false;
    }
  }
  // Default long texts take precedence; the input long text counts only if no default text
  // matches.
  TVClass_DictionaryCode* c = Codes()->SEARCH_CodeByDefaultLong(ALong);
  if (!c) c = Codes()->SEARCH_CodeByInputLong(ALong);
  if (!c) return false;
  // A match outside the class is refused. No further code with the same text is looked for.
  if (!AClassData.isEmpty() && std::find(classCodes.begin(), classCodes.end(), c) == classCodes.end())
    return false;
  ACode = c->Code();
  return true;
}

QString TVClass_Dictionary::SEARCH_CodeStringByInputLong(const QString& ALong) const {
  QString code;
  bool empty = false;
  // Empty class data means no restriction, so the empty flag has nothing to tell here.
  SEARCH_CodeStringByInputLong(ALong, QString(), code, empty);
  return code;
}

// Ignoring case takes a scan over the codes, where the first match wins; the exact search is left
// to the collection.
QString TVClass_Dictionary::SEARCH_CodeStringByDefaultLong(const QString& ALong, bool AIgnoreCase) const {
  if (AIgnoreCase) {
    for (qint32 i = 0; i < Codes()->Count(); ++i)
      if (TVClass_DictionaryCode* c = Codes()->Code(i); c && StrSameTextAscii(c->DefaultLong(), ALong))
        return c->Code();
    return QString();
  }
  TVClass_DictionaryCode* c = Codes()->SEARCH_CodeByDefaultLong(ALong);
  return c ? c->Code() : QString();
}

bool TVClass_Dictionary::SEARCH_CodeStringByDefaultLong(const QString& ALong, QString& ACode) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_CodeByDefaultLong(ALong);
  // ACode is overwritten on failure too, so a caller does not keep an old value.
  ACode = c ? c->Code() : QString();
  return c != nullptr;
}

QString TVClass_Dictionary::SEARCH_DefaultLong(const QString& ACode, bool AIgnoreCase) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, AIgnoreCase);
  return c ? c->DefaultLong() : QString();
}

// The result tells whether there is a text, not whether the code exists: a known code with an
// empty long text gives false.
bool TVClass_Dictionary::SEARCH_DefaultLong(const QString& ACode, QString& ALong, bool AIgnoreCase) const {
  ALong = SEARCH_DefaultLong(ACode, AIgnoreCase);
  return !ALong.isEmpty();
}

// Returns false both for an unknown code and for one whose input long text is empty. The code is
// compared with case.
bool TVClass_Dictionary::SEARCH_InputLong(const QString& ACode, QString& ALong) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  ALong = c ? c->TranslationInputLong() : QString();
  return !ALong.isEmpty();
}

bool TVClass_Dictionary::SEARCH_CodeInExtIntCodes(const QString& ACode) const {
  // A dictionary that does not use these codes accepts any code, so the answer restricts nothing
  // there.
  if (!Description()->UseExtIntCodes()) return true;
  const QStringList& l = Codes()->ExtIntCodes;
  // The binary search needs ExtIntCodes in the ordinal, case-sensitive order of QString::compare;
  // in another order existing codes can be missed.
  auto it = std::lower_bound(l.begin(), l.end(), ACode,
                             [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
  return it != l.end() && *it == ACode;
}

// Splits the text from its end, taking the longest known code that ends there, then goes on with
// what is left before it. With the codes A, BC and C, "ABC" gives A and BC: "ABC" is unknown, "BC"
// is found before "C" is tried, and "A" remains.
void TVClass_Dictionary::SEARCH_ConcatCodes(const QString& AText,
                                            TDictionaryQueryRestriction* ARestriction,
                                            TVardokStringList& AList) const {
  // Entries are put in front of what the list holds; the list type only appends,
  // so the new entries are gathered and placed at the end.
  std::vector<std::pair<QString, TV_Vardok*>> front;
  QString rest = AText;
  while (!rest.isEmpty()) {
    bool taken = false;
    qint32 i = 0;
    for (; i < rest.size() && !taken; ++i) {
      QString candidate = rest.mid(i);
      if (candidate.endsWith(QLatin1Char('='))) {
        // A run of equals signs becomes one "=" entry. The same run is seen again at each later
        // start position, so an entry is added only if the foremost one is not "=" already. While
        // nothing has been gathered, the first line of AList is the foremost.
        const bool firstIsEq =
            !front.empty() ? front.front().first == QLatin1String("=")
                           : (AList.Count() > 0 && AList.Strings(0) == QLatin1String("="));
        if (!firstIsEq) front.insert(front.begin(), {QStringLiteral("="), nullptr});
        while (candidate.endsWith(QLatin1Char('='))) candidate.chop(1);
        // The rest consisted only of equals signs, which the "=" entry covers.
        if (candidate.isEmpty()) {
          taken = true;
          break;
        }
      }
      // A null mark keeps SEARCH_CODEExt from trying the code with a mark appended.
      QChar mark(0);
      if (TVClass_DictionaryCode* c = SEARCH_CODEExt(candidate, mark, ARestriction)) {
        front.insert(front.begin(), {candidate, c});
        taken = true;
      } else if (candidate.size() == 1) {
        // An unknown single character becomes an entry without a code object. This guarantees that
        // each pass takes something, so the outer loop ends.
        front.insert(front.begin(), {candidate, nullptr});
        taken = true;
      }
      if (taken) break;
    }
    // The breaks leave i at the start of the part just taken, so exactly the text before it
    // remains.
    rest = rest.left(i);
  }
  TVardokStringList merged;
  for (const auto& e : front) merged.Add(e.first, e.second);
  for (qint32 k = 0; k < AList.Count(); ++k) merged.Add(AList.Strings(k), AList.Objects(k));
  AList.Clear();
  for (qint32 k = 0; k < merged.Count(); ++k) AList.Add(merged.Strings(k), merged.Objects(k));
}

// Standard 0 stands for the dictionary's default standard. The mark is handled as in
// SEARCH_CODEExt and may come back as a blank.
TVClass_DictionaryCodeDef* TVClass_Dictionary::SEARCH_CodeDef(const QString& ACode, quint16 AStandard,
                                                              QChar& AMark) const {
  if (ACode.isEmpty()) return nullptr;
  TVClass_DictionaryCode* c = SEARCH_CODEExt(ACode, AMark, nullptr);
  if (!c) return nullptr;
  return c->CodeDefs()->FindCodeDef(AStandard == 0 ? Description()->DefaultStandard() : AStandard);
}

TVClass_DictionaryCodeDef* TVClass_Dictionary::SEARCH_CodeDef(const QString& ACode,
                                                              quint16 AStandard) const {
  // The null mark restricts the search to the code as given.
  QChar mark(0);
  return SEARCH_CodeDef(ACode, AStandard, mark);
}

// The plain code goes first here and the code with its mark second, the reverse of SEARCH_CODEExt.
// Without a match, or with an empty database form, ACode comes back unchanged and without the
// mark.
QString TVClass_Dictionary::SEARCH_GetRecodeDB(const QString& ACode, QChar AMark) const {
  if (ACode.isEmpty()) return ACode;
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  if (!c && IsMark(AMark)) c = Codes()->SEARCH_SearchCode(ACode + AMark, false);
  return c && !c->CodeDB().isEmpty() ? c->CodeDB() : ACode;
}

bool TVClass_Dictionary::SEARCH_CODEIsMeasurementPointCode(const QString& ACode) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  return c && c->SyntaxOptionMeasurementPoint();
}

bool TVClass_Dictionary::SEARCH_CODEIsWellDesignPoint(const QString& ACode) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  return c && c->SyntaxOptionWellDesignPoint();
}

QString TVClass_Dictionary::SEARCH_CODEGetDefaultNormText(const QString& ACode) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  return c ? c->DefaultNormText() : QString();
}

// ---- Validation -----------------------------------------------------------------------------

namespace {
// The result is false in any case, so a check can report and return in one statement. AInfo may be
// null when only the answer matters. Checks that succeed leave AInfo untouched, so IsValid must be
// set before the call.
bool Invalid(TTV_ValidInfo* AInfo, quint16 AMessage) {
  if (AInfo) {
    AInfo->IsValid = false;
    AInfo->ErrorMessage = GetMsgText(AMessage);
  }
  return false;
}

// Whether another item of the collection answers the same text.
template <class TItem, class TGet>
bool OtherItemHas(const TV_Vardok* ACollection, const TItem* ASelf, TGet AGet, const QString& AText,
                  bool AIgnoreCase) {
  for (qint32 i = 0; i < ACollection->Count(); ++i) {
    auto* item = dynamic_cast<const TItem*>(ACollection->CollectionItemClass(i));
    // The item is told apart by its address, so an entry that is already in the collection does
    // not clash with itself, whereas a separate copy of it would.
    if (!item || item == ASelf) continue;
    const QString other = AGet(item);
    if (AIgnoreCase ? StrSameTextAscii(other, AText) : other == AText) return true;
  }
  return false;
}
}  // namespace

// Tests for an empty code, then its spaces, then duplicates; the first failure determines the
// message. Duplicates are compared with case, so "fS" and "FS" can stand side by side.
bool TVClass_Dictionary::VALID_IsValidCode(TVClass_DictionaryCode* ACode, TTV_ValidInfo* AValidInfo) const {
  const QString code = ACode->Code();
  if (code.isEmpty()) return Invalid(AValidInfo, 1770);
  if (!TVClass_DictionaryDescription::CheckSpaces(code)) return Invalid(AValidInfo, 1801);
  if (OtherItemHas(Codes(), ACode, [](auto* c) { return c->Code(); }, code, false))
    return Invalid(AValidInfo, 1771);
  return true;
}

// The text must be present and unique with case, since searches by default long text return a
// single code.
bool TVClass_Dictionary::VALID_IsValidDefaultLong(TVClass_DictionaryCode* ACode,
                                                  TTV_ValidInfo* AValidInfo) const {
  const QString text = ACode->DefaultLong();
  if (text.isEmpty()) return Invalid(AValidInfo, 1769);
  if (OtherItemHas(Codes(), ACode, [](auto* c) { return c->DefaultLong(); }, text, false))
    return Invalid(AValidInfo, 1772);
  return true;
}

bool TVClass_Dictionary::VALID_IsValidTypeParam(TVClass_DictionaryTypeParam* AType,
                                                TTV_ValidInfo* AValidInfo) const {
  // The number is turned into text only so that OtherItemHas can compare it like the other keys.
  const QString id = QString::number(AType->TypeID());
  if (OtherItemHas(TypeParams(), AType, [](auto* t) { return QString::number(t->TypeID()); }, id, false))
    return Invalid(AValidInfo, 1771);
  return true;
}

bool TVClass_Dictionary::VALID_IsValidParam(TVClass_DictionaryParam* AParam, TTV_ValidInfo* AValidInfo) const {
  const QString name = AParam->ParamName();
  if (name.isEmpty()) return Invalid(AValidInfo, 1770);
  // Parameter names, unlike codes, are compared ignoring case, so "$trplus" clashes with
  // "$TRPLUS".
  if (OtherItemHas(Params(), AParam, [](auto* p) { return p->ParamName(); }, name, true))
    return Invalid(AValidInfo, 1771);
  return true;
}

// Reports through the error fields of AValidInfo, which must not be null here. The marked range
// covers the whole text on either error.
bool TVClass_Dictionary::SYNTAX_CheckLong(const QString& ALong, bool ABeingEdited,
                                          TTV_ValidInfo* AValidInfo) const {
  AValidInfo->ErrorStart = 0;
  AValidInfo->ErrorLength = 0;
  AValidInfo->InFieldDictionaryRestriction.EmptyClass = false;
  // An empty field is valid, and a text still being typed is not judged, because a half-typed word
  // would rarely match a long text.
  if (ALong.isEmpty() || ABeingEdited) return true;
  // The limit counts characters by StrCharacterCount, while ErrorLength is measured in QString
  // units; the two can differ for characters outside the basic plane.
  if (StrCharacterCount(ALong) > AValidInfo->InFieldMaxLen) {
    AValidInfo->ErrorNumber = 8894;
    AValidInfo->ErrorLength = static_cast<qint32>(ALong.size());
    return false;
  }
  QString code;
  bool empty = false;
  const bool found = SEARCH_CodeStringByInputLong(ALong, QString(), code, empty);
  AValidInfo->InFieldDictionaryRestriction.EmptyClass = empty;
  if (found) return true;
  AValidInfo->ErrorNumber = 1866;
  AValidInfo->ErrorLength = static_cast<qint32>(ALong.size());
  return false;
}

bool TVClass_Dictionary::SYNTAX_CheckSimpleNumber(const QString& AText) const {
  QString t = AText;
  // Only dictionaries with this setting accept percent signs after the number, so "30%" is tested
  // there as "30".
  if (Description()->IsSEP3())
    while (t.endsWith(QLatin1Char('%'))) t.chop(1);
  return StrIsFloat(t);
}

// ---- Code types ---------------------------------------------------------------------------------

quint32 TVClass_Dictionary::TYPES_GetTypeIDByTypeOption(quint32 AOption) const {
  // An id of 0 means that no type has this option, so callers must not take 0 for a found type.
  TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByTypeOption(AOption);
  return t ? t->TypeID() : 0;
}

quint32 TVClass_Dictionary::TYPES_GetTypeOptionOfType(quint32 AID) const {
  TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByID(AID);
  return t ? t->TypeOption() : 0;
}

QString TVClass_Dictionary::TYPES_GetCodeTypeName(quint32 AID) const {
  TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByID(AID);
  return t ? t->TypeName() : QString();
}

quint32 TVClass_Dictionary::TYPES_GetTypeID(const QString& AName) const {
  TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByTypeName(AName);
  return t ? t->TypeID() : 0;
}

// Joins the names with commas and without blanks. An id without a type contributes an empty name,
// so an unknown id between X and Y gives "X,,Y".
QString TVClass_Dictionary::TYPES_GetTypeNames(const TVClass_IDList* AIDs) const {
  QString result;
  for (qint32 i = 0; AIDs && i < AIDs->Count(); ++i) {
    if (!result.isEmpty()) result += QLatin1Char(',');
    result += TYPES_GetCodeTypeName(static_cast<quint32>(AIDs->GetID(i)));
  }
  return result;
}

namespace {
// 0 selects the types and 1 the transitions; any other number selects the attributes. The result
// is null for a code without type data.
TVClass_IDList* ChosenList(TVClass_DictionaryCodeTypes* ATypes, qint32 AListNumber) {
  if (!ATypes) return nullptr;
  if (AListNumber == 0) return ATypes->Types();
  if (AListNumber == 1) return ATypes->Transitions();
  return ATypes->Attributes();
}
}  // namespace

// Both the code and the type name must be known; an unknown one gives false just like a code
// without that type.
bool TVClass_Dictionary::TYPES_CodeHasTypeNameInList(const QString& ACode, const QString& ATypeName,
                                                     qint32 AListNumber) const {
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByTypeName(ATypeName);
  if (!c || !t) return false;
  TVClass_IDList* l = ChosenList(c->CodeTypes(), AListNumber);
  return l && l->HasID(static_cast<qint32>(t->TypeID()));
}

bool TVClass_Dictionary::TYPES_CodeHasType(const QString& ACode, qint32 AType) const {
  if (ACode.isEmpty()) return false;
  TVClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  return c && c->HasTypeID(AType);
}

// Returns the lowest type number from 1 to 20 that the code has, or -1 when there is none, which
// includes an unknown or empty code. A code with types 7 and 3 gives 3.
qint32 TVClass_Dictionary::TYPES_GetSampleTypeNumber(const QString& ACode, bool& AAttemptSubNumbering) const {
  AAttemptSubNumbering = false;
  for (qint32 n = 1; n <= 20; ++n) {
    if (!TYPES_CodeHasType(ACode, n)) continue;
    if (TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByID(static_cast<quint32>(n)))
      AAttemptSubNumbering = t->TypeTypes() && t->TypeTypes()->Types()->HasID(99);
    return n;
  }
  return -1;
}

// Adds to AResult without clearing it. Lines for types with certain options come first and carry
// no code object, followed by the matching codes in collection order.
void TVClass_Dictionary::TYPES_GetCodesByTypeList(qint32 AListNumber, const QStringList& ATypeIDs,
                                                  TVardokStringList& AResult, bool ACodesOnly) const {
  AResult.BeginUpdate();
  std::vector<qint32> ids;
  for (const QString& t : ATypeIDs) {
    bool ok = false;
    const qint32 id = t.toInt(&ok);
    // The ids are converted before the first line is added, and a text that is no integer throws
    // std::runtime_error.
    if (!ok) throw std::runtime_error(("'" + t + "' is not a valid integer value").toStdString());
    ids.push_back(id);
  }
  auto has = [&](const QString& s) { return AResult.Lines().contains(s); };
  for (qint32 id : ids) {
    const quint32 option = TYPES_GetTypeOptionOfType(static_cast<quint32>(id));
    // Only the options 4, 5 and 6 have a line of their own; 0 stands for none. Two ids with the
    // same option add that line once.
    const quint16 msg = option == 4 ? 4007 : option == 5 ? 4020 : option == 6 ? 4021 : 0;
    if (msg && !has(GetMsgText(msg))) AResult.Add(GetMsgText(msg));
  }
  for (qint32 i = 0; i < Codes()->Count(); ++i) {
    TVClass_DictionaryCode* c = Codes()->Code(i);
    TVClass_IDList* l = c ? ChosenList(c->CodeTypes(), AListNumber) : nullptr;
    if (!l) continue;
    // One matching id is enough, and a code that matches several ids is still listed once.
    if (std::none_of(ids.begin(), ids.end(), [&](qint32 id) { return l->HasID(id); })) continue;
    AResult.Add(ACodesOnly ? c->Code() : c->DefaultLong() + QLatin1String(" (") + c->Code() + QLatin1Char(')'),
                c);
  }
  AResult.EndUpdate();
}

// Appends to AResult. An id without a type is shown by its number, so with numbers the unknown id
// 7 reads "7", a tab and "[7]".
void TVClass_Dictionary::TYPES_GetTypeList(const TVClass_IDList* AIDs, QStringList& AResult,
                                           bool AWithNumbers) const {
  for (qint32 i = 0; AIDs && i < AIDs->Count(); ++i) {
    const qint32 id = AIDs->GetID(i);
    TVClass_DictionaryTypeParam* t = TypeParams()->FindParamByID(static_cast<quint32>(id));
    QString line = t ? t->TypeName() : QString::number(id);
    if (AWithNumbers) line += QLatin1String("\t[") + QString::number(id) + QLatin1Char(']');
    AResult.append(line);
  }
}

// Enters the id of each type with option 4 into all three lists of the code, so the type is found
// whichever list is queried. ACodeTypes must not be null.
void TVClass_Dictionary::TYPES_DefineNumberType(TVClass_DictionaryCodeTypes* ACodeTypes) const {
  for (qint32 i = 0; i < TypeParams()->Count(); ++i) {
    TVClass_DictionaryTypeParam* t = TypeParams()->TypeParam(i);
    if (!t || t->TypeOption() != 4) continue;
    for (TVClass_IDList* l : {ACodeTypes->Types(), ACodeTypes->Transitions(), ACodeTypes->Attributes()})
      l->AddID(static_cast<qint32>(t->TypeID()));
  }
}

bool TVClass_Dictionary::HasSymbol(quint16 AStandard) const {
  for (qint32 i = 0; i < Codes()->Count(); ++i) {
    TVClass_DictionaryCode* c = Codes()->Code(i);
    TVClass_DictionaryCodeDef* d = c ? c->CodeDefs()->FindCodeDef(AStandard) : nullptr;
    if (!d) return false;
    if (d->Graphic() && d->Graphic()->SymbolNumber() != 0) return true;
  }
  return false;
}

// Brings the derived data of the codes up to date, sorting them before the references are
// prepared. The ExtIntCodes step depends on the same setting that SEARCH_CodeInExtIntCodes tests
// before it reads that list.
void TVClass_Dictionary::REFRESH_CodesRuntimes() {
  Codes()->SortUp(false);
  Codes()->PrepareLongReferences();
  if (Description()->UseExtIntCodes()) Codes()->PrepareExtIntCodes();
}
