#pragma once
// Working state of the conversion of borehole data between the SEP1, SEP3 and MIRT
// forms, as far as the object transfer holds it: the conversion configuration (a
// model class without properties of its own yet) and the per-layer statistic that a
// transfer run fills. The conversion itself is not built here; the transfer settings
// create both objects with themselves and free them again.

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_ObjectConvertConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectConvertConfig, TV_Vardok)
};

namespace vardok_conversion {

// How often each layer code (or text) was met while layer descriptions were
// converted. Its own namespace: the map cache has a layer statistic of another kind.
class TLayerStatistic {
 public:
  void Add(const QString& AKey) { ++FCounts[AKey]; }
  qint32 Count(const QString& AKey) const { return FCounts.value(AKey, 0); }
  qint32 KeyCount() const { return static_cast<qint32>(FCounts.size()); }
  bool IsEmpty() const { return FCounts.isEmpty(); }
  void Clear() { FCounts.clear(); }

 private:
  QMap<QString, qint32> FCounts;
};

}  // namespace vardok_conversion
