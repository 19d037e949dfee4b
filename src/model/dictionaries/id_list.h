#pragma once
// The stored list of 32-bit integer ids: one Word32 property item per id (ident 0,
// list order), so the list is stored, copied and compared with the rest of its tree.
// Dictionary codes keep their type, transition and attribute ids in it; elsewhere it
// holds field indexes, object-type and data-type ids and similar references.

#include <QtGlobal>

#include "model/framework/tv_vardok.h"

class TV_PropertyWord32;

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

 private:
  TV_PropertyWord32* IDItem(qint32 Index) const;
};
