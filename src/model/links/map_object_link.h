#pragma once
// The map layout's holder of the condition links of the objects of one map layer: the
// layer is named by ConnectionLayer; the link editor offers the fields of that layer's
// attribute structure, which the map side fills at run time.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/table_structure.h"

class TVClass_VLConditionLinks;

class TVClass_VORE_MapObjectLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapObjectLink, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString ConnectionLayer() const { return GetPVString(1); }
  void SetConnectionLayer(const QString& V) { SetPVString(1, V); }
  TVClass_VLConditionLinks* VLConditionLinks() const;
  // Empties the list and, below a map layout, fills it with the layout's run-time list of
  // the layers that may carry portal links.
  void GetMapLayerNames(QStringList& AList) const;

  // The attribute structure of the connection layer; nil until the map side sets it,
  // owned and freed with the object.
  std::unique_ptr<TVClass_TableStructure> FSourceLayerTabStruct;
};
