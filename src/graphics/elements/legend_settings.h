#pragma once
// The stored settings of a legend element: where its items come from and how they are
// spaced (options), how one item looks (structure) and the frame rectangle's fill and
// border. All lengths are world units (0.1 mm).

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_SignOutLine;
class TVClass_TextFrame;

// The value of SourceElementName that stands for the enclosing object frame.
inline constexpr char ObjectFrameLegendName[] = "%ObjectFrameLegend";

class TVClass_LegendItemStructure : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendItemStructure, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 26; }
  QString GetUserClassName() const override { return GetMsgText(3866); }
  quint16 GetClassChangeMsg() const override { return 202; }

  // 0 text left of the symbol, 1 right, 2 above, 3 below.
  quint8 TextAlign() const { return GetPVByte(1); }
  void SetTextAlign(quint8 V) { SetPVByte(1, V); }
  qint32 SymbolWidth() const { return GetPVInt32(2); }
  void SetSymbolWidth(qint32 V) { SetPVInt32(2, V); }
  qint32 SymbolHeight() const { return GetPVInt32(3); }
  void SetSymbolHeight(qint32 V) { SetPVInt32(3, V); }
  TVClass_Font* Font() const;
  TVClass_TextFrame* TextFrame() const;
};

class TVClass_LegendOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendOptions, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 70; }
  QString GetUserClassName() const override { return GetMsgText(2253); }
  quint16 GetClassChangeMsg() const override { return 202; }

  QString SourceElementName() const { return GetPVString(1); }
  void SetSourceElementName(const QString& V) { SetPVString(1, V); }
  // The source as a user reads it: the object frame's name stands for "%ObjectFrameLegend"
  // (either way without regard to case); other texts are stored as they are.
  QString DisplaySourceElementName() const;
  void SetDisplaySourceElementName(const QString& V);
  qint32 ElementSpaceX() const { return GetPVInt32(2); }
  void SetElementSpaceX(qint32 V) { SetPVInt32(2, V); }
  qint32 ElementSpaceY() const { return GetPVInt32(3); }
  void SetElementSpaceY(qint32 V) { SetPVInt32(3, V); }
  // Placement of the block inside a wider element: 0 left, 1 centred, 2 right.
  quint8 Align() const { return GetPVByte(4); }
  void SetAlign(quint8 V) { SetPVByte(4, V); }
  qint32 BorderSpaceX() const { return GetPVInt32(5); }
  void SetBorderSpaceX(qint32 V) { SetPVInt32(5, V); }
  qint32 BorderSpaceY() const { return GetPVInt32(6); }
  void SetBorderSpaceY(qint32 V) { SetPVInt32(6, V); }
  bool UseFixedWidth() const { return GetPVBoolean(7); }
  void SetUseFixedWidth(bool V) { SetPVBoolean(7, V); }
  quint16 FixedWidth() const { return GetPVWord16(8); }
  void SetFixedWidth(quint16 V) { SetPVWord16(8, V); }
};

class TVClass_GraphicLegend : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicLegend, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 33; }
  QString GetUserClassName() const override { return GetMsgText(2494); }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_LegendOptions* LegendOptions() const { return GetObjectAs<TVClass_LegendOptions>(1); }
  TVClass_LegendItemStructure* LegendItemStructure() const { return GetObjectAs<TVClass_LegendItemStructure>(2); }
  TVClass_SignOutLine* SignOutline() const;
  // In a cross section: how far before the first and after the last section object
  // the legend element reaches.
  qint16 LegendStartOffsetX() const { return GetPVInt16(4); }
  void SetLegendStartOffsetX(qint16 V) { SetPVInt16(4, V); }
  qint16 LegendEndOffsetX() const { return GetPVInt16(5); }
  void SetLegendEndOffsetX(qint16 V) { SetPVInt16(5, V); }
};
