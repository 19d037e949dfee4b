// Unit expressions and conversions through a loaded unit system: units whose
// expressions come from the input join a small system, then values convert between
// symbols. Input: expressions of units "x1".."x3", source symbol, target symbol,
// value text, value (8 bytes).
#include "../model/dictionaries/unit_system_fixture.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray e1 = in.Bytes(), e2 = in.Bytes(), e3 = in.Bytes();
  const QString source = in.Text();
  const QString target = in.Text();
  const QString valueText = in.Text();
  const double value = in.Double();
  fuzz::Run([&] {
    std::unique_ptr<TVClass_VUnitSystem> system = TVClass_VUnitSystem::CreateRoot();
    FillTestUnitSystem(*system);
    AddTestUnitsGroup(*system, "Fuzz",
                      {{"one", "x1", e1.constData()}, {"two", "x2", e2.constData()},
                       {"three", "x3", e3.constData()}});
    system->BuildUnitIndex();
    for (const QString& a : {source, QStringLiteral("x1"), QStringLiteral("x2")}) {
      for (const QString& b : {target, QStringLiteral("m"), QStringLiteral("x3")}) {
        double out = 0;
        QString outText;
        system->IsConvertable(a, b);
        system->Convert(a, b, value, out);
        system->Convert(a, b, valueText, outText);
        bool found = false;
        TUnitConversionProtocol protocol;
        system->GetConversionFactor(a, b, found, protocol);
        system->GetDestinationDecimals(a, b, 2);
      }
    }
  });
}
