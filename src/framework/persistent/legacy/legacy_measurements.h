/*
 * Declares the objects that are rebuilt from a stream, with public data and Load overrides that
 * fill it. Parents own their children through unique_ptr, mostly as TColl collections, so
 * destroying a root such as TIVO_INV frees the whole tree. Before Load runs, numbers are zero,
 * flags are false and owned pointers other than FieldObj are null. A TCyrillicDataTypesScope has
 * to be open around the load for the inventory to influence the text mode of its data types.
 */
#pragma once
// Older measurement descriptions: inventory definitions, data-type options,
// method lists, component lists and data selections.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"

// The data types whose texts are stored in code page 1251, while the
// measurement description loads its definitions; nullptr at all other times.
// Per thread, like the text mode it switches.
QStringList* CyrillicDataTypes();
// Creates the list for one load and frees it when the scope ends, also on failure.
class TCyrillicDataTypesScope {
 public:
  TCyrillicDataTypesScope();
  ~TCyrillicDataTypesScope();
  // Copying is ruled out because the second destructor would delete a list that belongs to the
  // enclosing scope.
  TCyrillicDataTypesScope(const TCyrillicDataTypesScope&) = delete;
  TCyrillicDataTypesScope& operator=(const TCyrillicDataTypesScope&) = delete;

 private:
  // List of the enclosing scope, or nullptr for the outermost one; the destructor makes it current
  // again.
  QStringList* FPrevious;
};

// Base of the described items. Its three fields come first in the stream, before those a subclass
// adds.
class TIVO_GenericDes : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString IV_Desc;
  QString IV_Name;
  qint32 IV_Options = 0;
};

class TIVO_INVTYP : public TIVO_GenericDes {
 public:
  void Load(TSReader& reader) override;
  // Descriptors of data types. When IV_Desc starts with R1, TIVO_INV::Load adds them to the
  // Cyrillic list.
  QStringList DatTypes;
};

class TIVO_ExtField : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString OrgName;
  QString OrgUnit;
  QString ExtTabName;
  QString ExtTabUnit;
  QStringList Properties;
  qint32 Param_ID = 0;
  // Exists from construction, since TIVO_STFGRP::Load assigns into it without calling Load on this
  // object; Load replaces it.
  std::unique_ptr<TLTO_TblFldEntry> FieldObj = std::make_unique<TLTO_TblFldEntry>();
};

class TIVO_STFGRP : public TIVO_GenericDes {
 public:
  void Load(TSReader& reader) override;
  QString STF_Tab;
  qint16 STF_CNT = 0;
  // Plain entries of a version 0 group are wrapped into TIVO_ExtField items by Load, so users of
  // the group meet one form.
  std::unique_ptr<TColl> STF_Fields;
};

class TBAO_ShortCut : public TSObject {
 public:
  void Load(TSReader& reader) override;
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  QString Letter;
};

class TIVO_DATTYP : public TIVO_GenericDes {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> STF_GRPS;
  // Null before Load. A stream older than version 3 leaves a default shortcut here, with no
  // modifiers and no letter.
  std::unique_ptr<TBAO_ShortCut> ShortCut;
};

class TIVO_INV : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> INV_InvTypes;
  // Loaded after INV_InvTypes, whose R1 entries settle the text mode of these items.
  std::unique_ptr<TColl> INV_DatTypes;
};

class TIVO_Selector : public TIVO_GenericDes {
 public:
  void Load(TSReader& reader) override;
  // Joins the stored pieces with nothing between them: "A=1" and " or B=2" give "A=1 or B=2", so
  // any spacing must be in the pieces.
  QString GetFilterString() const { return Filter.join(QString()); }
  QStringList Filter;
  QStringList Fields;
  QString StartDate;
  QString EndDate;
  QString StartTime;
  QString EndTime;
  QString SmpName;
};

class TIVO_DatSelection : public TIVO_GenericDes {
 public:
  void Load(TSReader& reader) override;
  // Tests bit 0 of the options: 5 gives true, 4 gives false.
  bool IsForAllDatTypes() const { return (IV_Options & 1) != 0; }
  std::unique_ptr<TColl> Selectors;
};

class TIVO_Selections : public TColl {
 public:
  void Load(TSReader& reader) override;
};

// A selection list that is missing becomes a new empty one; an empty list
// receives one new data selection.
void EnsureOneDatSelection(std::unique_ptr<TIVO_Selections>& selections);

class TIVO_Methode : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint32 MethodId = 0;
  QString Name;
  QString Comment;
  QString DIN;
  QString EU_Norm;
  QString ISO_Norm;
};

class TIVO_DatTypMethoden : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // The 8 stored bytes of the data-type descriptor, as stored.
  QByteArray DatTypDesc;
  std::unique_ptr<TColl> DTMethoden;
};

class TIVO_Methoden : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> Methoden;
};

class TDTO_FieldList : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString FD_Name;
  QStringList FD_Fields;
  qint32 FD_Options = 0;
  bool FD_Standard = false;
};

class TDTO_Plausibility : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Bit 0 enables the check and bit 3 makes it an error, independently of each other: PL_Options 9
  // is an enabled error, 1 an enabled message, 8 a disabled error.
  bool Enabled() const { return (PL_Options & 1) != 0; }
  bool IsErrorType() const { return (PL_Options & 8) != 0; }
  bool IsMessageType() const { return !IsErrorType(); }
  QString PL_Name;
  QString PL_Expression;
  QString PL_Message;
  qint32 PL_Options = 0;
};

class TDTO_CalcFormula : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString CF_Name;
  QString CF_Formula;
  qint32 CF_Options = 0;
};

class TDTO_Filter : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString FL_Name;
  QStringList FL_Expressions;
  qint32 FL_Options = 0;
};

class TDTO_ColorSheme : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString CS_Name;
  QStringList CS_Colors;
  qint32 CS_Options = 0;
};

class TDTO_DatType : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString IV_Desc;
  // After loading a version 0 stream this is empty, not null; the same holds for Plausibs before
  // version 2.
  std::unique_ptr<TColl> Fields;
  std::unique_ptr<TColl> Filters;
  std::unique_ptr<TColl> Colors;
  std::unique_ptr<TColl> Formeln;
  std::unique_ptr<TColl> Plausibs;
};

class TDTO_SetOfOptions : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString SO_Name;
  std::unique_ptr<TColl> SO_DTOptions;
  qint32 SO_Options = 0;
};

class TDTO_DTOptions : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> SetsOfOptions;
};

class TBWO_CompListEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TLTO_TblFldEntry> Field;
  double Value = 0;
  // Stays empty for version 0 streams, with Options at 0; Formula stays empty before version 2.
  QStringList Faktoren;
  qint32 Options = 0;
  QString Formula;
};

class TBWO_CompList : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString ListName;
  QString Short;
  QString Stand;
  std::unique_ptr<TColl> CompListEntry;
  QStringList Formeln;
  qint32 Options = 0;
};

class TBWO_CompListGroup : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString GroupName;
  QString Short;
  std::unique_ptr<TColl> Group;
  QStringList Formeln;
  qint32 Options = 0;
};

class TBWO_DatTypListen : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString DatTyp;
  std::unique_ptr<TColl> Listen;
  qint32 Options = 0;
};

class TBWO_CompListObj : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TColl> CompObj;
};
