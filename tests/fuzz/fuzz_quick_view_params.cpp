// The quick-view parameters of a portal request (one entry a line, "~" or "+" between the
// element and its name=value parts), applied to one element of every class that takes
// portal values, all lines at once and each line alone; then the values are read back.
#include "fuzz_common.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_params.h"

namespace {

std::unique_ptr<TVClass_GraphicQVClasses> Instances() {
  auto classes = TVClass_GraphicQVClasses::CreateRoot();
  for (TV_VardokClass c : {TVClass_QVC_ScaleParamsHorScale::StaticClass(), TVClass_QVC_ScaleParamsVerScale::StaticClass(),
                           TVClass_QVC_TimeLineAxisRange::StaticClass(), TVClass_QVC_TimeLineStartRelative::StaticClass(),
                           TVClass_QVC_TimeLineLeftAxisParam::StaticClass(),
                           TVClass_QVC_TimeLineRightAxisParam::StaticClass(), TVClass_QVC_Coordinates::StaticClass(),
                           TVClass_QVC_XAxisRange::StaticClass(), TVClass_QVC_YAxisRange::StaticClass(),
                           TVClass_QVC_SelectionSelElement::StaticClass()})
    classes->QVConfigs()->AddClassToCollection(c);
  return classes;
}

void ReadBack(const TVClass_GraphicQVClasses& AClasses) {
  TLTO_CalculatedLocTypeVars vars;
  AClasses.AddCalculatedLocTypeVars(vars);
  for (qint32 i = 0; i < AClasses.QVConfigs()->Count(); ++i)
    if (auto* e = dynamic_cast<TVClass_QVC_Elementar*>(AClasses.QVConfigs()->CollectionItemClass(i))) {
      QStringList params;
      e->GetPortalParams(params);
      e->GetPortalParameterInfo(&params);
    }
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QStringList entries = QString::fromUtf8(in.Rest()).split(QLatin1Char('\n'));
  if (entries.size() > 64) return;
  auto all = Instances();
  fuzz::Run([&] { all->SetPortalParams(entries); });
  ReadBack(*all);
  for (const QString& entry : entries) {
    auto one = Instances();
    fuzz::Run([&] { one->SetPortalParams({entry}); });
    ReadBack(*one);
    TQVPortalEntry parts;
    if (!ReadQVPortalEntry(entry, parts)) continue;
    for (const QString& value : parts.Values) {
      double number = 0;
      QVPortalTryNumber(value, number);
      fuzz::Run([&] { QVPortalInteger(value); });
      fuzz::Run([&] { QVPortalDateTime(value); });
    }
  }
}
