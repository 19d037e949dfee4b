// Outside input of the exchange settings: grid-view files ("Vardok-VardokCxUserView"),
// the local build-update list "builds.vol" and the colour rules of the measurement
// editor. Input: mode byte (0: grid views, 1: build updates, 2: colour rules), the rest.
#include "exchange/settings/build_updates.h"
#include "exchange/settings/grid_views.h"
#include "exchange/settings/mes_edit_options.h"
#include "fuzz_common.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

// The first input byte modulo three picks one reader, so bytes 1, 4 and 7 all reach the build
// updates, and the remaining bytes go to that reader alone. Each branch fills a new root object
// and then calls its accessors, because a bad value can pass the load and matter only once it is
// used. No branch compares a result with an expected one.
VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 3;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    if (mode == 0) {
      auto user = TVClass_VardokCxUserView::CreateRoot();
      TVardokStream s(bytes);
      user->LoadVardokClassFromStream(s);
      TVardokStringList names;
      user->GetViews()->GetViewNames(names, true);
      for (qint32 i = 0; i < user->GetViews()->Count(); ++i)
        if (TVClass_VardokCxView* view = user->GetViews()->View(i)) {
          view->GetGUIViewName();
          for (qint32 c = 0; c < view->GetColumns()->Count(); ++c)
            if (TVClass_VardokCxColumn* col = view->GetColumns()->Column(c))
              col->GetSortOrder(), col->GetFooterSummaryKind();
          view->Reset();
        }
      user->ViewNeeded();
      // Deletion comes last, as the loop above walks the loaded views.
      user->DeleteView(user->LastView());
    } else if (mode == 1) {
      auto list = TVClass_BuildUpdates::CreateRoot();
      TVardokStream s(bytes);
      list->LoadVardokClassFromStream(s);
      for (qint32 i = 0; i < list->Count(); ++i) {
        TVClass_BuildUpdate* b = list->BuildUpdate(i);
        if (!b) continue;
        b->CompareBuildNr(list->BuildUpdate(0)->BuildNr());
        QStringList files;
        b->UpdateActions()->GetFileList(files);
        // The comma evaluates both name checks for each file and drops their results.
        for (const QString& f : files) IsSafeUpdateFileName(f), IsOwnExecutableName(f);
      }
    } else {
      auto options = TVClass_MesEdit_DatTypOptions::CreateRoot();
      options->GetColorList()->SetText(QString::fromUtf8(bytes));
      quint32 color = 0;
      quint8 style = 0;
      // The values cover a negative, zero, two neighbours and one far beyond integer range. color
      // and style keep what an earlier value left in them.
      for (const double v : {-1.0, 0.0, 8.0, 9.0, 1e300})
        options->GetColorByExpr(QStringLiteral("PH"), v, color, style);
    }
  });
}
