#pragma once
// "DICREG.SYS" of older program versions (major version 1 or less): a record-by-
// record registration object whose first bytes are the header itself, followed by
// a collection of dictionary types. Read only, never written.

#include <QString>
#include <QtGlobal>
#include <vector>

class TVardokStream;

struct TLegacyDictionaryType {
  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  quint8 Dic_DefLng = 0;
  QString Dic_Char;
  bool Dic_ExtWB = false;
  QString Dic_ExtTab;
  QString Dic_ExtTabCode;
  QString Dic_ExtTabLong;
  QString Dic_ExtTabNorm;
};

// Reads the older registration from the stream's start; the stream's text mode
// must be the 8-bit one. A damaged stream raises the stream read error or 1631.
std::vector<TLegacyDictionaryType> ReadLegacyDictionaryRegistration(TVardokStream& S);
