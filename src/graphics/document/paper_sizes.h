#pragma once
// Paper sizes: one named sheet (width and height in cm) and the ordered list of
// them that a page offers or the installation keeps ("PAPERSIZES.SYS").

#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_PaperSize : public TV_Vardok {
  VARDOK_CLASS(TVClass_PaperSize, TV_Vardok)

 public:
  void InitProperties() override;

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

  // The size exists only because a graphic uses it; never stored.
  bool IsGraphicOnly = false;
};

class TVClass_PaperSizes : public TV_Vardok {
  VARDOK_CLASS(TVClass_PaperSizes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 PaperSizeCount() const { return Count(); }
  TVClass_PaperSize* PaperSize(qint32 Index) const;
  TVClass_PaperSize* AddPaperSize(const QString& Name, double Width, double Height);

  // Appends the 22 built-in sheets (name, width and height in cm) in their fixed
  // order, without looking for duplicates.
  void AddSystemPaperSizes();
};
