#pragma once
// The distance ruler of a cross section: a framed band that writes one text per placed
// object (by default the distance to the next one), drawn as plain elements through the
// graphic document. The cross section fills the texts and sets the band's extent.

#include <QString>

#include "graphics/elements/graphic_elementar.h"

class TVClass_Font;
class TVClass_SignOutLine;

class TVClass_SectionObjectText : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectText, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SectionObjectText)

 public:
  void InitProperties() override;
  qint32 ObjectPosition() const { return GetPVInt32(1); }
  void SetObjectPosition(qint32 V) { SetPVInt32(1, V); }
  QString ObjectText() const { return GetPVString(2); }
  void SetObjectText(const QString& V) { SetPVString(2, V); }
};

class TVClass_SectionObjectTexts : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectTexts, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_SectionObjectText* Text(qint32 AIndex) const;
  TVClass_SectionObjectText* AddText(qint32 APosition, const QString& AText);
};

enum TSectionObjectInfoTextPosition : quint8 { spoitp_BelowObject = 0, spoitp_BetweenObjects = 1 };

class TVClass_SectionObjectInfoOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectInfoOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 50; }
  void* GetFrameInfoHandler() override;

  QString TextCaption() const { return GetPVString(1); }
  void SetTextCaption(const QString& V) { SetPVString(1, V); }
  qint16 TextLineStartOffsetX() const { return GetPVInt16(2); }
  qint16 TextLineEndOffsetX() const { return GetPVInt16(3); }
  QString TextMacro() const { return GetPVString(4); }
  void SetTextMacro(const QString& V) { SetPVString(4, V); }
  quint8 TranslateTRC() const { return GetPVByte(5); }
  TSectionObjectInfoTextPosition TextPositionType() const { return TSectionObjectInfoTextPosition(GetPVByte(6)); }
  void SetTextPositionType(TSectionObjectInfoTextPosition V) { SetPVByte(6, V); }
};

class TVClass_SectionObjectInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_SectionObjectInfo, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 407; }
  TVClass_SectionObjectTexts* SectionObjectTexts() const;
  TVClass_SectionObjectInfoOptions* SectionObjectInfoOptions() const;
  TVClass_Font* ObjectsFont() const;
  // Fill and outline of the band; the outline also draws the separator lines.
  TVClass_SignOutLine* FrameStyle() const;
};

class TVClass_DrawSectionObjectInfo : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawSectionObjectInfo, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetObjName() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // Drawn from its plain elements whatever the data, so it is always calculated.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  bool DRAW_UseDrawElements() const override { return true; }
  // Band, caption, object texts and separator lines; nothing without a graphic document.
  void DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World, quint8 Layer) override;

  TVClass_SectionObjectInfo* SectionObjectInfo() const;

  // Not stored: the line height of the objects' font at the last drawing, for breaking
  // the ruler up without a world system.
  qint32 FLastTextHeight = 0;
  // Not stored: the free height above the band up to the section's elements, where a text
  // too wide for its cell is written instead, set when the section places the band.
  qint32 FRoomAbove = 0;
};
