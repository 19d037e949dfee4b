#pragma once
// The settings of the grain-size tables of a report: the sieve (and pre-sieve) table,
// the hydrometer table and the free text of grain-size parameters. The layout engine
// reads them when it appends an analysis; the default titles are the messages of the
// user language at the time a configuration is created.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_GraphicSign;

// Sieve table (child 14 of a report) and pre-sieve table (child 18).
class TVClass_ReportGrainConfigF : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportGrainConfigF, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 288; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_Font* Font() const;
  quint16 BasicCellWide() const { return GetPVWord16(2); }
  void SetBasicCellWide(quint16 V) { SetPVWord16(2, V); }
  // 1: a header line precedes each analysis.
  quint8 DrawHeader() const { return GetPVByte(3); }
  void SetDrawHeader(quint8 V) { SetPVByte(3, V); }
  QString Row1() const { return GetPVString(4); }
  void SetRow1(const QString& V) { SetPVString(4, V); }
  QString Row2() const { return GetPVString(5); }
  void SetRow2(const QString& V) { SetPVString(5, V); }
  QString Row3() const { return GetPVString(6); }
  void SetRow3(const QString& V) { SetPVString(6, V); }
  QString Row4() const { return GetPVString(7); }
  void SetRow4(const QString& V) { SetPVString(7, V); }
  TVClass_GraphicSign* BackGround() const;
  TVClass_Font* FontHeader() const;
  QString Row5() const { return GetPVString(10); }
  void SetRow5(const QString& V) { SetPVString(10, V); }
};

// Hydrometer table (child 13 of a report).
class TVClass_ReportGrainConfigA : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportGrainConfigA, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override {}
  QString GetUserClassName() const override { return GetMsgText(5795); }
  qint32 GetImageIndex() const override { return 290; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_Font* Font() const;
  // Decimals of the particle-size column.
  quint8 Decimals() const { return GetPVByte(2); }
  void SetDecimals(quint8 V) { SetPVByte(2, V); }
  quint16 BasicCellWide() const { return GetPVWord16(3); }
  void SetBasicCellWide(quint16 V) { SetPVWord16(3, V); }
  quint8 DrawHeader() const { return GetPVByte(4); }
  void SetDrawHeader(quint8 V) { SetPVByte(4, V); }
  // The titles of columns 1 to 8 (ARow 1 to 8).
  QString Row(qint32 ARow) const { return GetPVString(ARow + 4); }
  void SetRow(qint32 ARow, const QString& V) { SetPVString(ARow + 4, V); }
  TVClass_GraphicSign* BackGround() const;
  TVClass_Font* FontHeader() const;
};

// Free text of grain-size parameters (child 15 of a report).
class TVClass_ReportGrainConfigMain : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportGrainConfigMain, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override {}
  QString GetUserClassName() const override { return GetMsgText(5389); }
  qint32 GetImageIndex() const override { return 307; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The editor's macro lists need the element's frame.
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TVClass_Font* Font() const;
  // Grain-size macros and general-data macros.
  QString Params() const { return GetPVString(2); }
  void SetParams(const QString& V) { SetPVString(2, V); }
  quint32 Wide() const { return GetPVWord32(3); }
  void SetWide(quint32 V) { SetPVWord32(3, V); }
};
