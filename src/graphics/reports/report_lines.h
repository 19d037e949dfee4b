#pragma once
// The two collections of a laid-out report: its lines of cells in drawing order, each
// with the measured size and the roles page splitting and drawing need, and one column
// default per report column with that column's parameters and font.

#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_ReportColParams;
class TVClass_VReportCells;

class TVClass_VReportLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportLine, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  // Copies the measures and roles; a copy of an inserted caption is a plain caption.
  void AssignRuntime(const TV_Vardok* Source) override;

  TVClass_VReportCells* Cells() const;
  // Neither a caption, an inserted caption, a page break nor a footer line.
  bool IsDataLine() const {
    return !IsDynCaption && !InsertedDynCaption && !IsNewPageLine && !IsFooterLine;
  }

  // World units (1/100 cm).
  qint32 GraphicLineHeight = 0;
  qint32 GraphicLineWidth = 0;
  bool IsNewPageLine = false;
  bool IsRepeatDynCaption = false;
  bool IsDynCaption = false;
  bool InsertedDynCaption = false;
  bool IsFooterLine = false;
};

class TVClass_VReportLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportLines, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VReportLine* Line(qint32 AIndex) const;
  TVClass_VReportLine* AddLine();
  // A line of one new-page cell.
  TVClass_VReportLine* AddNewPageCommand();
};

class TVClass_VReportColumnDefault : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportColumnDefault, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_ReportColParams* ColParams() const;
  TVClass_Font* Font() const;
};

class TVClass_VReportColumnDefaults : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportColumnDefaults, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VReportColumnDefault* Default(qint32 AIndex) const;
  TVClass_VReportColumnDefault* AddDefault();
};
