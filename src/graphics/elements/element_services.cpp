// Services the element kinds and their editors share: the key of the documents an
// element shows, the series-parameter tree and the files of the graphic.

#include "core/file_utils.h"
#include "graphics/elements/graphic_elementar.h"
#include "model/framework/node_tree.h"

namespace {
// Persistent class ids of the document classes above this library.
constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kLayoutListClassID = 202;
}  // namespace

void TVClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(TGraphPictureADCLink ALinkType, const QString& AINVID,
                                                        const QString& AMesINVID, QString& APRJID,
                                                        QString& ALinkText) {
  APRJID = AINVID.left(6);
  ALinkText.clear();
  switch (ALinkType) {
    case gpadcl_database:
      APRJID = QStringLiteral("DBDEF");
      ALinkText = QStringLiteral("DATABASE");
      break;
    case gpadcl_project:
      ALinkText = QStringLiteral("PROJECT");
      break;
    case gpadcl_location:
      ALinkText = AINVID;
      break;
    case gpadcl_invid:
      ALinkText = AMesINVID.isEmpty() ? AINVID : AMesINVID;
      break;
  }
}

TV_Vardok* TVClass_GraphicElementar::DOCUMENTS_GetADCObjectsCache() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->GetADCObjectsCache() : nullptr;
}

void TVClass_GraphicElementar::AddMesParam(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* node = ATree->AddNameDescriptorNode(nullptr, quint16(3598), QStringLiteral("CALCPARS"), 125, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(3712), QStringLiteral("%MESPARAMLONG"), 110, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(3713), QStringLiteral("%MESPARAMSHORT"), 110, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(7090), QStringLiteral("%MESPARAMUNIT"), 110, nullptr);
}

QString TVClass_GraphicElementar::GetGraphFullFileName() const {
  const TV_Vardok* graphic = GetParentClass(kGraphicClassID);
  return graphic ? graphic->ClassFileName() : QString();
}

QString TVClass_GraphicElementar::GetGraphSourceFileName() const {
  const TV_Vardok* list = GetParentClass(kLayoutListClassID);
  return list ? list->ClassFileName() : GetGraphFullFileName();
}

QString TVClass_GraphicElementar::GetGraphSourceFolder() const { return ExtractFilePath(GetGraphSourceFileName()); }
