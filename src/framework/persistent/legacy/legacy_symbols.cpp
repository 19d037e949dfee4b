/*
 * Loads symbol libraries, sign libraries and user palettes from the older object stream. A library
 * reads its version header and descriptor first, then a collection whose items load themselves
 * through their own Load. Two things reach down into those nested loads: the library version kept
 * in the STMIdf objects and, for the Russian libraries, a string format scope. Lookups by index
 * give null instead of failing, and the registration at the end ties each loadable class to its
 * name and number.
 */
#include "framework/persistent/legacy/legacy_symbols.h"

#include <optional>

// The derived shapes call this first, because the type byte stands before their coordinates.
void TSymBase::Load(TSReader& r) { DrawType = r.ReadByte(); }

void TSymCiRect::Load(TSReader& r) {
  TSymBase::Load(r);
  X1 = r.ReadInt16();
  Y1 = r.ReadInt16();
  X2 = r.ReadInt16();
  Y2 = r.ReadInt16();
}

void TSymArc::Load(TSReader& r) {
  TSymBase::Load(r);
  // The order of this list is the stream order, x before y for each of the four points.
  for (qint16* v : {&X1, &Y1, &X2, &Y2, &X3, &Y3, &X4, &Y4}) *v = r.ReadInt16();
}

void TSymPoly::Load(TSReader& r) {
  TSymBase::Load(r);
  PCount = r.ReadInt16();
  PPolP.clear();
  // Each point takes 4 bytes: a count beyond the stream is damage, checked
  // before anything is allocated.
  if (PCount < 0 || qint64(PCount) * 4 > r.Remaining()) RaiseStreamReadError();
  PPolP.reserve(PCount);
  for (qint16 i = 0; i < PCount; ++i) PPolP.append(r.Point16Read());
}

void TSymDraw::Load(TSReader& r) {
  SymNumb = r.ReadInt16();
  SymName = r.ReadString();
  // An unnamed symbol is given its number as a name, so number 12 becomes "12".
  if (SymName.isEmpty()) SymName = QString::number(SymNumb);
  EmptyDraw = GetAs<TColl>(r);
  FullDraw = GetAs<TColl>(r);
}

void TAllSym::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_SYMLIB);
  Descriptor = r.ReadDescriptor();
  // Declared outside the if so that it lasts to the end of Load. It then covers DisplayName and
  // the strings of all symbols in the collection; inside the if it would end at once.
  std::optional<TStreamStringFormatScope> cyrillic;
  if (Descriptor.compare(QLatin1String("RUSYMB"), Qt::CaseInsensitive) == 0) cyrillic.emplace(1);
  DisplayName = r.ReadString();
  SymOptions = r.ReadInt32();
  Symbole = GetAs<TColl>(r);
}

void TSgnDraw::Load(TSReader& r) {
  SgnNumb = r.ReadInt16();
  SgnName = r.ReadString();
  if (SgnName.isEmpty()) SgnName = QString::number(SgnNumb);
  SgnType = r.ReadByte();
  SgnBkCol = r.ReadUInt32();
  // The collections alternate in the stream: empty 0, full 0, empty 1, full 1 and so on. Two
  // separate loops would mix them up.
  for (int i = 0; i < 3; ++i) {
    EmptyDraw[i] = GetAs<TColl>(r);
    FullDraw[i] = GetAs<TColl>(r);
  }
  DrawExt = r.Rect16Read();
  // Set again on each load, so signs without stored widths get 100 even when the object is reused.
  SgnHWide = 100;
  SgnVWide = 100;
  if (STMIdf_SGNLIB.STM_LVLo() >= 1) {
    SgnVwCol = r.ReadUInt32();
    // Only these two types have widths in the stream. Reading them for another type would take
    // four bytes from the next sign.
    if (SgnType == SgnWA || SgnType == SgnWB) {
      SgnHWide = r.ReadInt16();
      SgnVWide = r.ReadInt16();
    }
  }
}

void TAllSgn::Load(TSReader& r) {
  // Must run before the collection is read, because TSgnDraw::Load tests the minor version in
  // STMIdf_SGNLIB.
  ReadLegacyVersionHeader(r, STMIdf_SGNLIB);
  Descriptor = r.ReadDescriptor();
  std::optional<TStreamStringFormatScope> cyrillic;
  if (Descriptor.compare(QLatin1String("RUSIGN"), Qt::CaseInsensitive) == 0) cyrillic.emplace(1);
  DisplayName = r.ReadString();
  SgnOptions = r.ReadInt32();
  Signaturen = GetAs<TColl>(r);
}

void TPALO_UsrFillEntry::Load(TSReader& r) {
  FillName = r.ReadString();
  ReadBaseFillParam(r, FillParam);
}

void TPALO_UsrLineEntry::Load(TSReader& r) {
  LineName = r.ReadString();
  ReadBaseLineParam(r, LineParam);
}

// No separate name comes before the record, unlike in the other three entry types.
void TPALO_UsrFontEntry::Load(TSReader& r) { ReadTextParam(r, TextParam); }

void TPALO_UsrSymbEntry::Load(TSReader& r) {
  SymbName = r.ReadString();
  ReadSymbolParam(r, SymbParam);
}

// Serves all four palette classes; they differ only in the kind of entry they hold.
void TPALO_UsrPal::Load(TSReader& r) {
  Descriptor = r.ReadDescriptor();
  DisplayName = r.ReadString();
  Options = r.ReadInt32();
  Entries = GetAs<TColl>(r);
}

void TPALO_UserPals::Load(TSReader& r) {
  ReadLegacyVersionHeader(r, STMIdf_USRPAL);
  FillPals = GetAs<TColl>(r);
  LinePals = GetAs<TColl>(r);
  TextPals = GetAs<TColl>(r);
  SymbPals = GetAs<TColl>(r);
}

namespace {
// Gives null for a missing collection, a negative index or one past the end. With three palettes,
// 0 to 2 are valid and 3 gives null.
template <class T>
T* PalAt(const std::unique_ptr<TColl>& pals, qint32 index) {
  if (!pals || index < 0 || index >= pals->Count()) return nullptr;
  return pals->AtAs<T>(index);
}
}  // namespace

TPALO_UsrFillPal* TPALO_UserPals::GetFillPal(qint32 i) const { return PalAt<TPALO_UsrFillPal>(FillPals, i); }
TPALO_UsrLinePal* TPALO_UserPals::GetLinePal(qint32 i) const { return PalAt<TPALO_UsrLinePal>(LinePals, i); }
TPALO_UsrFontPal* TPALO_UserPals::GetFontPal(qint32 i) const { return PalAt<TPALO_UsrFontPal>(TextPals, i); }
TPALO_UsrSymbPal* TPALO_UserPals::GetSymbPal(qint32 i) const { return PalAt<TPALO_UsrSymbPal>(SymbPals, i); }

// TPALO_UsrPal itself is not registered, only its four subclasses. They share one Load, so the
// registered class is what tells a fill palette from a line palette.
void RegisterLegacySymbolClasses() {
  RegisterSObject<TSymBase>("TSymBase", 1600);
  RegisterSObject<TSymCiRect>("TSymCiRect", 1601);
  RegisterSObject<TSymArc>("TSymArc", 1602);
  RegisterSObject<TSymPoly>("TSymPoly", 1603);
  RegisterSObject<TSymDraw>("TSymDraw", 1604);
  RegisterSObject<TAllSym>("TAllSym", 1605);
  RegisterSObject<TSgnDraw>("TSgnDraw", 1606);
  RegisterSObject<TAllSgn>("TAllSgn", 1607);
  RegisterSObject<TPALO_UsrFillEntry>("TPALO_UsrFillEntry", 1608);
  RegisterSObject<TPALO_UsrFillPal>("TPALO_UsrFillPal", 1609);
  RegisterSObject<TPALO_UsrLineEntry>("TPALO_UsrLineEntry", 1610);
  RegisterSObject<TPALO_UsrLinePal>("TPALO_UsrLinePal", 1611);
  RegisterSObject<TPALO_UsrFontEntry>("TPALO_UsrFontEntry", 1612);
  RegisterSObject<TPALO_UsrFontPal>("TPALO_UsrFontPal", 1613);
  RegisterSObject<TPALO_UsrSymbEntry>("TPALO_UsrSymbEntry", 1614);
  RegisterSObject<TPALO_UsrSymbPal>("TPALO_UsrSymbPal", 1615);
  RegisterSObject<TPALO_UserPals>("TPALO_UserPals", 1616);
}
