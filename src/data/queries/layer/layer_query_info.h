#pragma once
// What a layer query needs of the object whose layers it classifies.

#include <QString>
#include <QtGlobal>
#include <functional>

class TVClass_Record;
class TVClass_TableStructure;
class TLTO_CalculatedLocTypeVars;
enum TVardokFieldType : quint8;

struct TVardokObjectLayerQueryInfo {
  qint32 ObjectID = 0;
  QString ObjectDescriptor;
  double GroundWaterLevel = 0;  // depth in metres
  bool HasGroundWaterLevel = false;
  // Finds the level when a run first needs it (it scans the layer descriptions, which
  // most classifications never ask for); without it the two fields stand as they are.
  std::function<bool(double& ALevel)> OnGroundWaterLevel;
  // Fills the two level fields through OnGroundWaterLevel, once.
  void ResolveGroundWaterLevel() {
    if (!OnGroundWaterLevel) return;
    const auto find = std::move(OnGroundWaterLevel);
    OnGroundWaterLevel = nullptr;
    GroundWaterLevel = 0;
    HasGroundWaterLevel = find(GroundWaterLevel);
  }
  double BoreholeElevation = 0;
  // The object's record translation (macro, language, unit system, record, structure, options).
  std::function<QString(const QString&, qint32, const QString&, const TVClass_Record*, const TVClass_TableStructure*,
                        quint32)>
      OnTranslateRecordData;
  // The value of one reference of a layer definition for a layer record, in the current
  // translation language and unit system, with the layer's calculated variables; the
  // value's field type comes back in AType (text when the object cannot tell).
  std::function<QString(const QString& AReference, const TVClass_Record* ARecord,
                        const TVClass_TableStructure* AStructure, const TLTO_CalculatedLocTypeVars* AVars,
                        TVardokFieldType& AType)>
      OnTranslateLayerReference;
};
