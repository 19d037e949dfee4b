// Document-import rules: a rule list file (with or without its header) read through
// LoadConfigFile, then applied to file names; or one expression of either kind applied
// to file names. Input: mode byte (bit 0: a list file, else an expression; bit 1: the
// suffix kind), then for a file a 16-bit length (low byte first) and its bytes, for an
// expression the text up to a NUL; the rest are file names separated by NUL.
#include <QFile>

#include "exchange/compare/document_import_rules.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  QByteArray first;
  QByteArray rest;
  if (mode & 1) {
    const uint16_t length = in.Word();
    rest = in.Rest();
    first = rest.left(length);
    rest = rest.mid(length);
  } else {
    first = in.Bytes();
    rest = in.Rest();
  }
  // A runaway expression costs up to the match limit per name: a few names and rules
  // keep one input within the run's time per input.
  QStringList names;
  for (const QByteArray& name : rest.split('\0').mid(0, 8)) names << QString::fromUtf8(name);
  fuzz::Run([&] {
    auto rules = TVClass_DocumentImportRegExStandards::CreateRoot();
    if (mode & 1) {
      const QString file = fuzz::TempFolder() + QStringLiteral("/rules.set");
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly)) return;
      f.write(first);
      f.close();
      rules->LoadConfigFile(file, {}, true);
      rules->ClassIsValid(rules.get(), nullptr);
    } else {
      auto* rule = rules->AddClassToCollection<TVClass_DocumentImportRegExStandard>();
      rule->SetRegEx(QString::fromUtf8(first));
      rule->SetDIRSType((mode & 2) ? dirs_standard : dirs_Depth);
    }
    auto results = TVClass_DocImportDepths::CreateRoot();
    for (qint32 i = 0; i < rules->Count() && i < 4; ++i) {
      TVClass_DocumentImportRegExStandard* rule = rules->Rule(i);
      rule->ClassIsValid(rule, nullptr);
      results->ProcessExpression(names, rule);
      for (qint32 r = 0; r < results->Count(); ++r)
        (void)results->Result(r)->GetDocumentName(results->Result(r)->ObjectName());
    }
  });
}
