/*
 * Declares the trees that the Load methods build: type definitions with their variables and table
 * structures, mask registrations, and masks made of pages, entries and validators. A parent owns
 * its children through unique_ptr or a TColl, so freeing the root frees the tree. An owned pointer
 * can be null after Load, because GetAs returns null when the stream holds no object there. The
 * classes can be made without arguments, as the registry's factory creates an empty object first
 * and Load fills it afterwards.
 */
#pragma once
// Older object-type definitions, input-mask registrations, input masks and
// their validators.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/legacy/legacy_objects.h"

class TLTO_GenericDes : public TSObject {
 public:
  // Needed by RegisterSObject, because the second constructor would otherwise suppress the
  // implicit one.
  TLTO_GenericDes() = default;
  TLTO_GenericDes(const QString& descriptor, const QString& displayName, qint32 options)
      : Descriptor(descriptor), DisplayName(displayName), LT_Options(options) {}
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 LT_Options = 0;
};

class TLTO_TblFldEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Copies all twelve fields.
  void Assign(const TLTO_TblFldEntry& source);
  QString FldName;
  QChar FldType;
  quint8 FldUnits1 = 0;
  quint8 FldUnits2 = 0;
  quint8 FldCnt = 0;
  qint32 FldOpt = 0;
  QString FldLong;
  QString FldDict;
  QString FldGroup;
  QString FldUnit;
  QString FldFormat;
  QString FldDefault;
};

// Adds nothing to TColl but a type of its own, registered under its own id, so GetAs can refuse
// any other collection in LocStrDes.
class TLTO_StrEntrys : public TColl {};

class TLTO_LocStrs : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Tests bit 0 alone: options 3 is a main table, options 2 is not.
  bool IsMainTab() const { return (LocStrOptions & 1) != 0; }
  QString Descriptor;
  QString DisplayName;
  qint32 LocStrOptions = 0;
  qint32 LocStrTyp = 0;
  // The value 22 switches both the decoding of DisplayName and the text mode for the entries in
  // LocStrDes.
  quint8 LocStrTrc = 0;
  QString LocStrInv;
  std::unique_ptr<TLTO_StrEntrys> LocStrDes;
};

class TLTO_LocTypeVar : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 VarOptions = 0;
  QString VarValue;
};

class TLTO_LocType : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 LTypeOptions = 0;
  QStringList LocTables;
  std::unique_ptr<TColl> LocVars;
};

class TLTO_LTP : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Among the table structures of the kind, in list order: the first when it is
  // a main table, else the last main table after it, else that first one.
  TLTO_LocStrs* LTPTableStrucByType(qint32 kind) const;
  std::unique_ptr<TColl> LTP_LocTypes;
  std::unique_ptr<TColl> LTP_LocTabTy;
};

class TLTO_MaskList : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Gen_Desc;
  QStringList Masken;
};

class TLTO_MaskReg : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Held as the base type because Load does not check its class; cast it with dynamic_cast before
  // use.
  std::unique_ptr<TSObject> LTP_MaskTypes;
  std::unique_ptr<TColl> LTP_MaskList;
};

// ---- Validators ----------------------------------------------------------------------

class TVAL_RangeValid : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint32 Min = 0;
  qint32 Max = 0;
};

class TVAL_RealValid : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint8 VorMin = 0;
  quint8 VorMax = 0;
  quint8 NachMin = 0;
  quint8 NachMax = 0;
  bool Signed = false;
};

class TVAL_PictureValid : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Picture;
};

class TVAL_LookUpValid : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QStringList LookUpStr;
};

class TVAL_DictValid : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // 0 to 8 from the option bits; 0 for options -1.
  quint8 GetDictionaryInputType() const;
  // Bits 0 to 4 are evaluated; TMEntry::Load may set bit 1 after this object is loaded.
  qint32 Options = 0;
};

// ---- Masks ---------------------------------------------------------------------------

enum TMaskEType : quint8 { METext, MEStatic, MEFrame, MEEdit, MEVarText, MERadio, MEButton };

// Can be moved but not copied, as VObj is a unique_ptr.
struct TMEntryParams {
  quint8 EType = 0;
  QString EText;
  QString DataFld;
  quint8 VType = 0;
  // Filled only for VType 1 to 6, and its class is not tied to VType by a check, so test the cast
  // result.
  std::unique_ptr<TSObject> VObj;
  QString ShortHlp;
  QString LongHlp;
  bool Pflicht = false;
  bool Disabled = false;
  // Stays 0 for masks below version 2; AsMemo and JoinFields stay false below version 4.
  quint8 CharCase = 0;
  bool AsMemo = false;
  bool JoinFields = false;
};

class TMEntry : public TSObject {
 public:
  TMEntry() = default;
  TMEntry(quint8 eType, const QString& text, qint16 x, qint16 y, qint16 width, qint16 height,
          const QString& dataFld, quint8 vType);
  void Load(TSReader& reader) override;
  TMEntryParams Params;
  qint16 Left = 0;
  qint16 Top = 0;
  // Declared before Width, although stream and constructor both give the width first; take care
  // when adding positional code.
  qint16 Height = 0;
  qint16 Width = 0;
  // A default-made entry has 0 here, whereas Load and the other constructor start from 1.
  quint8 Align = 0;
  quint8 Border = 0;
  quint32 Color = 0;
  // Not part of the stream: Load leaves it unchanged.
  qint16 MEdReiF = 0;
};

class TMaske : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Counts over all items of this page; 0 when MaskItems is null.
  qint32 CountEntryType(quint8 eType) const;
  QString Name;
  // Read from the stream to keep the fields after it in place.
  qint16 DummyIntB16 = 0;
  std::unique_ptr<TColl> MaskItems;
};

class TMasken : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Descriptor;
  QString DisplayName;
  qint32 MaskOptions = 0;
  qint32 Width = 506;
  qint32 Height = 281;
  // True for a mask built in memory, so its entries count as already scaled. Load sets it from the
  // file, or to false below version 3, and leaves it true at the end.
  bool IsScaled = true;
  QString Caption;
  std::unique_ptr<TColl> MaskPages;
  // Load does not set this, so a mask read from a file keeps -1.
  qint32 MaskLanguage = -1;
};

// Scales the entries of every page (rounded half to even) by the kinds' rules.
void ScaleMaskPages(TColl* pages, double factor);
