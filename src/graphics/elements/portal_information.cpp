// What elements tell the portal: the page information, the layouts and layout lists a
// link may lead to, the groups' link maps and HTML blocks, and the check of a
// document's frame queries against the data sources its elements use.

#include <algorithm>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_search.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "framework/persistent/node_tree.h"

namespace {

// The class id of the layouts of a layout list (the document layer above).
constexpr qint32 kLayoutCollectionClassID = 201;

std::vector<TVClass_GraphicElementar*> GroupMembers(const TVClass_GraphicGroup& AGroup) {
  std::vector<TVClass_GraphicElementar*> out;
  const TVClass_GraphicObjects* members = AGroup.GroupObjects();
  for (qint32 i = 0; members && i < members->Count(); ++i)
    if (TVClass_GraphicElementar* e = members->Element(i)) out.push_back(e);
  return out;
}

// The names of the files matching the masks in the folder (not below it), without
// folder and extension, sorted and each once, as children of a new root node.
void AddFileNodes(TVClass_VardokTree* ATree, quint16 ARootText, const QString& AFolder, const QString& AMasks,
                  qint32 AImage) {
  TVClass_VardokTreeNode* root = ATree->AddNameDescriptorNode(nullptr, ARootText, AFolder, AImage, nullptr);
  QStringList files;
  CollectFiles(AFolder, AMasks, files, false);
  for (const QString& file : files) {
    const QString name = ExtractFileNameNoExt(file);
    ATree->AddNameDescriptorNode(root, name, name, AImage, nullptr);
  }
}

}  // namespace

// ---- Every element ---------------------------------------------------------------------------------------

bool TVClass_GraphicElementar::PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) const {
  const IVardokGraphicPage* page = GetGraphicPage();
  if (!page) return false;
  PageInformation = page->PageInformation();
  return true;
}

void TVClass_GraphicElementar::PORTAL_AddPortalInformation(TVClass_VardokTree* ATree, qint32 AWhat) const {
  const QString file = GetGraphSourceFileName();
  if (!ATree || file.isEmpty()) return;
  const QString folder = ExtractFilePath(file);
  if (AWhat == 1) {
    if (const TV_Vardok* layouts = GetParentClass(kLayoutCollectionClassID)) {
      QStringList names;
      for (qint32 i = 0; i < layouts->Count(); ++i)
        if (const auto* layout = dynamic_cast<const TV_Vardok*>(layouts->At(i))) names << layout->GetUserClassName();
      std::sort(names.begin(), names.end());
      TVClass_VardokTreeNode* root = ATree->AddNameDescriptorNode(nullptr, 3511, file, 145, nullptr);
      for (const QString& name : names) ATree->AddNameDescriptorNode(root, name, name, 145, nullptr);
      return;
    }
    AddFileNodes(ATree, 3511, folder, QStringLiteral("*.VLO"), 145);
  } else if (AWhat == 2) {
    AddFileNodes(ATree, 5930, folder, QStringLiteral("*.VLL;*.VLC"), 144);
  }
}

// ---- Groups ----------------------------------------------------------------------------------------------

void TVClass_GraphicGroup::PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) {
  for (TVClass_GraphicElementar* e : GroupMembers(*this)) e->PORTAL_GetLinkMap(World, LinkMapItems);
}

QString TVClass_GraphicGroup::PORTAL_RenderDiv(const TWO_System& World) {
  QString html;
  for (TVClass_GraphicElementar* e : GroupMembers(*this)) html += e->PORTAL_RenderDiv(World);
  return html;
}

// Each finding is one line of the protocol. Only frames hold frame queries: a plain
// group inside a frame would report every data source of its members as missing.
void TVClass_GraphicGroup::PORTAL_CheckGraphic(QStringList& Protocol) {
  if (GroupFrameKind(*this)) PORTAL_CheckFrameQueries(Protocol);
  for (TVClass_GraphicElementar* e : GroupMembers(*this)) e->PORTAL_CheckGraphic(Protocol);
}

void TVClass_GraphicGroup::PORTAL_CheckFrameQueries(QStringList& Protocol) {
  QStringList sources;
  DATA_GetFrameQueryDataSources(sources);
  QStringList defined;
  for (const QString& s : sources) defined << StrGetLastEnclosed(s, u'[', u']');
  QStringList names;
  DATA_HandleFrameQueryNames(QString(), QString(), &names);
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList used;
  for (const QString& name : names)
    if (used.isEmpty() || used.last().compare(name, Qt::CaseInsensitive) != 0) used << name;
  // The first frame query is the master frame query: it fills the frame and needs no user.
  for (qsizetype i = 1; defined.size() > 1 && i < defined.size(); ++i)
    if (!used.contains(defined[i], Qt::CaseInsensitive))
      Protocol << QStringLiteral("- ") + GetMsgTextFmt(1567, {defined[i]});
  for (const QString& name : used)
    if (!defined.contains(name, Qt::CaseInsensitive))
      Protocol << QStringLiteral("- ") + GetMsgTextFmt(1575, {name});
}
