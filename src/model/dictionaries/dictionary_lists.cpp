// The lists that input fields and editors show: long texts, codes and norm texts.

#include <algorithm>
#include <functional>

#include "core/process_values.h"
#include "core/text_primitives.h"
#include "framework/classes/translation_types.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"
#include "model/dictionaries/dictionary.h"

namespace {
// A sorted string list compares ignoring case.
int CompareLines(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// The scan is linear and ignores case, so "sand" finds "Sand"; the result is the first matching
// index, or -1.
qint32 IndexOfIgnoreCase(const TVardokStringList& AList, const QString& AText) {
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (CompareLines(AList.Strings(i), AText) == 0) return i;
  return -1;
}

// Puts the line after the lines that sort before or equal to it.
void InsertSorted(TVardokStringList& AList, const QString& ALine, TV_Vardok* AObject) {
  // Starting at the end covers an empty list and a line that sorts behind the rest. The loop stops
  // at the first greater line, so equal lines keep their order of insertion. This relies on the
  // list being sorted by CompareLines already.
  qint32 at = AList.Count();
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (CompareLines(AList.Strings(i), ALine) > 0) {
      at = i;
      break;
    }
  if (at == AList.Count()) {
    AList.Add(ALine, AObject);
    return;
  }
  // Add only appends, so an insertion in the middle rebuilds the list through a copy. With "Clay",
  // "Sand" and the new line "Gravel", at is 1 and the copy becomes "Clay", "Gravel", "Sand". Each
  // line takes its object along.
  TVardokStringList copy;
  for (qint32 i = 0; i < AList.Count(); ++i) {
    if (i == at) copy.Add(ALine, AObject);
    copy.Add(AList.Strings(i), AList.Objects(i));
  }
  AList.Clear();
  for (qint32 i = 0; i < copy.Count(); ++i) AList.Add(copy.Strings(i), copy.Objects(i));
}

// Whether default long texts are used, else the standards of the list language.
bool UseDefaultLongs(const TVClass_Dictionary& ADic, bool ADefineListLanguage, TResourceLanguage ALanguage,
                     TIntegerList& AStandards) {
  // gstr_automatic stands for the current user interface language. Without the translation types
  // the dictionary's own language counts as German.
  const TResourceLanguage lang = ALanguage != gstr_automatic ? ALanguage : CurrentUILanguage;
  const TResourceLanguage own = VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(
                                                             ADic.Description()->DefaultStandard())
                                                       : gstr_german;
  // On this path AStandards stays as it was passed in, because the default long texts need no
  // search through standards.
  if (!ADefineListLanguage || own == lang) return true;
  if (VardokTranslationTypes) VardokTranslationTypes->PrepareSearchIDs(lang, AStandards);
  return false;
}
}  // namespace

// A text that the list already holds, ignoring case, gets its code appended so that the user can
// tell the entries apart. If codes A and B both read "Sand", the list shows "Sand" and "Sand [B]";
// the entry added first stays plain. The list stores non-const object pointers, hence the
// const_cast.
void TVClass_DictionaryCode::AddLongToList(bool AUseDefaultLong, const TIntegerList& AStandards,
                                           TVardokStringList& AList, bool ASorted) const {
  QString text = FindLong(AUseDefaultLong, AStandards);
  if (IndexOfIgnoreCase(AList, text) >= 0) text += QLatin1String(" [") + Code() + QLatin1Char(']');
  auto* self = const_cast<TVClass_DictionaryCode*>(this);
  if (ASorted)
    InsertSorted(AList, text, self);
  else
    AList.Add(text, self);
}

// Rebuilds AList from scratch, either in tree order or sorted by text. The code object goes along
// with its line, so a caller can get from a chosen text to its code; the optional empty entry has
// no code.
void TVClass_Dictionary::GetDefaultLongs(TVardokStringList& AList, quint8 ABuildOptions,
                                         TDictionaryQueryRestriction* ARestriction,
                                         TResourceLanguage AListLanguage) const {
  AList.Clear();
  TIntegerList standards;
  const bool defaults = UseDefaultLongs(*this, ABuildOptions & dicblo_DefineListLanguage, AListLanguage, standards);
  const bool addEmpty = ABuildOptions & dicblo_AddEmptyEntry;
  if ((ABuildOptions & dicblo_OrderByTreeStructure) && TREE_HasTree()) {
    if (addEmpty) AList.Add(QString());
    // The walk is depth first with a node before its children, and lines are appended unsorted to
    // keep that order. A code that hangs on two nodes appears twice, the second time with its code
    // in brackets.
    std::function<void(const TVClass_DictionaryTreeNode*)> walk = [&](const TVClass_DictionaryTreeNode* n) {
      if (TVClass_DictionaryCode* c = TREE_GetTreeNodeCode(n)) c->AddLongToList(defaults, standards, AList, false);
      for (qint32 i = 0; n->ChildNodes() && i < n->ChildNodes()->Count(); ++i) walk(n->ChildNodes()->Node(i));
    };
    walk(DictionaryTree()->RootNode());
    return;
  }
  // The empty text sorts before any other, so the sorted insertions below leave this entry at the
  // top.
  if (addEmpty) AList.Add(QString());
  std::vector<TVClass_DictionaryCode*> candidates;
  // Class nodes narrow the candidates through the tree; otherwise the whole collection is taken.
  // The prefix and category tests below then apply to either source, and each is skipped when its
  // restriction is empty.
  if (ARestriction && !ARestriction->ClassNodes.isEmpty()) {
    TREE_GetCodesForClassData(ARestriction->ClassNodes, candidates);
  } else {
    for (qint32 i = 0; i < Codes()->Count(); ++i) candidates.push_back(Codes()->Code(i));
  }
  for (TVClass_DictionaryCode* c : candidates) {
    if (!c) continue;
    if (ARestriction && !ARestriction->CodeStartsWith.isEmpty() && !c->Code().startsWith(ARestriction->CodeStartsWith))
      continue;
    if (ARestriction && !ARestriction->InputCategory.isEmpty() && !c->CodeHasInputCategory(ARestriction->InputCategory))
      continue;
    c->AddLongToList(defaults, standards, AList, true);
  }
}

// Fills the three parallel lists of the helper from one pass over the candidates.
// AHelper.Restriction is dereferenced without a test, so it must be set, as the helper's
// constructor does.
void TVClass_Dictionary::SEARCH_FillQueryHelper(TDictionaryQueryHelper& AHelper) const {
  TIntegerList standards;
  const bool defaults = UseDefaultLongs(*this, AHelper.DefineListLanguage, AHelper.ListLanguage, standards);
  // This also resets DuplDinCodes, so a helper can be filled again without keeping the result of
  // the previous fill.
  AHelper.Clear();
  const TDictionaryQueryRestriction& r = *AHelper.Restriction;
  std::vector<TVClass_DictionaryCode*> candidates;
  if (!r.ClassNodes.isEmpty()) {
    TREE_GetCodesForClassData(r.ClassNodes, candidates);
  } else {
    for (qint32 i = 0; i < Codes()->Count(); ++i)
      if (TVClass_DictionaryCode* c = Codes()->Code(i); c && c->Code().startsWith(r.CodeStartsWith))
        candidates.push_back(c);
  }
  for (TVClass_DictionaryCode* c : candidates) {
    if (!c->CodeHasInputCategory(r.InputCategory)) continue;
    AHelper.ShortCodes->Add(c->Code(), c);
    c->AddLongToList(defaults, standards, *AHelper.LongCodes, true);
    const QString norm = c->DefaultNormText();
    if (norm.isEmpty()) continue;
    // A norm text is listed once, with the first code that has it, and compared with case. A
    // second code with the same text only sets DuplDinCodes, since the text no longer points to a
    // single code.
    const QStringList lines = AHelper.DINCodes->Lines();
    if (std::find(lines.begin(), lines.end(), norm) == lines.end())
      AHelper.DINCodes->Add(norm, c);
    else
      AHelper.DuplDinCodes = true;
  }
}

// Fills a temporary helper with the default restriction just to read its flags. If no code has a
// norm text, the result is true and ANoDinCodes is true as well.
bool TVClass_Dictionary::SEARCH_UniqueDinCodes(bool& ANoDinCodes) const {
  TDictionaryQueryHelper helper;
  SEARCH_FillQueryHelper(helper);
  ANoDinCodes = helper.DINCodes->Count() == 0;
  return !helper.DuplDinCodes;
}

// ---- TDictionaryQueryHelper ---------------------------------------------------------------------

TDictionaryQueryHelper::TDictionaryQueryHelper()
    : Restriction(std::make_unique<TDictionaryQueryRestriction>()),
      LongCodes(std::make_unique<TVardokStringList>()),
      ShortCodes(std::make_unique<TVardokStringList>()),
      DINCodes(std::make_unique<TVardokStringList>()),
      ListLanguage(DataInputLanguage) {}

TDictionaryQueryHelper::~TDictionaryQueryHelper() = default;

// The restriction and the language settings survive; only the results of a fill are dropped.
void TDictionaryQueryHelper::Clear() {
  LongCodes->Clear();
  ShortCodes->Clear();
  DINCodes->Clear();
  DuplDinCodes = false;
}

void TDictionaryQueryHelper::GetVisibleList(const QString& ASearchText, TVardokStringList& ADestination) const {
  GetVisibleList(ASearchText, ADestination, DictionaryListKind, DictionaryListContains);
}

// An empty search text shows the full list in prefix mode but nothing in contains mode. "an" finds
// "Sand" only in contains mode. ADestination is cleared first, so it must not be one of the
// helper's own lists.
void TDictionaryQueryHelper::GetVisibleList(const QString& ASearchText, TVardokStringList& ADestination,
                                            quint8 AListKind, bool AContains) const {
  ADestination.BeginUpdate();
  ADestination.Clear();
  // A list kind other than 0, 1 or 2 gives no source, and the destination then stays empty.
  const TVardokStringList* source = AListKind == 0   ? LongCodes.get()
                                    : AListKind == 1 ? ShortCodes.get()
                                    : AListKind == 2 ? DINCodes.get()
                                                     : nullptr;
  const QString upper = StrUpperLocale(ASearchText);
  for (qint32 i = 0; source && i < source->Count(); ++i) {
    const QString& line = source->Strings(i);
    const bool match = AContains ? !ASearchText.isEmpty() && StrUpperLocale(line).contains(upper)
                                 : line.startsWith(ASearchText, Qt::CaseInsensitive);
    if (match) ADestination.Add(line, source->Objects(i));
  }
  ADestination.EndUpdate();
}
