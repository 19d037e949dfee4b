#pragma once
// Writes one dictionary into a database as two plain tables: the code table (named
// by the dictionary's descriptor: codes and their texts per language) and the sign
// table (descriptor + "_SIGN": one block of drawing and grammar settings per code
// standard, then the dictionary's parameters with their norm texts). Both tables are
// created when missing and their rows replaced on every export.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Dictionary;
class TVClass_DictionaryCode;
class TVClass_DictionaryCodeDef;
class TVDOBASDatabase;

// Byte N (1 the most significant, 4 the least) of the word takes the value; the
// word's four bytes are then stored in reverse order.
quint32 SetLongByte(quint32 AWord, qint32 AByteNumber, quint8 AValue);

class TVClass_DictionaryExport : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryExport, TV_Vardok)

 public:
  // Raises EVardokError before any write when the descriptor is no plain SQL name;
  // database errors propagate (the code table may then be written while the sign
  // table is not). With the abort flag set after the code table, the sign table is
  // left unchanged.
  void ExportDictionaryToDatabase(const TVClass_Dictionary* ADictionary, TVDOBASDatabase* ADatabase);

  // The option words of one code definition's block; ADefaultBlock for the block of
  // the dictionary's default standard.
  static quint32 SignOption1(const TVClass_DictionaryCode& ACode, const TVClass_DictionaryCodeDef& ADef,
                             bool ADefaultBlock);
  static quint32 SignOption2(const TVClass_DictionaryCodeDef& ADef);
};
