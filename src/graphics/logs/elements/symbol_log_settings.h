#pragma once
// The settings tree of a symbol log: where its symbols come from and the line it
// draws them with.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Line;

class TVClass_SymbolLogDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_SymbolLogDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1312); }
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString DataSource() const { return GetPVString(1); }
  void SetDataSource(const QString& V) { SetPVString(1, V); }
  // The symbol-log group handed to the symbol-log pictures.
  qint16 GroupCode() const { return GetPVInt16(2); }
  void SetGroupCode(qint16 V) { SetPVInt16(2, V); }
  // 1-based: which object of a multi-object frame the column shows.
  quint16 MFrameObjIndex() const { return GetPVWord16(3); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(3, V); }
  bool UseComponentData() const { return GetPVBoolean(4); }
  void SetUseComponentData(bool V) { SetPVBoolean(4, V); }
  bool ShowInLegend() const { return GetPVBoolean(5); }
  void SetShowInLegend(bool V) { SetPVBoolean(5, V); }
  // Language of the symbol texts; 0: that of the data table's description.
  qint32 SymbolLogTRC() const { return GetPVInt32(6); }
  void SetSymbolLogTRC(qint32 V) { SetPVInt32(6, V); }
};

class TVClass_SymbolLog : public TV_Vardok {
  VARDOK_CLASS(TVClass_SymbolLog, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_SymbolLogDataSource* SymbolLogDataSource() const;
  TVClass_Line* LineType() const;
};
