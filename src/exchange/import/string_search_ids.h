#pragma once
// A sorted index of texts with an integer each: the measurement import finds the stored
// record of a source row through it (one binary search per row, case-sensitive).

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringSearchID : public TV_Vardok {
  VARDOK_CLASS(TVClass_StringSearchID, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_StringSearchID)

 public:
  void InitProperties() override;
  TVardokVariant GetSortValue() const override;
  QString SearchString() const { return GetPVString(1); }
  void SetSearchString(const QString& V) { SetPVString(1, V); }
  qint32 StringID() const { return GetPVInt32(2); }
  void SetStringID(qint32 V) { SetPVInt32(2, V); }
};

class TVClass_StringSearchIDs : public TV_Vardok {
  VARDOK_CLASS(TVClass_StringSearchIDs, TV_Vardok)

 public:
  void InitProperties() override;
  // Sorted ascending by text (case-sensitive, equal texts keep their order).
  void AfterInitProperties() override;
  TVClass_StringSearchID* Item(qint32 AIndex) const;
  void AddStringID(const QString& ASearchString, qint32 AStringID);
  void Sort() { SortUp(false); }
  // The id of the text in the sorted index, or -1.
  qint32 FindStringID(const QString& ASearchString) const;
  // The id of the item before (after) the found text; -1 when not found or at the edge.
  qint32 FindPrevID(const QString& ASearchString) const;
  qint32 FindNextID(const QString& ASearchString) const;

 private:
  qint32 FindIndex(const QString& ASearchString) const;
};
