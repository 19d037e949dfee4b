#pragma once
// TVClass_VMesImportMesPointLink: which measuring point (or object) receives the rows of
// an import source. The source names a point in its link column with a text of its own;
// the link table pairs a point's INVID (value 0) with that text (value 1). The points
// offered for linking are an in-memory dictionary "%IMDIMD" (code = INVID). Value 2 of a
// link record caches the point's object-type descriptor at run time.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_Record;
class TVClass_Table;

class TVClass_VMesImportMesPointLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportMesPointLink, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The link table's structure is made here, never taken from stored data.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 250; }

  QString LinkField() const { return GetPVString(1); }
  void SetLinkField(const QString& V) { SetPVString(1, V); }
  TVClass_Table* LinkItems() const;
  QString GenDataField() const { return GetPVString(3); }
  void SetGenDataField(const QString& V) { SetPVString(3, V); }

  // The descriptor of the offered measuring points.
  static QString MesPointDictionary();

  // Lines "INVID<tab>display name"; an empty list changes nothing.
  void SetupMesPoints(const QStringList& MesPointNames);
  void SetupColumnWidths();
  // The distinct trimmed, non-empty texts of the link column of the source.
  void SetupDataSourceItems(const TVClass_Table* ImportData);
  void AddLink(const QString& MesPointVardok, const QString& MesPointDataSource);
  // Lines left "=" right; VardokLeft: the INVID stands left. Answers the left part of
  // the first line.
  QString ImportLinks(const QStringList& Links, bool VardokLeft);
  bool DeleteInvalid();
  bool IsValidLink(const TVClass_Record* GRecord) const;
  bool HasMesPointVardok(const QString& AINVID) const;
  bool HasMesPointDataSource(const QString& ASource) const;
  QString GetINVID(const QString& ASource) const;
  bool AutoLink();
  // After links were added by a program: exactly the linked points are offered.
  void PrepareAddedLinks(const QString& ALinkField);
  // The object-type descriptor of a linked point, asked of the database once and cached.
  QString GetMesPointObjectDescriptor(TVClass_Database* ADatabase, const QString& AINVID);

  // ---- Run-time members ----
  // Sorted, case ignored, no duplicates.
  QStringList DataSourceItems;
  QStringList INVIDs;
  // Adds the text to DataSourceItems unless it is there (case ignored).
  void AddDataSourceItem(const QString& AText);
  bool HasDataSourceItem(const QString& AText) const;
};
