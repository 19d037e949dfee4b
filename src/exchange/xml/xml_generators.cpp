// Generator nodes: replace themselves by copies, one per layer, sub-layer,
// component, piezometer or record, each transformed with its own record.

#include "exchange/xml/xml_generators.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "exchange/xml/xml_template.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

double Round2(double AValue) { return std::round(AValue * 100.0) / 100.0; }

std::unique_ptr<TVClass_Table> NewComponentTable() {
  auto table = TVClass_Table::CreateRoot();
  for (const char* name : {"ROCKNAME", "PERCENTAGE", "ROCKCOLOR", "ROCKCOLORMIXTURE", "PERCENTAGEFROM", "PERCENTAGETO"})
    table->FieldDefs()->AddField(QString::fromLatin1(name), QStringLiteral("C"), 254, 0);
  return table;
}

struct TLithoMapping {
  const char* FldName;
  double Percentage, PercentageFrom, PercentageTo;
};
const TLithoMapping kSaxonyMapping[] = {
    {"PET5", 0, 30, 50}, {"PET6", 0, 30, 50}, {"PET7", 20, 0, 0}, {"PET16", 20, 0, 0},
    {"PET17", 20, 0, 0}, {"PET8", 10, 0, 0},  {"PET18", 10, 0, 0}, {"PET19", 10, 0, 0},
    {"PET9", 0, 1, 4},   {"PET20", 0, 1, 4},  {"PET21", 0, 1, 4},
};

TVClass_TableStructure* StructureOf(const TVClass_Table* ATable) {
  return ATable ? ATable->TableStructure() : nullptr;
}

void SetLayerVariables(const TCallParam& AParam, double ATop, double ABottom, double AStartHeight) {
  if (AParam.CalcVars) AParam.CalcVars->SetLAYERInfo(ATop, ABottom, AStartHeight, 1.0, 2);
}

}  // namespace

TLithoShares CalcLithoPercentages(qint32 AMainCount, const QList<qint32>& ASecondaryWeights) {
  TLithoShares shares;
  const qint32 n = ASecondaryWeights.size();
  const double denominator = AMainCount * 1.2 + n;
  if (denominator == 0 || (AMainCount == 0 && n == 0) || AMainCount < 0)
    throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/210111    AN=%1AH=%2").arg(n).arg(AMainCount));
  double secondarySum = 0;
  for (qint32 weight : ASecondaryWeights) {
    const double share = Round2(100.0 / denominator * (weight == 0 ? 3 : weight) / 5.0);
    shares.SecondaryShares << share;
    secondarySum += share;
  }
  if (AMainCount > 0) shares.MainShare = Round2((n >= 1 ? 100.0 - secondarySum : 100.0) / AMainCount);
  return shares;
}

void TVClass_XML_Node::GenerateLayerNodes(TVClass_Table* ATable, const TCallParam& ACallParam) {
  const TVClass_TableStructure* structure = StructureOf(ATable);
  const qint32 idField = structure ? structure->GetDepthLayerIDFld() : -1;
  const qint32 cntField = structure ? structure->GetDepthLayerCntFld() : -1;
  TVClass_VardokObject* object = GetLocObj();
  const double startHeight = object ? object->GENDATA_GetElevation() : 0;
  if (!ParentNode()) return;
  const std::unique_ptr<TVClass_XML_Node> pattern = MakeTemplateCopy();
  const qint32 count = ATable->GetTypeDependedRecordCount(-1);
  for (qint32 i = 0; i < count; ++i) {
    TVClass_Record* layer = ATable->FindRecord(i, -1, idField, cntField);
    if (!layer) continue;
    double top = 0, bottom = 0;
    ATable->GetLayerTopBottom(layer, top, bottom);
    TVClass_XML_Node* copy = AddCopyToParent(pattern.get());
    SetLayerVariables(ACallParam, top, bottom, startHeight);
    copy->TransformSelf({layer, ACallParam.CalcVars, ATable});
  }
  // Also without layers: the generator stands for the layers only.
  RemoveFromParent();
}

void TVClass_XML_Node::DoLayerGenerator(const TCallParam& ACallParam) {
  TVClass_VardokObject* object = GetLocObj();
  TVClass_Table* table = object ? object->TABLES_FindTable(XML_TransformItem()->XML_TransformItem_Table()->SourceTable()) : nullptr;
  if (!table || !StructureOf(table)) return;
  const qint32 type = StructureOf(table)->Description()->Tab_Type();
  if (type == 2) {
    GenerateLayerNodes(table, ACallParam);
  } else if (type == 19) {
    bool ok = false;
    qint32 version = XML_TransformItem()->InternalTransform_Macro(QStringLiteral("$INTV$"), QString(), ACallParam).toInt(&ok);
    if (!ok) version = -1;
    const QString descriptor = TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, version < 0 ? 0 : version);
    if (TVClass_Table* layers = object->TABLES_FindTable(descriptor)) GenerateLayerNodes(layers, ACallParam);
  }
}

void TVClass_XML_Node::DoSubLayerGenerator(const TCallParam& ACallParam) {
  TVClass_Table* master = ACallParam.MasterTab;
  const TVClass_TableStructure* structure = StructureOf(master);
  if (!structure) {
    RemoveFromParent();
    return;
  }
  if (!ParentNode()) return;
  TVClass_VardokObject* object = GetLocObj();
  const double startHeight = object ? object->GENDATA_GetElevation() : 0;
  const std::unique_ptr<TVClass_XML_Node> pattern = MakeTemplateCopy();
  RemoveFromParent();
  const qint32 idField = structure->GetDepthLayerIDFld();
  const qint32 cntField = structure->GetDepthLayerCntFld();
  if (!ACallParam.Rec || idField < 0) return;
  std::vector<TVClass_Record*> components;
  TVClass_VardokObject::LAYERS_GetLayerComponents(master, idField, ACallParam.Rec->GetValueInt(idField), cntField,
                                                  components);
  for (TVClass_Record* component : components) {
    double top = 0, bottom = 0;
    master->GetLayerTopBottom(component, top, bottom);
    SetLayerVariables(ACallParam, top, bottom, startHeight);
    TVClass_XML_Node* copy = AddCopyToParent(pattern.get());
    copy->TransformSelf({component, ACallParam.CalcVars, master});
  }
}

void TVClass_XML_Node::DoPiezoGenerator(const TCallParam& ACallParam) {
  TVClass_XML_Node* parent = ParentNode();
  TVClass_VardokObject* object = GetLocObj();
  if (!parent || !object) return;
  qint32 position = parent->XML_Nodes()->IndexOf(this);
  const std::unique_ptr<TVClass_XML_Node> pattern = MakeTemplateCopy();
  RemoveFromParent();
  auto piezometers = TVClass_Table::CreateRoot();
  piezometers->FieldDefs()->AddField(QStringLiteral("TOURID"), QStringLiteral("N"), 2, 0);
  for (TVClass_Table* table : object->CATTABS_CategorieTables(CatT_Piezometer)) {
    if (!table || table->GetRecordCount() == 0) continue;
    TVClass_Record* record = piezometers->AppendRecord();
    record->SetValue(0, QString::number(TVClass_VardokObject::CATTABS_GetTableVersion(table->TableDescriptor()) + 1));
    TVClass_XML_Node* copy = AddCopyToParent(pattern.get(), position < 0 ? -1 : position++);
    copy->TransformSelf({record, ACallParam.CalcVars, table});
  }
}

void TVClass_XML_Node::DoPiezo(const TCallParam& ACallParam) {
  if (ACallParam.MasterTab) MultiplyMyself(ACallParam, ACallParam.MasterTab, false);
  RemoveFromParent();
}

void TVClass_XML_Node::DoLithoSachsen(const TCallParam& ACallParam) {
  TVClass_VardokObject* object = GetLocObj();
  if (!object || !ACallParam.Rec || object->ObjectDescriptor().compare(QStringLiteral("KALDORN"), Qt::CaseInsensitive) != 0)
    return;
  const TVClass_FieldDefs* fields = ACallParam.Rec->GetFieldDefs();
  if (!fields) return;
  auto value = [&](const char* AName) {
    const qint32 index = fields->FindFieldIndex(QString::fromLatin1(AName));
    return index < 0 ? QString() : ACallParam.Rec->GetValue(index);
  };
  const QString key = value("PET1B4");
  if (key.isEmpty()) return;
  const std::unique_ptr<TVClass_Table> components = NewComponentTable();
  auto add = [&](const TLithoMapping& AMapping) {
    if (components->GetRecordCount() >= 9) return;
    const QString rock = value(AMapping.FldName);
    if (rock == QStringLiteral("..")) return;
    TVClass_Record* r = components->AppendRecord();
    r->SetValue(0, rock);
    if (AMapping.Percentage > 0) r->SetValue(1, QString::number(AMapping.Percentage));
    if (AMapping.PercentageFrom > 0) r->SetValue(4, QString::number(AMapping.PercentageFrom));
    if (AMapping.PercentageTo > 0) r->SetValue(5, QString::number(AMapping.PercentageTo));
  };
  if (key.size() >= 2 && key[0] == u'S' && key[1] == u'V')
    add({"PET5", 100, 0, 0});
  else
    for (const TLithoMapping& m : kSaxonyMapping) add(m);
  MultiplyMyself(ACallParam, components.get(), true);
}

// ---- SEP3 ------------------------------------------------------------------------

namespace {

// The loaded dictionary of that descriptor, when the node may evaluate SEP3 codes of
// the record: a SEP3 object, a record and a document.
TVClass_Dictionary* SEP3Dictionary(const TVClass_XML_Node& ANode, const TCallParam& AParam, const char* ADescriptor) {
  const TVClass_VardokObject* object = ANode.GetLocObj();
  if (!object || !object->IsSEP3() || !AParam.Rec || !ANode.Document()) return nullptr;
  return TVardokTreeSEP3::LoadedDictionary(QString::fromLatin1(ADescriptor));
}

// Every node of the text's code tree that has code information, depth first, until
// AVisit answers true.
void WalkSEP3Codes(const TVClass_Dictionary* ADictionary, const QString& AText,
                   const std::function<bool(const TSEP3_NodeCodeInfo&)>& AVisit) {
  auto tree = TVardokTreeSEP3::CreateRoot();
  tree->CreateTree(ADictionary->Descriptor(), StrTrimRightBlanks(AText), 0, 0, false);
  for (TVClass_VardokTreeNode* n = tree->FirstNode(); n; n = n->GetNext()) {
    TSEP3_NodeCodeInfo info;
    if (tree->GetNodeCodeInfo(n, 0, Klartext, info) && AVisit(info)) return;
  }
}

bool CodeHasType(const TSEP3_NodeCodeInfo& AInfo, quint32 AType) {
  return AType != 0 && AInfo.DictCode->CodeTypes() && AInfo.DictCode->CodeTypes()->Types() &&
         AInfo.DictCode->CodeTypes()->Types()->HasID(qint32(AType));
}

struct TLithoComponent {
  QString Name;
  qint32 Weight = 0;
};

}  // namespace

void TVClass_XML_Node::DoLithoSEP3(const TCallParam& ACallParam) {
  const TVClass_Dictionary* dictionary = SEP3Dictionary(*this, ACallParam, "S3PETRO");
  if (!dictionary) return;
  const quint32 mainType = dictionary->TYPES_GetTypeIDByTypeOption(2);
  const quint32 secondaryType = dictionary->TYPES_GetTypeIDByTypeOption(7);
  QList<quint32> excluded;
  for (const char* name : {"PetN_dif", "PetN_Z", "Ergaenz_", "Spetro_", "Fossil_", "Min_"})
    if (const quint32 id = dictionary->TYPES_GetTypeID(QString::fromLatin1(name))) excluded << id;
  const QString petrography = ACallParam.Rec->GetValue(9);
  if (petrography.isEmpty()) return;
  const QString colour = ACallParam.Rec->GetValue(11);

  std::vector<TLithoComponent> mains, secondaries;
  WalkSEP3Codes(dictionary, petrography, [&](const TSEP3_NodeCodeInfo& AInfo) {
    if (!AInfo.CodeFound) {
      Document()->AddExportError(eet_Sep3Litho, TagName(), GetMsgTextFmt(8291, {petrography, AInfo.TheCode}));
      return false;
    }
    const bool isExcluded = std::any_of(excluded.begin(), excluded.end(),
                                        [&](quint32 AType) { return CodeHasType(AInfo, AType); });
    if (CodeHasType(AInfo, secondaryType) && !isExcluded) secondaries.push_back({AInfo.TheCode, AInfo.Zahl});
    if (CodeHasType(AInfo, mainType)) mains.push_back({AInfo.TheCode, 0});
    return false;
  });
  if (mains.empty() && secondaries.empty()) return;

  QList<qint32> weights;
  for (const TLithoComponent& c : secondaries) weights << c.Weight;
  const TLithoShares shares = CalcLithoPercentages(qint32(mains.size()), weights);
  const std::unique_ptr<TVClass_Table> components = NewComponentTable();
  auto add = [&](const QString& AName, double AShare) {
    TVClass_Record* r = components->AppendRecord();
    r->SetValue(0, AName);
    r->SetValueReal(1, AShare);
    r->SetValue(2, colour);
  };
  for (const TLithoComponent& c : mains) add(c.Name, shares.MainShare);
  for (size_t i = 0; i < secondaries.size(); ++i) add(secondaries[i].Name, shares.SecondaryShares[qsizetype(i)]);
  MultiplyMyself(ACallParam, components.get(), true);
}

namespace {

// The first target of the code list for a found code that AAccept takes; codes not in
// the dictionary are reported as AErrorType. Without a target the list is emptied.
void SetTextFromSEP3Codes(TVClass_XML_Node& ANode, const TVClass_Dictionary* ADictionary, const QString& AText,
                          TVClass_XML_TransformNodes* ACodeList, TExportErrorType AErrorType,
                          const std::function<bool(const TSEP3_NodeCodeInfo&)>& AAccept) {
  QString target;
  WalkSEP3Codes(ADictionary, AText, [&](const TSEP3_NodeCodeInfo& AInfo) {
    if (!AInfo.CodeFound) {
      ANode.Document()->AddExportError(AErrorType, ANode.TagName(), GetMsgTextFmt(8291, {AText, AInfo.TheCode}));
      return false;
    }
    if (AAccept(AInfo)) target = ACodeList->TryTransform(AInfo.TheCode);
    return !target.isEmpty();
  });
  if (!target.isEmpty())
    ANode.SetNodeText(target);
  else
    // The node instance is transformed once: its copy of the list is not needed again.
    ACodeList->FreeAll();
}

}  // namespace

void TVClass_XML_Node::DoColorSEP3(const TCallParam& ACallParam) {
  const TVClass_Dictionary* dictionary = SEP3Dictionary(*this, ACallParam, "S3FARBE");
  if (!dictionary) return;
  const QString colour = ACallParam.Rec->GetValue(2);
  if (colour.isEmpty()) return;
  TVClass_XML_TransformItem_ColorSEP3* settings = XML_TransformItem()->XML_TransformItem_ColorSEP3();
  const quint32 wanted = dictionary->TYPES_GetTypeID(
      settings->Target() == s3ct_Color ? QStringLiteral("Farbe_G") : QStringLiteral("Farbe_rein"));
  SetTextFromSEP3Codes(*this, dictionary, colour, settings->RuntimeNodes(), eet_Sep3Farbe,
                       [&](const TSEP3_NodeCodeInfo& AInfo) { return CodeHasType(AInfo, wanted); });
}

void TVClass_XML_Node::DoGeneseSEP3(const TCallParam& ACallParam) {
  const TVClass_Dictionary* dictionary = SEP3Dictionary(*this, ACallParam, "S3GENES");
  if (!dictionary) return;
  SetTextFromSEP3Codes(*this, dictionary, ACallParam.Rec->GetValue(10),
                       XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes(), eet_Sep3Genese,
                       [](const TSEP3_NodeCodeInfo&) { return true; });
}
