#include "exchange/publication/publication_method.h"

#include <QMultiMap>
#include <algorithm>

#include "core/classes/localize_strings.h"
#include "core/messages.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_node_access.h"
#include "model/framework/tv_property.h"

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
  bool allowed = true;
  if (OnBeforeExecute) OnBeforeExecute(this, allowed);
  if (!allowed) return;
  Execute();
  if (OnAfterExecute) OnAfterExecute(this);
}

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

void TVClass_PublicationMethods::SetupMethods(TVClass_Database* Database, TV_Vardok* VOMClass) {
  MethodImageList.clear();
  // The built-in method kinds register with their own libraries; they are not part of
  // this one, so only the jobs are offered here.
  TVClass_Publications* publications = VardokPublications();
  if (!publications) return;
  QList<TVClass_Publication*> offered;
  for (qint32 i = 0; i < publications->Count(); ++i)
    if (TVClass_Publication* p = publications->Publication(i); p && p->CheckPublicationConditions(Database, VOMClass))
      offered << p;
  std::stable_sort(offered.begin(), offered.end(), [](TVClass_Publication* a, TVClass_Publication* b) {
    return a->GetUserClassName().compare(b->GetUserClassName(), Qt::CaseInsensitive) < 0;
  });
  for (TVClass_Publication* publication : offered) {
    auto* method = AddClassToCollection<TVClass_PublicationMethodUserConfig>();
    method->SetVOMName(publication->GetUserClassName());
    method->SetMethodHint(publication->MethodHintLocalizeStrings()->GetUIString(gstr_automatic));
    method->PublicationConfig()->AssignClass(publication);
    method->Database = Database;
    method->VOMClass = VOMClass;
    MethodImageList.append(publication->GetMethodIconImage());
  }
}
