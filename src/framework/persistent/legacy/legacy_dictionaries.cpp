/*
 * Loads older code dictionaries and answers lookups in them. TWBO_DIC reads the version header and
 * then its tables, parameters, sign definitions and tree; the nested Loads ask the shared
 * STMIdf_DICSTM for its level to know which fields are present. Text is read in a format chosen by
 * the language number, where 22 gets format 1, so that number has to be known before the text.
 * Sorted collections get their order from the KeyOf methods, and the Find and Get methods search
 * them without handing over ownership.
 */
#include "framework/persistent/legacy/legacy_dictionaries.h"

#include "core/identifiers.h"
#include "core/number_text.h"

void TWBO_CItem::Load(TSReader& r) {
  Code_Inp = r.ReadString();
  Code_Db = r.ReadString();
  Code_Opt = r.ReadInt32();
  LongIdx = r.ReadInt16();
}

// An item of another class, or a null one, gets an empty key instead of failing.
QString TWBO_CodeC::KeyOf(const TSObject* item) const {
  const auto* c = dynamic_cast<const TWBO_CItem*>(item);
  return c ? c->Code_Inp : QString();
}

void TWBO_LItem::Load(TSReader& r) {
  Code_Txt = r.ReadString();
  KurzIdx = r.ReadInt16();
}

QString TWBO_LongC::KeyOf(const TSObject* item) const {
  const auto* l = dynamic_cast<const TWBO_LItem*>(item);
  return l ? l->Code_Txt : QString();
}

// Sorts the same TWBO_LItem objects by number where TWBO_LongC sorts them by text. A foreign item
// gets key 0, the same as an item whose KurzIdx is 0.
TSKey TWBO_LongIdx::KeyOf(const TSObject* item) const {
  const auto* l = dynamic_cast<const TWBO_LItem*>(item);
  return qint64(l ? l->KurzIdx : 0);
}

TWBO_SignDef::TWBO_SignDef(quint8 trc, qint32 opt1, qint32 opt2, qint32 opt3, const QString& dinKurz,
                           qint16 signNr1, qint16 signNr2, quint32 signC, quint32 backC, quint8 relWide,
                           quint8 relStart) {
  // The list is positional and has to follow the member order of TWBO_SignDefR. Members without a
  // parameter get 0 or an empty text.
  TheSignDef = {trc, opt1, opt2, opt3, dinKurz, signNr1, signNr2, signC, backC, 0, relWide, QString(), 0, relStart};
}

void TWBO_SignDef::Load(TSReader& r) {
  TWBO_SignDefR& d = TheSignDef;
  d.TrcDrv = r.ReadByte();
  d.Opt1 = r.ReadInt32();
  d.Opt2 = r.ReadInt32();
  d.Opt3 = r.ReadInt32();
  {
    // TrcDrv decides how DinKurz is stored, so it is read first. The braces end the format scope
    // before RelFormel is read below.
    const TStreamStringFormatScope format(d.TrcDrv == 22 ? 1 : 0);
    d.DinKurz = r.ReadString();
  }
  d.SignNr1 = r.ReadInt16();
  d.SignNr2 = r.ReadInt16();
  d.SignC = r.ReadUInt32();
  d.BackC = r.ReadUInt32();
  if (STMIdf_DICSTM.STM_LVLo() >= 2) {
    d.LineC = r.ReadUInt32();
    d.RelWide = r.ReadByte();
    d.RelFormel = r.ReadString();
  } else {
    // Below level 2 these fields are not in the stream: nothing may be read, and the full width of
    // 100 stands in for the missing value.
    d.LineC = 0;
    d.RelWide = 100;
    d.RelFormel.clear();
  }
  d.RelStart = 0;
}

// Tests for a definition that draws nothing special: no text, signs, options or formula, and a
// background of 0xFFFFFF. Widths 0 and 100 both count as unset. TrcDrv, LineC and RelStart are not
// tested, so a definition differing only there is still empty.
bool TWBO_SignDef::IsEmpty() const {
  const TWBO_SignDefR& d = TheSignDef;
  return d.DinKurz.isEmpty() && d.SignNr1 == 0 && d.SignNr2 == 0 && d.SignC == 0 && d.BackC == 0xFFFFFF &&
         (d.RelWide == 0 || d.RelWide == 100) && d.RelFormel.isEmpty() && d.Opt1 == 0 && d.Opt2 == 0 &&
         d.Opt3 == 0;
}

TWBO_CodeDIN::TWBO_CodeDIN(const QString& signCode, std::unique_ptr<TColl> signDefs)
    : SignCode(signCode), SignDefs(std::move(signDefs)) {}

void TWBO_CodeDIN::Load(TSReader& r) {
  SignCode = r.ReadString();
  SignDefs = GetAs<TColl>(r);
  // Cleared before the early returns, so an object loaded again does not keep lists from before.
  S3Types.clear();
  S3Transitions.clear();
  S3Attributes.clear();
  if (STMIdf_DICSTM.STM_LVLo() < 1) return;
  const quint16 tag = r.ReadWord();
  // Tag 0 says that no lists follow; 50 is the only other one understood. After an unknown tag the
  // length of the data is not known, so the read stops with an exception.
  if (tag == 0) return;
  if (tag != 50) throw EVardokError::CreateResFmt(3208, {QString::number(tag)});
  const qint32 count = r.ReadInt32();
  QStringList* lists[] = {&S3Types, &S3Transitions, &S3Attributes};
  for (qint32 i = 0; i < count; ++i) {
    // Each list is read even when there is no place for it, or the stream would stand at the wrong
    // spot. With a count of 5 the first three are kept and two dropped; with 2, S3Attributes stays
    // empty.
    const QStringList l = r.ReadUSStrColl();
    if (i < 3) lists[i]->append(l);
  }
}

// Returns the first definition for the language number, or null. The object stays owned by
// SignDefs, so callers must not delete it.
TWBO_SignDef* TWBO_CodeDIN::ReturnSignDef(quint8 trc) const {
  for (TWBO_SignDef* d : CollItems<TWBO_SignDef>(SignDefs.get()))
    if (d->TheSignDef.TrcDrv == trc) return d;
  return nullptr;
}

QString TWBO_DINTAB::KeyOf(const TSObject* item) const {
  const auto* c = dynamic_cast<const TWBO_CodeDIN*>(item);
  return c ? c->SignCode : QString();
}

// Tries the numbered code before the plain one: code "A" with number 2 looks for "A2", then "A".
// Number 0 goes straight to "A". An empty code returns false and leaves index alone.
bool TWBO_DINTAB::SearchCode(const QString& code, qint32& index, quint8 number) const {
  if (code.isEmpty()) return false;
  if (number != 0 && Search(code + QString::number(number), index)) return true;
  return Search(code, index);
}

void TWBO_DicPar::Load(TSReader& r) {
  ParamName = r.ReadString();
  ParamTrc = r.ReadByte();
  {
    // As with DinKurz, the language number read just before picks the format of this one text.
    const TStreamStringFormatScope format(ParamTrc == 22 ? 1 : 0);
    ParamTxt = r.ReadString();
  }
  if (STMIdf_DICSTM.STM_LVLo() >= 1)
    ParamDIN = GetAs<TWBO_CodeDIN>(r);
  else
    ParamDIN = std::make_unique<TWBO_CodeDIN>(ParamName, std::make_unique<TColl>());
}

// Names shorter than four characters simply do not match; case is ignored, so "$typ3" does.
bool TWBO_DicPar::IsTYP() const { return ParamName.left(4).compare(QLatin1String("$TYP"), Qt::CaseInsensitive) == 0; }

// "$TYP12" gives 12. A missing or non-numeric rest, as in "$TYP" or "$TYPX", gives 0, which
// callers cannot tell from "$TYP0".
qint32 TWBO_DicPar::GetTypeNumber() const {
  if (!IsTYP()) return 0;
  bool ok = false;
  const qint32 n = ParamName.mid(4).toInt(&ok);
  return ok ? n : 0;
}

void TWBO_TreeClassEntry::Load(TSReader& r) {
  TreeClassName = r.ReadString();
  TreeClassOpt = r.ReadWord();
  TreeClassData = r.ReadString();
}

void TWBO_TreeClassEntries::Load(TSReader& r) { TreeClassEntries = GetAs<TColl>(r); }

void TWBO_TreeEntry::Load(TSReader& r) {
  EntryID = r.ReadUInt32();
  ParentID = r.ReadUInt32();
  SortID = r.ReadUInt32();
  EntryType = r.ReadByte();
  EntryIdx = r.ReadWord();
  AbsoluteIdx = r.ReadUInt32();
}

// Widened to 64 bits, so an id such as 3000000000 stays positive and sorts after smaller ones.
// GetByEntryID has to widen its search key the same way.
TSKey TWBO_SortedTreeEntries::KeyOf(const TSObject* item) const {
  const auto* e = dynamic_cast<const TWBO_TreeEntry*>(item);
  return qint64(e ? e->EntryID : 0);
}

TSKey TWBO_SortIDTreeEntries::KeyOf(const TSObject* item) const {
  const auto* e = dynamic_cast<const TWBO_TreeEntry*>(item);
  return qint64(e ? e->SortID : 0);
}

// The failed Search leaves the place to insert in index, which keeps the list sorted. When a
// SortID is already there and duplicates are not allowed, the entry is left out and false
// returned.
bool TWBO_SortIDTreeEntries::Insert(TSObject* item) {
  qint32 index = 0;
  if (Search(KeyOf(item), index) && !FDuplicates) return false;  // owned by the tree: not freed
  FItems.insert(index, item);
  return true;
}

void TWBO_TreeEntries::Load(TSReader& r) { TreeEntries = GetAs<TWBO_SortedTreeEntries>(r); }

TWBO_TreeEntry* TWBO_TreeEntries::GetByEntryID(quint32 id) const {
  qint32 index = 0;
  if (!TreeEntries || !TreeEntries->Search(qint64(id), index)) return nullptr;
  return TreeEntries->AtAs<TWBO_TreeEntry>(index);
}

// Adds the direct children only, in SortID order. The list is not emptied first and borrows its
// entries, so it must not be used after the tree is gone. Children with equal SortIDs all appear
// only if the list allows duplicates.
void TWBO_TreeEntries::GetSortedChildEntries(quint32 parentID, TWBO_SortIDTreeEntries& list) const {
  for (TWBO_TreeEntry* e : CollItems<TWBO_TreeEntry>(TreeEntries.get()))
    if (e->ParentID == parentID) list.Insert(e);
}

void TWBO_DIC::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_DICSTM);
  Descriptor = r.ReadDescriptor();
  // Kept as raw bytes for now: the language that decides their decoding comes two fields later.
  const QByteArray name = r.ReadAnsiString();
  DicOptions = r.ReadInt32();
  Dic_DefTrc = r.ReadInt16();
  DisplayName = StrFromAnsiOrCyrillic(name, Dic_DefTrc == 22);
  Dic_Char = r.ReadString16();
  // The dictionary's own language sets the format for everything but the numbered tables below.
  const quint8 own = Dic_DefTrc == 22 ? 1 : 0;
  const TStreamStringFormatScope keep(own);
  CodeTab = GetAs<TWBO_CodeC>(r);
  LongTab = GetAs<TWBO_LongC>(r);
  for (int i = 1; i <= 32; ++i) {
    // Each table is in the language of its number, so only table 22, at index 21, is read with
    // format 1, whatever the dictionary's own language.
    SetStreamStringFormat(i == 22 ? 1 : 0);
    LngTabs[size_t(i - 1)] = GetAs<TColl>(r);
  }
  // The loop ends on table 32 with format 0; without this a dictionary of language 22 would read
  // its parameters in the wrong format.
  SetStreamStringFormat(own);
  Dic_Params = GetAs<TColl>(r);
  Dic_DinTab = GetAs<TWBO_DINTAB>(r);
  Din_Params = GetAs<TColl>(r);
  ExtIntCode = r.ReadStrColl();
  if (STMIdf_DICSTM.STM_LVLo() >= 2) {
    Dic_Tree = GetAs<TWBO_TreeEntries>(r);
    Dic_TCE = GetAs<TWBO_TreeClassEntries>(r);
  } else {
    // Older levels have no tree; empty holders are set so that both members point to an object
    // after either path.
    Dic_Tree = std::make_unique<TWBO_TreeEntries>();
    Dic_TCE = std::make_unique<TWBO_TreeClassEntries>();
  }
}

TWBO_CodeDIN* TWBO_DIC::CODE_GetSignDefs(const QString& code) const {
  qint32 index = 0;
  if (!Dic_DinTab || code.isEmpty() || !Dic_DinTab->Search(code, index)) return nullptr;
  return Dic_DinTab->AtAs<TWBO_CodeDIN>(index);
}

// A language other than 0 is matched exactly. With 0 the dictionary's default language is tried
// first, then entries marked 0. Names are compared without case, and the first match in the table
// wins.
TWBO_DicPar* TWBO_DIC::FindSysVar(TWBO_VarTab table, const QString& name, quint8 trc) const {
  const TColl* vars = table == DicVarTab ? Dic_Params.get() : Din_Params.get();
  auto find = [&](quint8 t) -> TWBO_DicPar* {
    for (TWBO_DicPar* p : CollItems<TWBO_DicPar>(vars))
      if (p->ParamTrc == t && p->ParamName.compare(name, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
  };
  if (trc != 0) return find(trc);
  if (TWBO_DicPar* p = find(quint8(Dic_DefTrc))) return p;
  return find(0);
}

QString TWBO_DIC::FindSysVarText(TWBO_VarTab table, const QString& name, quint8 trc) const {
  const TWBO_DicPar* p = FindSysVar(table, name, trc);
  return p ? p->ParamTxt : QString();
}

// Type "5" looks up "$TYP5" and reads its text as a number. The default language is passed
// explicitly, so when it is not 0 there is no second try among entries marked 0.
qint32 TWBO_DIC::GetNormTypeOfType(const QString& type) const {
  if (type.isEmpty()) return 0;
  return StrParseInt(FindSysVarText(DinVarTab, QStringLiteral("$TYP") + type, quint8(Dic_DefTrc)));
}

void TWBO_DicType::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  const QByteArray name = r.ReadAnsiString();
  DicOptions = r.ReadInt32();
  Dic_DefLng = r.ReadByte();
  DisplayName = StrFromAnsiOrCyrillic(name, Dic_DefLng == 22);
  Dic_Char = r.ReadString16();
  // This level belongs to the registry header read by TWBO_DicReg, not to the dictionary's own.
  // Level 1 adds four fields and level 2 one more; at a lower level the members keep the values
  // they had.
  const quint8 lo = STMIdf_DICREG.STM_LVLo();
  if (lo >= 1) {
    Dic_ExtWB = r.ReadByte() != 0;
    Dic_ExtTab = r.ReadString();
    Dic_ExtTabCode = r.ReadString();
    Dic_ExtTabLong = r.ReadString();
  }
  if (lo >= 2) Dic_ExtTabNorm = r.ReadString();
}

void TWBO_DicReg::Load(TSReader& r) {
  // Read before the types, since each of them asks STMIdf_DICREG for its level.
  ReadLegacyVersionHeader(r, STMIdf_DICREG);
  WBO_DicTypes = GetAs<TColl>(r);
}

// The numbers run from 2040 to 2057 with 2052 left out. TWBO_SortIDTreeEntries is not among them:
// it is filled in memory from a loaded tree.
void RegisterLegacyDictionaryClasses() {
  RegisterSObject<TWBO_CItem>("TWBO_CItem", 2040);
  RegisterSObject<TWBO_LItem>("TWBO_LItem", 2041);
  RegisterSObject<TWBO_CodeC>("TWBO_CodeC", 2042);
  RegisterSObject<TWBO_LongC>("TWBO_LongC", 2043);
  RegisterSObject<TWBO_LongIdx>("TWBO_LongIdx", 2044);
  RegisterSObject<TWBO_DicPar>("TWBO_DicPar", 2045);
  RegisterSObject<TWBO_SignDef>("TWBO_SignDef", 2046);
  RegisterSObject<TWBO_CodeDIN>("TWBO_CodeDIN", 2047);
  RegisterSObject<TWBO_DINTAB>("TWBO_DINTAB", 2048);
  RegisterSObject<TWBO_DIC>("TWBO_DIC", 2049);
  RegisterSObject<TWBO_DicType>("TWBO_DicType", 2050);
  RegisterSObject<TWBO_DicReg>("TWBO_DicReg", 2051);
  RegisterSObject<TWBO_TreeClassEntry>("TWBO_TreeClassEntry", 2053);
  RegisterSObject<TWBO_TreeClassEntries>("TWBO_TreeClassEntries", 2054);
  RegisterSObject<TWBO_TreeEntry>("TWBO_TreeEntry", 2055);
  RegisterSObject<TWBO_SortedTreeEntries>("TWBO_SortedTreeEntries", 2056);
  RegisterSObject<TWBO_TreeEntries>("TWBO_TreeEntries", 2057);
}
