/*
 * Fills the function slots of the shared links object with lambdas, so that object-type code can
 * reach configurations and the SEP3 tree through the slots. The configuration slots look a
 * structure up in the global list and do nothing, or return null or false, when it is not found.
 * LoadConfigs fills that list, so it has to run before the lookups can succeed. The two SEP3 slots
 * need no loaded configuration and work on a fresh tree for each call.
 */
#include "model/grounddescriptions/object_type_links.h"

#include "core/collections.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/objecttypes/ground_description_links.h"
#include "model/tables/table_structure.h"

namespace {

const TVClass_UGL_Conf* Configuration(const QString& AStructure) {
  return VardokUGLConfigs ? VardokUGLConfigs->FindUGL(AStructure) : nullptr;
}

}  // namespace

void InstallGroundDescriptionLinks() {
  TGroundDescriptionLinks& links = GroundDescriptionLinks();
  links.GetDictionaryList = [](const QString& AStructure, QStringList& ADictionaries, TIntegerList* ALanguages) {
    const TVClass_UGL_Conf* c = Configuration(AStructure);
    if (c) c->GetDictionaryList(ADictionaries, ALanguages);
    // True means that a configuration exists, even if it added no dictionary.
    return c != nullptr;
  };
  links.AddDescriptionTypesNames = [](const QString& AStructure, TVardokStringList& AList, bool AWithDescriptor) {
    if (const TVClass_UGL_Conf* c = Configuration(AStructure)) c->AddDescriptionTypesNames(AList, AWithDescriptor);
  };
  links.AddSpecialTranslationStyleFieldNames = [](const QString& AStructure, QStringList& AList) {
    if (const TVClass_UGL_Conf* c = Configuration(AStructure)) c->AddSpecialTranslationStyleFieldNames(AList);
  };
  links.GetVLQVarNames = [](const QString& AStructure, QStringList& AList) {
    // This slot uses the lookup FindUGLErrorMessage instead of the helper the other slots share.
    const TVClass_UGL_Conf* c = VardokUGLConfigs ? VardokUGLConfigs->FindUGLErrorMessage(AStructure) : nullptr;
    if (c) c->GetVLQVarNames(AList);
  };
  links.CreateLayerTableStructure = [](const QString& AStructure) -> std::unique_ptr<TVClass_TableStructure> {
    const TVClass_UGL_Conf* c = Configuration(AStructure);
    return c ? c->CreateLayerTableStructure(true) : nullptr;
  };
  links.LoadConfigs = [](const QString& AFolder, const QStringList& AStructures) {
    if (!VardokUGLConfigs) CreateVardokUGLConfigs();
    // Emptying the list first makes a second load replace the earlier configurations instead of
    // adding to them.
    VardokUGLConfigs->FreeAll();
    for (const QString& d : AStructures) {
      // One configuration that fails to load does not keep the others from loading.
      try {
        VardokUGLConfigs->CheckLoadUGL(AFolder, d);
      } catch (const std::exception&) {
      }
    }
  };
  links.SEP3Translate = [](const QString& ADictionary, bool AKA4, const QString& AText, quint16 ALanguage,
                           quint8 ATranslateType, bool AAppendBlanks) {
    auto tree = TVardokTreeSEP3::CreateRoot();
    return tree->Translate(ADictionary, AKA4, AText, static_cast<quint8>(ALanguage),
                           static_cast<TWB_WhatText>(ATranslateType), false, AAppendBlanks);
  };
  links.SEP3CheckSyntax = [](const QString& ADictionary, bool AKA4, const QString& AText, TTV_ValidInfo& AInfo) {
    auto tree = TVardokTreeSEP3::CreateRoot();
    // CheckSyntax returns the offending node, so null is the good case and becomes true; details
    // of a failure are in AInfo.
    return tree->CheckSyntax(ADictionary, AKA4, AText, AInfo) == nullptr;
  };
}
