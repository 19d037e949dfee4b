// Text macros: references in templates replaced from a Name=Value list, also into
// SQL templates. Input: the template, then Name=Value lines.
#include "core/text_macros.h"
#include "fuzz_common.h"

// One template and at most 32 further texts feed the plain replacement and both flag settings of
// the SQL one; the name and reference parsers then get the template alone.
VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = in.Text();
  QStringList nameValues;
  while (!in.AtEnd() && nameValues.size() < 32) nameValues.append(in.Text());
  fuzz::Run([&] { StrReplaceDollarValues(text, nameValues); });
  fuzz::Run([&] { StrReplaceDollarValuesSQL(text, nameValues, false); });
  fuzz::Run([&] { StrReplaceDollarValuesSQL(text, nameValues, true); });
  fuzz::Run([&] {
    QStringList names, owners;
    StrExtractDollarNames(text, names, &owners, true, false, false);
    // No owners list this time, so the null pointer is covered too; names is passed on without
    // being cleared in between.
    StrExtractDollarNames(text, names, nullptr, false, true, true);
    StrListDollarNames(text, names);
    StrAddDollarNames(text, names, true);
    StrCollectDollarNames(text, names);
    StrCollectDollarPrefixes(text, names);
    QString name, prefix, suffix, modifier, condition;
    bool percent = false;
    // The whole template stands in for a single reference; the split below takes whatever name
    // holds afterwards.
    StrParseMacroReference(text, name, prefix, suffix, modifier, condition, percent);
    StrSplitMacroModifier(name);
  });
}
