#pragma once
// A map filed as the database-level map document of its name, as a map's editor files it.

#include <QString>

#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "gis/maps/vore_map.h"

inline void FileMapDocument(TVClass_Database& ADatabase, const QString& AName, TVClass_VORE_Map& AMap) {
  TVardokStream stream;
  AMap.SaveVardokClassToStream(stream);
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(AName);
  item->SetADC_TYPE(QStringLiteral("VGM"));
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  item->SetData(stream.Data());
  item->SetADC_SIZE(qint32(stream.Data().size()));
  ADatabase.DOCUMENTS_AddDocument(*item, true);
}
