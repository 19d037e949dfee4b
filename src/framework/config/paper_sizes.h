#pragma once
// Paper sizes: one named sheet (width and height in cm) and the ordered list of
// them that a page offers or the installation keeps ("PAPERSIZES.SYS"); and the
// fixed table of standard sheets with their printer paper codes.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_PaperSize : public TV_Vardok {
  VARDOK_CLASS(TVClass_PaperSize, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PaperSize)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  TVardokVariant GetSortValue() const override;
  // False, with message 8676, for a size without width or height.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  double Width() const { return GetPVReal(2); }  // cm
  void SetWidth(double V) { SetPVReal(2, V); }
  double Height() const { return GetPVReal(3); }  // cm
  void SetHeight(double V) { SetPVReal(3, V); }
  QString GUnit() const { return GetPVString(4); }
  void SetGUnit(const QString& V) { SetPVString(4, V); }
  bool IsUserDefined() const { return GetPVBoolean(5); }
  void SetIsUserDefined(bool V) { SetPVBoolean(5, V); }
  bool IsInGraphic() const { return GetPVBoolean(6); }
  void SetIsInGraphic(bool V) { SetPVBoolean(6, V); }

  // The shorter and the longer side in cm x 1000, rounded, joined by "+": the same
  // for both orientations of a sheet.
  QString GetIdent() const;
  bool IsLandscape() const { return Width() > Height(); }
  // Turns the sheet to the orientation asked; whether it had to.
  bool SetPageAlign(bool ALandscape);

  // The size exists only because a graphic uses it; never stored.
  bool IsGraphicOnly = false;
};

class TVClass_PaperSizes : public TV_Vardok {
  VARDOK_CLASS(TVClass_PaperSizes, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 PaperSizeCount() const { return Count(); }
  TVClass_PaperSize* PaperSize(qint32 Index) const;
  TVClass_PaperSize* AddPaperSize(const QString& Name, double Width, double Height);

  // Appends the 22 built-in sheets (name, width and height in cm) in their fixed
  // order, without looking for duplicates.
  void AddSystemPaperSizes();
  // The first size with the key; -1 when none, or for a key of 8 characters or fewer.
  qint32 GetIndexByIdent(const QString& AIdent) const;
  bool HasGraphicOnlyPaperSize() const;
  // The sizes of a graphic's list: a copy of each one missing here (marked as
  // graphic-only and in the graphic), the mark "in the graphic" on each one present.
  void AddGraphicPaperSizes(const TVClass_PaperSizes* AList);
  // The graphic's own size: marks the size here with the same key, or appends a
  // copy of it as a graphic-only, user-defined size.
  void AddGraphicPaperSize(TVClass_PaperSize* ASize);
  // The list the quick view offers: the built-in sheets, the graphic's sizes and its
  // own size, by name.
  void PrepareForQVC(const TVClass_PaperSizes* AGraphicList, TVClass_PaperSize* AGraphicSize);
  // The first size of exactly that width and height (cm); nil when none.
  TVClass_PaperSize* Find(double AWidth, double AHeight) const;

  // Marks a list edited in the quick-view configuration.
  bool IsQVC = false;
};

// ---- The standard sheets (sizes in 1/100 cm) ---------------------------------------------------

struct TStandardSheet {
  const char* Name;
  qint32 Width;
  qint32 Height;
  qint32 PaperCode;  // the printer paper code; negative codes are the program's own
};

// Rows 0 (A5) to 12 (EXECUTIVE); rows 0 to 6 are the sheets a page may be fitted to.
const TStandardSheet* StandardSheets();
constexpr qint32 kStandardSheetCount = 13;

// The paper code of the first sheet of that size in whole millimetres (either
// orientation), else -1; the orientation is 2 (landscape) when wider than high, else 1.
void FindPaperCodeForSize(qint32 AWidth, qint32 AHeight, qint32& ACode, qint32& AOrientation);
// The smallest of rows 0 to 6 that holds the extent strictly, upright first, then
// turned (ALandscape); row 7 when none does. A width of 0 gives row 0 upright.
void FindPaperFormatForSize(qint32 AWidth, qint32 AHeight, qint32& ARow, bool& ALandscape);
// The size of the first sheet with the code, sides swapped for landscape; false for
// -1 or a code no sheet has.
bool GetPaperSizeForCode(qint32 ACode, bool ALandscape, qint32& AWidth, qint32& AHeight);
