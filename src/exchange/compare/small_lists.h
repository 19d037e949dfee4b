#pragma once
// Small persistent lists of the exchange functions: a simple code list (code, long
// text, recode), the local options of every registered dictionary, and a list of
// real values kept as real property items.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_DictSimpleEntry : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictSimpleEntry, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DictSimpleEntry)

 public:
  void InitProperties() override;

  QString Code() const { return GetPVString(1); }
  void SetCode(const QString& V) { SetPVString(1, V); }
  QString Long() const { return GetPVString(2); }
  void SetLong(const QString& V) { SetPVString(2, V); }
  QString Recode() const { return GetPVString(3); }
  void SetRecode(const QString& V) { SetPVString(3, V); }
};

class TVClass_DictSimpleEntrys : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictSimpleEntrys, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return QStringLiteral("Entries"); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

// The local options objects of the registered dictionaries.
class TVClass_DictionaryRegistrationItemLocals : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryRegistrationItemLocals, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // Appends a copy of the local options of every item of the global dictionary
  // registration, in its order; the list is not cleared first.
  void SetFromGlobalDicReg();
};

class TVClass_FloatList : public TV_Vardok {
  VARDOK_CLASS(TVClass_FloatList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The index runs from 0 to Count() - 1; any other raises the item list's index error.
  double GetFloatValue(qint32 AIndex) const;
  void SetFloatValue(qint32 AIndex, double AValue);
  void AddFloatValue(double AValue);
};
