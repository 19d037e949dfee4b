#pragma once
// Rows of a layer table with components, written through the object's table, and a
// ground-description configuration loaded as the service loads it.

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace objectgraphics_test {

// Layer id, component counter (0 for a main layer), top, bottom and further fields.
struct LayerRow {
  const char* id;
  const char* counter;
  const char* from;
  const char* to;
  std::vector<std::pair<const char*, const char*>> fields;
};

inline void AddLayerRows(TVClass_Table* ATable, std::initializer_list<LayerRow> ARows) {
  for (const LayerRow& row : ARows) {
    TVClass_Record* r = ATable->AppendObjectRecord();
    r->SetValue(QStringLiteral("LAYERID"), QString::fromUtf8(row.id));
    r->SetValue(QStringLiteral("LAYERCNTR"), QString::fromUtf8(row.counter));
    r->SetValue(QStringLiteral("DEPTHFROM"), QString::fromUtf8(row.from));
    r->SetValue(QStringLiteral("DEPTHTO"), QString::fromUtf8(row.to));
    for (const auto& [name, value] : row.fields) r->SetValue(QString::fromUtf8(name), QString::fromUtf8(value));
  }
}

// A ground-description configuration of one standard whose ground type 1 codes its
// petrography with the dictionary "PETRO", saved and loaded as the service loads it.
inline void LoadGroundTypeConfiguration(const QString& AFolder, const QString& ADescriptor) {
  auto conf = TVClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = ADescriptor;
  auto* standard = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  standard->SetStandardID(1);
  standard->SetName(QStringLiteral("Test"));
  standard->SetClassLanguage(1);
  auto* property = standard->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
  property->SetPropertyID(1);
  property->SetDictionary(QStringLiteral("PETRO"));
  auto* ground = standard->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
  ground->SetGUID(1);
  ground->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>()->SetPropertyID(1);
  conf->SaveVardokClassToFile(AFolder + u'/' + ADescriptor + QStringLiteral(".UGL"));
  LoadVardokUGLConfigs(AFolder, {ADescriptor});
}

}  // namespace objectgraphics_test
