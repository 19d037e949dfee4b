#pragma once
// A tick: its line, length and anchor. Depth scales, value axes and the point labels
// of charts draw with it, so it sits in this low library.

#include <QString>

#include "drawing/line.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_TickLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_TickLine, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override { DefaultLength = 10; }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_Line* Line() const { return GetObjectAs<TVClass_Line>(1); }
  quint8 TickLength() const { return GetPVByte(2); }
  void SetTickLength(quint8 V) { SetPVByte(2, V); }
  bool AutoLength() const { return GetPVBoolean(3); }
  void SetAutoLength(bool V) { SetPVBoolean(3, V); }
  quint8 TickAnchor() const { return GetPVByte(4); }
  void SetTickAnchor(quint8 V) { SetPVByte(4, V); }

  quint8 DefaultLength = 10;
};
