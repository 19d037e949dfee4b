#pragma once
// A small owning collection of tables: the run-time tables of an object type and
// the result tables that graphic macros address.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_Table;

class TVClass_Tables : public TV_Vardok {
  VARDOK_CLASS(TVClass_Tables, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void TreeViewUI_CreateChildNodes() override;

  TVClass_Table* Table(qint32 Index) const;
  // The first table whose descriptor equals ADescriptor, ignoring case; nil when none.
  TVClass_Table* FindTableByDescriptor(const QString& ADescriptor) const;
  // Frees the first table of that descriptor (case ignored); nothing when none.
  void DeleteTableByDescriptor(const QString& ADescriptor);
  // Appends each table's structure descriptor, in collection order.
  void GetTableDescriptors(QStringList& AList) const;
};
