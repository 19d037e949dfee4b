// Method workbooks: an XLSX workbook read from its bytes and imported as the methods of
// the measurement-value catalogue, which are then listed and checked. Input: the file's
// bytes.
#include "core/spreadsheets/excel_adapter.h"
#include "fuzz_common.h"
#include "graphics/reports/mes_value_extensions.h"
#include "framework/persistent/valid_info.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    TExcelAdapter book;
    book.LoadFromBytes(bytes);
    auto catalogue = TVClass_MesValueExtensions::CreateRoot();
    TVClass_MesValueMethods* methods = catalogue->Methods();
    methods->ImportMethods(book);
    QStringList names;
    QList<TVClass_MesValueMethod*> objects;
    methods->GetNameList(names, objects, true);
    for (qint32 i = 0; i < methods->Count(); ++i) {
      TTV_ValidInfo info;
      (void)methods->Method(i)->ClassIsValid(methods->Method(i), &info);
    }
  });
}
