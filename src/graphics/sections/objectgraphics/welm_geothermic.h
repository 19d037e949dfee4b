#pragma once
// Settings of the geothermic evaluation at a point without a borehole: where the
// neighbouring boreholes are searched, the distance classes (the largest is the search
// radius), the depth intervals averaged, and the legend, position and terrain files.
// All names and files come from the configuration; the portal request only sets the point.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_IDList;
class TVClass_StringList;

class TVClass_WELMGeothermic : public TV_Vardok {
  VARDOK_CLASS(TVClass_WELMGeothermic, TV_Vardok)

 public:
  void InitProperties() override;

  QString SearchTable() const { return GetPVString(1); }
  void SetSearchTable(const QString& V) { SetPVString(1, V); }
  QString SearchXField() const { return GetPVString(2); }
  void SetSearchXField(const QString& V) { SetPVString(2, V); }
  QString SearchYField() const { return GetPVString(3); }
  void SetSearchYField(const QString& V) { SetPVString(3, V); }
  double SearchX() const { return GetPVReal(4); }
  void SetSearchX(double V) { SetPVReal(4, V); }
  double SearchY() const { return GetPVReal(5); }
  void SetSearchY(double V) { SetPVReal(5, V); }
  QString SearchCondition() const { return GetPVString(6); }
  void SetSearchCondition(const QString& V) { SetPVString(6, V); }
  TVClass_IDList* CalculationDistances() const;
  QString DepthIntervals() const { return GetPVString(8); }
  void SetDepthIntervals(const QString& V) { SetPVString(8, V); }
  QString LegendFile() const { return GetPVString(9); }
  void SetLegendFile(const QString& V) { SetPVString(9, V); }
  qint32 WLFLegendID() const { return GetPVInt32(10); }
  void SetWLFLegendID(qint32 V) { SetPVInt32(10, V); }
  qint32 DISLegendID() const { return GetPVInt32(11); }
  void SetDISLegendID(qint32 V) { SetPVInt32(11, V); }
  QString GeolPosShape() const { return GetPVString(13); }
  void SetGeolPosShape(const QString& V) { SetPVString(13, V); }
  QString GeolPosField() const { return GetPVString(14); }
  void SetGeolPosField(const QString& V) { SetPVString(14, V); }
  QString DGMFile() const { return GetPVString(15); }
  void SetDGMFile(const QString& V) { SetPVString(15, V); }
  bool CreateSitePlan() const { return GetPVBoolean(12); }
  void SetCreateSitePlan(bool V) { SetPVBoolean(12, V); }
  // Kept with the settings only; InitParameters converts the point with them.
  qint32 SourceEPSG() const { return GetPVInt32(16); }
  qint32 DestEPSG() const { return GetPVInt32(17); }
  // The object type of the evaluation's result object.
  QString ObjectTypeDescriptor() const { return GetPVString(18); }
  void SetObjectTypeDescriptor(const QString& V) { SetPVString(18, V); }
  QString DepthField() const { return GetPVString(19); }
  void SetDepthField(const QString& V) { SetPVString(19, V); }

  // The settings from the document's name=value parameters; a name that is absent empties
  // its text. The point is converted when both "SourceEPSG" and "DestEPSG" are integers;
  // a distance that is no integer raises (the settings read before it stay), no distances
  // give the single distance 2000.
  void InitParameters(const TVClass_StringList& AParameters);

  // The last of the distances, 0 when there are none.
  qint32 GetMaxDistance() const;
  TVClass_IDList* GetCalculationDistances() const { return CalculationDistances(); }
};
