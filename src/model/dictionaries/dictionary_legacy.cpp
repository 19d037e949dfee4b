/*
 * Reads a dictionary stored in the older stream format and rebuilds it as a TVClass_Dictionary.
 * LoadLegacyDictionary gets a TWBO_DIC object from the stream, LegacyDictionaryContent copies it
 * into plain value structures, and ConvertLegacyDictionary fills the target from those. The
 * conversion writes the description first, then codes, parameters, type parameters and the tree,
 * because later steps read back what earlier ones stored. Tables refer to each other by position,
 * so the copying step keeps the stored order. Lookups are linear scans that return the first
 * match, as pointers into the value structures.
 */
#include "model/dictionaries/dictionary_legacy.h"

#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_dictionaries.h"

namespace {

// A name shorter than four characters is compared whole and fails; the bare prefix with nothing
// after it passes.
bool StartsWithTYP(const QString& AName) {
  return AName.left(4).compare(QLatin1String("$TYP"), Qt::CaseInsensitive) == 0;
}

// Lines that are no integer are skipped.
void SetIDsFromList(TVClass_IDList* AList, const QStringList& ALines) {
  if (!AList) return;
  // The old IDs go first, so a repeated call replaces the list instead of adding to it.
  AList->FreeAll();
  for (const QString& line : ALines)
    if (StrIsInt(line)) AList->AddID(StrParseInt(line));
}

void SetCodeTypes(TVClass_DictionaryCodeTypes* ATypes, const TLegacyDictCodeDIN& ADin) {
  if (!ATypes) return;
  SetIDsFromList(ATypes->Types(), ADin.S3Types);
  SetIDsFromList(ATypes->Transitions(), ADin.S3Transitions);
  SetIDsFromList(ATypes->Attributes(), ADin.S3Attributes);
}

// A sign definition on one code definition.
void ApplySignDef(const TLegacyDictSignDef& S, TVClass_DictionaryCodeDef& D) {
  // OptionWord is split by bits: 0-7 symbol value, 16-19 grammar type, 20 a grammar flag. Bits
  // 8-11 belong to the code as a whole and are read in ApplyDefaultSignDef.
  D.SetNorm(S.NormText);
  const quint32 low = S.OptionWord & 0xFF;
  TVClass_DictionaryCodeSign* sign = D.Sign();
  // Values from 16 up don't fit this field's meaning and are stored as 0; ApplyDefaultSignDef
  // turns 16 to 30 into a symbol group on the code.
  sign->SetPVByte(1, static_cast<quint8>(low <= 15 ? low : 0));
  sign->SetPVWord16(2, S.Sign1);
  sign->SetPVWord16(3, S.Sign2);
  sign->SetPVWord32(4, S.SignColor);
  sign->SetPVWord32(5, S.BackColor);
  sign->SetPVByte(6, S.BarWide);
  sign->SetPVString(7, S.PercentFormula);
  TVClass_DictionaryCodeGraphic* g = D.Graphic();
  // GraphicWord packs five values. 0x020B0501 gives 1 (bits 0-7), 2 (bits 24-31), 5 (bits 8-15),
  // and from the byte 0x0B the values 3 (bits 16-18) and 1 (bits 19-21). Bits 22 and 23 are not
  // read.
  g->SetPVWord16(1, static_cast<quint16>(S.GraphicWord & 0xFF));
  g->SetPVWord16(2, static_cast<quint16>((S.GraphicWord >> 24) & 0xFF));
  g->SetPVByte(3, static_cast<quint8>((S.GraphicWord >> 8) & 0xFF));
  g->SetPVByte(4, static_cast<quint8>((S.GraphicWord >> 16) & 0x7));
  g->SetPVByte(5, static_cast<quint8>((S.GraphicWord >> 19) & 0x7));
  const quint32 grammar = (S.OptionWord >> 16) & 0xF;
  // The range check keeps the cast within 1 to 4; 0 and 5 to 15 become gcgrat_unknown. An
  // OptionWord of 0x00120000 yields grammar type 2 with the flag set.
  D.Grammar()->SetGrammarType(grammar >= 1 && grammar <= 4 ? TCWB_GrammatikType(grammar) : gcgrat_unknown);
  D.Grammar()->SetPVBoolean(1, (S.OptionWord >> 20) & 1u);
}

// The definition of the default standard also carries settings that belong to the whole code, so
// they go to C while the rest goes to D.
void ApplyDefaultSignDef(const TLegacyDictSignDef& S, TVClass_DictionaryCode& C,
                         TVClass_DictionaryCodeDef& D) {
  C.SetCodeGroupOptions(S.CodeGroupWord);
  // Bits 8 to 11 become base options 4 to 7.
  for (qint32 bit = 8; bit <= 11; ++bit)
    C.SetBaseOption(bit - 4, (S.OptionWord >> bit) & 1u);
  ApplySignDef(S, D);
  const quint32 low = S.OptionWord & 0xFF;
  // 16 to 30 map to groups 1 to 15, so 18 sets group 3. Outside that range the code's group is
  // left alone.
  if (low >= 16 && low <= 30) C.SetSymbolLogGroup(static_cast<quint8>(low - 15));
}

// Without the global translation types, every standard is treated as German.
TResourceLanguage ResourceLanguageOf(quint16 AStandard) {
  return VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(AStandard)
                                : gstr_german;
}

// Called once per parameter table. ANorm selects whether the text is stored as the norm or as a
// localized string, and entries sharing a name and standard end up in one definition.
void ConvertParams(const std::vector<TLegacyDictParam>& AParams, TVClass_Dictionary& D, bool ANorm) {
  for (const TLegacyDictParam& p : AParams) {
    // Type entries become type parameters in ConvertLegacyDictionary instead.
    if (p.IsTYP()) continue;
    TVClass_DictionaryParam* param = D.Params()->FindParam(p.ParamName);
    if (!param) {
      param = D.Params()->AddClassToCollection<TVClass_DictionaryParam>();
      param->SetParamName(p.ParamName);
    }
    // Standard 0 stands for the default one, so the description's default standard must be set
    // before this runs.
    const quint16 standard = p.ParamTrc != 0 ? p.ParamTrc : D.Description()->DefaultStandard();
    TVClass_DictionaryParamDef* def = param->ParamDefs()->LanguageParamDefNeeded(standard);
    if (ANorm)
      def->SetNorm(p.ParamTxt);
    else
      def->Content_LocalizeStrings()->SetString(ResourceLanguageOf(def->ParamDefStandard()), p.ParamTxt);
  }
}

const TLegacyDictTreeEntry* EntryByID(const TLegacyDictionary& L, quint32 AID) {
  for (const TLegacyDictTreeEntry& e : L.Dic_Tree)
    if (e.EntryID == AID) return &e;
  return nullptr;
}

// Depth guard: a damaged tree whose parent links form a cycle stops here.
constexpr qint32 MaxTreeDepth = 512;

// Fills N from E, then recurses into the children. An EntryIdx beyond its table leaves the name
// unset, but the node keeps its type and its children.
void ConvertTreeEntry(const TLegacyDictionary& L, const TLegacyDictTreeEntry& E,
                      TVClass_DictionaryTreeNode& N, qint32 ADepth) {
  if (E.EntryType == DicTet_Class) {
    N.SetNodeType(dicttn_class);
    if (L.HasTreeClassEntries && E.EntryIdx < L.Dic_TCE.size()) {
      N.SetNodeName(L.Dic_TCE[E.EntryIdx].TreeClassName);
      N.SetNodeData(L.Dic_TCE[E.EntryIdx].TreeClassData);
    }
  } else if (E.EntryType == DicTet_Code) {
    N.SetNodeType(dicttn_code);
    if (E.EntryIdx < L.CodeTab.size()) N.SetNodeName(L.CodeTab[E.EntryIdx].Code_Inp);
  }
  // A node at the limit is still filled in, but its children are dropped.
  if (ADepth >= MaxTreeDepth) return;
  std::vector<const TLegacyDictTreeEntry*> children;
  // An entry that names itself as parent is left out, or it would become its own child.
  for (const TLegacyDictTreeEntry& c : L.Dic_Tree)
    if (c.ParentID == E.EntryID && c.EntryID != E.EntryID) children.push_back(&c);
  // Siblings with equal SortID keep their stored order.
  std::stable_sort(children.begin(), children.end(),
                   [](auto* a, auto* b) { return a->SortID < b->SortID; });
  for (const TLegacyDictTreeEntry* c : children)
    ConvertTreeEntry(L, *c, *N.ChildNodes()->AddNode(), ADepth + 1);
}
}  // namespace

const TLegacyDictSignDef* TLegacyDictCodeDIN::ReturnSignDef(quint16 AStandard) const {
  for (const TLegacyDictSignDef& s : SignDefs)
    if (s.Standard == AStandard) return &s;
  return nullptr;
}

bool TLegacyDictParam::IsTYP() const { return StartsWithTYP(ParamName); }

// "$TYP12" gives 12; a name without the prefix gives 0.
qint32 TLegacyDictParam::GetTypeNumber() const {
  if (!IsTYP()) return 0;
  return StrParseInt(ParamName.mid(4));
}

const TLegacyDictCodeDIN* TLegacyDictionary::CODE_GetSignDefs(const QString& ACode) const {
  // An empty code finds nothing, even if a stored entry has an empty SignCode.
  if (ACode.isEmpty()) return nullptr;
  for (const TLegacyDictCodeDIN& d : Dic_DinTab)
    if (d.SignCode == ACode) return &d;
  return nullptr;
}

// A nonzero AStandard must match exactly. With 0, the default standard is tried first and then
// entries stored under 0; if the default is 3, the order is 3, 0.
const TLegacyDictParam* TLegacyDictionary::FindDinSysVar(const QString& AName, quint8 AStandard) const {
  auto find = [&](quint8 trc) -> const TLegacyDictParam* {
    for (const TLegacyDictParam& p : Din_Params)
      if (p.ParamTrc == trc && StrSameTextAscii(p.ParamName, AName)) return &p;
    return nullptr;
  };
  if (AStandard != 0) return find(AStandard);
  if (const TLegacyDictParam* p = find(static_cast<quint8>(Dic_DefTrc))) return p;
  return find(0);
}

qint32 TLegacyDictionary::GetNormTypeOfType(const QString& AType) const {
  if (AType.isEmpty()) return 0;
  // Passing a nonzero default standard means entries stored under 0 are not considered here.
  const TLegacyDictParam* p = FindDinSysVar(QStringLiteral("$TYP") + AType, static_cast<quint8>(Dic_DefTrc));
  return p ? StrParseInt(p->ParamTxt) : 0;
}

void ConvertLegacyDictionary(const TLegacyDictionary& L, TVClass_Dictionary& D) {
  D.ResetProperties();
  TVClass_DictionaryDescription* desc = D.Description();
  desc->SetDescriptor(L.Descriptor);
  desc->SetDisplayName(L.DisplayName);
  desc->SetOptions(static_cast<quint32>(L.DicOptions));
  desc->SetDefaultStandard(static_cast<quint16>(L.Dic_DefTrc));
  desc->SetDelimiters(L.Dic_Char);
  const quint16 defTrc = static_cast<quint16>(L.Dic_DefTrc);

  TVClass_DictionaryCodes* codes = D.Codes();
  for (size_t i = 0; i < L.CodeTab.size(); ++i) {
    const TLegacyDictCodeItem& item = L.CodeTab[i];
    auto* code = codes->AddClassToCollection<TVClass_DictionaryCode>();
    code->SetCode(item.Code_Inp);
    code->SetCodeDB(item.Code_Db);
    code->SetObjectCodeOpt(static_cast<quint32>(item.Code_Opt));
    if (L.HasLongTab && item.LongIdx >= 0 && size_t(item.LongIdx) < L.LongTab.size())
      code->SetDefaultLong(L.LongTab[size_t(item.LongIdx)]);
    // Translations for standards 1 to 32. The default is skipped because its long text comes from
    // LongTab.
    for (quint16 n = 1; n <= 32; ++n) {
      if (n == defTrc) continue;
      auto tab = L.LngTabs.find(n);
      if (tab == L.LngTabs.end()) continue;
      // The key is the code's position in CodeTab, so key 2 belongs to the third code.
      auto text = tab->second.find(static_cast<qint32>(i));
      // Checked before LanguageCodeDefNeeded, so that a missing or empty text does not request a
      // definition.
      if (text == tab->second.end() || text->second.isEmpty()) continue;
      code->CodeDefs()->LanguageCodeDefNeeded(n)->SetLong(text->second);
    }
    if (const TLegacyDictCodeDIN* din = L.CODE_GetSignDefs(item.Code_Inp)) {
      if (const TLegacyDictSignDef* s = din->ReturnSignDef(defTrc))
        if (TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef())
          ApplyDefaultSignDef(*s, *code, *def);
      SetCodeTypes(code->CodeTypes(), *din);
      for (const TLegacyDictSignDef& s : din->SignDefs)
        if (s.Standard != defTrc) ApplySignDef(s, *code->CodeDefs()->LanguageCodeDefNeeded(s.Standard));
    }
  }

  ConvertParams(L.Dic_Params, D, false);
  ConvertParams(L.Din_Params, D, true);

  for (const TLegacyDictParam& p : L.Dic_Params) {
    if (!p.IsTYP()) continue;
    const qint32 n = p.GetTypeNumber();
    // The first entry with a given type number wins; later ones, such as the same type under
    // another standard, are ignored.
    if (D.TypeParams()->FindParamByID(static_cast<quint32>(n))) continue;
    auto* type = D.TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
    type->SetTypeID(static_cast<quint32>(n));
    type->SetTypeName(p.ParamTxt);
    type->SetTypeOption(static_cast<quint32>(L.GetNormTypeOfType(QString::number(n))));
    if (const TLegacyDictParam* v = L.FindDinSysVar(p.ParamName, static_cast<quint8>(defTrc)))
      if (v->ParamDIN) SetCodeTypes(type->TypeTypes(), *v->ParamDIN);
  }

  // The entry with ID 1 is the root; without it no tree is converted.
  if (L.HasTree)
    if (const TLegacyDictTreeEntry* root = EntryByID(L, 1))
      ConvertTreeEntry(L, *root, *D.DictionaryTree()->RootNode(), 0);

  // These preparations come last, once codes, parameters and types are all in place.
  D.PARAMS_PrepareAllowedNumbers();
  if (desc->UseExtIntCodes()) codes->PrepareExtIntCodes();
  codes->PrepareRuntimes();
}

namespace {
TLegacyDictSignDef FromLegacy(const TWBO_SignDef& S) {
  const TWBO_SignDefR& d = S.TheSignDef;
  TLegacyDictSignDef r;
  // The option words become unsigned so that the right shifts in the conversion bring in zeros.
  r.Standard = d.TrcDrv;
  r.OptionWord = static_cast<quint32>(d.Opt1);
  r.GraphicWord = static_cast<quint32>(d.Opt2);
  r.CodeGroupWord = static_cast<quint32>(d.Opt3);
  r.NormText = d.DinKurz;
  r.Sign1 = static_cast<quint16>(d.SignNr1);
  r.Sign2 = static_cast<quint16>(d.SignNr2);
  r.SignColor = d.SignC;
  r.BackColor = d.BackC;
  r.BarWide = d.RelWide;
  r.PercentFormula = d.RelFormel;
  return r;
}

TLegacyDictCodeDIN FromLegacy(const TWBO_CodeDIN& D) {
  TLegacyDictCodeDIN r;
  r.SignCode = D.SignCode;
  for (TWBO_SignDef* s : CollItems<TWBO_SignDef>(D.SignDefs.get())) r.SignDefs.push_back(FromLegacy(*s));
  r.S3Types = D.S3Types;
  r.S3Transitions = D.S3Transitions;
  r.S3Attributes = D.S3Attributes;
  return r;
}

std::vector<TLegacyDictParam> FromLegacy(const TColl* AParams) {
  std::vector<TLegacyDictParam> r;
  for (TWBO_DicPar* p : CollItems<TWBO_DicPar>(AParams)) {
    TLegacyDictParam q;
    q.ParamName = p->ParamName;
    q.ParamTrc = p->ParamTrc;
    q.ParamTxt = p->ParamTxt;
    // A separate copy, so the result does not depend on the lifetime of the stream object.
    if (p->ParamDIN) q.ParamDIN = std::make_shared<TLegacyDictCodeDIN>(FromLegacy(*p->ParamDIN));
    r.push_back(std::move(q));
  }
  return r;
}
}  // namespace

TLegacyDictionary LegacyDictionaryContent(const TWBO_DIC& L) {
  TLegacyDictionary r;
  r.Descriptor = L.Descriptor;
  r.DisplayName = L.DisplayName;
  r.DicOptions = L.DicOptions;
  r.Dic_DefTrc = L.Dic_DefTrc;
  r.Dic_Char = L.Dic_Char;
  // Order matters: the language tables refer to codes by position, as LongIdx does to LongTab and
  // EntryIdx to CodeTab or Dic_TCE.
  for (TWBO_CItem* c : CollItems<TWBO_CItem>(L.CodeTab.get()))
    r.CodeTab.push_back({c->Code_Inp, c->Code_Db, c->Code_Opt, c->LongIdx});
  r.HasLongTab = L.LongTab != nullptr;
  for (TWBO_LItem* l : CollItems<TWBO_LItem>(L.LongTab.get())) r.LongTab.push_back(l->Code_Txt);
  for (size_t n = 0; n < L.LngTabs.size(); ++n) {
    if (!L.LngTabs[n]) continue;
    // Slot 0 holds standard 1, hence the shift by one.
    auto& tab = r.LngTabs[static_cast<quint16>(n + 1)];
    for (TWBO_LItem* l : CollItems<TWBO_LItem>(L.LngTabs[n].get())) tab.emplace(l->KurzIdx, l->Code_Txt);
  }
  r.Dic_Params = FromLegacy(L.Dic_Params.get());
  r.Din_Params = FromLegacy(L.Din_Params.get());
  for (TWBO_CodeDIN* d : CollItems<TWBO_CodeDIN>(L.Dic_DinTab.get())) r.Dic_DinTab.push_back(FromLegacy(*d));
  r.HasTree = L.Dic_Tree && L.Dic_Tree->TreeEntries;
  if (r.HasTree)
    for (TWBO_TreeEntry* e : CollItems<TWBO_TreeEntry>(L.Dic_Tree->TreeEntries.get()))
      r.Dic_Tree.push_back({e->EntryID, e->ParentID, e->SortID, TWBO_TreeEntryType(e->EntryType), e->EntryIdx});
  r.HasTreeClassEntries = L.Dic_TCE && L.Dic_TCE->TreeClassEntries;
  if (r.HasTreeClassEntries)
    for (TWBO_TreeClassEntry* t : CollItems<TWBO_TreeClassEntry>(L.Dic_TCE->TreeClassEntries.get()))
      r.Dic_TCE.push_back({t->TreeClassName, t->TreeClassOpt, t->TreeClassData});
  return r;
}

void LoadLegacyDictionary(TVardokStream& S, TVClass_Dictionary& D) {
  // The classes must be registered before the reader meets their ids in the stream.
  RegisterLegacyStreamClasses();
  // The older object begins at the header: its class id is the header's first word.
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TWBO_DIC> legacy = GetAs<TWBO_DIC>(R);
  // Thrown before D is touched, so a failed read here leaves the target as it was.
  if (!legacy) throw EVardokError::CreateRes(1631);
  ConvertLegacyDictionary(LegacyDictionaryContent(*legacy), D);
}
