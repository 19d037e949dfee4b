// Layer rows of layer tables (main layers and their components) and the searches
// over measurement rows by sample moment.

#include <cmath>

#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

bool HasComponents(const TVClass_TableStructure* s) { return s->Description()->LayerHasComponents(); }

bool IsMain(const TVClass_Record* r, qint32 cntFld) { return r->GetValueInt(cntFld) == 0; }

}  // namespace

TVClass_Record* TVClass_Table::CreateLayerRecord(qint32 ALayerID, qint32 APosition) {
  TVClass_Record* r = APosition == -1 ? AppendObjectRecord() : InsertObjectRecord(APosition);
  const TVClass_TableStructure* s = GetTableStructure();
  const TVClass_TableData* data = GetTableData();
  const qint32 idFld = s->GetDepthLayerIDFld();
  const qint32 cntFld = s->GetDepthLayerCntFld();
  if (HasComponents(s) && idFld >= 0 && cntFld >= 0) {
    if (ALayerID == -1) {
      r->SetValue(idFld, QString::number(data->LAYER_GetFreeLayerID(idFld)));
      r->SetValue(cntFld, QStringLiteral("0"));
    } else {
      r->SetValue(idFld, QString::number(ALayerID));
      r->SetValue(cntFld, QString::number(data->LAYER_GetFreeLayerCntr(ALayerID, idFld, cntFld)));
    }
  }
  if (s->Description()->Tab_Type() == 19) {
    bool ok = false;
    const qint32 version = TableDescriptor().mid(4, 4).toInt(&ok);
    if (ok) r->SetValue(2, QString::number(version));
  }
  return r;
}

qint32 TVClass_Table::GetTypeDependedRecordCount(qint32 ALayerID) const {
  const TVClass_TableStructure* s = GetTableStructure();
  const qint32 idFld = s->GetDepthLayerIDFld();
  const qint32 cntFld = s->GetDepthLayerCntFld();
  if (!HasComponents(s) || idFld < 0 || cntFld < 0) return GetRecordCount();
  qint32 n = 0;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* r = GetRecord(i);
    if (ALayerID == -1 ? IsMain(r, cntFld) : (!IsMain(r, cntFld) && r->GetValueInt(idFld) == ALayerID)) ++n;
  }
  return n;
}

TVClass_Record* TVClass_Table::FindRecord(qint32 AIndex, qint32 ALayerID, qint32 ALayerIDFld,
                                          qint32 ALayerCntFld) const {
  if (AIndex < 0) return nullptr;
  qint32 pos = 0;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    const bool member = ALayerID == -1 ? IsMain(r, ALayerCntFld)
                                       : r->GetValueInt(ALayerIDFld) == ALayerID && r->GetValueInt(ALayerCntFld) > 0;
    if (member && pos++ == AIndex) return r;
  }
  return nullptr;
}

TVClass_Record* TVClass_Table::FindTypeDependedRecord(qint32 AIndex) const {
  const TVClass_TableStructure* s = GetTableStructure();
  const qint32 idFld = s->GetDepthLayerIDFld();
  const qint32 cntFld = s->GetDepthLayerCntFld();
  if (HasComponents(s) && idFld >= 0 && cntFld >= 0) return FindRecord(AIndex, -1, idFld, cntFld);
  return FindRecord(AIndex);
}

TVClass_Record* TVClass_Table::FindMainRecord(qint32 ALayerID, qint32 ALayerIDFld, qint32 ALayerCntFld,
                                              qint32& AIndex) const {
  AIndex = -1;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    if (!IsMain(r, ALayerCntFld)) continue;
    ++AIndex;
    if (r->GetValueInt(ALayerIDFld) == ALayerID) return r;
  }
  return nullptr;
}

TVClass_Record* TVClass_Table::FindMainRecord(TVClass_Record* AGRecord, qint32& AMainIndex) const {
  const TVClass_TableStructure* s = GetTableStructure();
  const qint32 idFld = s->GetDepthLayerIDFld();
  const qint32 cntFld = s->GetDepthLayerCntFld();
  if (HasComponents(s) && idFld >= 0 && cntFld >= 0)
    return FindMainRecord(AGRecord->GetValueInt(idFld), idFld, cntFld, AMainIndex);
  AMainIndex = GetTableData()->IndexOf(AGRecord);
  return AGRecord;
}

bool TVClass_Table::FindLayerRecord(qint32 ARecordIndex, qint32 ALayerIDFld, qint32 ALayerCntFld, qint32& ALayerID,
                                    qint32& AMainDS, qint32& ASubDS) const {
  ALayerID = -1;
  AMainDS = -1;
  ASubDS = -1;
  const TVClass_Record* row = FindRecord(ARecordIndex);
  if (!row) return false;
  const qint32 layer = row->GetValueInt(ALayerIDFld);
  qint32 mainIndex = -1;
  const TVClass_Record* main = FindMainRecord(layer, ALayerIDFld, ALayerCntFld, mainIndex);
  if (!main) return false;
  ALayerID = layer;
  AMainDS = mainIndex;
  if (main == row) return true;
  qint32 pos = 0;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* r = GetRecord(i);
    if (r == row) break;
    if (r->GetValueInt(ALayerIDFld) == layer && !IsMain(r, ALayerCntFld)) ++pos;
  }
  ASubDS = pos;
  return true;
}

TVClass_Record* TVClass_Table::FindPreviousMainRecord(qint32 ALayerID, qint32 ALayerIDFld,
                                                      qint32 ALayerCntFld) const {
  TVClass_Record* previous = nullptr;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    if (!IsMain(r, ALayerCntFld)) continue;
    if (r->GetValueInt(ALayerIDFld) == ALayerID) return previous;
    previous = r;
  }
  return nullptr;
}

void TVClass_Table::GetLayerTopBottom(const TVClass_Record* ALayerRecord, double& ADepthFrom, double& ADepthTo,
                                      bool& ATopCalculated, bool& ABottomCalculated) const {
  ADepthFrom = 0;
  ADepthTo = 0;
  ATopCalculated = false;
  ABottomCalculated = false;
  const TVClass_TableStructure* s = GetTableStructure();
  const qint32 F = s->GetDepthFromFldNr();
  const qint32 T = s->GetDepthToFldNr();
  const qint32 idFld = s->GetDepthLayerIDFld();
  const qint32 cntFld = s->GetDepthLayerCntFld();
  if (HasComponents(s) && idFld >= 0 && cntFld >= 0) {
    const qint32 layer = ALayerRecord->GetValueInt(idFld);
    if (!IsMain(ALayerRecord, cntFld)) {
      qint32 mainIndex = -1;
      if (const TVClass_Record* main = FindMainRecord(layer, idFld, cntFld, mainIndex)) {
        ADepthTo = main->GetValueReal(T);
        if (const TVClass_Record* before = FindRecord(mainIndex - 1, -1, idFld, cntFld))
          ADepthFrom = before->GetValueReal(T);
      }
      if (!ALayerRecord->GetValueEmpty(F))
        ADepthFrom = ALayerRecord->GetValueReal(F);
      else
        ATopCalculated = true;
      if (!ALayerRecord->GetValueEmpty(T))
        ADepthTo = ALayerRecord->GetValueReal(T);
      else
        ABottomCalculated = true;
      return;
    }
    ADepthTo = ALayerRecord->GetValueReal(T);
    if (const TVClass_Record* before = FindPreviousMainRecord(layer, idFld, cntFld))
      ADepthFrom = before->GetValueReal(T);
    return;
  }
  const qint32 index = GetTableData()->IndexOf(ALayerRecord);
  ADepthTo = ALayerRecord->GetValueReal(T);
  if (ADepthTo < 0) {
    // A layer above ground level reaches down to the next row, at most to 0.
    ADepthFrom = ADepthTo;
    const TVClass_Record* next = FindRecord(index + 1);
    ADepthTo = next ? next->GetValueReal(T) : 0.0;
    if (ADepthTo > 0) ADepthTo = 0;
  } else if (const TVClass_Record* before = index > 0 ? FindRecord(index - 1) : nullptr) {
    ADepthFrom = before->GetValueReal(T);
    if (ADepthFrom < 0) ADepthFrom = 0;
  }
}

void TVClass_Table::GetLayerTopBottom(const TVClass_Record* ALayerRecord, double& ADepthFrom,
                                      double& ADepthTo) const {
  bool top = false;
  bool bottom = false;
  GetLayerTopBottom(ALayerRecord, ADepthFrom, ADepthTo, top, bottom);
}

bool TVClass_Table::CheckLayerRecordRange(const TVClass_Record* ALayerRecord, qint32 I, bool IsNullBased,
                                          bool IsDepthNumb, qint32 DepthFromFld, qint32 DepthToFld,
                                          double& ADepthFrom, double& ADepthTo) const {
  // The next row is found only where it is read: a table's walk asks for every row.
  if (IsNullBased && !IsDepthNumb) {
    // Each row holds the top of its layer: the bottom is the next row's top.
    const TVClass_Record* below = I < GetRecordCount() - 1 ? FindRecord(I + 1) : nullptr;
    if (below) {
      ADepthTo = below->GetValueReal(DepthToFld);
      return true;
    }
    ADepthTo = ALayerRecord->GetValueReal(DepthToFld);
    return false;
  }
  ADepthTo = ALayerRecord->GetValueReal(DepthToFld);
  if (IsDepthNumb || DepthFromFld != -1) {
    const double B = ALayerRecord->GetValueReal(DepthFromFld);
    if (!std::isnan(B) && B < 0) ADepthFrom = B;
  } else if (ADepthTo < 0) {
    ADepthFrom = ADepthTo;
    const TVClass_Record* below = FindRecord(I + 1);
    ADepthTo = below ? below->GetValueReal(DepthToFld) : 0.0;
    if (ADepthTo > 0) ADepthTo = 0;
  }
  return true;
}

void TVClass_Table::FindMultipleMesRecords(QStringList& AList, QStringList& ANameList, bool AUseSmpName) const {
  AList.clear();
  ANameList.clear();
  if (GetRecordCount() == 0) return;
  const qint32 idFld = FindFieldIndex(QStringLiteral("SMPID"));
  const qint32 dateFld = FindFieldIndex(QStringLiteral("SMPDATE"));
  const qint32 timeFld = FindFieldIndex(QStringLiteral("SMPTIME"));
  const qint32 nameFld = FindFieldIndex(QStringLiteral("SMPNAME"));
  auto text = [](const TVClass_Record* r, qint32 f) { return f >= 0 ? r->GetValue(f) : QString(); };
  auto moment = [&](const TVClass_Record* r) { return dateFld >= 0 ? r->GetValueTimeStamp(dateFld, timeFld) : 0.0; };
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* R = GetRecord(i);
    const double M = moment(R);
    const QString display = (AUseSmpName ? text(R, nameFld) : QString()) + u' ' + text(R, dateFld) + u' ' +
                            text(R, timeFld);
    const TVClass_Record* E = nullptr;
    for (qint32 j = 0; j < i && !E; ++j) {
      const TVClass_Record* c = GetRecord(j);
      if (moment(c) == M && (!AUseSmpName || text(c, nameFld) == text(R, nameFld))) E = c;
    }
    if (!E) continue;
    const QString head = text(E, idFld) + u'|';
    bool found = false;
    for (QString& entry : AList)
      if (entry.startsWith(head)) {
        entry += u'|' + text(R, idFld);
        found = true;
      }
    if (!found) {
      AList << head + text(R, idFld);
      ANameList << display;
    }
  }
  for (qint32 i = 0; i < ANameList.size() && i < AList.size(); ++i)
    ANameList[i] += QStringLiteral("\t(%1)").arg(AList[i].count(u'|') + 1);
}

void TVClass_Table::GetMultipleMesRecords(const QString& AListEntry, std::vector<TVClass_Record*>& ARecords) const {
  const qint32 idFld = FindFieldIndex(QStringLiteral("SMPID"));
  if (idFld < 0) return;
  for (const QString& part : AListEntry.split(u'|')) {
    for (qint32 i = 0; i < GetRecordCount(); ++i)
      if (GetRecord(i)->GetValue(idFld) == part) {
        ARecords.push_back(GetRecord(i));
        break;
      }
  }
}

void TVClass_Table::FindBoundRecords(double ASearchDateTime, const QString& AINVID, TVClass_Record*& ABeforeRecord,
                                     TVClass_Record*& AExactRecord, TVClass_Record*& AAfterRecord) const {
  ABeforeRecord = nullptr;
  AExactRecord = nullptr;
  AAfterRecord = nullptr;
  const qint32 invFld = FindFieldIndex(QStringLiteral("INVID"));
  const qint32 dateFld = FindFieldIndex(QStringLiteral("SMPDATE"));
  const qint32 timeFld = FindFieldIndex(QStringLiteral("SMPTIME"));
  if (invFld < 0 || dateFld < 0) return;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    if (r->GetValue(invFld) != AINVID) continue;
    const double M = r->GetValueTimeStamp(dateFld, timeFld);
    if (std::isnan(M)) continue;
    if (M < ASearchDateTime)
      ABeforeRecord = r;
    else if (M == ASearchDateTime)
      AExactRecord = r;
    else if (!AAfterRecord)
      AAfterRecord = r;
  }
}
