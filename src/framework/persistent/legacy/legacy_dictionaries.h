/*
 * Declares the objects that older code dictionaries are read into, each filling itself from a
 * TSReader through Load. TWBO_DIC is the root: it owns its code tables, parameter lists and node
 * tree through unique_ptr members. The sorted collections get their order from two overrides that
 * work as a pair, KeyOf to take a key from an item and Compare to rank two keys. The node tree
 * keeps one owning collection, and lists of children borrow their nodes from it. TWBO_DicReg
 * separately holds a collection of dictionary descriptions.
 */
#pragma once
// Older code dictionaries and dictionary registrations.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>

#include "framework/persistent/legacy/legacy_objects.h"

class TWBO_CItem : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Code_Inp;
  QString Code_Db;
  qint32 Code_Opt = 0;
  qint16 LongIdx = 0;
};

// String keys are ranked by CompareOrdinal here, as in TWBO_LongC and TWBO_DINTAB. Changing
// Compare or KeyOf alone changes where a search lands in a collection that is already filled.
class TWBO_CodeC : public TSortedByStringColl {
 public:
  QString KeyOf(const TSObject* item) const override;
  int Compare(const QString& a, const QString& b) const override { return CompareOrdinal(a, b); }
};

class TWBO_LItem : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Code_Txt;
  qint16 KurzIdx = 0;
};

class TWBO_LongC : public TSortedByStringColl {
 public:
  QString KeyOf(const TSObject* item) const override;
  int Compare(const QString& a, const QString& b) const override { return CompareOrdinal(a, b); }
};

class TWBO_LongIdx : public TSortedColl {
 public:
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysAscending(a, b); }
};

// Plain value record that TWBO_SignDef holds by value, so copying it copies the whole definition
// and its numeric fields start at 0.
struct TWBO_SignDefR {
  quint8 TrcDrv = 0;
  qint32 Opt1 = 0, Opt2 = 0, Opt3 = 0;
  QString DinKurz;
  qint16 SignNr1 = 0, SignNr2 = 0;
  quint32 SignC = 0, BackC = 0, LineC = 0;
  quint8 RelWide = 0;
  QString RelFormel;
  quint8 Quanti = 0;
  quint8 RelStart = 0;
};

class TWBO_SignDef : public TSObject {
 public:
  TWBO_SignDef() = default;
  // There is no argument for LineC, RelFormel or Quanti; a caller who needs them sets them in
  // TheSignDef afterwards.
  TWBO_SignDef(quint8 trc, qint32 opt1, qint32 opt2, qint32 opt3, const QString& dinKurz, qint16 signNr1,
               qint16 signNr2, quint32 signC, quint32 backC, quint8 relWide, quint8 relStart);
  void Load(TSReader& reader) override;
  bool IsEmpty() const;
  TWBO_SignDefR TheSignDef;
};

class TWBO_CodeDIN : public TSObject {
 public:
  TWBO_CodeDIN() = default;
  // The collection is passed by value as a unique_ptr, so the caller gives up ownership with
  // std::move.
  TWBO_CodeDIN(const QString& signCode, std::unique_ptr<TColl> signDefs);
  void Load(TSReader& reader) override;
  TWBO_SignDef* ReturnSignDef(quint8 trc) const;
  QString SignCode;
  // Null in a default-constructed object, unlike TWBO_TreeClassEntries, whose collection exists
  // from the start.
  std::unique_ptr<TColl> SignDefs;
  QStringList S3Types, S3Transitions, S3Attributes;
};

class TWBO_DINTAB : public TSortedByStringColl {
 public:
  QString KeyOf(const TSObject* item) const override;
  int Compare(const QString& a, const QString& b) const override { return CompareOrdinal(a, b); }
  // The code followed by the number first (number not 0), then the code itself.
  bool SearchCode(const QString& code, qint32& index, quint8 number) const;
};

class TWBO_DicPar : public TSObject {
 public:
  void Load(TSReader& reader) override;
  bool IsTYP() const;
  qint32 GetTypeNumber() const;
  QString ParamName;
  quint8 ParamTrc = 0;
  QString ParamTxt;
  std::unique_ptr<TWBO_CodeDIN> ParamDIN;
};

class TWBO_TreeClassEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString TreeClassName;
  quint16 TreeClassOpt = 0;
  QString TreeClassData;
};

class TWBO_TreeClassEntries : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> TreeClassEntries = std::make_unique<TColl>();
};

// The values count up from 0, so DicTet_Class is 1 and DicTet_Code is 2; inserting a name in the
// middle would renumber those after it.
enum TWBO_TreeEntryType : quint8 { DicTet_Unknown, DicTet_Class, DicTet_Code };

class TWBO_TreeEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint32 EntryID = 0, ParentID = 0, SortID = 0;
  // Kept as a raw byte rather than as TWBO_TreeEntryType, so it can hold values that the
  // enumeration does not name.
  quint8 EntryType = 0;
  quint16 EntryIdx = 0;
  quint32 AbsoluteIdx = 0;
};

class TWBO_SortedTreeEntries : public TSortedColl {
 public:
  using TSortedColl::TSortedColl;
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysAscending(a, b); }
};

// Nodes by SortID; does not own them.
class TWBO_SortIDTreeEntries : public TSortedColl {
 public:
  using TSortedColl::TSortedColl;
  // DeleteAll empties the list before the base destructor runs, so the borrowed nodes are not
  // freed a second time.
  ~TWBO_SortIDTreeEntries() override { DeleteAll(); }
  TSKey KeyOf(const TSObject* item) const override;
  int Compare(const TSKey& a, const TSKey& b) const override { return CompareKeysAscending(a, b); }
  bool Insert(TSObject* item) override;
};

class TWBO_TreeEntries : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TWBO_TreeEntry* GetByEntryID(quint32 id) const;
  // The caller supplies the list and receives borrowed pointers in it; the list is usable only
  // while TreeEntries keeps those nodes alive.
  void GetSortedChildEntries(quint32 parentID, TWBO_SortIDTreeEntries& list) const;
  std::unique_ptr<TWBO_SortedTreeEntries> TreeEntries = std::make_unique<TWBO_SortedTreeEntries>(false);
};

enum TWBO_VarTab : quint8 { DicVarTab, DinVarTab };

class TWBO_DIC : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TWBO_CodeDIN* CODE_GetSignDefs(const QString& code) const;
  TWBO_DicPar* FindSysVar(TWBO_VarTab table, const QString& name, quint8 trc) const;
  QString FindSysVarText(TWBO_VarTab table, const QString& name, quint8 trc) const;
  qint32 GetNormTypeOfType(const QString& type) const;

  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  qint16 Dic_DefTrc = 0;
  QString Dic_Char;
  std::unique_ptr<TWBO_CodeC> CodeTab;
  std::unique_ptr<TWBO_LongC> LongTab;
  // Exactly 32 slots, each null until a collection is put there, so check both the index (0 to 31)
  // and the pointer before use.
  std::array<std::unique_ptr<TColl>, 32> LngTabs;
  std::unique_ptr<TColl> Dic_Params;
  std::unique_ptr<TWBO_DINTAB> Dic_DinTab;
  std::unique_ptr<TColl> Din_Params;
  QStringList ExtIntCode;
  std::unique_ptr<TWBO_TreeEntries> Dic_Tree;
  std::unique_ptr<TWBO_TreeClassEntries> Dic_TCE;
};

// Carries the same head fields as TWBO_DIC (Descriptor, DisplayName, DicOptions, Dic_Char) but
// none of its tables.
class TWBO_DicType : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  quint8 Dic_DefLng = 0;
  QString Dic_Char;
  bool Dic_ExtWB = false;
  QString Dic_ExtTab, Dic_ExtTabCode, Dic_ExtTabLong, Dic_ExtTabNorm;
};

class TWBO_DicReg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> WBO_DicTypes;
};
