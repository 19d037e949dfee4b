#pragma once
// The font settings of drawn texts: name, colour and alignment.

#include <QString>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"

class TVClass_Font : public TV_Vardok {
  VARDOK_CLASS(TVClass_Font, TV_Vardok)

 public:
  void InitProperties() override;

  QString FontName() const { return GetPVString(1); }
  void SetFontName(const QString& V) { SetPVString(1, V); }
  // A 32-bit colour, red in the low byte.
  qint32 FontColor() const { return GetPVInt32(7); }
  void SetFontColor(qint32 V) { SetPVInt32(7, V); }
  // Text-align flags: 0 left, 2 right, 6 centre.
  quint16 TextAlign() const { return GetPVWord16(9); }
  void SetTextAlign(quint16 V) { SetPVWord16(9, V); }
};
