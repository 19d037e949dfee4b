#pragma once
// A layer-query file of version 7, the older record form, with one clause, one layer
// classification, one classification and one calculation; shared by the tests and
// the fuzz seeds.

#include <QByteArray>

#include "framework/persistent/legacy/legacy_stream_builder.h"

inline QByteArray LayerQueryVersion7File() {
  TLegacyBuilder b;
  auto coll = [&](qint32 n) -> TLegacyBuilder& { return b.Id(50).I32(n); };
  auto searchDef = [&](const char* def) -> TLegacyBuilder& { return b.Id(3607).Str(def).Str("").Str(""); };
  b.Id(3613).Header("Vardok-VLQOBJECT", 7, 0).Desc("BOR").Desc("VARDDEF");
  b.Id(3609);
  coll(1);
  b.Id(3608).W16(1).Str("Gravel").I32(0).Str("PETRO");
  searchDef("G");
  b.B(1).B(2).B(1).B(0);
  searchDef("U");
  b.B(1);
  searchDef("");
  b.B(3);
  searchDef("");
  b.B(0);
  searchDef("");
  b.Id(3611);
  coll(1);
  b.Id(3610).W16(4).Str("Gravel layer").I32(0).Str("$1:").B(2).B(1).Str("1,2").B(1).Str("3").B(1);
  b.I16(12).U32(0xFF).U32(0xFFFFFF).U32(77).Str("2*$X$");
  b.Id(3620);
  coll(1);
  b.Id(3612).W16(1).Str("Class").Str("4");
  b.Desc("XX").Dbl(45000.5);
  for (quint16 id : {3616, 3621, 3619, 3622}) {
    b.Id(id);
    coll(0);
  }
  b.Id(3627);
  coll(1);
  b.Id(3626).W16(3).Str("Calc").B(1).W16(2).Str("$A$").W16(5);
  return b.Bytes();
}
