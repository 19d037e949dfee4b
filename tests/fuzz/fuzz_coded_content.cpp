// Coded field texts, as posted to the write endpoints: cut, validated, translated
// and recoded against a small dictionary whose delimiters and options come from the
// input. Input: option word (4 bytes), delimiters, field text.
#include "fuzz_common.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"

// Sets up a small in-memory dictionary for each input, then passes the same field text through
// cutting, translation, recoding, validation and the spell check. The results are dropped, as the
// target looks for failures inside the calls and not for wrong answers.
VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint32 options = static_cast<quint32>(in.Int32());
  const QString delimiters = in.Text();
  const QString text = in.Text();
  fuzz::Run([&] {
    // The registration is created by the first input and reused by the later ones.
    if (!VardokDictionaryRegistration) CreateVardokDictionaryRegistration(fuzz::TempFolder());
    TVClass_DictionaryRegistration& reg = *VardokDictionaryRegistration;
    const QStringList items{"a\tAlpha", "b\tBeta", "gs\tGravel sand\tGS", "Gr\tGrain", "d\tDepth", "a1\tOne"};
    TVClass_Dictionary* dic = reg.CreateInMemDic(QStringLiteral("%IMDFUZZ"), QStringLiteral("Fuzz"), 1, &items);
    dic->Description()->SetOptions(options);
    dic->Description()->SetDelimiters(delimiters.left(16));
    // The search results are used directly, so "Gr" and "d" must stay in the item list above.
    dic->Codes()->SEARCH_SearchCode(QStringLiteral("Gr"), false)->SetBaseOption(0, true);
    dic->Codes()->SEARCH_SearchCode(QStringLiteral("d"), false)->SetBaseOption(1, true);
    // Depends on the options just taken from the input, so it has to follow SetOptions.
    if (dic->Description()->UseExtIntCodes()) dic->Codes()->PrepareExtIntCodes();
    for (bool sep : {false, true}) {
      TDictionaryParseHelper cut(text, QStringLiteral("%IMDFUZZ"), sep, sep ? 1 : 0);
      // Cutting ends at CutCode 0 or 1, and the guard bounds it otherwise: a text of 5 characters
      // gets at most 8 cuts.
      for (int guard = 0; guard <= text.size() + 2; ++guard) {
        cut.NextCut();
        if (cut.CutCode == 0 || cut.CutCode == 1) break;
      }
      reg.TRANSLATE_Content(text, QStringLiteral("%IMDFUZZ"), 0, 1, 0x800, sep, 1);
      reg.TRANSLATE_Content(text, QStringLiteral("%IMDFUZZ"), 0, 0, 0x1000, sep, 0);
      reg.EDIT_RecodeCodes(text, QStringLiteral("%IMDFUZZ"), sep, 0);
    }
    for (qint32 type : {1, 2, 3}) {
      // A new info for each type keeps one validation's results out of the next.
      TTV_ValidInfo info;
      info.InFieldDictionary = QStringLiteral("%IMDFUZZ");
      info.InFieldMaxLen = 254;
      reg.ValidateDictionary(type, text, &info);
    }
    TVardokEditSpellChecker spell;
    spell.FContent = text;
    TTV_ValidInfo info;
    info.InFieldDictionary = QStringLiteral("%IMDFUZZ");
    reg.ValidateCodeSpell(spell, &info);
  });
}
