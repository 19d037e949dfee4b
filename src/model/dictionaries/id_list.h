#pragma once
// The stored list of 32-bit integer ids: one Word32 property item per id (ident 0,
// list order), so the list is stored, copied and compared with the rest of its tree.
// Dictionary codes keep their type, transition and attribute ids in it; elsewhere it
// holds field indexes, object-type and data-type ids and similar references.

#include <QStringList>
#include <QtGlobal>
#include <initializer_list>

#include "framework/persistent/tv_vardok.h"

class TV_PropertyWord32;
class TIntegerList;

class TVClass_IDList : public TV_Vardok {
  VARDOK_CLASS(TVClass_IDList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The list offers no clipboard operations.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  // Count is the item count of TV_Vardok.
  // The id at the index in list order; an index outside the list raises the list
  // index error.
  qint32 GetID(qint32 Index) const;
  bool HasID(qint32 Id) const;
  void AddID(qint32 Id);
  // Appends the id unless the list holds it; true when it was appended.
  bool AddNotExistingID(qint32 Id);
  void AddIDs(std::initializer_list<qint32> Ids);
  // Every integer in order; without duplicates only those the list lacks.
  void AddFromList(const TIntegerList& AList, bool ADuplicatesAllowed);
  // Inserts at the index; -1 appends.
  void AtInsertID(qint32 Index, qint32 Id);
  // Frees the first item equal to the id; whether one was removed.
  bool DeleteID(qint32 Id);
  qint32 IndexOfID(qint32 Id) const;
  // False when the index is not below the count; else the item takes the value.
  bool SetIDValueAt(qint32 Index, qint32 Value);
  QString GetSeparatedIDs(QChar ASeparator) const;
  // Replaces the ids by the parts of the text (blanks trimmed, empty parts dropped).
  // With AIgnoreErrors parts that are no integer are skipped; without, such a part
  // raises the conversion error after the ids before it were appended. ASort sorts
  // the ids ascending (duplicates kept).
  void SetSeparatedIDs(const QString& AText, QChar ASeparator, bool AIgnoreErrors, bool ASort);
  // Replaces the ids by the integer lines of the list (other lines skipped).
  void SetIDsFromList(const QStringList& AList);
  void GetIDsToList(QStringList& AList) const;
  // Appends every id (the list is not cleared).
  void CopyIds(TIntegerList& AList) const;
  // Forwarded to the nearest layout group (213), else layout report (214), above the list.
  void ListViewUI_AddClasses(TV_Vardok* ListViewClasses) override;

 private:
  TV_PropertyWord32* IDItem(qint32 Index) const;
};
