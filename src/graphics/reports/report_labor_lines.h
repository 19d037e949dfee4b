#pragma once
// The lines of a laboratory report, emitted for every analysis block in their order:
// one measurement parameter, all parameters of a measurement programme, a free text
// over the whole width, a page break, or one caption per report column. Every line
// keeps all four kinds of child; only the one of its kind is used.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_SignOutLine;
class TVClass_TextParams;

enum TVReportLaborLine : quint8 {
  rplb_MesParam = 0,
  rplb_Text = 1,
  rplb_NewPage = 2,
  rplb_MesProg = 3,
  rplb_DynamicCaptions = 4
};

class TVClass_ReportLaborLineParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborLineParam, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ReportLaborLineParam)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // Data type, ":" and parameter name: the parameter's field in the report's data.
  QString ParameterName() const { return GetPVString(1); }
  void SetParameterName(const QString& V) { SetPVString(1, V); }
  // The part before the first ":"; empty without one.
  QString GetDatType() const;
  // The name the enclosing element shows for the parameter; the stored name without one.
  QString GetUIMesParamName() const;
};

class TVClass_ReportLaborLineText : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborLineText, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // The text on one line (line breaks, tabs and "\" as blanks), cut to 30 characters.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 34; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  TVClass_TextParams* TextParams() const;
  TVClass_Font* Font() const;
  TVClass_SignOutLine* BackGround() const;
};

class TVClass_ReportLaborLineMesProg : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborLineMesProg, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 205; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString DatType() const { return GetPVString(1); }
  void SetDatType(const QString& V) { SetPVString(1, V); }
  // Empty: every parameter of the data type.
  QString MesProgName() const { return GetPVString(2); }
  void SetMesProgName(const QString& V) { SetPVString(2, V); }
  bool UseSignifikant() const { return GetPVBoolean(3); }
  void SetUseSignifikant(bool V) { SetPVBoolean(3, V); }
  quint8 SignifikantAnzahl() const { return GetPVByte(4); }
  void SetSignifikantAnzahl(quint8 V) { SetPVByte(4, V); }
};

// Caption i belongs to report column i.
class TVClass_ReportLaborDynamicCaptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborDynamicCaptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportLaborLineText* Caption(qint32 AIndex) const;
  TVClass_ReportLaborLineText* AddCaption(const QString& AText);
};

class TVClass_ReportLaborLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborLine, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // Position, ": ", then the line name or what the line shows.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 206; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  QString LineName() const { return GetPVString(1); }
  void SetLineName(const QString& V) { SetPVString(1, V); }
  TVReportLaborLine LineType() const { return TVReportLaborLine(GetPropertyValueEnum(2).ToInt32()); }
  void SetLineType(TVReportLaborLine V) { SetPropertyValueEnum(2, TVardokVariant(quint8(V))); }
  TVClass_ReportLaborLineParam* LineParam() const { return GetObjectAs<TVClass_ReportLaborLineParam>(3); }
  TVClass_ReportLaborLineText* LineText() const { return GetObjectAs<TVClass_ReportLaborLineText>(4); }
  TVClass_ReportLaborLineMesProg* LineMesProg() const { return GetObjectAs<TVClass_ReportLaborLineMesProg>(5); }
  // A text, page-break or caption line goes when no parameter line follows it.
  bool RemoveHeaders() const { return GetPVBoolean(6); }
  void SetRemoveHeaders(bool V) { SetPVBoolean(6, V); }
  TVClass_ReportLaborDynamicCaptions* DynamicCaptions() const {
    return GetObjectAs<TVClass_ReportLaborDynamicCaptions>(7);
  }
  bool RepeatDynamicCaptions() const { return GetPVBoolean(8); }
  void SetRepeatDynamicCaptions(bool V) { SetPVBoolean(8, V); }
};

class TVClass_ReportLaborLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLaborLines, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportLaborLine* Line(qint32 AIndex) const;
  TVClass_ReportLaborLine* AddLine(TVReportLaborLine ALineType);
  // A given name becomes the sign table of every text line's background; each line's
  // sign library is then loaded, a failure skipped. Captions are left as they are.
  void LoadSgnSymTabs(const QString& ASignTableName);
};
