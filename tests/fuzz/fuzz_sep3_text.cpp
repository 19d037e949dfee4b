// SEP3 layer texts: parsed into the code tree, checked, translated, split into
// component shares and matched, against the SEP3 dictionaries of the default
// system library. Input: dictionary choice byte, top and bottom depth bytes, a
// search text, the layer text.
#include "core/ground_shares.h"
#include "fuzz_common.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"

namespace {
// Runs one fuzzed layer text through the tree's syntax check, messages, code list and matching,
// then through the translation and the share calculation, which take the text itself instead of
// the tree. The dictionaries are set up in the temp folder by the first run and stay registered
// for the process, so later runs skip that cost.
void PrepareDictionaries() {
  static bool done = false;
  if (done) return;
  done = true;
  const QString syslib = fuzz::TempFolder() + QStringLiteral("/SYSLIB/");
  // Written first, as the registration created next is given the same folder.
  WriteDefaultSystemLibrary(syslib);
  CreateVardokDictionaryRegistration(syslib);
  for (const char* d : {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"}) {
    // Registered under the name that the load below and the target's own dictionary table use; a
    // name added there has to be added here too.
    VardokDictionaryRegistration->AddRegistrationItem(QString::fromLatin1(d), QString::fromLatin1(d),
                                                     QStringLiteral(",-()"), 560, 1, QStringLiteral("BOREUGL"));
    VardokDictionaryRegistration->LoadStreamDictionary(QString::fromLatin1(d));
  }
}
}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  static const char* const dictionaries[] = {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"};
  const QString dic = QString::fromLatin1(dictionaries[in.Byte() % 4]);
  const double top = in.Byte() / 10.0;
  const double bottom = top + in.Byte() / 10.0;
  const QString search = in.Text();
  const QString text = in.Text();
  fuzz::Run([&] {
    PrepareDictionaries();
    auto tree = TVardokTreeSEP3::CreateRoot();
    TTV_ValidInfo info;
    info.InLayerTop = top;
    info.InLayerBottom = bottom;
    // Depends on the bottom depth, not the thickness: depth bytes 50 and 0 give top and bottom
    // 5.0, and the flag is set.
    info.InLayerSubLayer = bottom > 1;
    // The messages are fetched only when this returns true; the steps after the block run either
    // way, on the tree as the check left it.
    if (tree->CheckSyntax(dic, false, text, info)) {
      QStringList allowed;
      tree->FillErrorShowList(info, allowed);
      tree->GetErrorMsg(info);
      tree->GetErrorMsgKAB(info);
    }
    tree->GenerateDelimiterInfo();
    TVardokObjectCollection codes;
    // Fills codes, which the matching below searches.
    tree->GetSubCodeList(tree->FirstNode(), nullptr, codes);
    TVardokTreeSEP3::CodeMatchingInList(codes, VardokDictionaryRegistration->GetDictionaryByDescriptor(dic), search,
                                        {QStringLiteral("3")}, {QStringLiteral(" ")});
    for (TVClass_VardokTreeNode* n = tree->FirstNode(); n; n = n->GetNext()) tree->IsSubLayerNode(n);
    TranslateSEP3(dic, false, text, 0, Klartext, true, true);
    TWBO_GAnteile shares;
    TSEP3_Konsistenz konsistenz;
    CalculateSEP3GAnteile(dic, text, 0, shares, konsistenz);
  });
}
