#pragma once
// TVClass_Tables: an owned, ordered collection of tables (the data tables of a
// stored object, the version tables of one of its categories).

#include <QString>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"

class TVClass_Table;

class TVClass_Tables : public TV_Vardok {
  VARDOK_CLASS(TVClass_Tables, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Table* Table(qint32 Index) const;
  TVClass_Table* AddTable();
  // The first table whose descriptor equals ADescriptor, A to Z case ignored; nil when none.
  TVClass_Table* FindTableByDescriptor(const QString& ADescriptor) const;
  // Frees the first table of that descriptor; false when there is none.
  bool DeleteTableByDescriptor(const QString& ADescriptor);
};
