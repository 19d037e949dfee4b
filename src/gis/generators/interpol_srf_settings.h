#pragma once
// Settings of interpolated surfaces computed from the values of a monitoring network by an
// outside gridding program: monitorings with their processes, data sources (each with a
// measuring-point list file), output themes and difference sub-processes, and the method,
// variogram and label collections with the option texts the scripts are assembled from.
// Option texts always use "." whatever the user's decimal separator.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_InterpolSrfProcesses;
class TVClass_InterpolSrfDatasourceList;
class TVClass_InterpolSrfMespointList;
class TVClass_InterpolSrfThemes;
class TVClass_InterpolSrfSubProcDifferences;
class TVClass_InterpolSrfVariogram;

// ---- Measuring points -----------------------------------------------------------------------

class TVClass_InterpolSrfMespoint : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfMespoint, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_InterpolSrfMespoint)

 public:
  void InitProperties() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Description() const { return GetPVString(2); }
  void SetDescription(const QString& V) { SetPVString(2, V); }
  // The inventory id; its first 6 characters are the project id.
  QString Invid() const { return GetPVString(3); }
  void SetInvid(const QString& V) { SetPVString(3, V); }
};

class TVClass_InterpolSrfMespointList : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfMespointList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InterpolSrfMespoint* Mespoint(qint32 Index) const;
  TVClass_InterpolSrfMespoint* AddMespoint(const QString& AName, const QString& AInvid);
  // The first point named AName (case-sensitive) gets the inventory id; none, nothing.
  void SetMespointInvid(const QString& AName, const QString& AInvid);
  // Clears the list, then the first 6 characters of every non-empty inventory id, each once.
  void GetPrjidList(QStringList& AListe) const;
  // Clears the list, then "Invid;Name" of every point whose inventory id is not empty and
  // whose first 6 characters equal the whole of APrjid.
  void GetInvidListForPrjid(const QString& APrjid, QStringList& AListe) const;
  // Appends "Name;Invid" per point, in order.
  void GetListForTextFile(QStringList& AListe) const;
};

// ---- Data sources ---------------------------------------------------------------------------

class TVClass_InterpolSrfDatasource : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfDatasource, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString ObjectType() const { return GetPVString(2); }
  void SetObjectType(const QString& V) { SetPVString(2, V); }
  QString MespointTab() const { return GetPVString(3); }
  void SetMespointTab(const QString& V) { SetPVString(3, V); }
  QString MespointIdentField() const { return GetPVString(4); }
  void SetMespointIdentField(const QString& V) { SetPVString(4, V); }
  QString MespointTyp() const { return GetPVString(5); }
  void SetMespointTyp(const QString& V) { SetPVString(5, V); }
  QString DataType() const { return GetPVString(6); }
  void SetDataType(const QString& V) { SetPVString(6, V); }
  QString DataParameter() const { return GetPVString(7); }
  void SetDataParameter(const QString& V) { SetPVString(7, V); }
  TVClass_InterpolSrfMespointList* MespointList() const;
  // The measuring-point list file.
  QString FileName() const { return GetPVString(9); }
  void SetFileName(const QString& V) { SetPVString(9, V); }

  // Loads the list file: lines 1 to 7 are properties 1 to 7, every further line a point
  // ("Name;Invid", or only a name) appended to the list. Fewer than 7 lines raise the
  // list index error; a file that cannot be read raises EVardokError.
  void ReadDatasource();
  // The same from lines already read.
  void ReadDatasourceLines(const QStringList& ALines);
  // Writes the list file: the seven properties, then "Name;Invid" per point, CR LF.
  void WriteTextFile() const;
  QStringList GetTextFileLines() const;

  void SetMespointInvid(const QString& AName, const QString& AInvid);
  // True when the list holds points and the first one has no inventory id.
  bool NeedReadInvid() const;
  void GetPrjidList(QStringList& AListe) const;
  void GetInvidListForPrjid(const QString& APrjid, QStringList& AListe) const;
};

class TVClass_InterpolSrfDatasourceList : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfDatasourceList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_InterpolSrfDatasource* Datasource(qint32 Index) const;
  TVClass_InterpolSrfDatasource* AddDatasource();
};

// ---- Themes ---------------------------------------------------------------------------------

class TVClass_InterpolSrfTheme : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfTheme, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  quint8 Visible() const { return GetPVByte(1); }
  void SetVisible(quint8 V) { SetPVByte(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  double Level() const { return GetPVReal(3); }
  void SetLevel(double V) { SetPVReal(3, V); }
  QString Typ() const { return GetPVString(4); }
  void SetTyp(const QString& V) { SetPVString(4, V); }
  QString LVL() const { return GetPVString(5); }
  void SetLVL(const QString& V) { SetPVString(5, V); }
  QString GTL() const { return GetPVString(6); }
  void SetGTL(const QString& V) { SetPVString(6, V); }
  QString GTL2() const { return GetPVString(7); }
  void SetGTL2(const QString& V) { SetPVString(7, V); }
  QString DatName() const { return GetPVString(8); }
  void SetDatName(const QString& V) { SetPVString(8, V); }
  QString LabelTyp() const { return GetPVString(9); }
  void SetLabelTyp(const QString& V) { SetPVString(9, V); }
};

class TVClass_InterpolSrfThemes : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfThemes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_InterpolSrfTheme* Theme(qint32 Index) const;
  // Appends a theme from its property lines: 0 Typ, 1 Level (empty keeps 0; the user's
  // decimal separator or "." read strictly, raising on a text that is no number), 2 Name,
  // 3 LVL, 4 GTL, 5 Visible (an integer), and when present 6 GTL2, 7 DatName, 8 LabelTyp.
  // Fewer than 6 lines raise the list index error after the theme was appended.
  TVClass_InterpolSrfTheme* AddTheme(const QStringList& AThemeProperties);
};

// ---- Difference sub-processes ---------------------------------------------------------------

class TVClass_InterpolSrfSubProcDifference : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfSubProcDifference, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  bool Active() const { return GetPVBoolean(2); }
  void SetActive(bool V) { SetPVBoolean(2, V); }
  QString Typ() const { return GetPVString(3); }
  void SetTyp(const QString& V) { SetPVString(3, V); }
  QString Section() const { return GetPVString(4); }
  void SetSection(const QString& V) { SetPVString(4, V); }
  QString DatPraefix() const { return GetPVString(5); }
  void SetDatPraefix(const QString& V) { SetPVString(5, V); }
  QString ControlGrid() const { return GetPVString(6); }
  void SetControlGrid(const QString& V) { SetPVString(6, V); }
  QString SubtractGrid() const { return GetPVString(7); }
  void SetSubtractGrid(const QString& V) { SetPVString(7, V); }
  QString BlankFile() const { return GetPVString(8); }
  void SetBlankFile(const QString& V) { SetPVString(8, V); }
  QString TimeStampFile() const { return GetPVString(9); }
  void SetTimeStampFile(const QString& V) { SetPVString(9, V); }
  QString TimeStampName() const { return GetPVString(10); }
  void SetTimeStampName(const QString& V) { SetPVString(10, V); }
  TVClass_InterpolSrfThemes* Themes() const;

  TVClass_InterpolSrfTheme* AddTheme(const QStringList& AThemeProperties);
  // DatPraefix followed by TimeStampFile.
  QString GetDestFileBaseName() const { return DatPraefix() + TimeStampFile(); }
};

class TVClass_InterpolSrfSubProcDifferences : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfSubProcDifferences, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_InterpolSrfSubProcDifference* Difference(qint32 Index) const;
  TVClass_InterpolSrfSubProcDifference* AddDifference();
};

// ---- Processes and monitorings --------------------------------------------------------------

class TVClass_InterpolSrfProcess : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfProcess, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  bool Active() const { return GetPVBoolean(2); }
  void SetActive(bool V) { SetPVBoolean(2, V); }
  QString Typ() const { return GetPVString(3); }
  void SetTyp(const QString& V) { SetPVString(3, V); }
  QString Section() const { return GetPVString(4); }
  void SetSection(const QString& V) { SetPVString(4, V); }
  QString DatPraefix() const { return GetPVString(5); }
  void SetDatPraefix(const QString& V) { SetPVString(5, V); }
  TVClass_InterpolSrfDatasourceList* Datasources() const;
  double XMin() const { return GetPVReal(7); }
  void SetXMin(double V) { SetPVReal(7, V); }
  double XMax() const { return GetPVReal(8); }
  void SetXMax(double V) { SetPVReal(8, V); }
  double YMin() const { return GetPVReal(9); }
  void SetYMin(double V) { SetPVReal(9, V); }
  double YMax() const { return GetPVReal(10); }
  void SetYMax(double V) { SetPVReal(10, V); }
  qint32 Rows() const { return GetPVInt32(11); }
  void SetRows(qint32 V) { SetPVInt32(11, V); }
  qint32 Cols() const { return GetPVInt32(12); }
  void SetCols(qint32 V) { SetPVInt32(12, V); }
  QString AdditionalData() const { return GetPVString(13); }
  void SetAdditionalData(const QString& V) { SetPVString(13, V); }
  QString BlankFile() const { return GetPVString(14); }
  void SetBlankFile(const QString& V) { SetPVString(14, V); }
  QString Interpolation() const { return GetPVString(15); }
  void SetInterpolation(const QString& V) { SetPVString(15, V); }
  qint32 SmoothContours() const { return GetPVInt32(16); }
  void SetSmoothContours(qint32 V) { SetPVInt32(16, V); }
  TVClass_InterpolSrfThemes* Themes() const;
  QString TimeStampFile() const { return GetPVString(18); }
  void SetTimeStampFile(const QString& V) { SetPVString(18, V); }
  QString TimeStampName() const { return GetPVString(19); }
  void SetTimeStampName(const QString& V) { SetPVString(19, V); }
  TVClass_InterpolSrfSubProcDifferences* SubProcDifferences() const;

  // The list file of the first data source (empty without one) and of the second.
  QString MNrFile() const;
  QString OfwFile() const;
  void ReadDatasources();
  TVClass_InterpolSrfTheme* AddTheme(const QStringList& AThemeProperties);
  // "XMin/YMin/XMax/YMax", each in the user's number format with "." as separator.
  QString CornersAsString() const;
  // ",xMin:=…,xMax:=…,yMin:=…,yMax:=…" from the corner text.
  QString GetArea() const;
  QString GetDestFileBaseName() const { return DatPraefix() + TimeStampFile(); }
};

class TVClass_InterpolSrfProcesses : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfProcesses, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_InterpolSrfProcess* Process(qint32 Index) const;
  TVClass_InterpolSrfProcess* AddProcess();
};

class TVClass_InterpolSrfMonitoring : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfMonitoring, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  QString Database() const { return GetPVString(1); }
  void SetDatabase(const QString& V) { SetPVString(1, V); }
  QString MonitoringPath() const { return GetPVString(2); }
  void SetMonitoringPath(const QString& V) { SetPVString(2, V); }
  QString DataPath() const { return GetPVString(3); }
  void SetDataPath(const QString& V) { SetPVString(3, V); }
  QString DatPraefix() const { return GetPVString(4); }
  void SetDatPraefix(const QString& V) { SetPVString(4, V); }
  TVClass_InterpolSrfProcesses* Processes() const;

  // Name of the first process whose Typ equals ATyp exactly; empty when none.
  QString GetProcessName(const QString& ATyp) const;
};

// ---- Methods, variograms and labels ---------------------------------------------------------

class TVClass_InterpolSrfKriging : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfKriging, TV_Vardok)

 public:
  void InitProperties() override;

  QString Typ() const { return GetPVString(1); }
  void SetTyp(const QString& V) { SetPVString(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  qint32 SearchDataPerSect() const { return GetPVInt32(3); }
  void SetSearchDataPerSect(qint32 V) { SetPVInt32(3, V); }
  qint32 SearchMinData() const { return GetPVInt32(4); }
  void SetSearchMinData(qint32 V) { SetPVInt32(4, V); }
  qint32 SearchMaxEmpty() const { return GetPVInt32(5); }
  void SetSearchMaxEmpty(qint32 V) { SetPVInt32(5, V); }
  qint32 SearchRad1() const { return GetPVInt32(6); }
  void SetSearchRad1(qint32 V) { SetPVInt32(6, V); }
  qint32 SearchRad2() const { return GetPVInt32(7); }
  void SetSearchRad2(qint32 V) { SetPVInt32(7, V); }
  double SearchAngle() const { return GetPVReal(8); }
  void SetSearchAngle(double V) { SetPVReal(8, V); }
  double AnisotropyRatio() const { return GetPVReal(9); }
  void SetAnisotropyRatio(double V) { SetPVReal(9, V); }
  double AnisotropyAngle() const { return GetPVReal(10); }
  void SetAnisotropyAngle(double V) { SetPVReal(10, V); }
  QString VariogramNames() const { return GetPVString(11); }
  void SetVariogramNames(const QString& V) { SetPVString(11, V); }

  // The search items when SearchDataPerSect >= 0, then the ratio unless it is 1 and the
  // angle unless it is 0; each item starts with ",".
  QString GetOptions() const;
};

class TVClass_InterpolSrfInterpolations : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfInterpolations, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InterpolSrfKriging* Interpolation(qint32 Index) const;
  TVClass_InterpolSrfKriging* AddInterpolation(const QString& ATyp, const QString& AName);
  // Typ and Name compared ignoring case; nil when none.
  TVClass_InterpolSrfKriging* FindInterpolation(const QString& ATyp, const QString& AName) const;
};

class TVClass_InterpolSrfVariogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfVariogram, TV_Vardok)

 public:
  void InitProperties() override;

  QString VarioType() const { return GetPVString(1); }
  void SetVarioType(const QString& V) { SetPVString(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  double Param1() const { return GetPVReal(3); }
  void SetParam1(double V) { SetPVReal(3, V); }
  double Param2() const { return GetPVReal(4); }
  void SetParam2(double V) { SetPVReal(4, V); }
  double Power() const { return GetPVReal(5); }
  void SetPower(double V) { SetPVReal(5, V); }
  double AnisotropyRatio() const { return GetPVReal(6); }
  void SetAnisotropyRatio(double V) { SetPVReal(6, V); }
  double AnisotropyAngle() const { return GetPVReal(7); }
  void SetAnisotropyAngle(double V) { SetPVReal(7, V); }

  // "VarioType:=…, Param1:=…, AnisotropyRatio:=…, AnisotropyAngle:=…".
  QString GetVariogram() const;
};

class TVClass_InterpolSrfVariograms : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfVariograms, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InterpolSrfVariogram* Variogram(qint32 Index) const;
  TVClass_InterpolSrfVariogram* AddVariogram(const QString& AName);
  TVClass_InterpolSrfVariogram* FindVariogram(const QString& AVariogramName) const;
};

class TVClass_InterpolSrfLabel : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfLabel, TV_Vardok)

 public:
  void InitProperties() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  qint32 CurveTolerance() const { return GetPVInt32(2); }
  void SetCurveTolerance(qint32 V) { SetPVInt32(2, V); }
  qint32 LabelLabelDist() const { return GetPVInt32(3); }
  void SetLabelLabelDist(qint32 V) { SetPVInt32(3, V); }
  qint32 LabelEdgeDist() const { return GetPVInt32(4); }
  void SetLabelEdgeDist(qint32 V) { SetPVInt32(4, V); }
  quint8 OrientLabelsUphill() const { return GetPVByte(5); }
  void SetOrientLabelsUphill(quint8 V) { SetPVByte(5, V); }
  QString LabelFontFace() const { return GetPVString(6); }
  void SetLabelFontFace(const QString& V) { SetPVString(6, V); }
  qint32 LabelFontSize() const { return GetPVInt32(7); }
  void SetLabelFontSize(qint32 V) { SetPVInt32(7, V); }
  qint32 LabelFreqFirst() const { return GetPVInt32(8); }
  void SetLabelFreqFirst(qint32 V) { SetPVInt32(8, V); }
  qint32 LabelFreqSet() const { return GetPVInt32(9); }
  void SetLabelFreqSet(qint32 V) { SetPVInt32(9, V); }
  qint32 LabelFreqSkip() const { return GetPVInt32(10); }
  void SetLabelFreqSkip(qint32 V) { SetPVInt32(10, V); }
  TVClass_InterpolSrfVariogram* InterpolSrfVariogram() const;

  bool HasFrequencies() const {
    return LabelFreqFirst() >= 0 && LabelFreqSet() >= 0 && LabelFreqSkip() >= 0;
  }
  // "FirstIndex:=…,NumberToSet:=…,NumberToSkip:=…".
  QString GetFrequencies() const;
};

class TVClass_InterpolSrfLabels : public TV_Vardok {
  VARDOK_CLASS(TVClass_InterpolSrfLabels, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_InterpolSrfLabel* Label(qint32 Index) const;
  TVClass_InterpolSrfLabel* AddLabel(const QString& AName);
  TVClass_InterpolSrfLabel* FindLabel(const QString& AName) const;
};
