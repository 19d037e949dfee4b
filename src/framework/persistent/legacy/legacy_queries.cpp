/*
 * Reads stored classifications and object queries into object trees. TSVQ_Classification and
 * TVQ_ObjQuery are the two that start with a version header; the loaded version stays in a shared
 * identifier and decides which fields are read, both there and in nested layers, sequences and
 * calculations. Lists a version does not store are replaced by empty objects, so later code meets
 * the same shape for old and new files. A field read under the wrong version shifts everything
 * behind it.
 */
#include "framework/persistent/legacy/legacy_queries.h"

namespace {
bool ReadBool(TSReader& r) { return r.ReadByte() != 0; }
// Only meaningful after TSVQ_Classification::Load has read its header; items loaded on their own
// would see whatever version was loaded last.
quint8 VLQHi() { return STMIdf_VLQOBJECT.STM_LVHi(); }

// Older classifications stored some lists as plain collections: a new list
// takes over their items in order.
template <class T>
std::unique_ptr<T> TakeOverPlainColl(TSReader& r) {
  std::unique_ptr<TColl> plain = GetAs<TColl>(r);
  // Needs a T that creates its Objekte collection when constructed, as the next step uses it at
  // once. A null object in the stream gives an empty list.
  auto list = std::make_unique<T>();
  if (plain) {
    list->Objekte->AssignColl(*plain);
    // After AssignColl both collections hold the same pointers. The plain one must let go of them
    // here, or its destructor at the end of this function would free items the new list owns.
    plain->DeleteAll();
  }
  return list;
}
}  // namespace

void TSVO_IDNameObj::Load(TSReader& r) {
  ObjID = r.ReadWord();
  ObjName = r.ReadString();
}

void TSVQ_IDSammlung::Load(TSReader& r) {
  // Id and name come before the fields of the derived class in the stream, so the base part is
  // always read first.
  TSVO_IDNameObj::Load(r);
  IDList = r.ReadString();
}

// The items sit in a nested collection object with its own class id. That is why a plain TColl
// from an older file cannot be read as one of these lists and goes through TakeOverPlainColl.
void TSVQ_ObjColl::Load(TSReader& r) { Objekte = GetAs<TColl>(r); }

void TSVQ_SearchDef::Load(TSReader& r) {
  SingleDef = r.ReadString();
  SingleQuant = r.ReadString();
  SingleFZ = r.ReadString();
}

void TSVQ_Clausel::Load(TSReader& r) {
  TSVO_IDNameObj::Load(r);
  ClauselOpt = r.ReadInt32();
  ClauselField = r.ReadString();
  // This and the three search definitions below are separate objects that may be null.
  ClauselDef = GetAs<TSVQ_SearchDef>(r);
  ClauselTree = r.ReadByte();
  ClauselMain = r.ReadByte();
  ClauselMainUeb = ReadBool(r);
  ClauselMainAuf = ReadBool(r);
  ClauselMainMust = GetAs<TSVQ_SearchDef>(r);
  ClauselMainOE = r.ReadByte();
  ClauselMainOEDef = GetAs<TSVQ_SearchDef>(r);
  ClauselAttr = r.ReadByte();
  ClauselAttrMust = GetAs<TSVQ_SearchDef>(r);
  ClauselAttrOE = r.ReadByte();
  ClauselAttrOEDef = GetAs<TSVQ_SearchDef>(r);
}

void TSVQ_Layer::Load(TSReader& r) {
  TSVO_IDNameObj::Load(r);
  LayerOpt = r.ReadInt32();
  LayerDef = r.ReadString();
  LayerSearch = r.ReadByte();
  LayerSub = r.ReadByte();
  LayerSubMust = r.ReadString();
  LayerSubOE = r.ReadByte();
  LayerSubOEDef = r.ReadString();
  LayerWasser = r.ReadByte();
  LayerSignIdx = r.ReadInt16();
  LayerSignCol = r.ReadUInt32();
  LayerSignBCol = r.ReadUInt32();
  // A version 1 file has no such value: it gets 0 and the next bytes already belong to LayerExpr.
  LayerGUID = VLQHi() >= 2 ? r.ReadUInt32() : 0;
  LayerExpr = r.ReadString();
}

void TSVQ_Paket::Load(TSReader& r) {
  TSVO_IDNameObj::Load(r);
  LayerList = r.ReadString();
  // Stored in the stream whatever its use, so it must be read to reach the fields behind it.
  Dummy1 = ReadBool(r);
  UseMaechtEinzel = ReadBool(r);
  // The number follows its flag even when the flag is false; skipping it would misplace the rest.
  // The same goes for the sum and the count below.
  MaechtEinzel = r.ReadReal();
  UseMaechtSumme = ReadBool(r);
  MaechtSumme = r.ReadReal();
  UseAnzahlEinzel = ReadBool(r);
  AnzahlEinzel = r.ReadInt16();
  LegeMaechtFest = ReadBool(r);
  MaechtIncZw = ReadBool(r);
  MinMaecht = r.ReadReal();
  MaxMaecht = r.ReadReal();
  MinGEDummy = ReadBool(r);
  MaxGEDummy = ReadBool(r);
  PaketSignIdx = r.ReadInt16();
  PaketSignCol = r.ReadUInt32();
  PaketSignBCol = r.ReadUInt32();
  StockNrList = r.ReadString();
  PaketExpr = r.ReadString();
  // Needs no version check, unlike LayerGUID: packages are read from version 3 on only.
  PaketGUID = r.ReadUInt32();
}

void TSVQ_Folge::Load(TSReader& r) {
  TSVO_IDNameObj::Load(r);
  FolgeDef = r.ReadString();
  FolgeSignIdx = r.ReadInt16();
  FolgeSignCol = r.ReadUInt32();
  FolgeSignBCol = r.ReadUInt32();
  FolgeGUID = r.ReadUInt32();
  TiefenCheck = ReadBool(r);
  TiefeMin = r.ReadReal();
  TiefeMax = r.ReadReal();
  TiefenBereich = r.ReadByte();
  FolgeWasser = r.ReadByte();
  // Sequences start with version 5, so this empty default serves files of exactly that version.
  StockNrList = VLQHi() >= 6 ? r.ReadString() : QString();
}

void TSVQ_Calculation::Load(TSReader& r) {
  TSVO_IDNameObj::Load(r);
  CalcBasis = r.ReadByte();
  BasisID = r.ReadWord();
  Formel = r.ReadString();
  // Calculations also start with version 5; files of versions 5 and 6 get 0.
  GeneralID = VLQHi() >= 7 ? r.ReadWord() : 0;
}

void TSVQ_Classification::Load(TSReader& r) {
  // Has to precede the other reads, because the checks here and in the nested items ask for the
  // version it sets.
  ReadLegacyVersionHeader(r, STMIdf_VLQOBJECT);
  Descriptor = r.ReadDescriptor();
  SignDesc = r.ReadDescriptor();
  CLClausels = GetAs<TSVQ_Clausels>(r);
  CLLayers = GetAs<TSVQ_Layers>(r);
  // Before version 4 the stream holds a plain TColl here, which GetAs would reject with 1631.
  CLKlassen = VLQHi() >= 4 ? GetAs<TSVQ_Klassen>(r) : TakeOverPlainColl<TSVQ_Klassen>(r);
  // Clears values left from an earlier load, since version 1 files do not supply them.
  GUDicDesc.clear();
  ModiTimeStamp = 0;
  if (VLQHi() >= 2) {
    GUDicDesc = r.ReadDescriptor();
    ModiTimeStamp = r.ReadDouble();
  }
  if (VLQHi() >= 3) {
    CLPakete = GetAs<TSVQ_Pakete>(r);
    // This list exists from version 3 but has its own class only from 4. A version 3 file thus
    // reads packages directly, takes over classes and generals from plain collections, and gets
    // the three lists below empty.
    CLGenerals = VLQHi() >= 4 ? GetAs<TSVQ_Generals>(r) : TakeOverPlainColl<TSVQ_Generals>(r);
  } else {
    CLPakete = std::make_unique<TSVQ_Pakete>();
    CLGenerals = std::make_unique<TSVQ_Generals>();
  }
  if (VLQHi() >= 5) {
    CLFolgen = GetAs<TSVQ_Folgen>(r);
    CLAbfolgen = GetAs<TSVQ_Abfolgen>(r);
    CLCalculations = GetAs<TSVQ_Calculations>(r);
  } else {
    CLFolgen = std::make_unique<TSVQ_Folgen>();
    CLAbfolgen = std::make_unique<TSVQ_Abfolgen>();
    CLCalculations = std::make_unique<TSVQ_Calculations>();
  }
}

void TSVO_InvID::Load(TSReader& r) { FInvID = r.ReadString16(); }

void TVQ_Location::Load(TSReader& r) {
  QuIdx = r.ReadInt16();
  FPrjIdx = r.ReadInt16();
  FPrjID = r.ReadString6();
  FLocID = r.ReadInt16();
  LocName = r.ReadString();
}

void TVQ_InvID::Load(TSReader& r) {
  QuIdx = r.ReadInt16();
  FPrjIdx = r.ReadInt16();
  // The id is stored as bare text, not as an object with a class id, so the wrapper is made here
  // and is never null after Load, even for an empty text.
  InvIDObj = std::make_unique<TSVO_InvID>(r.ReadString16());
  MesName = r.ReadString();
}

void TVQ_Object::Load(TSReader& r) {
  ObjType = r.ReadByte();
  FPrjIdx = r.ReadInt16();
  InvIDObj = std::make_unique<TSVO_InvID>(r.ReadString16());
  VisName = r.ReadString();
}

void TVQ_AndClausel::Load(TSReader& r) {
  TabField = r.ReadString();
  Clausel = r.ReadString();
}

void TVQ_OrClausel::Load(TSReader& r) { AndClausels = GetAs<TColl>(r); }

void TVQ_VisualField::Load(TSReader& r) {
  VisField = r.ReadString();
  ExtText = r.ReadString();
  // Limits the stored byte to 0 to 2; a value of 7 becomes 2.
  SortOrder = qMin<quint8>(r.ReadByte(), 2);
}

void TVQ_Abfrage::Load(TSReader& r) {
  QName = r.ReadString();
  QType = r.ReadString();
  Where = GetAs<TColl>(r);
  VisFields = GetAs<TColl>(r);
  UseAlternateSQL = ReadBool(r);
  // Present in the stream even when UseAlternateSQL is false.
  AlternateSQL = r.ReadString();
}

void TVQ_ObjQuery::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_LOCMESQUERY);
  LocQueryName = r.ReadString();
  ObjQuerySubType = TVQ_ObjQuerySubType(r.ReadByte());
  ObjQueryType = TVQ_ObjQueryType(r.ReadByte());
  ObjQueryArt = TVQ_ObjQueryArt(r.ReadByte());
  ShowValues = ReadBool(r);
  TeilAbfragen = GetAs<TColl>(r);
  // Only group queries store these two; for other types the next bytes belong to the version 2
  // fields, and empty collections stand in. Depends on ObjQueryType being read above.
  if (ObjQueryType == lqt_Group) {
    // Any class is accepted here, so users of QueryPrjList have to check its type, while
    // QueryObjList must be a TColl.
    QueryPrjList = r.Get();
    QueryObjList = GetAs<TColl>(r);
  } else {
    QueryPrjList = std::make_unique<TColl>();
    QueryObjList = std::make_unique<TColl>();
  }
  if (STMIdf_LOCMESQUERY.STM_LVHi() >= 2) {
    TeilQuerySortO = r.ReadByte();
    Selections = GetAs<TIVO_Selections>(r);
  } else {
    TeilQuerySortO = 0;
    Selections = std::make_unique<TIVO_Selections>();
  }
}

// Must run before the first read, as Get finds classes by these ids; they are fixed by existing
// files. A new list or item class that files contain needs an entry here with an unused id, since
// a duplicate raises 3209.
void RegisterLegacyQueryClasses() {
  RegisterSObject<TSVQ_SearchDef>("TSVQ_SearchDef", 3607);
  RegisterSObject<TSVQ_Clausel>("TSVQ_Clausel", 3608);
  RegisterSObject<TSVQ_Clausels>("TSVQ_Clausels", 3609);
  RegisterSObject<TSVQ_Layer>("TSVQ_Layer", 3610);
  RegisterSObject<TSVQ_Layers>("TSVQ_Layers", 3611);
  RegisterSObject<TSVQ_Klass>("TSVQ_Klass", 3612);
  RegisterSObject<TSVQ_Classification>("TSVQ_Classification", 3613);
  RegisterSObject<TSVQ_Paket>("TSVQ_Paket", 3615);
  RegisterSObject<TSVQ_Pakete>("TSVQ_Pakete", 3616);
  RegisterSObject<TSVQ_General>("TSVQ_General", 3617);
  RegisterSObject<TSVQ_Folge>("TSVQ_Folge", 3618);
  RegisterSObject<TSVQ_Folgen>("TSVQ_Folgen", 3619);
  RegisterSObject<TSVQ_Klassen>("TSVQ_Klassen", 3620);
  RegisterSObject<TSVQ_Generals>("TSVQ_Generals", 3621);
  RegisterSObject<TSVQ_Abfolgen>("TSVQ_Abfolgen", 3622);
  RegisterSObject<TSVQ_Abfolge>("TSVQ_Abfolge", 3623);
  RegisterSObject<TSVQ_Calculation>("TSVQ_Calculation", 3626);
  RegisterSObject<TSVQ_Calculations>("TSVQ_Calculations", 3627);
  RegisterSObject<TVQ_Location>("TVQ_Location", 3600);
  RegisterSObject<TVQ_InvID>("TVQ_InvID", 3601);
  RegisterSObject<TVQ_AndClausel>("TVQ_AndClausel", 3602);
  RegisterSObject<TVQ_OrClausel>("TVQ_OrClausel", 3603);
  RegisterSObject<TVQ_VisualField>("TVQ_VisualField", 3604);
  RegisterSObject<TVQ_Abfrage>("TVQ_Abfrage", 3605);
  RegisterSObject<TVQ_ObjQuery>("TVQ_ObjQuery", 3606);
  RegisterSObject<TVQ_Object>("TVQ_Object", 3614);
  RegisterSObject<TSVO_InvID>("TSVO_InvID", 2133);
}
