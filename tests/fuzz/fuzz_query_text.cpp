// Stored and outside query text: the check of alternative SQL, owner names put in
// front of table names, node values put into template SQL, where trees built from
// stored field and condition texts with run-time values, selector expressions with
// their loop expansion, and a stored query read from its binary form.
// Input: a selector byte, then texts (SQL, table names, owner, values, conditions).
#include "data/queries/query.h"
#include "data/queries/query_sql_text.h"
#include "fuzz_common.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  if (mode % 4 == 3) {
    // A stored query from its bytes.
    TVardokStream s;
    s.SetData(in.Rest());
    auto q = TVClass_VQQuery::CreateRoot();
    fuzz::Run([&] { q->LoadVardokClassFromStream(s); });
    fuzz::Run([&] { q->GetQueryLabelMacro(mode & 8); });
    fuzz::Run([&] { q->LastSQueryPluginParams(QStringLiteral("DBO")); });
    return;
  }
  const QString sql = in.Text();
  const QString owner = in.Text();
  auto q = TVClass_VQSingleQuery::CreateRoot();
  for (int i = 0; i < 3 && !in.AtEnd(); ++i) q->GetTables()->AddTable(in.Text());
  q->GetUserSQL()->SetSQL(sql);
  fuzz::Run([&] { q->CheckAlternateSQL(); });
  fuzz::Run([&] { q->GetTables()->AddDBOwnerNames(owner, sql); });
  TVQNodeValues v{in.Text(), in.Text(), in.Text(), in.Text(), owner};
  fuzz::Run([&] { ReplaceNodePlaceholders(sql, v, static_cast<TVDO_ProviderType>(mode % 8)); });

  TVClass_VQOr* o = q->GetWhere()->AddOr();
  for (int i = 0; i < 3 && !in.AtEnd(); ++i) {
    TVClass_VQAnd* a = o->AddAnd(in.Text(), in.Text(), in.Byte() & 1);
    a->RuntimeParam = in.Text();
    a->SetAddDistanceValue(in.Byte() & 1);
    a->SetDistanceValue(in.Double());
    QStringList codes;
    fuzz::Run([&] { a->GetCodeList(codes); });
    fuzz::Run([&] { a->SetFinalConditionParam(a->RuntimeParam); });
  }
  q->SetAndTree(mode & 16);
  fuzz::Run([&] { q->GetWhere()->GetWhereClausel({qbusqlo_Execute}, mode & 32); });
  fuzz::Run([&] { q->GetWhere()->GetWhereClausel({qbusqlo_Preview}, false); });
  fuzz::Run([&] {
    QStringList items;
    q->GetTemplateSQLParams(owner, items);
  });

  auto pre = TVClass_PreSelection::CreateRoot();
  TVClass_Selector* sel = pre->Selectors()->AddSelector();
  sel->SetExpressionMacro(sql);
  sel->SetSelectorDefaultParam(owner);
  fuzz::Run([&] { sel->Expression(); });
  auto lines = TVClass_StringList::CreateRoot();
  fuzz::Run([&] {
    pre->GetLOOPSelection(lines.get());
    for (const QString& line : lines->Strings()) pre->SetLOOPSelection(line);
  });
}
