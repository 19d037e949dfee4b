#pragma once
// A document filed through the database's own document operations: stored in the database
// (ABytes) or linked (AFile), of the owner APrjID/AInvID ("DBDEF"/"DATABASE" for the
// database level, a project id and "PROJECT" for a project's, else an object's id).
// Answers its number.

#include <QByteArray>
#include <QString>

#include "data/databases/database.h"
#include "data/databases/document_item.h"

inline qint32 FileDocument(TVClass_Database& ADb, const QString& APrjID, const QString& AInvID, const QString& AName,
                           const QString& AType, const QByteArray& ABytes, const QString& AFile = QString()) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(AName);
  item->SetADC_TYPE(AType);
  item->SetADCLink_PRJID(APrjID);
  item->SetADCLink_INVID(AInvID);
  if (AFile.isEmpty()) {
    item->SetData(ABytes);
    item->SetADC_SIZE(qint32(ABytes.size()));
  } else {
    item->SetADC_FILE(AFile);
  }
  ADb.DOCUMENTS_AddDocument(*item, AFile.isEmpty());
  return item->ADC_ID();
}
