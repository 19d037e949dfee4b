#pragma once
// TVClass_PictureBarCodeOptions: how a bar code of a picture or a report column is
// drawn: its symbology, whether the text is printed, the turn in tenths of a degree
// and the bar colour.

#include <QString>
#include <QtGlobal>

#include "drawing/bar_codes.h"
#include "framework/persistent/tv_vardok.h"

// The turns of a bar code as the renderer's settings name them.
enum TcxRotationAngle : quint8 { ra0 = 0, raPlus90 = 1, raMinus90 = 2, ra180 = 3 };

class TVClass_PictureBarCodeOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureBarCodeOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 531; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TBarCodeSymbology BarCodeSymbology() const { return TBarCodeSymbology(GetPVByte(1)); }
  void SetBarCodeSymbology(TBarCodeSymbology V) { SetPVByte(1, V); }
  bool ShowText() const { return GetPVBoolean(2); }
  void SetShowText(bool V) { SetPVBoolean(2, V); }
  qint16 RotationAngle() const { return GetPVInt16(3); }
  void SetRotationAngle(qint16 V) { SetPVInt16(3, V); }
  quint32 Color() const { return quint32(GetPVInt32(4)); }
  void SetColor(quint32 V) { SetPVInt32(4, qint32(V)); }
  // The turn in whole degrees as the renderer takes it: -90 from 2700 on, 180 from
  // 1800, 90 from 900, else 0.
  qint32 RendererRotation() const;
  // The same turn as an enumeration; writing stores 900, 2700, 1800 or 0.
  TcxRotationAngle CXRotationAngle() const;
  void SetCXRotationAngle(TcxRotationAngle V);
};
