// A table selection whose expression and quick-view value come from outside: the value
// goes through the quick-view answer, then the expression is built. A string value
// must never leave its quotes open.
#include <cstdlib>

#include "fuzz_common.h"
#include "graphics/reports/table_selection.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString macro = in.Text();
  const QString name = in.Text();
  const QString value = in.Text();
  auto selection = TVClass_TableSelection::CreateRoot();
  selection->SetExpressionMacro(macro);
  selection->SetSelectionName(name);
  selection->SetAllowQuickConfig(true);
  const quint8 kind = selection->ParamType();
  fuzz::Run([&] { selection->HasChangedQVSelector(name, value); });
  QString expression;
  fuzz::Run([&] { expression = selection->Expression(); });
  if (kind == 1 && !macro.contains(u'\'') && expression.count(u'\'') % 2 != 0) std::abort();
  fuzz::Run([&] { selection->ParamAsDate(); });
  fuzz::Run([&] { selection->ParamAsNumber(); });
  fuzz::Run([&] { selection->GetParamFrameText(); });
  QStringList names;
  selection->AddQueryFieldNames(names);
  selection->GetUsedDatTypes(names);
}
