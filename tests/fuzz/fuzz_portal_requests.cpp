// The portal request text (the typed request with its pages, resolutions, image settings,
// object ids, queries, quick-view settings, scale and document, written by the service from
// query values, and its form for the log) and the two layout containers a report request
// loads, and the address of a layout's link that the desktop portal client turns into a
// request. Input: kind byte, then the text, the file bytes or the address.
#include <QRegularExpression>
#include <QSet>

#include "core/ini_files.h"
#include "fuzz_common.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/link_map.h"
#include "model/dictionaries/id_list.h"
#include "graphics/document/portal.h"
#include "graphics/document/portal_request.h"
#include "framework/persistent/vardok_stream.h"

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
        const QString key = eq < 0 ? QString() : line.left(eq);
        if (eq >= 0 && key.contains(QLatin1String("passw"), Qt::CaseInsensitive) && !key.contains(u'?') &&
            !key.contains(u'&') && line.mid(eq + 1) != QLatin1String("***"))
          __builtin_trap();
      }
      TVO_PortalData portal;
      portal.ObjectIsSelectedVOMObject(text);
    });
    return;
  }
  if (kind % 8 == 7) {
    fuzz::Run([&] {
      auto graphic = TVClass_Graphic::CreateRoot();
      graphic->SetClassFileName(QStringLiteral("/pool/Main.VLO"));
      auto link = TVClass_LinkMapItem::CreateRoot();
      link->SetVardokServiceAction(QString::fromUtf8(bytes));
      TVO_LinkJumpItem jump;
      graphic->PORTAL_ClientPrepareRequest(*link, jump);
      // Only the four service requests carry a request text, and it always starts with its section.
      const bool request = jump.LinkType == glinkt_GetPortalPage || jump.LinkType == glinkt_GetPortalData ||
                           jump.LinkType == glinkt_GetPortalReport || jump.LinkType == glinkt_ShowDocument;
      if (request != !jump.RequestParams.isEmpty()) __builtin_trap();
      if (request && jump.RequestParams.first() != QLatin1String("[Params]")) __builtin_trap();
      TVO_PortalData portal;
      portal.InitFromRequestString(jump.RequestParams.join(QStringLiteral("\r\n")));
    });
    return;
  }
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> container = TV_Vardok::CreateRoot(
        kind % 4 == 1 ? TVClass_LayoutList::StaticClass() : TVClass_LayoutReferenceList::StaticClass());
    TVardokStream s(bytes);
    container->LoadVardokClassFromStream(s);
    if (auto* list = dynamic_cast<TVClass_LayoutList*>(container.get())) {
      // After loading, list ids are unique and non-zero, and groups and reports name only layouts.
      QSet<qint32> ids;
      for (qint32 i = 0; i < list->LayoutCount(); ++i) {
        const qint32 id = list->Layouts()->Layout(i)->LListID();
        if (id == 0 || ids.contains(id)) __builtin_trap();
        ids.insert(id);
      }
      for (qint32 i = 0; i < list->Reports()->Count(); ++i) {
        const TVClass_LayoutReport* report = list->Reports()->Report(i);
        for (qint32 k = 0; k < report->LayoutIDs()->Count(); ++k)
          if (!ids.contains(report->LayoutIDs()->GetID(k))) __builtin_trap();
        list->EqualReportPageSizes(report);
      }
      QStringList names;
      list->GetImageNames(names);
      for (const QString& name : names) list->GetPictureByName(name);
    }
    if (auto* collection = dynamic_cast<TVClass_LayoutReferenceList*>(container.get())) {
      collection->PrepareRuntimeLayouts();
      // Each report entry draws a page: a small report keeps a run short.
      const TVClass_LayoutReport* report = collection->LayoutReports()->GetReportByName(QStringLiteral("Wells"));
      if (!report || report->LayoutIDs()->Count() <= 16)
        collection->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=Wells\r\n"));
    }
  });
}
