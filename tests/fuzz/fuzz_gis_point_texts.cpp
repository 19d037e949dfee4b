// Point and depth texts of the map settings: Ungenerate TIN lines and number lines into a
// 3D point list, the depth intervals of the geothermic display options and the
// name=value parameters of the geothermic evaluation (its distance list), and the
// Gauss-Krueger conversions of the numbers read. Input: the display-kind byte, the
// interval text, the parameter lines, the point text.
#include <QTextStream>

#include "fuzz_common.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "gis/maps/gauss_krueger.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "drawing/world_points_3d.h"
#include "graphics/sections/objectgraphics/welm_geothermic.h"
#include "framework/persistent/string_list.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t kind = in.Byte();
  const QString intervals = in.Text();
  const QString parameters = in.Text();
  QString points = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
    options->SetGeothermicDisplay(TLayerQueryGeothermicDisplay(kind % 3));
    options->SetIntervalls(intervals);
    options->SetEndDepth(intervals.size());
    options->PrepareIntervalls();
    options->IsHelpFullObject(0, 35);
  });
  // The evaluation converts its search point with the GIS's conversion, as after core start.
  static const bool hooks = (SetCoordinateTransformationHooks(GISCoordinateTransformationHooks()), true);
  (void)hooks;
  fuzz::Run([&] {
    auto list = TVClass_StringList::CreateRoot();
    list->AddItems(parameters.split(u'\n'));
    auto settings = TVClass_WELMGeothermic::CreateRoot();
    settings->InitParameters(*list);
    settings->GetMaxDistance();
  });
  fuzz::Run([&] {
    auto list = TVClass_WorldPoints3D::CreateRoot();
    QTextStream stream(&points);
    TVLU_UngResult result;
    list->LoadFromUngenerateTin(stream, result);
    list->AddFromASCII(points.left(4096).split(u'\n'));
    for (qint32 i = 0; i < list->Count() && i < 16; ++i) {
      const TVClass_WorldPoint3D* p = list->Point(i);
      double e = 0, n = 0, lat = 0, lon = 0;
      ConvertGeographicToGaussKrueger(p->Y(), p->X(), kind & 1 ? GaussKruegerOwnStrip : p->Z(), e, n);
      ConvertGaussKruegerToGeographic(p->X(), p->Y(), lat, lon);
      ConvertGaussKruegerToMeridian(p->X(), p->Y(), p->Z(), e, n);
    }
    QStringList lines;
    list->SaveToUngenerateTin(lines, kind & 2);
  });
}
