/*
 * Turns the byte stream of older object-type definitions, mask registrations and input masks into
 * object trees, each Load taking its fields strictly in stream order. Nested objects come through
 * Get or GetAs, which find their classes by the ids registered at the end. TLTO_LTP, TLTO_MaskReg
 * and TMasken read a version header before anything else. The mask version lands in the shared
 * STMIdf_MASK, where TMaske and TMEntry look it up while they load, so those two depend on
 * TMasken::Load having run its header step.
 */
#include "framework/persistent/legacy/legacy_objecttypes.h"

#include <cmath>

#include "core/identifiers.h"

void TLTO_GenericDes::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  DisplayName = r.ReadString();
  LT_Options = r.ReadInt32();
}

void TLTO_TblFldEntry::Load(TSReader& r) {
  FldName = r.ReadString();
  FldType = r.ReadAnsiChar();
  FldUnits1 = r.ReadByte();
  FldUnits2 = r.ReadByte();
  FldCnt = r.ReadByte();
  FldOpt = r.ReadInt32();
  FldLong = r.ReadString();
  FldDict = r.ReadString();
  FldGroup = r.ReadString();
  FldUnit = r.ReadString();
  FldFormat = r.ReadString();
  FldDefault = r.ReadString();
}

void TLTO_TblFldEntry::Assign(const TLTO_TblFldEntry& s) {
  FldName = s.FldName;
  FldType = s.FldType;
  FldUnits1 = s.FldUnits1;
  FldUnits2 = s.FldUnits2;
  FldCnt = s.FldCnt;
  FldOpt = s.FldOpt;
  FldLong = s.FldLong;
  FldDict = s.FldDict;
  FldGroup = s.FldGroup;
  FldUnit = s.FldUnit;
  FldFormat = s.FldFormat;
  FldDefault = s.FldDefault;
}

// The name's bytes come before LocStrTrc, which decides how they are decoded, so they are held raw
// until that byte is known. Decoding them straight away would garble the names of structures with
// value 22.
void TLTO_LocStrs::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  const QByteArray name = r.ReadAnsiString();
  LocStrOptions = r.ReadInt32();
  LocStrTyp = r.ReadInt32();
  LocStrTrc = r.ReadByte();
  DisplayName = StrFromAnsiOrCyrillic(name, LocStrTrc == 22);
  LocStrInv = r.ReadShortDescriptor();
  // Has to stay alive until the entries are read, because the texts inside them follow this mode;
  // it ends with the function.
  const TStreamStringFormatScope format(LocStrTrc == 22 ? 1 : 0);
  LocStrDes = GetAs<TLTO_StrEntrys>(r);
}

void TLTO_LocTypeVar::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  {
    // Mode 2 covers the display name alone. The inner braces end it, so VarValue is read in the
    // caller's mode again.
    const TStreamStringFormatScope format(2);
    DisplayName = r.ReadString();
  }
  VarOptions = r.ReadInt32();
  VarValue = r.ReadString();
}

void TLTO_LocType::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  {
    // As in TLTO_LocTypeVar, the mode must be gone before LocTables and LocVars are read.
    const TStreamStringFormatScope format(2);
    DisplayName = r.ReadString();
  }
  LTypeOptions = r.ReadInt32();
  LocTables = r.ReadStrColl();
  LocVars = GetAs<TColl>(r);
}

void TLTO_LTP::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_LTPDEF);
  LTP_LocTypes = GetAs<TColl>(r);
  LTP_LocTabTy = GetAs<TColl>(r);
}

// With matching structures flagged other, main, other, main, first is the 1st and lastMain moves
// from the 2nd to the 4th, which is returned. With main, other, main the 1st is returned at once.
// Gives nullptr when no structure has the kind or the list is null; the result stays owned by
// LTP_LocTabTy.
TLTO_LocStrs* TLTO_LTP::LTPTableStrucByType(qint32 kind) const {
  TLTO_LocStrs* first = nullptr;
  TLTO_LocStrs* lastMain = nullptr;
  for (TLTO_LocStrs* s : CollItems<TLTO_LocStrs>(LTP_LocTabTy.get())) {
    if (s->LocStrTyp != kind) continue;
    if (!first) {
      if (s->IsMainTab()) return s;
      first = s;
    } else if (s->IsMainTab()) {
      lastMain = s;
    }
  }
  return lastMain ? lastMain : first;
}

void TLTO_MaskList::Load(TSReader& r) {
  Gen_Desc = r.ReadDescriptor();
  Masken = r.ReadStrColl();
}

void TLTO_MaskReg::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_MSKREG);
  {
    const TStreamStringFormatScope format(2);
    // Taken with the unchecked Get, so an object of another class is not refused here as GetAs
    // would do.
    LTP_MaskTypes = r.Get();
  }
  LTP_MaskList = GetAs<TColl>(r);
}

// ---- Validators ----------------------------------------------------------------------

void TVAL_RangeValid::Load(TSReader& r) {
  Min = r.ReadInt32();
  Max = r.ReadInt32();
}

void TVAL_RealValid::Load(TSReader& r) {
  VorMin = r.ReadByte();
  VorMax = r.ReadByte();
  NachMin = r.ReadByte();
  NachMax = r.ReadByte();
  Signed = r.ReadByte() != 0;
}

void TVAL_PictureValid::Load(TSReader& r) { Picture = r.ReadString(); }

void TVAL_LookUpValid::Load(TSReader& r) { LookUpStr = r.ReadStrColl(); }

void TVAL_DictValid::Load(TSReader& r) { Options = r.ReadInt32(); }

quint8 TVAL_DictValid::GetDictionaryInputType() const {
  // -1 has all bits set and would come out as 6 below, so it is caught first.
  if (Options == -1) return 0;
  // Bit 1 picks the group 6 to 8, otherwise bit 3 picks 3 to 5, otherwise the result is 1 or 2.
  // Options 3 gives 8, 9 gives 5, 24 gives 4 and 0 gives 1. Bits 3 and 4 have no effect once bit 1
  // is set.
  auto bit = [this](int n) { return ((Options >> n) & 1) != 0; };
  if (bit(1)) {
    if (bit(2)) return 6;
    return bit(0) ? 8 : 7;
  }
  if (!bit(3)) return bit(0) ? 2 : 1;
  if (bit(0)) return 5;
  return bit(4) ? 4 : 3;
}

// ---- Masks ---------------------------------------------------------------------------

namespace {
quint8 DefaultBorder(quint8 eType) { return (eType == MEStatic || eType == MEFrame) ? 1 : 0; }
}  // namespace

// Border follows from the entry type: 1 for MEStatic and MEFrame, else 0. Fields not named here
// keep their header defaults, so VObj is null even when vType is 1 to 6.
TMEntry::TMEntry(quint8 eType, const QString& text, qint16 x, qint16 y, qint16 width, qint16 height,
                 const QString& dataFld, quint8 vType)
    : Left(x), Top(y), Height(height), Width(width), Align(1), Border(DefaultBorder(eType)) {
  Params.EType = eType;
  Params.EText = text;
  Params.DataFld = dataFld;
  Params.VType = vType;
}

void TMEntry::Load(TSReader& r) {
  Left = r.ReadInt16();
  Top = r.ReadInt16();
  Width = r.ReadInt16();
  Height = r.ReadInt16();
  Params.EType = r.ReadByte();
  Params.EText = r.ReadString();
  Params.DataFld = r.ReadString();
  Params.VType = r.ReadByte();
  // The stream holds a validator object only for types 1 to 6. Reading one for another type, or
  // leaving one out, would shift all fields that follow.
  if (Params.VType >= 1 && Params.VType <= 6) Params.VObj = r.Get();
  // Sets bit 1, so GetDictionaryInputType answers 6, 7 or 8 for this entry: stored options 0 give
  // 7 instead of 1. Options of -1 stay -1 and still give 0.
  if (Params.VType == 6)
    if (auto* dict = dynamic_cast<TVAL_DictValid*>(Params.VObj.get())) dict->Options |= 2;
  Params.ShortHlp = r.ReadString();
  Params.LongHlp = r.ReadString();
  Params.Pflicht = r.ReadByte() != 0;
  Params.Disabled = r.ReadByte() != 0;
  // Values for masks too old to store these fields; the version checks below overwrite them when
  // the stream has them.
  Params.CharCase = 0;
  Params.AsMemo = false;
  Params.JoinFields = false;
  const quint8 hi = STMIdf_MASK.STM_LVHi();
  if (hi >= 2) Params.CharCase = r.ReadByte();
  if (hi >= 4) {
    Params.AsMemo = r.ReadByte() != 0;
    Params.JoinFields = r.ReadByte() != 0;
  }
  // Needs the EType read above. Version 2 and later replace all three values with stored ones.
  Align = 1;
  Border = DefaultBorder(Params.EType);
  Color = 0;
  if (hi >= 2) {
    Align = r.ReadByte();
    Border = r.ReadByte();
    Color = r.ReadUInt32();
  }
}

void TMaske::Load(TSReader& r) {
  Name = r.ReadString();
  DummyIntB16 = r.ReadInt16();
  MaskItems = GetAs<TColl>(r);
  // Relies on the version TMasken::Load put into STMIdf_MASK. A null list is left as it is.
  if (!MaskItems || STMIdf_MASK.STM_LVHi() >= 2) return;
  // Masks before version 2 had plain text entries; they are static texts now.
  for (qint32 i = 0; i < MaskItems->Count(); ++i) {
    auto* e = MaskItems->AtAs<TMEntry>(i);
    if (!e || e->Params.EType != METext) continue;
    // Carries over text, position and size only; data field, validator, help texts and flags of
    // the old entry are dropped.
    auto* s = new TMEntry(MEStatic, e->Params.EText, e->Left, e->Top, e->Width, e->Height, QString(), 0);
    s->Align = 1;
    // The constructor gives MEStatic a border of 1, but converted texts must show none.
    s->Border = 0;
    MaskItems->AtPut(i, s);
  }
}

qint32 TMaske::CountEntryType(quint8 eType) const {
  qint32 n = 0;
  for (TMEntry* e : CollItems<TMEntry>(MaskItems.get()))
    if (e->Params.EType == eType) ++n;
  return n;
}

// Changes the entries in place. A null pages pointer or a page without items is simply passed
// over, since CollItems returns an empty list for null.
void ScaleMaskPages(TColl* pages, double factor) {
  // Rounded to the nearest integer, halves to the even neighbour.
  auto scale = [factor](qint16& v) { v = qint16(std::nearbyint(v * factor)); };
  for (TMaske* page : CollItems<TMaske>(pages))
    for (TMEntry* e : CollItems<TMEntry>(page->MaskItems.get())) {
      const quint8 t = e->Params.EType;
      // Buttons and type values above them keep their stored position and size.
      if (t == MEButton || t > MEButton) continue;
      scale(e->Left);
      scale(e->Top);
      scale(e->Width);
      // Only frames change in height. At factor 0.8 a frame 24 high becomes 19 (19.2 rounded),
      // while an edit field of 24 stays 24.
      if (t == MEFrame) scale(e->Height);
    }
}

void TMasken::Load(TSReader& r) {
  // Must come first: the checks below and those in the nested pages and entries use the version it
  // loads. The identifier text is read with ReadString here, unlike the other two headers in this
  // file.
  ReadLegacyVersionHeader(r, STMIdf_MASK, false);
  Descriptor = r.ReadDescriptor();
  DisplayName = r.ReadString();
  MaskOptions = r.ReadInt32();
  // Versions below 3 store neither size nor scale flag; they get this size and count as unscaled,
  // so their entries are scaled below.
  Width = 506;
  Height = 281;
  IsScaled = false;
  if (STMIdf_MASK.STM_LVHi() >= 3) {
    Width = r.ReadInt32();
    Height = r.ReadInt32();
    IsScaled = r.ReadByte() != 0;
  }
  Caption = r.ReadString();
  MaskPages = GetAs<TColl>(r);
  // Scales the entries once and records it in the flag, as a second pass would shrink them again.
  // The mask's own Width and Height are not touched.
  if (!IsScaled) {
    ScaleMaskPages(MaskPages.get(), 0.8);
    IsScaled = true;
  }
}

// The ids are what the stream stores to name a class, so changing one makes existing files
// unreadable. An id registered twice raises 3209, so this must run only once per registry.
void RegisterLegacyObjectTypeClasses() {
  RegisterSObject<TLTO_TblFldEntry>("TLTO_TblFldEntry", 2070);
  RegisterSObject<TLTO_StrEntrys>("TLTO_StrEntrys", 2071);
  RegisterSObject<TLTO_GenericDes>("TLTO_GenericDes", 2073);
  RegisterSObject<TLTO_LocType>("TLTO_LocType", 2076);
  RegisterSObject<TLTO_LocStrs>("TLTO_LocStrs", 2080);
  RegisterSObject<TLTO_LTP>("TLTO_LTP", 2081);
  RegisterSObject<TLTO_MaskList>("TLTO_MaskList", 2082);
  RegisterSObject<TLTO_MaskReg>("TLTO_MaskReg", 2083);
  RegisterSObject<TLTO_LocTypeVar>("TLTO_LocTypeVar", 2084);
  RegisterSObject<TVAL_PictureValid>("TVAL_PictureValid", 1554);
  RegisterSObject<TVAL_RealValid>("TVAL_RealValid", 1555);
  RegisterSObject<TVAL_RangeValid>("TVAL_RangeValid", 1556);
  RegisterSObject<TVAL_LookUpValid>("TVAL_LookUpValid", 1557);
  RegisterSObject<TVAL_DictValid>("TVAL_DictValid", 1558);
  RegisterSObject<TMEntry>("TMEntry", 2020);
  RegisterSObject<TMaske>("TMaske", 2021);
  RegisterSObject<TMasken>("TMasken", 2022);
}
