#pragma once
// The persistent list of texts of the object model: one string property item per
// line (ident 0, list order), so the list is stored, copied and compared with the
// rest of its tree like any other object. Used for name=value settings, condition
// lists (type=value lines that restrict where something applies), table names of
// an object type and remembered entries in the user registry.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList : public TV_Vardok {
  VARDOK_CLASS(TVClass_StringList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // "Tables" and image 476 under an object type; else empty and 0.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  // A list view shows every line: all items go to the collector.
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;

  qint32 StringCount() const { return Count(); }
  // Every item text followed by CR LF (the last one too).
  QString Text() const;
  // Replaces the items by the lines (at CR LF, LF or CR; a final break adds no line).
  void SetText(const QString& AText);
  QStringList Strings() const;

  void AddString(const QString& Value);
  // Idx -1 appends; another index outside 0 .. count raises the list's range error.
  void AtInsertString(qint32 Idx, const QString& Value);
  // An index outside the list raises the list's range error.
  QString GetString(qint32 Index) const;
  void SetString(qint32 Index, const QString& Value);

  // Equal texts: with IgnoreCase ignoring the case of A to Z, else exactly.
  void DeleteString(const QString& Value, bool IgnoreCase);
  bool HasString(const QString& Value, bool IgnoreCase) const;
  qint32 IndexOfString(const QString& Value, bool IgnoreCase) const;
  void ReplaceString(const QString& AOldValue, const QString& ANewValue, bool IgnoreCase);

  // Name=value lines: the first item with an "=" whose name is Name (A to Z case ignored).
  qint32 IndexOfName(const QString& Name) const;
  QString GetValue(const QString& Name) const;
  // A non-empty value sets or appends Name=Value; an empty one frees the item.
  void SetValue(const QString& Name, const QString& Value);

  // Condition lines type=value: adds the values of the type's lines to List and
  // returns List's count.
  qint32 GetConditionList(const QString& ConditionType, QStringList& List) const;
  // True without lines of the type; else whether AValue is one of their values.
  bool ConditionOR(const QString& ConditionType, const QString& AValue) const;
  // True without lines of the type; else whether every value of the type has a
  // comma-separated part that AValue contains (case ignored).
  bool ConditionContains(const QString& ConditionType, const QString& AValue) const;

  // Adds every item text; with IgnoreDuplicates texts Items already holds (case
  // ignored, as a string list compares by default) are skipped.
  void GetItems(QStringList& Items, bool IgnoreDuplicates) const;
  void SetItems(const QStringList& Items);
  void AddItems(const QStringList& Items);
  // With ANoDuplicate, lines already present (case-sensitive) are skipped.
  void AddItems(const QStringList& AItems, bool ANoDuplicate);
  // Adds the non-empty names of the name=value items.
  void GetParamList(QStringList& List) const;

  // Writes the lines as "E0", "E1", ... below Path and Section (the section is erased first).
  void REGWriteStrings(const QString& Path, const QString& Section) const;
  // Reads at most 100 values "E0" .. "E99", up to the first empty one, and replaces the items.
  void REGReadStrings(const QString& Path, const QString& Section);

 private:
  qint32 FindString(const QString& Value, bool IgnoreCase) const;
  TV_PropertyString* StringItem(qint32 Index) const;
  bool ParentIsObjectType() const;
};
