#pragma once
// Dictionaries of older program versions: after the stream header they hold one
// record-by-record dictionary object instead of the binary object tree. Its
// content, as far as the conversion reads it, is gathered into the plain records
// below; ConvertLegacyDictionary fills a dictionary from them.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <memory>
#include <vector>

#include "framework/persistent/legacy/legacy_dictionaries.h"

class TVClass_Dictionary;
class TVardokStream;

struct TLegacyDictCodeItem {
  QString Code_Inp;
  QString Code_Db;
  qint32 Code_Opt = 0;
  qint32 LongIdx = -1;
};

// One sign definition of one code standard.
struct TLegacyDictSignDef {
  quint16 Standard = 0;
  quint32 OptionWord = 0;
  quint32 GraphicWord = 0;
  quint32 CodeGroupWord = 0;
  QString NormText;
  quint16 Sign1 = 0;
  quint16 Sign2 = 0;
  quint32 SignColor = 0;
  quint32 BackColor = 0xFFFFFF;
  quint8 BarWide = 100;
  QString PercentFormula;
};

// One entry of the DIN table.
struct TLegacyDictCodeDIN {
  QString SignCode;
  std::vector<TLegacyDictSignDef> SignDefs;
  QStringList S3Types, S3Transitions, S3Attributes;
  const TLegacyDictSignDef* ReturnSignDef(quint16 AStandard) const;
};

struct TLegacyDictParam {
  QString ParamName;
  quint8 ParamTrc = 0;
  QString ParamTxt;
  std::shared_ptr<TLegacyDictCodeDIN> ParamDIN;
  bool IsTYP() const;
  qint32 GetTypeNumber() const;
};


struct TLegacyDictTreeEntry {
  quint32 EntryID = 0;
  quint32 ParentID = 0;
  quint32 SortID = 0;
  TWBO_TreeEntryType EntryType = DicTet_Unknown;
  quint16 EntryIdx = 0;
};

struct TLegacyDictTreeClassEntry {
  QString TreeClassName;
  quint16 TreeClassOpt = 0;
  QString TreeClassData;
};

struct TLegacyDictionary {
  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  qint16 Dic_DefTrc = 0;
  QString Dic_Char;
  std::vector<TLegacyDictCodeItem> CodeTab;
  bool HasLongTab = true;
  std::vector<QString> LongTab;
  // Per standard 1..32: long texts keyed by code position.
  std::map<quint16, std::map<qint32, QString>> LngTabs;
  std::vector<TLegacyDictParam> Dic_Params;
  std::vector<TLegacyDictParam> Din_Params;
  // Sorted by SignCode (ordinal).
  std::vector<TLegacyDictCodeDIN> Dic_DinTab;
  bool HasTree = false;
  std::vector<TLegacyDictTreeEntry> Dic_Tree;
  bool HasTreeClassEntries = false;
  std::vector<TLegacyDictTreeClassEntry> Dic_TCE;

  const TLegacyDictCodeDIN* CODE_GetSignDefs(const QString& ACode) const;
  // DIN variable table entry of that name (ignoring case) and standard; 0 tries
  // the default standard, then 0.
  const TLegacyDictParam* FindDinSysVar(const QString& AName, quint8 AStandard) const;
  qint32 GetNormTypeOfType(const QString& AType) const;
};

// Fills the dictionary from the older form; raises nothing of its own.
void ConvertLegacyDictionary(const TLegacyDictionary& L, TVClass_Dictionary& D);

// The record of an older dictionary object as read from its stream.
TLegacyDictionary LegacyDictionaryContent(const TWBO_DIC& L);

// Reads the older form (from the stream's start: its class id and header come
// first) and converts it into D.
void LoadLegacyDictionary(TVardokStream& S, TVClass_Dictionary& D);
