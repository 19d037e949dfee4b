// Layer-query files ("*.VLQ", ".VLS"): the current form, version 8 (8-bit texts) and
// the older record form, then what the registry and the editor do with a loaded
// query; the reference, selection, search and formula texts of a query. Input: mode byte (bit 0: write the version byte of the header from the next
// byte), that byte, a reference text, the file bytes.
#include "data/queries/layer/layer_query.h"
#include "fuzz_common.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  // Version 7 files are read by the older record reader, whose classes the program
  // registers at start.
  RegisterLegacyStreamClasses();
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t version = in.Byte();
  const QString text = in.Text();
  QByteArray bytes = in.Rest();
  if ((mode & 1) && bytes.size() > 21) bytes[20] = char(version);
  fuzz::Run([&] {
    QStringList refs;
    TVClass_SVQ_LayerQuery::AddLayerParamsToList(text, refs, mode & 2);
    TVClass_SVQ_LayerQuery::GetClauselID(text);
    SVQ_IntInLastBrackets(text);
    // The clause's search texts (tree parts, masks, quantities, code characters).
    auto def = TVClass_SVQ_SearchDef::CreateRoot();
    def->SetSingleDef(text);
    def->SetSingleQuant(text);
    def->SetSingleFZ(text);
    def->Prepare();
    auto q = TVClass_SVQ_LayerQuery::CreateRoot();
    TVardokStream s(bytes);
    q->LoadVardokClassFromStream(s);
    q->Definitions()->Clausels()->Prepare();
    q->CollectLayerParams(0, refs, false);
    for (const TSVQ_Operation op : {vlqo_class, vlqo_general, vlqo_abfolge, vlqo_calculation, vlqo_geothermic}) {
      QStringList lines;
      q->GetOperations(op, lines, qlcb_all);
      q->GetOperationID(op, text);
    }
    // Result parameters and a formula over them, both from the input.
    auto* layer = q->Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
    layer->LayerResult()->SetResultParams(text);
    bool calcError = false;
    layer->CalculateFormel(text, calcError);
    TTV_ValidInfo info;
    q->ProcessClass(TV_Vardok::StaticClass(), [&](TV_Vardok* o) { o->ClassIsValid(o, &info); });
    TVardokStream out;
    q->SaveVardokClassToStream(out);
  });
}
