/*
 * Holds named sheets as stored objects in cm, and answers size and code lookups from a separate
 * constant table in 1/100 cm; the two share no data, so a sheet added to one is unknown to the
 * other. A list for the quick view is built in PrepareForQVC: built-in sheets go in first, then a
 * graphic's sizes are matched against them through the orientation-free key of GetIdent, and what
 * finds no match is appended as a copy. The flags set on the way tell later code which sizes came
 * only from a graphic. The free functions at the end keep no state and hand results back through
 * reference parameters.
 */
#include "framework/config/paper_sizes.h"

#include "core/messages.h"
#include "core/real_numbers.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

// The numbers are the property indexes that the accessors, InitProperties and the stored form
// share, so they must change together. IsGraphicOnly has no entry here because it is runtime
// state.
VARDOK_IMPLEMENT_CLASS(TVClass_PaperSize, TV_Vardok, 1051,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Width", "TV_PropertyReal"},
                       {3, "Height", "TV_PropertyReal"},
                       {4, "GUnit", "TV_PropertyString"},
                       {5, "IsUserDefined", "TV_PropertyByte"},
                       {6, "IsInGraphic", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PaperSizes, TV_Vardok, 1052,
                       {0, "PaperSize", "TVClass_PaperSize"})

namespace {

struct TSystemPaperSize {
  const char* Name;
  double Width;   // cm
  double Height;  // cm
};

// The built-in sheets, in the order they are offered.
constexpr TSystemPaperSize kSystemPaperSizes[] = {
    {"A0", 84.1, 118.9},
    {"A1", 59.4, 84.1},
    {"A2", 42, 59.4},
    {"A3", 29.7, 42},
    {"A4", 21, 29.7},
    {"A5", 14.8, 21},
    {"A6", 10.5, 14.8},
    {"A7", 7.4, 10.5},
    {"A8", 5.2, 7.4},
    {"A9", 3.7, 5.2},
    {"A10", 2.6, 3.7},
    {"Extra", 30.48, 47.52},
    {"Tabloid", 27.94, 43.18},
    {"Legal", 21.59, 35.56},
    {"Legal 13", 21.59, 33.02},
    {"Letter", 21.59, 27.94},
    {"Executive", 18.41, 26.67},
    {"Statement", 13.97, 21.59},
    {"Commercial #10", 10.48, 24.13},
    {"Monarch", 9.84, 19.05},
    {"5 x 7 Card", 12.7, 17.78},
    {"4 x 6 Card", 10.16, 15.24},
};

// The order matters. Rows 0 to 6 grow in size, so the first one that fits is also the smallest,
// and USER ends them as the catch-all. Sheets are listed upright (width not above height), which
// the landscape tests below rely on. Units differ from the table above: A4 is 21 there and 2100
// here.
constexpr TStandardSheet kStandardSheets[kStandardSheetCount] = {
    {"A5", 1480, 2100, 11},       {"A4", 2100, 2970, 9},         {"A3", 2970, 4200, 8},
    {"A2", 4200, 5940, 66},       {"A1", 5940, 8410, -11},       {"A0", 8410, 11890, -12},
    {"USER", 100000, 100000, -1}, {"TABLOID", 2794, 4318, 3},    {"LETTER", 2159, 2794, 1},
    {"MONARCH", 984, 1905, 37},   {"STATEMENT", 1397, 2159, 6},  {"LEGAL", 2159, 3556, 5},
    {"EXECUTIVE", 1841, 2667, 7},
};
// Rows a page may be fitted to: A5 to A0 and the user sheet.
constexpr qint32 kFittingSheetCount = 7;

// Keys of shorter sizes are not a sheet's (two sides of at least 1 cm give 9).
constexpr qsizetype kShortestIdent = 8;

}  // namespace

void TVClass_PaperSize::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, GetMsgText(4721));
  // Both sides start at 5 cm rather than 0, because ClassIsValid refuses a size with a zero side.
  if (InitProperty<TV_PropertyReal>(2)) SetPVReal(2, 5);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 5);
  if (InitProperty<TV_PropertyString>(4)) SetPVString(4, QStringLiteral("cm"));
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, false);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, false);
}

void TVClass_PaperSize::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Not a property, so InitProperties does not cover it and it is set here.
  IsGraphicOnly = false;
}

QString TVClass_PaperSize::GetUserClassName() const { return Name().isEmpty() ? GetMsgText(1046) : Name(); }

// Upper case makes the order by name ignore case; PrepareForQVC sorts the list.
TVardokVariant TVClass_PaperSize::GetSortValue() const { return TVardokVariant(Name().toUpper()); }

bool TVClass_PaperSize::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (Width() != 0 && Height() != 0) return inherited::ClassIsValid(AClass, ValidInfo);
  // ValidInfo may be null; the caller then gets only the result, without the message or the
  // offending object.
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->InvalidClass = this;
    ValidInfo->ErrorMessage = GetMsgText(8676);
  }
  return false;
}

QString TVClass_PaperSize::GetIdent() const {
  // Rounding to 1/1000 cm absorbs floating-point noise, so keys can be compared as text. A4 gives
  // 21000+29700 whether it is stored upright or turned.
  const qint64 a = Round(Width() * 1000), b = Round(Height() * 1000);
  return QStringLiteral("%1+%2").arg(qMin(a, b)).arg(qMax(a, b));
}

bool TVClass_PaperSize::SetPageAlign(bool ALandscape) {
  if (IsLandscape() == ALandscape) return false;
  // The old width has to be kept, since SetWidth overwrites it before SetHeight needs it.
  const double w = Width();
  SetWidth(Height());
  SetHeight(w);
  return true;
}

void TVClass_PaperSizes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PaperSize::StaticClass());
}

void TVClass_PaperSizes::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  IsQVC = false;
}

void TVClass_PaperSizes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PaperSize::StaticClass();
}

TVClass_PaperSize* TVClass_PaperSizes::PaperSize(qint32 Index) const {
  return dynamic_cast<TVClass_PaperSize*>(CollectionItemClass(Index));
}

TVClass_PaperSize* TVClass_PaperSizes::AddPaperSize(const QString& Name, double Width,
                                                    double Height) {
  auto* item = AddClassToCollection<TVClass_PaperSize>();
  item->SetName(Name);
  item->SetWidth(Width);
  item->SetHeight(Height);
  return item;
}

void TVClass_PaperSizes::AddSystemPaperSizes() {
  for (const TSystemPaperSize& s : kSystemPaperSizes)
    AddPaperSize(QString::fromLatin1(s.Name), s.Width, s.Height);
}

qint32 TVClass_PaperSizes::GetIndexByIdent(const QString& AIdent) const {
  // A key such as 500+5000 (0.5 by 5 cm) has 8 characters and is refused, while the default 5 by 5
  // cm gives 5000+5000 with 9 and is searched.
  if (AIdent.size() <= kShortestIdent) return -1;
  for (qint32 i = 0; i < PaperSizeCount(); ++i)
    if (PaperSize(i)->GetIdent() == AIdent) return i;
  return -1;
}

bool TVClass_PaperSizes::HasGraphicOnlyPaperSize() const {
  for (qint32 i = 0; i < PaperSizeCount(); ++i)
    if (PaperSize(i)->IsGraphicOnly) return true;
  return false;
}

namespace {
TVClass_PaperSize* AppendCopy(TVClass_PaperSizes& AList, const TVClass_PaperSize& ASize) {
  auto* copy = AList.AddClassToCollection<TVClass_PaperSize>();
  copy->AssignClass(&ASize);
  // The flag lies outside the property table, so it is carried over explicitly next to
  // AssignClass.
  copy->IsGraphicOnly = ASize.IsGraphicOnly;
  return copy;
}
}  // namespace

void TVClass_PaperSizes::AddGraphicPaperSizes(const TVClass_PaperSizes* AList) {
  if (!AList) return;
  for (qint32 i = 0; i < AList->PaperSizeCount(); ++i) {
    const TVClass_PaperSize* size = AList->PaperSize(i);
    // The search covers copies appended earlier in this loop too, so a second entry with the same
    // searchable key marks the first copy instead of adding another.
    const qint32 at = GetIndexByIdent(size->GetIdent());
    if (at >= 0) {
      PaperSize(at)->SetIsInGraphic(true);
      continue;
    }
    TVClass_PaperSize* copy = AppendCopy(*this, *size);
    copy->IsGraphicOnly = true;
    copy->SetIsInGraphic(true);
  }
}

void TVClass_PaperSizes::AddGraphicPaperSize(TVClass_PaperSize* ASize) {
  if (!ASize) return;
  const QString ident = ASize->GetIdent();
  if (ident.size() <= kShortestIdent) return;
  const qint32 at = GetIndexByIdent(ident);
  if (at >= 0) {
    TVClass_PaperSize* found = PaperSize(at);
    found->SetIsInGraphic(true);
    // On a match the caller's object changes as well: it counts as user-defined only if the sheet
    // found bears the name in message 1219.
    ASize->SetIsUserDefined(found->Name() == GetMsgText(1219));
    return;
  }
  // The flags and the fallback name are set on ASize before the copy is made, so that the caller's
  // object and the list entry agree.
  ASize->IsGraphicOnly = true;
  ASize->SetIsUserDefined(true);
  if (ASize->Name().isEmpty()) ASize->SetName(GetMsgText(4721));
  AppendCopy(*this, *ASize);
}

void TVClass_PaperSizes::PrepareForQVC(const TVClass_PaperSizes* AGraphicList, TVClass_PaperSize* AGraphicSize) {
  // The built-in sheets must come first: the graphic's sizes then find them and only mark them,
  // where the reverse order would leave both a graphic copy and the built-in sheet. Since this
  // step appends without checking, a second call on the same list would double the sheets.
  AddSystemPaperSizes();
  AddGraphicPaperSizes(AGraphicList);
  AddGraphicPaperSize(AGraphicSize);
  SortUp(false);
}

TVClass_PaperSize* TVClass_PaperSizes::Find(double AWidth, double AHeight) const {
  for (qint32 i = 0; i < PaperSizeCount(); ++i) {
    TVClass_PaperSize* size = PaperSize(i);
    // Unlike the key search, this compares exactly and respects orientation: 29.7 by 21 does not
    // find an upright A4.
    if (size->Width() == AWidth && size->Height() == AHeight) return size;
  }
  return nullptr;
}

// ---- The standard sheets -----------------------------------------------------------------------

const TStandardSheet* StandardSheets() { return kStandardSheets; }

void FindPaperCodeForSize(qint32 AWidth, qint32 AHeight, qint32& ACode, qint32& AOrientation) {
  // Orientation is decided on the raw values, before rounding; equal sides count as upright.
  const bool landscape = AWidth > AHeight;
  AOrientation = landscape ? 2 : 1;
  ACode = -1;
  // Sides are compared in whole millimetres, so 2971 still is A4.
  const qint64 w = Round(AWidth / 10.0), h = Round(AHeight / 10.0);
  for (const TStandardSheet& row : kStandardSheets) {
    const qint64 rw = Round(row.Width / 10.0), rh = Round(row.Height / 10.0);
    // Rows are upright, so a landscape size is compared crosswise: 2970 by 2100 becomes 297 by 210
    // and meets A4's 210 by 297, giving code 9. The USER row yields -1, the same as no match.
    if (landscape ? (w == rh && h == rw) : (w == rw && h == rh)) {
      ACode = row.PaperCode;
      return;
    }
  }
}

void FindPaperFormatForSize(qint32 AWidth, qint32 AHeight, qint32& ARow, bool& ALandscape) {
  ARow = 0;
  ALandscape = false;
  if (AWidth == 0) return;
  for (qint32 i = 0; i < kFittingSheetCount; ++i) {
    const TStandardSheet& row = kStandardSheets[i];
    // Both comparisons are strict, so an extent of exactly 2100 by 2970 does not fit A4 and moves
    // on to A3, row 2.
    if (AWidth < row.Width && AHeight < row.Height) {
      ARow = i;
      return;
    }
    // The turned sheet is tried before the next larger row: 2500 by 1000 fails A5 both ways and A4
    // upright, then fits A4 turned, giving row 1 with ALandscape set.
    if (AWidth < row.Height && AHeight < row.Width) {
      ARow = i;
      ALandscape = true;
      return;
    }
  }
  // This value is also a valid index of the full table (TABLOID), so callers must test for it
  // before using the row as a fitted sheet.
  ARow = kFittingSheetCount;
}

bool GetPaperSizeForCode(qint32 ACode, bool ALandscape, qint32& AWidth, qint32& AHeight) {
  // -1 is the code of the USER row and also the "not found" result of FindPaperCodeForSize;
  // without this test it would return 100000 by 100000. When the result is false, AWidth and
  // AHeight are left untouched.
  if (ACode == -1) return false;
  for (const TStandardSheet& row : kStandardSheets)
    if (row.PaperCode == ACode) {
      AWidth = ALandscape ? row.Height : row.Width;
      AHeight = ALandscape ? row.Width : row.Height;
      return true;
    }
  return false;
}
