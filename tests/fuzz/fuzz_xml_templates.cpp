// XML export templates: the template configuration ("XMLTemplates.vxc") or a single
// template ("*.VXT") read with its header checked, then what the export does with it:
// each template copied, transformed for an empty object and written as XML. Input: one
// byte choosing the kind (even: configuration, odd: single template), then the file bytes.
#include "fuzz_common.h"
#include "exchange/xml/xml_template.h"
#include "framework/persistent/vardok_stream.h"

namespace {
void Exercise(const TVClass_XML_Document* ATemplate) {
  std::unique_ptr<TVClass_XML_Document> copy(
      static_cast<TVClass_XML_Document*>(ATemplate->CreateRootClassCopy().release()));
  copy->RunTransformation();
  copy->SaveToOrderedXML();
  copy->CreateSummaryErrorReport();
}
}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const bool single = in.Byte() & 1;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    TVardokStream s(bytes);
    if (single) {
      auto document = TVClass_XML_Document::CreateRoot();
      document->LoadVardokClassFromStream(s);
      Exercise(document.get());
      return;
    }
    auto config = TVClass_XML_TemplateConfig::CreateRoot();
    config->LoadVardokClassFromStream(s);
    for (qint32 i = 0; i < config->XML_Documents()->Count(); ++i)
      if (const TVClass_XML_Document* d = config->XML_Documents()->Document(i)) Exercise(d);
    TVardokStream out;
    config->SaveVardokClassToStream(out);
  });
}
