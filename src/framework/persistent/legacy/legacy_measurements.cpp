/*
 * Reads older measurement descriptions from a TSReader, field by field in the order they were
 * stored. A root such as TIVO_INV first reads a version header into a shared STMIdf_ object, and
 * the Load methods of its parts ask that object which fields are present, so the header must come
 * first. A thread-local list of data types, live within a TCyrillicDataTypesScope, is filled from
 * the inventory types and then switches the text mode for matching data types.
 * RegisterLegacyMeasurementClasses ties the classes to their stream ids.
 */
#include "framework/persistent/legacy/legacy_measurements.h"

#include <optional>

namespace {
thread_local QStringList* tCyrillicDataTypes = nullptr;

// Keeps the list ascending and without repeats, which the binary search in IsCyrillicDataType
// relies on. With "A" and "C" in the list, "B" goes in at index 1, and a second "C" changes
// nothing.
void AddSortedUnique(QStringList& list, const QString& text) {
  auto it = std::lower_bound(list.begin(), list.end(), text);
  if (it == list.end() || *it != text) list.insert(it, text);
}

// False when no scope is open on this thread, so data types loaded outside one keep the text mode
// already in force.
bool IsCyrillicDataType(const QString& desc) {
  const QStringList* l = tCyrillicDataTypes;
  return l && std::binary_search(l->begin(), l->end(), desc);
}
}  // namespace

QStringList* CyrillicDataTypes() { return tCyrillicDataTypes; }

// Remembers the current list, so scopes can nest: an inner one starts empty and the outer list
// returns afterwards.
TCyrillicDataTypesScope::TCyrillicDataTypesScope() : FPrevious(tCyrillicDataTypes) {
  tCyrillicDataTypes = new QStringList();
}

TCyrillicDataTypesScope::~TCyrillicDataTypesScope() {
  delete tCyrillicDataTypes;
  tCyrillicDataTypes = FPrevious;
}

void TIVO_GenericDes::Load(TSReader& r) {
  IV_Desc = r.ReadShortDescriptor();
  IV_Name = r.ReadString();
  IV_Options = r.ReadInt32();
}

void TIVO_INVTYP::Load(TSReader& r) {
  TIVO_GenericDes::Load(r);
  DatTypes = r.ReadStrColl();
}

void TIVO_ExtField::Load(TSReader& r) {
  OrgName = r.ReadString();
  OrgUnit = r.ReadString();
  // Versions 0 and 1 store none of these four values, so they are reset first and read only from
  // version 2 on. FieldObj comes last in the stream in either case.
  ExtTabName.clear();
  ExtTabUnit.clear();
  Properties.clear();
  Param_ID = 0;
  if (STMIdf_INVDEF.STM_LVLo() >= 2) {
    ExtTabName = r.ReadString();
    ExtTabUnit = r.ReadString();
    Properties = r.ReadUSStrColl();
    Param_ID = r.ReadInt32();
  }
  FieldObj = GetAs<TLTO_TblFldEntry>(r);
}

void TIVO_STFGRP::Load(TSReader& r) {
  TIVO_GenericDes::Load(r);
  STF_Tab = r.ReadDescriptor();
  STF_CNT = r.ReadInt16();
  if (STMIdf_INVDEF.STM_LVLo() >= 1) {
    STF_Fields = GetAs<TColl>(r);
    return;
  }
  // Before 0.1 the group held plain field definitions: each becomes an
  // extension field with a copy of it.
  std::unique_ptr<TColl> stored = GetAs<TColl>(r);
  STF_Fields = std::make_unique<TColl>();
  for (TLTO_TblFldEntry* f : CollItems<TLTO_TblFldEntry>(stored.get())) {
    // FieldObj already exists through its member initializer, so the copy has a target. Three
    // stored entries give three extension fields with empty names and Param_ID 0; the originals
    // are freed with stored.
    auto* ext = new TIVO_ExtField();
    ext->FieldObj->Assign(*f);
    STF_Fields->Insert(ext);
  }
}

void TBAO_ShortCut::Load(TSReader& r) {
  Shift = r.ReadByte() != 0;
  Ctrl = r.ReadByte() != 0;
  Alt = r.ReadByte() != 0;
  Letter = r.ReadString();
}

// Does not call TIVO_GenericDes::Load, because the descriptor decides the text mode and must be
// known before the name is read. The first three reads have to keep that method's order.
void TIVO_DATTYP::Load(TSReader& r) {
  IV_Desc = r.ReadShortDescriptor();
  std::optional<TStreamStringFormatScope> cyrillic;
  // The optional holds the mode until Load returns, so it also covers the groups and the shortcut.
  if (IsCyrillicDataType(IV_Desc)) cyrillic.emplace(1);
  IV_Name = r.ReadString();
  IV_Options = r.ReadInt32();
  STF_GRPS = GetAs<TColl>(r);
  if (STMIdf_INVDEF.STM_LVLo() >= 3)
    ShortCut = GetAs<TBAO_ShortCut>(r);
  else
    ShortCut = std::make_unique<TBAO_ShortCut>();
}

void TIVO_INV::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_INVDEF);
  {
    const TStreamStringFormatScope format(2);
    INV_InvTypes = GetAs<TColl>(r);
  }
  // Has to run between the two reads, because TIVO_DATTYP::Load looks up its descriptor in this
  // list. If an R1 type names "B", "A", "B", the list becomes "A", "B". Outside a scope nothing is
  // collected.
  if (QStringList* cyr = tCyrillicDataTypes)
    for (TIVO_INVTYP* t : CollItems<TIVO_INVTYP>(INV_InvTypes.get()))
      if (t->IV_Desc.startsWith(QLatin1String("R1")))
        for (const QString& d : t->DatTypes) AddSortedUnique(*cyr, d);
  INV_DatTypes = GetAs<TColl>(r);
}

void TIVO_Selector::Load(TSReader& r) {
  TIVO_GenericDes::Load(r);
  Filter = r.ReadUSStrColl();
  Fields = r.ReadUSStrColl();
  StartDate = r.ReadString();
  EndDate = r.ReadString();
  StartTime = r.ReadString();
  EndTime = r.ReadString();
  SmpName = r.ReadString();
}

void TIVO_DatSelection::Load(TSReader& r) {
  TIVO_GenericDes::Load(r);
  Selectors = GetAs<TColl>(r);
}

void TIVO_Selections::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_Selection);
  TColl::Load(r);
}

void EnsureOneDatSelection(std::unique_ptr<TIVO_Selections>& selections) {
  if (!selections) selections = std::make_unique<TIVO_Selections>();
  if (selections->Count() == 0) selections->Insert(new TIVO_DatSelection());
}

void TIVO_Methode::Load(TSReader& r) {
  MethodId = r.ReadInt32();
  Name = r.ReadString();
  Comment = r.ReadString();
  DIN = r.ReadString();
  EU_Norm = r.ReadString();
  ISO_Norm = r.ReadString();
}

void TIVO_DatTypMethoden::Load(TSReader& r) {
  DatTypDesc = r.ReadBytes(8);
  DTMethoden = GetAs<TColl>(r);
}

void TIVO_Methoden::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_Methoden);
  Methoden = GetAs<TColl>(r);
}

namespace {
// Low version byte recorded by TDTO_DTOptions::Load, so it describes the current stream only once
// that header was read.
quint8 DTOLo() { return STMIdf_DTOPTIONS.STM_LVLo(); }
quint8 CompLo() { return STMIdf_CompListObj.STM_LVLo(); }
}  // namespace

void TDTO_FieldList::Load(TSReader& r) {
  FD_Name = r.ReadString();
  FD_Fields = r.ReadUSStrColl();
  FD_Options = r.ReadInt32();
  FD_Standard = DTOLo() >= 3 ? r.ReadByte() != 0 : false;
}

void TDTO_Plausibility::Load(TSReader& r) {
  PL_Name = r.ReadString();
  PL_Expression = r.ReadString();
  PL_Message = r.ReadString();
  PL_Options = r.ReadInt32();
}

void TDTO_CalcFormula::Load(TSReader& r) {
  CF_Name = r.ReadString();
  CF_Formula = r.ReadString();
  CF_Options = r.ReadInt32();
}

void TDTO_Filter::Load(TSReader& r) {
  FL_Name = r.ReadString();
  FL_Expressions = r.ReadUSStrColl();
  FL_Options = r.ReadInt32();
}

void TDTO_ColorSheme::Load(TSReader& r) {
  CS_Name = r.ReadString();
  CS_Colors = r.ReadUSStrColl();
  CS_Options = r.ReadInt32();
}

void TDTO_DatType::Load(TSReader& r) {
  IV_Desc = r.ReadShortDescriptor();
  std::optional<TStreamStringFormatScope> cyrillic;
  if (IsCyrillicDataType(IV_Desc)) cyrillic.emplace(1);
  if (DTOLo() >= 1) Fields = GetAs<TColl>(r);
  // Covers both a version 0 stream, which has no field lists, and a null result. Fields and
  // Plausibs are therefore never null after Load; the other three collections have no such
  // fallback.
  if (!Fields) Fields = std::make_unique<TColl>();
  Filters = GetAs<TColl>(r);
  Colors = GetAs<TColl>(r);
  Formeln = GetAs<TColl>(r);
  if (DTOLo() >= 2) Plausibs = GetAs<TColl>(r);
  if (!Plausibs) Plausibs = std::make_unique<TColl>();
}

void TDTO_SetOfOptions::Load(TSReader& r) {
  SO_Name = r.ReadString();
  SO_DTOptions = GetAs<TColl>(r);
  SO_Options = r.ReadInt32();
}

void TDTO_DTOptions::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_DTOPTIONS);
  SetsOfOptions = GetAs<TColl>(r);
}

// Version 0 stores Field and Value, version 1 adds Faktoren and Options, version 2 adds Formula.
// The resets keep values of an earlier load from surviving when an older stream is read.
void TBWO_CompListEntry::Load(TSReader& r) {
  Field = GetAs<TLTO_TblFldEntry>(r);
  Value = r.ReadReal();
  Faktoren.clear();
  Options = 0;
  if (CompLo() >= 1) {
    Faktoren = r.ReadUSStrColl();
    Options = r.ReadInt32();
  }
  Formula = CompLo() >= 2 ? r.ReadString() : QString();
}

void TBWO_CompList::Load(TSReader& r) {
  ListName = r.ReadString();
  // Short lies between ListName and Stand in the stream, so its version check has to stay here and
  // cannot join the one below.
  Short = CompLo() >= 1 ? r.ReadString() : QString();
  Stand = r.ReadString();
  CompListEntry = GetAs<TColl>(r);
  Formeln.clear();
  Options = 0;
  if (CompLo() >= 1) {
    Formeln = r.ReadUSStrColl();
    Options = r.ReadInt32();
  }
}

void TBWO_CompListGroup::Load(TSReader& r) {
  GroupName = r.ReadString();
  Short = CompLo() >= 1 ? r.ReadString() : QString();
  Group = GetAs<TColl>(r);
  Formeln.clear();
  Options = 0;
  if (CompLo() >= 1) {
    Formeln = r.ReadUSStrColl();
    Options = r.ReadInt32();
  }
}

void TBWO_DatTypListen::Load(TSReader& r) {
  DatTyp = r.ReadShortDescriptor();
  Listen = GetAs<TColl>(r);
  Options = CompLo() >= 1 ? r.ReadInt32() : 0;
}

void TBWO_CompListObj::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_CompListObj);
  CompObj = GetAs<TColl>(r);
}

// The numbers are the class ids found in streams, so changing one makes stored objects of that
// class unreadable. The registry refuses an id that is already taken; the order of the calls does
// not matter.
void RegisterLegacyMeasurementClasses() {
  RegisterSObject<TIVO_GenericDes>("TIVO_GenericDes", 2100);
  RegisterSObject<TIVO_STFGRP>("TIVO_STFGRP", 2101);
  RegisterSObject<TIVO_DATTYP>("TIVO_DATTYP", 2102);
  RegisterSObject<TIVO_INVTYP>("TIVO_INVTYP", 2103);
  RegisterSObject<TIVO_INV>("TIVO_INV", 2104);
  RegisterSObject<TIVO_ExtField>("TIVO_ExtField", 2118);
  RegisterSObject<TBWO_CompListEntry>("TBWO_CompListEntry", 2105);
  RegisterSObject<TBWO_CompList>("TBWO_CompList", 2106);
  RegisterSObject<TBWO_CompListGroup>("TBWO_CompListGroup", 2107);
  RegisterSObject<TBWO_DatTypListen>("TBWO_DatTypListen", 2108);
  RegisterSObject<TBWO_CompListObj>("TBWO_CompListObj", 2109);
  RegisterSObject<TDTO_Filter>("TDTO_Filter", 2120);
  RegisterSObject<TDTO_ColorSheme>("TDTO_ColorSheme", 2121);
  RegisterSObject<TDTO_CalcFormula>("TDTO_CalcFormula", 2122);
  RegisterSObject<TDTO_DatType>("TDTO_DatType", 2123);
  RegisterSObject<TDTO_SetOfOptions>("TDTO_SetOfOptions", 2124);
  RegisterSObject<TDTO_DTOptions>("TDTO_DTOptions", 2125);
  RegisterSObject<TDTO_FieldList>("TDTO_FieldList", 2126);
  RegisterSObject<TIVO_Methode>("TIVO_Methode", 2127);
  RegisterSObject<TIVO_DatTypMethoden>("TIVO_DatTypMethoden", 2128);
  RegisterSObject<TIVO_Methoden>("TIVO_Methoden", 2129);
  RegisterSObject<TIVO_Selector>("TIVO_Selector", 2130);
  RegisterSObject<TIVO_DatSelection>("TIVO_DatSelection", 2131);
  RegisterSObject<TIVO_Selections>("TIVO_Selections", 2132);
  RegisterSObject<TDTO_Plausibility>("TDTO_Plausibility", 2134);
  RegisterSObject<TBAO_ShortCut>("TBAO_ShortCut", 2150);
}
