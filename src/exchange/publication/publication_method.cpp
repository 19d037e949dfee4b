/*
 * Builds the list of methods offered on a tree node and runs a chosen one. SetupMethods first adds
 * the built-in kinds from a fixed table, then the user-configured jobs whose conditions hold for
 * the node, sorted by name. Every method added gets one image in MethodImageList, so both lists
 * grow in step. Run puts a method's Execute between two optional callbacks.
 */
#include "exchange/publication/publication_method.h"

#include <QMultiMap>
#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method_user_config.h"
#include "objectmanager/publication_node_access.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethod, TV_Vardok, 1186,
                       {1, "VOMName", "TV_PropertyString"},
                       {2, "MethodHint", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethods, TV_Vardok, 1187, {0, "Method", "TVClass_PublicationMethod"})

void TVClass_PublicationMethod::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_PublicationMethod::GetExecuteCaption() const { return GetMsgText(3526); }

void TVClass_PublicationMethod::Run() {
  // A run stopped before must not keep the next one from starting.
  Cancel = false;
  // The callback before the run can veto it by clearing this flag. In that case neither Execute
  // nor the callback after the run is called.
  bool allowed = true;
  if (OnBeforeExecute) OnBeforeExecute(this, allowed);
  if (!allowed) return;
  Execute();
  if (OnAfterExecute) OnAfterExecute(this);
}

// The parameters belong to the list that holds the method; a method outside such a list gets an
// empty string.
QString TVClass_PublicationMethod::AutomationParams() const {
  if (const auto* methods = dynamic_cast<const TVClass_PublicationMethods*>(
          GetParentClass(TVClass_PublicationMethods::StaticClass())))
    return methods->FAutomationParams;
  return QString();
}

void TVClass_PublicationMethods::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PublicationMethod::StaticClass());
}

void TVClass_PublicationMethods::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PublicationMethod::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_PublicationMethods::GetUserClassName() const { return GetMsgText(2277); }

TVClass_PublicationMethod* TVClass_PublicationMethods::Method(qint32 Index) const {
  return dynamic_cast<TVClass_PublicationMethod*>(CollectionItemClass(Index));
}

namespace {
// The built-in methods in the order they are offered. Each kind lives in a library of its
// own and is found by its class id; a kind this program does not hold is left out.
struct TBuiltInMethod {
  TPublicationNodeCapability Capability;
  qint32 ClassID;
  quint16 NameMsg;
  quint16 HintMsg;
  qint32 Image;
  // Node class ids the row is limited to; none: any node.
  std::initializer_list<qint32> Nodes;
};
// Class 1243 has two rows that differ in hint, image and nodes. Their node lists do not overlap,
// so at most one of them applies: node class 1112 gets image 80, node class 1117 gets image 103.
const TBuiltInMethod kBuiltInMethods[] = {
    // "Transfer data" has no class here: what it would send, and to whom, is not
    // defined, so it is never offered.
    {pnc_SendData, 1272, 10441, 8305, 163, {}},
    {pnc_MesExport, 1249, 7206, 7207, 51, {}},
    {pnc_SEPExport, 1188, 2374, 2376, 17, {}},
    {pnc_SHPExport, 1243, 5754, 5755, 80, {1112, 1114}},
    {pnc_SHPExport, 1243, 5754, 8457, 103, {1117, 1118}},
    {pnc_CreateDatabaseReport, 1271, 8386, 8303, 138, {}},
    {pnc_XMLExport, 1248, 5703, 5717, 102, {}},
    {pnc_AGSExport, 1273, 5416, 5418, 42, {}},
    {pnc_UnzipDataSequences, 1312, 2796, 2796, 152, {}},
    {pnc_GroundDescriptionsExport, 1275, 4294, 4294, 152, {}},
};

}  // namespace

// Gives one id per table row, so 1243 appears twice, and includes kinds that this program may not
// hold.
QList<qint32> PublicationBuiltInMethodClassIDs() {
  QList<qint32> ids;
  for (const TBuiltInMethod& row : kBuiltInMethods) ids << row.ClassID;
  return ids;
}

void TVClass_PublicationMethods::SetupMethods(TVClass_Database* Database, TV_Vardok* VOMClass) {
  // The images are cleared but the methods are not, so the collection has to be empty on entry for
  // a method and its image to share an index.
  MethodImageList.clear();
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  // Without a node the class is 0, which is in none of the node lists, so rows limited to certain
  // nodes drop out.
  const qint32 nodeClass = VOMClass ? VOMClass->GetVardokClassRegGUID() : 0;
  for (const TBuiltInMethod& row : kBuiltInMethods) {
    if (row.Nodes.size() > 0 && std::find(row.Nodes.begin(), row.Nodes.end(), nodeClass) == row.Nodes.end()) continue;
    // As long as no Can callback is installed, no built-in method is offered.
    if (!access.Can || !access.Can(VOMClass, row.Capability)) continue;
    const TV_VardokClass kind = GetVardokClass(quint16(row.ClassID));
    // This check is what makes the static_cast below valid.
    if (!kind || !kind->InheritsFrom(TVClass_PublicationMethod::StaticClass())) continue;
    auto* method = static_cast<TVClass_PublicationMethod*>(AddClassToCollection(kind));
    method->SetVOMName(GetMsgText(row.NameMsg));
    method->SetMethodHint(GetMsgText(row.HintMsg));
    method->Database = Database;
    method->VOMClass = VOMClass;
    // Called after the texts, database and node are set, so that InitMethod can use them.
    method->InitMethod();
    MethodImageList.append(GlobalImage(row.Image));
  }
  TVClass_Publications* publications = VardokPublications();
  if (!publications) return;
  QList<TVClass_Publication*> offered;
  for (qint32 i = 0; i < publications->Count(); ++i)
    if (TVClass_Publication* p = publications->Publication(i); p && p->CheckPublicationConditions(Database, VOMClass))
      offered << p;
  // The sort is stable, so jobs with equal names, ignoring case, stay in the order of the job
  // list.
  std::stable_sort(offered.begin(), offered.end(), [](TVClass_Publication* a, TVClass_Publication* b) {
    return a->GetUserClassName().compare(b->GetUserClassName(), Qt::CaseInsensitive) < 0;
  });
  for (TVClass_Publication* publication : offered) {
    auto* method = AddClassToCollection<TVClass_PublicationMethodUserConfig>();
    method->SetVOMName(publication->GetUserClassName());
    method->SetMethodHint(publication->MethodHintLocalizeStrings()->GetUIString(gstr_automatic));
    // The method receives a working copy of the job, so running it does not touch the job in the
    // global list.
    method->PublicationConfig()->AssignClass(publication);
    method->Database = Database;
    method->VOMClass = VOMClass;
    MethodImageList.append(publication->GetMethodIconImage());
  }
}
