#pragma once
// The settings tree of a borehole log: where the layers come from and whether a
// layer query colours them, how the column is drawn (graphic layers or a table),
// the special elements added to it, how the layer texts are built and written,
// and whether documents stand in for the layers (a picture log). The log element
// reads every switch while it builds its pictures; cross sections keep copies as
// templates.

#include <QString>
#include <QtGlobal>

#include "core/codes.h"  // TLayerSignType
#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_GraphicSign;
class TVClass_InputPropertiesValues;
class TVClass_Line;
class TVClass_LocalizeStrings;
class TVClass_LogBoreholeDocuments;
class TVClass_LogLayerQueryGeothermic;
class TVClass_SignOutLine;
class TVClass_SubLayers;
enum TWB_WhatText : quint8;  // legacy_graphics.h

enum TLayerQueryOperationType : quint8 {
  dloglct_classification,
  dloglct_generalisation,
  dloglct_profiletype,
  dloglct_geothermic
};
enum TLayerQueryType : quint8 { dloglqt_operation, dloglqt_singlequery };
enum TSignSourceType : quint8 { dlogsst_data, dlogsst_query };
enum TSignLevelType : quint8 { dlogsl_unique, dlogsl_merge };
enum TLogTableType : quint8 { dlogtt_table, dlogtt_rectangle, dlogtt_roundrectangle, dlogtt_circle };
enum TLogDrawType : quint8 { dlogdt_Borhole, dlogdt_table };

// A stored layer-query operation that colours the layers; only a geothermic
// operation keeps parameter values.
class TVClass_LogLayerQueryOperation : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLayerQueryOperation, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3143); }
  QString GetUserClassName() const override { return GetMsgText(3145); }
  qint32 GetImageIndex() const override { return 37; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // Other operations store no parameter values.
  void BeforeTVStore() override;
  void TreeViewUI_CreateChildNodes() override;

  TLayerQueryOperationType OperationType() const {
    return static_cast<TLayerQueryOperationType>(GetPVByte(1));
  }
  void SetOperationType(TLayerQueryOperationType V) { SetPVByte(1, V); }
  QString OperationFileName() const { return GetPVString(2); }
  void SetOperationFileName(const QString& V) { SetPVString(2, V); }
  // The id inside the layer query (of the geothermic operation for dloglct_geothermic).
  qint16 OperationID() const { return GetPVInt16(3); }
  void SetOperationID(qint16 V) { SetPVInt16(3, V); }
  TVClass_InputPropertiesValues* OperationParams() const;
  TVClass_LogLayerQueryGeothermic* GeothermicOptions() const;

  // For a geothermic operation: the parameter values aligned with the input
  // properties of the operation in its layer query. A query that cannot be read,
  // or lacks the operation, leaves them as they are.
  void PrepareOperationParams();
};

// One condition that colours the matching layers with its sign.
class TVClass_LogLayerSingleQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLayerSingleQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(4567); }
  qint32 GetImageIndex() const override { return 38; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // The tested layer field: table and field joined by ".".
  QString QueryField() const { return GetPVString(1); }
  void SetQueryField(const QString& V) { SetPVString(1, V); }
  // The text the field must contain.
  QString QueryDefinition() const { return GetPVString(2); }
  void SetQueryDefinition(const QString& V) { SetPVString(2, V); }
  TVClass_GraphicSign* QuerySign() const;
};

class TVClass_LogLayerQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLayerQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3142); }
  QString GetUserClassName() const override { return GetMsgText(2789); }
  qint32 GetImageIndex() const override { return 22; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  TLayerQueryType LayerQueryType() const { return static_cast<TLayerQueryType>(GetPVByte(1)); }
  void SetLayerQueryType(TLayerQueryType V) { SetPVByte(1, V); }
  TVClass_LogLayerQueryOperation* LayerQueryOperation() const;
  TVClass_LogLayerSingleQuery* LayerSingleQuery() const;
};

class TVClass_LogDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3036); }
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // The editors ask the element that owns the settings for its object's data.
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // The display name of the bound object's layer table; empty: found automatically.
  QString DataSource() const { return GetPVString(1); }
  void SetDataSource(const QString& V) { SetPVString(1, V); }
  TSignSourceType SignSourceType() const { return static_cast<TSignSourceType>(GetPVByte(2)); }
  void SetSignSourceType(TSignSourceType V) { SetPVByte(2, V); }
  TVClass_LogLayerQuery* LayerQuery() const;
  // 1-based: which object of a multi-object frame the log shows.
  quint16 MFrameObjIndex() const { return GetPVWord16(4); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(4, V); }
  // A text macro over the object's general data selecting the documents of a picture log.
  QString DocumentSource() const { return GetPVString(5); }
  void SetDocumentSource(const QString& V) { SetPVString(5, V); }

  // A data source beginning with ">DOC" (exact case) makes a picture log.
  bool BuildFromDocuments() const;
};

class TVClass_LayerSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayerSign, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_LayerSign)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3120); }
  QString GetUserClassName() const override { return GetMsgText(3133); }
  qint32 GetImageIndex() const override { return 45; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TLayerSignType SignType() const { return static_cast<TLayerSignType>(GetPVByte(1)); }
  void SetSignType(TLayerSignType V) { SetPVByte(1, V); }
};

// The code levels handed unchanged to the layer and component pictures.
class TVClass_LayerSignLevel : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayerSignLevel, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3122); }
  QString GetUserClassName() const override { return GetMsgText(3140); }
  qint32 GetImageIndex() const override { return 46; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TSignLevelType LevelType() const { return static_cast<TSignLevelType>(GetPVByte(1)); }
  void SetLevelType(TSignLevelType V) { SetPVByte(1, V); }
  quint8 MergedLevel() const { return GetPVByte(2); }
  void SetMergedLevel(quint8 V) { SetPVByte(2, V); }
  quint8 BackColorLevel() const { return GetPVByte(3); }
  void SetBackColorLevel(quint8 V) { SetPVByte(3, V); }
  quint8 SignLevel() const { return GetPVByte(4); }
  void SetSignLevel(quint8 V) { SetPVByte(4, V); }
};

class TVClass_LayerBorders : public TV_Vardok {
  VARDOK_CLASS(TVClass_LayerBorders, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3126); }
  QString GetUserClassName() const override { return GetMsgText(1030); }
  qint32 GetImageIndex() const override { return 31; }
  quint16 GetClassChangeMsg() const override { return 201; }

  // The lines at layer boundaries and the side lines of the column.
  TVClass_Line* Boundaries() const;
  TVClass_Line* Sides() const;
};

class TVClass_MainLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_MainLayers, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3049); }
  QString GetUserClassName() const override { return GetMsgText(3131); }
  qint32 GetImageIndex() const override { return 43; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void TreeViewUI_CreateChildNodes() override;

  bool DrawMainLayers() const { return GetPVBoolean(1); }
  void SetDrawMainLayers(bool V) { SetPVBoolean(1, V); }
  bool DrawColors() const { return GetPVBoolean(2); }
  void SetDrawColors(bool V) { SetPVBoolean(2, V); }
  bool Transparent() const { return GetPVBoolean(3); }
  void SetTransparent(bool V) { SetPVBoolean(3, V); }
  quint8 SignPenWidth() const { return GetPVByte(4); }
  void SetSignPenWidth(quint8 V) { SetPVByte(4, V); }
  TVClass_LayerSign* LayerSign() const;
  TVClass_LayerSignLevel* LayerSignLevel() const;
  TVClass_LayerBorders* LayerBorders() const;
};

class TVClass_LogLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLayers, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3043); }
  QString GetUserClassName() const override { return GetMsgText(3130); }
  qint32 GetImageIndex() const override { return 28; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  bool DrawLayers() const { return GetPVBoolean(1); }
  void SetDrawLayers(bool V) { SetPVBoolean(1, V); }
  // Translation type of the layer signs; 0: the log element takes the object's.
  quint8 LogTRC() const { return GetPVByte(2); }
  void SetLogTRC(quint8 V) { SetPVByte(2, V); }
  // On: the column is as wide as the sign translation type's borehole log.
  bool LogWidthAuto() const { return GetPVBoolean(3); }
  void SetLogWidthAuto(bool V) { SetPVBoolean(3, V); }
  // World units (1/100 cm).
  qint16 LogWidth() const { return GetPVInt16(4); }
  void SetLogWidth(qint16 V) { SetPVInt16(4, V); }
  TVClass_MainLayers* MainLayers() const;
  TVClass_SubLayers* SubLayers() const;
};

class TVClass_LogBorhole : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogBorhole, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3128); }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_LogLayers* LogLayers() const;
};

// The consistency (plasticity) curve.
class TVClass_LogPlasticity : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogPlasticity, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3172); }
  QString GetUserClassName() const override { return GetMsgText(3155); }
  qint32 GetImageIndex() const override { return 40; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool DrawPlasticity() const { return GetPVBoolean(1); }
  void SetDrawPlasticity(bool V) { SetPVBoolean(1, V); }
  TVClass_Line* LineType() const;
  bool ShowInLegend() const { return GetPVBoolean(3); }
  void SetShowInLegend(bool V) { SetPVBoolean(3, V); }
};

// A vertical centre line and a line under the last layer.
class TVClass_LogLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogLines, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3275); }
  QString GetUserClassName() const override { return GetMsgText(3153); }
  qint32 GetImageIndex() const override { return 39; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool DrawLines() const { return GetPVBoolean(1); }
  void SetDrawLines(bool V) { SetPVBoolean(1, V); }
  TVClass_Line* CenterLine() const;
  TVClass_Line* BottomLine() const;
};

class TVClass_LogFilters : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogFilters, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3277); }
  QString GetUserClassName() const override { return GetMsgText(1288); }
  qint32 GetImageIndex() const override { return 41; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool DrawFilters() const { return GetPVBoolean(1); }
  void SetDrawFilters(bool V) { SetPVBoolean(1, V); }
};

class TVClass_LogSpecialElements : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogSpecialElements, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3047); }
  QString GetUserClassName() const override { return GetMsgText(3156); }
  qint32 GetImageIndex() const override { return 42; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_LogPlasticity* LogPlasticity() const;
  TVClass_LogLines* LogLines() const;
  TVClass_LogFilters* LogFilters() const;
};

// The column as a table of cells, or each layer as a filled shape.
class TVClass_LogTable : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogTable, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(3129); }
  qint32 GetImageIndex() const override { return 71; }
  quint16 GetClassChangeMsg() const override { return 202; }
  void TreeViewUI_CreateChildNodes() override;

  TLogTableType TableType() const { return static_cast<TLogTableType>(GetPVByte(1)); }
  void SetTableType(TLogTableType V) { SetPVByte(1, V); }
  TVClass_Line* Boundaries() const;
  TVClass_Line* Sides() const;
  TVClass_Line* Ticks() const;
  TVClass_SignOutLine* SignOutLine() const;
};

class TVClass_LogGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3039); }
  QString GetUserClassName() const override { return GetMsgText(1152); }
  qint32 GetImageIndex() const override { return 27; }
  quint16 GetClassChangeMsg() const override { return 211; }
  void TreeViewUI_CreateChildNodes() override;

  TLogDrawType DrawType() const { return static_cast<TLogDrawType>(GetPVByte(1)); }
  void SetDrawType(TLogDrawType V) { SetPVByte(1, V); }
  TVClass_LogBorhole* LogBorhole() const;
  TVClass_LogSpecialElements* LogSpecialElements() const;
  TVClass_LogTable* LogTable() const;
};

class TVClass_LogTextOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogTextOptions, TV_Vardok)

 public:
  void InitProperties() override;

  // Translation type of the layer texts; 0: the log element takes the object's.
  quint8 TextTRC() const { return GetPVByte(1); }
  void SetTextTRC(quint8 V) { SetPVByte(1, V); }
  bool DrawDepth() const { return GetPVBoolean(2); }
  void SetDrawDepth(bool V) { SetPVBoolean(2, V); }
  bool AbsoluteDepth() const { return GetPVBoolean(3); }
  void SetAbsoluteDepth(bool V) { SetPVBoolean(3, V); }
  bool DrawData() const { return GetPVBoolean(4); }
  void SetDrawData(bool V) { SetPVBoolean(4, V); }
  bool DepthRelatedComponents() const { return GetPVBoolean(5); }
  void SetDepthRelatedComponents(bool V) { SetPVBoolean(5, V); }
  // 0: the borehole text alignment of the text translation type.
  quint8 TextAlignTRC() const { return GetPVByte(6); }
  void SetTextAlignTRC(quint8 V) { SetPVByte(6, V); }
  TVClass_Line* TextTicks() const;
  bool TextOnLayerBottomOnly() const { return GetPVBoolean(8); }
  void SetTextOnLayerBottomOnly(bool V) { SetPVBoolean(8, V); }
  bool UseObjectAngle() const { return GetPVBoolean(9); }
  void SetUseObjectAngle(bool V) { SetPVBoolean(9, V); }
  // On: depth texts take Decimals; off: the display decimals of the depth field.
  bool SetDecimals() const { return GetPVBoolean(10); }
  void SetSetDecimals(bool V) { SetPVBoolean(10, V); }
  quint8 Decimals() const { return GetPVByte(11); }
  void SetDecimalsValue(quint8 V) { SetPVByte(11, V); }
};

class TVClass_LogTextMacro : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogTextMacro, TV_Vardok)

 public:
  void InitProperties() override;
  // A macro stored before the translations existed becomes the interface language's text.
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(3286); }
  QString GetUserClassName() const override { return GetMsgText(1142); }
  qint32 GetImageIndex() const override { return 50; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TWB_WhatText TextType() const { return static_cast<TWB_WhatText>(GetPVByte(1)); }
  void SetTextType(TWB_WhatText V) { SetPVByte(1, static_cast<quint8>(V)); }
  // The interface language's text when there are translations, else property 2.
  QString TextMacro() const;
  // Stored in property 2 and as the interface language's translation.
  void SetTextMacro(const QString& V);
  bool IgnoreBackSlashInDBFields() const { return GetPVBoolean(3); }
  void SetIgnoreBackSlashInDBFields(bool V) { SetPVBoolean(3, V); }
  // Adjacent layers that would look alike are joined.
  bool Reduce() const { return GetPVBoolean(4); }
  void SetReduce(bool V) { SetPVBoolean(4, V); }
  bool IgnoreUnknownFields() const { return GetPVBoolean(5); }
  void SetIgnoreUnknownFields(bool V) { SetPVBoolean(5, V); }
  TVClass_LocalizeStrings* TextMacro_LocalizeStrings() const;
};

class TVClass_LogText : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogText, TV_Vardok)

 public:
  void InitProperties() override;
  // A macro read from 8-bit texts is decoded in the character set of the text font.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  TVClass_LogTextOptions* LogTextOptions() const;
  TVClass_LogTextMacro* LogTextMacro() const;
  TVClass_Font* Schriftart() const;
};

class TVClass_Log : public TV_Vardok {
  VARDOK_CLASS(TVClass_Log, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(2468); }
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  TVClass_LogDataSource* LogDataSource() const;
  TVClass_LogGraphic* LogGraphic() const;
  TVClass_LogText* LogText() const;
  TVClass_LogBoreholeDocuments* LogBoreholeDocuments() const;

  // Loads the sign and symbol libraries of the layer signs' translation type;
  // a library that cannot be loaded is left out without a word.
  void LoadSgnSymTabs();
};
