/*
 * Manages the quick-view settings of a graphic on two levels: a stored list of offered classes,
 * and run-time instances that carry the actual parameters. The instances in FQVConfigs are made by
 * CreateRuntimeData and released by FreeRuntimeData, and the methods that pass values to or from
 * them do nothing while they are missing. Portal entries arrive as text, are matched to an
 * instance by class id or portal name, and hand it their values.
 */
#include "graphics/elements/quick_view_config.h"

#include <QRegularExpression>

#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_params.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QVConfigs, TV_Vardok, 437)
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicQVClasses, TV_Vardok, 445, {0, "GraphicQVClass", "TVClass_GraphicQVClass"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicQVConfig, TV_Vardok, 446,
                       {1, "GraphicQVClasses", "TVClass_GraphicQVClasses"},
                       {2, "Thumb", "TVClass_Picture"},
                       {3, "Comments", "TV_PropertyString"},
                       {4, "SaveQVWriteProtect", "TV_PropertyBoolean"})

// ---- The run-time instances ---------------------------------------------------------------------

void TVClass_QVConfigs::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_QVConfigs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // The instances belong to different element classes, so the collection takes the common base
  // class. The searches below therefore cast each item and skip those that are no
  // TVClass_QVC_Elementar.
  CollectionOptions.CollectionClass = TV_Vardok::StaticClass();
}

// Case is ignored and the first match wins, so with equal portal names only the first instance can
// be reached. An empty name finds the first instance whose portal name is empty.
TVClass_QVC_Elementar* TVClass_QVConfigs::FindConfigByPortalName(const QString& APortalName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* element = dynamic_cast<TVClass_QVC_Elementar*>(CollectionItemClass(i));
        element && element->GetPortalName().compare(APortalName, Qt::CaseInsensitive) == 0)
      return element;
  return nullptr;
}

// The id is turned into a class first, because the match includes descendants: the id of a base
// class finds the first instance derived from it. An id without a registered class gives null.
TVClass_QVC_Elementar* TVClass_QVConfigs::FindConfigByClassID(quint16 AClassID) const {
  const TV_VardokClass wanted = GetVardokClass(AClassID);
  if (!wanted) return nullptr;
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* element = dynamic_cast<TVClass_QVC_Elementar*>(CollectionItemClass(i));
        element && element->InheritsFrom(wanted))
      return element;
  return nullptr;
}

// ---- The offered classes ----------------------------------------------------------------------

void TVClass_GraphicQVClasses::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GraphicQVClass::StaticClass());
}

void TVClass_GraphicQVClasses::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FQVConfigs = TVClass_QVConfigs::CreateRuntime(this);
}

void TVClass_GraphicQVClasses::FreeRuntimeData() {
  // The instances were created after the inherited run-time data with this object as argument, so
  // they go before it.
  FQVConfigs.reset();
  inherited::FreeRuntimeData();
}

void TVClass_GraphicQVClasses::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_GraphicQVClasses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_GraphicQVClass::StaticClass();
}

// The name is translated into a class id once, and the entries are compared by their stored id.
// The class test stands before the id test, so the id is read only from entries of the expected
// class.
TV_Vardok* TVClass_GraphicQVClasses::FindQVClass(const QString& VardokClassName) const {
  const quint16 id = GetVardokClassGUID(VardokClassName);
  for (qint32 i = 0; i < Count(); ++i)
    if (TV_Vardok* entry = QVClass(i); entry && entry->IsClassType(TVClass_GraphicQVClass::StaticClass()->ClassID) && QVClassID(*entry) == id)
      return entry;
  return nullptr;
}

// Entries that cannot be read or match no instance are skipped, and the rest still apply. The
// method can be const because it changes the instances, not the list that holds them.
void TVClass_GraphicQVClasses::SetPortalParams(const QStringList& AList) const {
  if (!FQVConfigs) return;
  for (const QString& text : AList) {
    TQVPortalEntry entry;
    if (!ReadQVPortalEntry(text, entry)) continue;
    quint16 id = 0;
    // The id counts only when QVPortalClassID accepts the target; otherwise the target is taken as
    // a portal name. A valid id without an instance is not tried again as a name.
    TVClass_QVC_Elementar* element = QVPortalClassID(entry.Target, id) ? FQVConfigs->FindConfigByClassID(id)
                                                                       : FQVConfigs->FindConfigByPortalName(entry.Target);
    if (element) element->AssignPortalParams(entry.Values);
  }
}

void TVClass_GraphicQVClasses::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) const {
  if (!FQVConfigs) return;
  for (qint32 i = 0; i < FQVConfigs->Count(); ++i)
    if (auto* element = dynamic_cast<TVClass_QVC_Elementar*>(FQVConfigs->CollectionItemClass(i)))
      element->AddCalculatedLocTypeVars(CalculatedLocTypeVars);
}

// ---- The configuration ------------------------------------------------------------------------

void TVClass_GraphicQVConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicQVClasses>(1);
  // Pictures are made when their class is registered, else the stored one keeps its class.
  if (TV_VardokClass picture = GetVardokClass(147))
    InitVardokClass(picture, 2);
  else
    InitVariantVardokClass(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, false);
}

void TVClass_GraphicQVConfig::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// Reads a value from comment lines of the form name=value: with the line "Scale=200", the name
// "scale" gives "200". The equals sign is part of the prefix, so "Sca" does not match that line.
// Spaces are not trimmed, the first matching line wins, and a missing name gives the same empty
// string as an empty value.
QString TVClass_GraphicQVConfig::GetCommentParam(const QString& ParamName) const {
  const QString prefix = ParamName + QLatin1Char('=');
  // The two-character line break comes first in the pattern; otherwise it would split twice and
  // leave an empty line in between.
  for (const QString& line : Comments().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
    if (line.startsWith(prefix, Qt::CaseInsensitive)) return line.mid(prefix.size());
  return QString();
}
