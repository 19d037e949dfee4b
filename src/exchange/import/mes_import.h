/*
 * Holds an import definition as a tree of property objects. TVClass_MesImport is the root and
 * hands out the options, two parameter lists and the measuring point links, whose entries sit one
 * level deeper in a list of their own. The simple accessors keep no value themselves: they pass a
 * slot number to the property store of TV_Vardok, and the numbering starts again at 1 in each
 * class that has them.
 */
#pragma once
// The older measurement import definition, still read (for example from the class-XML
// command file of an import job) and converted into TVClass_VMesImport by
// TVClass_VMesImport::AssignDefinitions. These classes carry data only.

#include <QString>

#include "framework/persistent/tv_vardok.h"

// How the older form handled existing records; stored by ordinal.
enum IV_upMode : quint8 { IV_upExistChange, IV_upExistComplete, IV_upExistIgnore, IV_upNewIgnore, IV_upImportParams };

class TVClass_MesImportOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportOptions, TV_Vardok)

 public:
  void InitProperties() override;

  // A getter and its setter must name the same slot and value type; changing the number in just
  // one of them makes it address another property.
  bool DoUpdate() const { return GetPVBoolean(1); }
  void SetDoUpdate(bool V) { SetPVBoolean(1, V); }
  IV_upMode RecordHandlingType() const { return IV_upMode(GetPVByte(2)); }
  // The ordinal goes into one byte, so IV_upExistIgnore is written as 2; reordering the
  // enumerators would change the meaning of stored definitions.
  void SetRecordHandlingType(IV_upMode V) { SetPVByte(2, V); }
  // A slot of its own, independent of the mode in slot 2: setting IV_upExistIgnore there leaves
  // this flag as it was.
  bool RecordHandlingIgnore() const { return GetPVBoolean(3); }
  void SetRecordHandlingIgnore(bool V) { SetPVBoolean(3, V); }
  QString HeadLine() const { return GetPVString(4); }
  void SetHeadLine(const QString& V) { SetPVString(4, V); }
  // This flag and SearchSmpName are separate, so both or neither can be set, whereas SearchBy of
  // the newer definition holds a single choice.
  bool SearchDateTime() const { return GetPVBoolean(5); }
  void SetSearchDateTime(bool V) { SetPVBoolean(5, V); }
  bool SearchSmpName() const { return GetPVBoolean(6); }
  void SetSearchSmpName(bool V) { SetPVBoolean(6, V); }
};

class TVClass_MesImportParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportParam, TV_Vardok)

 public:
  void InitProperties() override;

  QString SourceField() const { return GetPVString(1); }
  void SetSourceField(const QString& V) { SetPVString(1, V); }
  QString DestField() const { return GetPVString(2); }
  void SetDestField(const QString& V) { SetPVString(2, V); }
  double Factor() const { return GetPVReal(3); }
  void SetFactor(double V) { SetPVReal(3, V); }
  QString Command() const { return GetPVString(4); }
  void SetCommand(const QString& V) { SetPVString(4, V); }
};

class TVClass_MesImportParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportParams, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_MesImportParam* Item(qint32 Index) const;
};

class TVClass_MesImportInvid : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportInvid, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MesImportInvid)

 public:
  void InitProperties() override;

  QString InvId() const { return GetPVString(1); }
  void SetInvId(const QString& V) { SetPVString(1, V); }
  // The text of the source that names this measuring point.
  QString Value() const { return GetPVString(2); }
  void SetValue(const QString& V) { SetPVString(2, V); }
};

class TVClass_MesImportInvidlist : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportInvidlist, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_MesImportInvid* Item(qint32 Index) const;
};

class TVClass_MesImportInvids : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImportInvids, TV_Vardok)

 public:
  void InitProperties() override;

  // The link column of the source.
  QString SourceField() const { return GetPVString(1); }
  void SetSourceField(const QString& V) { SetPVString(1, V); }
  TVClass_MesImportInvidlist* MesImportInvidList() const;
};

class TVClass_MesImport : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesImport, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_MesImportOptions* MesImportOptions() const;
  TVClass_MesImportParams* MesImportParams() const;
  TVClass_MesImportInvids* MesImportInvids() const;
  // Same type as MesImportParams(), so the compiler does not notice when a caller mixes up the two
  // lists.
  TVClass_MesImportParams* MesImportParamExt() const;
};
