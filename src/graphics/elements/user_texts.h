#pragma once
// The free texts, symbols and areas a user places on a chart design. A user text keeps its
// text in one language (property 4) and in several (Text_LocalizeStrings); reading
// prefers the interface language's translation once there is any. Texts whose name
// holds "%LEG:" are filled from the legend and are stored without content. The chart
// draws both kinds; the symbol item (TVClass_UserSymbol) lives with the symbol element.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_LocalizeStrings;
class TVClass_UserPolyLine;

class TVClass_UserText : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserText, TV_Vardok)

 public:
  void InitProperties() override;
  // Cyrillic names and texts of older files are decoded again; a single-language
  // text becomes the interface language's entry.
  void AfterInitProperties() override;
  // A legend text is emptied before a normal store (not before an undo step).
  void BeforeTVStore() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 201; }

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  double RXPos() const { return GetPVReal(2); }
  void SetRXPos(double V) { SetPVReal(2, V); }
  double RYPos() const { return GetPVReal(3); }
  void SetRYPos(double V) { SetPVReal(3, V); }
  // Property 4, or the interface language's translation when there are translations.
  QString GetText() const;
  // Property 4 and the interface language's translation.
  void SetText(const QString& V);
  TVClass_Font* GetFont() const;
  bool AbsoluteCoords() const { return GetPVBoolean(6); }
  void SetAbsoluteCoords(bool V) { SetPVBoolean(6, V); }
  bool ClipText() const { return GetPVBoolean(7); }
  void SetClipText(bool V) { SetPVBoolean(7, V); }
  TVClass_LocalizeStrings* GetText_LocalizeStrings() const;
};

class TVClass_UserTexts : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserTexts, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3463); }
  qint32 GetImageIndex() const override { return 88; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_UserSymbols : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserSymbols, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2557); }
  qint32 GetImageIndex() const override { return 32; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// The areas of a chart design (user polylines). Before a chart sorts its points into
// them it builds each area's point region in thousandths of its data coordinates; the
// first area without points takes every point that lies in no other.
class TVClass_UserPolyLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserPolyLines, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(3457); }
  qint32 GetImageIndex() const override { return 149; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_UserPolyLine* Item(qint32 AIndex) const;
  // The point region of every area, in list order; NullPoly becomes the first area
  // without points (nil when every area has points).
  void PrepareRegions1000();
  void DeleteRegions1000();

  // Run-time: the area of the points outside all others; not owned.
  TVClass_UserPolyLine* NullPoly = nullptr;
};
