// Publication job files ("*.VPC" of the configuration folder) read with their header
// checked, then what a job offers and runs on: its name, the uniqueness check of its
// parameters, the statement of each SQL step for every database kind and the parameter
// values written into it. Input: the file bytes.
#include "fuzz_common.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    auto job = TVClass_Publication::CreateRoot();
    TVardokStream s(bytes);
    job->LoadVardokClassFromStream(s);
    job->GetUserClassName();
    TTV_ValidInfo info;
    job->ClassIsValid(job.get(), &info);
    job->CloseDatabaseAfterExecute();
    job->GetMethodIconImage();
    QList<const TVClass_SQLParam*> params = job->SQLParamsDef()->UsedParams();
    for (qint32 i = 0; i < job->Elements()->Count(); ++i) {
      auto* step = dynamic_cast<TVClass_PublicationElementSQLExecute*>(job->Elements()->CollectionItemClass(i));
      if (!step) continue;
      params << step->GetSQLExecute()->SQLParamsDef()->UsedParams();
      for (quint8 kind = 0; kind <= ProviderType_Firebird; ++kind)
        if (const TVClass_SQLCommand* command =
                step->GetSQLExecute()->SQLCommands()->FindCommand(static_cast<TVDO_ProviderType>(kind))) {
          TSQLWithParams text{command->SQL(), {}};
          AssignSQLParamValues(params, text);
          text.BindValues();
        }
    }
    TVardokStream out;
    job->SaveVardokClassToStream(out);
  });
}
