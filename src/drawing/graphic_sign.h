#pragma once
// The stored description of how an area is filled: a brush sign (main sign 1 picks
// a brush style) or a vector sign (main signs are sign numbers of a sign library),
// up to four merged main signs with intensities, a help sign, four additional signs
// and the colours.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include "core/codes.h"
#include "framework/persistent/legacy/legacy_records.h"  // TVLBT_FillType
#include "framework/persistent/tv_vardok.h"

class TVClass_PolyPoints;

class TVClass_SingleSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_SingleSign, TV_Vardok)

 public:
  void InitProperties() override;
  // An intensity outside 1..5 (also one read from a file) becomes 1.
  void AfterInitProperties() override;

  quint16 Index() const { return GetPVWord16(1); }
  void SetIndex(quint16 V) { SetPVWord16(1, V); }
  quint8 Intensity() const { return GetPVByte(2); }
  void SetIntensity(quint8 V) { SetPVByte(2, V); }
};

class TVClass_MergedSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_MergedSign, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1172); }
  qint32 GetImageIndex() const override { return 69; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVLBT_FillType GetSignType() const { return static_cast<TVLBT_FillType>(GetPVByte(1)); }
  void SetSignType(TVLBT_FillType V) { SetPVByte(1, V); }
  QString SignTab() const { return GetPVString(2); }
  void SetSignTab(const QString& V) { SetPVString(2, V); }
  // Main sign Idx (1..4); any other Idx gives main sign 1.
  TVClass_SingleSign* MainSign(qint32 Idx) const;
  TVClass_SingleSign* GetMainSign1() const { return GetObjectAs<TVClass_SingleSign>(3); }
  TVClass_SingleSign* GetMainSign2() const { return GetObjectAs<TVClass_SingleSign>(4); }
  TVClass_SingleSign* GetMainSign3() const { return GetObjectAs<TVClass_SingleSign>(5); }
  TVClass_SingleSign* GetMainSign4() const { return GetObjectAs<TVClass_SingleSign>(6); }
  TVClass_SingleSign* GetHelpSign() const { return GetObjectAs<TVClass_SingleSign>(7); }
  qint32 MainSignC() const;
  // Additional sign Idx (1..4); any other Idx means 1.
  quint16 GetAddSign(qint32 Idx) const;
  void SetAddSign(qint32 Idx, quint16 ASign);
  qint32 AddSignC() const;
  // Every main sign and the help sign to index 0 and intensity 1, the additional signs
  // to 0; type, library and colours stay.
  void Clear();
};

class TVClass_SignColors : public TV_Vardok {
  VARDOK_CLASS(TVClass_SignColors, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3086); }
  qint32 GetImageIndex() const override { return 68; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool UserDefined() const { return GetPVBoolean(1); }
  void SetUserDefined(bool V) { SetPVBoolean(1, V); }
  qint32 BackColor() const { return GetPVInt32(2); }
  void SetBackColor(qint32 V) { SetPVInt32(2, V); }
  qint32 SignColor() const { return GetPVInt32(3); }
  void SetSignColor(qint32 V) { SetPVInt32(3, V); }
  bool Transparent() const { return GetPVBoolean(4); }
  void SetTransparent(bool V) { SetPVBoolean(4, V); }
  quint8 PenWidth() const { return GetPVByte(5); }
  void SetPenWidth(quint8 V) { SetPVByte(5, V); }
};

class TVClass_GraphicSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicSign, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 30; }
  quint16 GetClassChangeMsg() const override { return 201; }
  // TVFrame_SimpleVectorSign inside layer queries and symbols, else the inherited class.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  // Pasting a whole sign copies it; in the simple editor its children stay out of the tree.
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  TVClass_MergedSign* GetSignDefs() const { return GetObjectAs<TVClass_MergedSign>(1); }
  TVClass_SignColors* GetColors() const { return GetObjectAs<TVClass_SignColors>(2); }
  // A vector fill of the library: main sign 1 (and 2 when ASignIdx2 is not 0, both
  // then with intensity 3) and the colours, marked as set by the user.
  void SetVectorSign(const QString& ASignTab, qint32 ASignIdx, qint32 ASignCol, qint32 ASignBCol, qint32 ASignIdx2);
  // The sign number of main sign 1.
  qint32 MainSignIndex() const;
  // SetVectorSign with the legend sign's first and second sign and its colours.
  void BuildFromLegendSign(const QString& ASignTab, const TLegendSign& ALegendSign);
  // The main signs, help sign, colours, transparency and additional signs of the record;
  // type and library stay.
  void BuildFromDrawSign(const TDrawSign& ADrawSign);
  TDrawSign GetDrawSign() const;
  TDrawSign DrawSign() const { return GetDrawSign(); }
  bool HasSolidHatch() const;
  bool IsEmptySign() const;
  bool HasVectorSign() const;
  // The background colour of a vector sign, the sign colour of a brush sign.
  qint32 GetMasterColor() const;

  // Export adders: one hatch element with a copy of this sign; nothing without elements.
  void GRFIO_AddRectangleHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  // Left, top, right and bottom of the rectangle (right and bottom exclusive).
  void GRFIO_AddRectangleHatch(TV_Vardok* AGRFIOClass, quint8 Layer, const QRect& R) const;
  void GRFIO_AddDreieckHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                             qint32 Orient) const;
  void GRFIO_AddHalfDreieckHatch(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  // Nothing for fewer than three points.
  void GRFIO_AddPolylineHatch(TV_Vardok* AGRFIOClass, quint8 Layer, const TVClass_PolyPoints& PolyPoints) const;
};

// The editor of a sign inside layer queries and symbols: the sign alone.
class TVFrame_SimpleVectorSign : public TVClass_GraphicSign {
  VARDOK_CLASS(TVFrame_SimpleVectorSign, TVClass_GraphicSign)
};
