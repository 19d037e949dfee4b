#pragma once
// Conditional cell designs of a report column and the cells the report calculations
// fill: the first design whose condition holds gives a cell its font and background.

#include <QString>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_def.h"

class TVClass_Font;
class TVClass_SignOutLine;
class TVClass_VLLinkParams;

class TVClass_VardokTree;

enum Tcdtype : quint8 { tcd_recordcondition = 0, tcd_resultcondition = 1, tcd_ConfidenceCondition = 2 };

class TVClass_VReportCellDesign : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportCellDesign, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 142; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString CellDesignName() const { return GetPVString(1); }
  void SetCellDesignName(const QString& V) { SetPVString(1, V); }
  Tcdtype CellConditionType() const { return Tcdtype(GetPVByte(2)); }
  void SetCellConditionType(Tcdtype V) { SetPVByte(2, V); }
  QString Condition() const { return GetPVString(3); }
  void SetCondition(const QString& V) { SetPVString(3, V); }
  quint8 CellTextFormat() const { return GetPVByte(4); }
  void SetCellTextFormat(quint8 V) { SetPVByte(4, V); }
  TVClass_Font* Font() const;
  TVClass_SignOutLine* BackGround() const;
  // The field kind result conditions compare the cell text as.
  TVardokFieldType CellFieldType() const;
  // The calculated parameters a conditional design offers in the editor: the cell's text.
  void BuildCellTextParameters(TVClass_VardokTree* Tree) const;
};

class TVClass_VReportCellDesigns : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportCellDesigns, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 143; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VReportCellDesign* Design(qint32 AIndex) const;
  TVClass_VReportCellDesign* AddDesign();
  // The field references of the record conditions.
  void AddQueryFieldNames(QStringList& AList) const;
  void LoadSgnSymTabs(const QString& ASignTableName);
};

// The design a grid cell was given.
class TVClass_GraphicCellDesign : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicCellDesign, TV_Vardok)

 public:
  void InitProperties() override;

  quint16 CellWide() const { return GetPVWord16(1); }
  void SetCellWide(quint16 V) { SetPVWord16(1, V); }
  TVClass_Font* Font() const;
  TVClass_SignOutLine* BackGround() const;
  // Font and background become copies of the design's; the width stays.
  void AssignFromConditionCellDesign(const TVClass_VReportCellDesign& ADesign);
};

enum TVReportCellType : quint8 {
  rpct_Simple = 0,
  rpct_SimpleLeft = 1,
  rpct_SimpleBottom = 2,
  rpct_Line = 3,
  rpct_EmptyLine = 4,
  rpct_Null = 5,
  rpct_SimpleBottomWide = 6,
  rpct_NewPage = 7,
  rpct_Picture = 8
};

enum TVReportLaborCellFlag : quint8 {
  vrcf_ReportLaborParameterLine = 0,
  vrcf_ReportLaborTextLineFixed = 1,
  vrcf_ReportLaborNewPageFixed = 2,
  vrcf_ReportLaborDynCaptionFixed = 3,
  vrcf_ReportLaborTextLineRemove = 4,
  vrcf_ReportLaborNewPageRemove = 5,
  vrcf_ReportLaborDynCaptionRemove = 6
};

// One calculated cell. Its design and link exist only once a calculation asked for
// them; they are not restored when a cell is loaded.
class TVClass_VReportCell : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportCell, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VReportCell)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;

  TVReportCellType CellType() const { return TVReportCellType(GetPVByte(1)); }
  void SetCellType(TVReportCellType V) { SetPVByte(1, V); }
  QString CellText() const { return GetPVString(2); }
  void SetCellText(const QString& V) { SetPVString(2, V); }
  QString CellDocumentName() const { return GetPVString(5); }
  void SetCellDocumentName(const QString& V) { SetPVString(5, V); }
  TVClass_GraphicCellDesign* CellDesign() const;
  TVClass_VLLinkParams* VLLinkParams() const;
  TVClass_GraphicCellDesign* CellDesignNeeded();
  TVClass_VLLinkParams* VLLinkParamsNeeded();
  void RemoveVLLinkParams();
  bool IsDynCaption() const;
  bool IsRepeatDynCaption() const { return IsDynCaption() && RepeatDynCaption; }
  // The cell text names a document; "DATABASE" the database's own ("DBDEF").
  void GetDocumentLink(QString& AProjectID, QString& ADocument) const;

  bool HasTrueLink = false;
  quint32 TrueLinkColor = 0;
  TVReportLaborCellFlag LaborCellFlag = vrcf_ReportLaborParameterLine;
  bool RepeatDynCaption = false;
};
