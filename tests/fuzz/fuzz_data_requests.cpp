// What a data request brings from outside: encoded object ids, query fields that a
// raw-data template binds, and a posted table written back as dataset JSON (also with the
// columns of values of other kinds made texts, as SetData reads it), or a posted
// data container (a well's tables) taken apart into its datasets, and the reason a text
// that is neither is refused with, and the places a body's bytes that are no UTF-8 are
// named at. Input:
// key word, the object id text, query text, the template, posted table JSON. The ids'
// secret is fixed, so that a seed's tagged id reaches the unscrambling.
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "fuzz_common.h"
#include "model/tables/memory_table.h"
#include "service/config/server_config.h"
#include "service/data/data_container.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_helpers.h"
#include "service/request_params.h"
#include "service/web_request.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint16 key = in.Word();
  const QString id = in.Text();
  const QByteArray query = in.Bytes();
  const QString statement = in.Text();
  const QByteArray postedBytes = in.Rest();
  const QString posted = QString::fromUtf8(postedBytes);
  static const bool secret = (SetWebObjectIDSecret(QByteArrayLiteral("fuzz-object-id-secret-0123456789")), true);
  (void)secret;
  fuzz::Run([&] {
    THTTP_DataHelper::DecodeObjectID(id, key);
    static auto config = TVClass_HTTP_ServerConfig::CreateRoot();
    TVardokWebRequest request;
    request.QueryFieldsRef() = DecodeQueryLines(query);
    TRequestParams params(request, *config);
    params.PrepareVardokAdditionalSettings();
    TSimpleParser parser(params, key);
    parser.Expand(statement);
    TVardokMemTable table;
    table.LoadFromJSONString(posted);
    TDataHelperBase::BuildJSON(table);
  });
  // A posted table as SetData reads it: the columns holding values of another kind made texts,
  // which the table then reads whatever kinds the values are of.
  fuzz::Run([&] {
    const QString texts = PostedColumnsAsTexts(posted);
    TVardokMemTable table;
    try {
      table.LoadFromJSONString(posted, true);
    } catch (const EVardokError&) {
      table.LoadFromJSONString(texts, true);
      return;
    }
    table.LoadFromJSONString(texts, true);
  });
  // The reason a refused text is told: where it stops being JSON, counted in its lines.
  fuzz::Run([&] { RefusePostedText(posted, EVardokError::CreateStr(QStringLiteral("not read"))); });
  fuzz::Run([&] {
    for (const TPostedDataset& d : ReadPostedDatasets(posted)) {
      TVardokMemTable rows;
      rows.LoadFromJSONString(d.Dataset);
    }
  });
  // The posted bytes as a body decodes them: bytes that are no UTF-8 are refused, each place
  // named once, whatever the rest of the text is; a text without them passes.
  fuzz::Run([&] {
    const TVardokDecodedText body = DecodeRequestText(postedBytes, QString());
    try {
      RefuseUndecodableText(body);
    } catch (const EVardokError& e) {
      if (body.Undecodable.isEmpty() || !e.Message().contains(QLatin1String("no UTF-8"))) __builtin_trap();
      return;
    }
    if (!body.Undecodable.isEmpty()) __builtin_trap();
  });
}
