#pragma once
// A user palette of the record-by-record generation, made by hand as no writer of that
// form exists: one fill entry (a vector fill of "DIN4023"), one dashed line, one font
// entry (24 pixels high, bold and italic, at 45 degrees) and no symbol palettes.

#include <QByteArray>

#include "framework/persistent/legacy/legacy_stream_builder.h"

inline QByteArray LegacyUserPaletteStream(quint8 major) {
  TLegacyBuilder b;
  b.Id(1616).Header("Vardok-USRPAL", major, 0);
  // Fill palettes: one palette with one entry (a vector fill of DIN4023).
  b.Id(50).I32(1).Id(1609).Desc("FILL").Str("Fills").I32(0);
  b.Id(50).I32(1).Id(1608).Str("Sand");
  b.Desc("DIN4023").B(1);                                  // library, vector fill
  b.B(2).I16(12).B(3).I16(13).B(2).I16(0).B(0).I16(0).B(0);  // two main signs
  b.I16(4).B(1).U32(0xFFFFFF).U32(0x0000FF).B(0);            // help sign, colours
  b.I16(2).I16(1).U32(0x00FF00).I16(5).Raw(QByteArray(4, '\0'));
  // Line palettes: one palette with one dashed line.
  b.Id(50).I32(1).Id(1611).Desc("LINE").Str("Lines").I32(0);
  b.Id(50).I32(1).Id(1610).Str("Dash").I16(0x0102).U32(0x123456).I16(0x0203).Raw(QByteArray(4, '\0'));
  // Font palettes: one entry, 24 pixels high (18 pt), bold, at 45 degrees.
  b.Id(50).I32(1).Id(1613).Desc("TEXT").Str("Texts").I32(0);
  b.Id(50).I32(1).Id(1612).Str("label");
  b.I32(-24).I32(0).I32(450).I32(0).I32(700).B(1).B(0).B(0).B(0).B(0).B(0).B(0).B(0).Str("Arial");
  b.U32(0x0000FF).W16(6).B(0).U32(0xCCCCCC).B(0).I16(0).U32(0).I16(0).Raw(QByteArray(4, '\0'));
  b.B(0).B(0).B(0).B(0);
  b.Id(0);  // no symbol palettes
  return b.Bytes();
}
