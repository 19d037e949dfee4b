// The portal request text (the typed request with its pages, resolutions, image settings,
// object ids, queries, quick-view settings, scale and document, written by the service from
// query values, and its form for the log) and the two layout containers a report request
// loads. Input: kind byte, then the text or the file bytes.
#include <QRegularExpression>

#include "core/ini_files.h"
#include "fuzz_common.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "graphics/document/portal_request.h"
#include "model/framework/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint8 kind = in.Byte();
  const QByteArray bytes = in.Rest();
  if (kind % 2 == 0) {
    fuzz::Run([&] {
      const QString text = QString::fromUtf8(bytes);
      const TPortalRequest request = TPortalRequest::FromText(text);
      // The bounds hold whatever the text says.
      if (request.PageNumber < 1 || request.ImageResolution < 1 || request.ImageResolution > PortalImageExtentMax)
        __builtin_trap();
      if (request.PageResolution && (*request.PageResolution < PortalPageResolutionMin ||
                                     *request.PageResolution > PortalImageExtentMax))
        __builtin_trap();
      // Every line of the log form whose key names a password holds no value but "***".
      const QString logged = PortalRequestTextForLog(text);
      for (const QString& line : logged.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).contains(QLatin1String("passw"), Qt::CaseInsensitive) &&
            line.mid(eq + 1) != QLatin1String("***"))
          __builtin_trap();
      }
      TVO_PortalData portal;
      portal.ObjectIsSelectedVOMObject(text);
    });
    return;
  }
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> container = TV_Vardok::CreateRoot(
        kind % 4 == 1 ? TVClass_LayoutList::StaticClass() : TVClass_LayoutReferenceList::StaticClass());
    TVardokStream s(bytes);
    container->LoadVardokClassFromStream(s);
    if (auto* collection = dynamic_cast<TVClass_LayoutReferenceList*>(container.get())) {
      collection->PrepareRuntimeLayouts();
      collection->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=Wells\r\n"));
    }
  });
}
