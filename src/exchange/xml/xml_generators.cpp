// Generator nodes: replace themselves by copies, one per layer, sub-layer,
// component, piezometer or record, each transformed with its own record.

#include "exchange/xml/xml_generators.h"

#include <cmath>

#include "core/vardok_error.h"
#include "exchange/xml/xml_template.h"
#include "gis/links/calculated_loc_type_vars.h"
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
  } else {
    return;
  }
  RemoveFromParent();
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

// The SEP3 code trees of layer descriptions are not built for the export on this
// service: without them the three SEP3 kinds find no component, colour or genetic
// term, and their nodes stay as in the template.
void TVClass_XML_Node::DoLithoSEP3(const TCallParam& /*ACallParam*/) {}
void TVClass_XML_Node::DoColorSEP3(const TCallParam& /*ACallParam*/) {}
void TVClass_XML_Node::DoGeneseSEP3(const TCallParam& /*ACallParam*/) {}
