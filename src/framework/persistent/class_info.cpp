/*
 * Answers what a display needs to know about model classes and objects: a caption with a message
 * as fallback, the name and image behind a class id, a tab-list line, and the children of an
 * object with their order.
 */
#include "framework/persistent/class_info.h"

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"

QString TextOrMessage(const QString& AText, quint16 AMsgID) {
  return AText.isEmpty() ? GetMsgText(AMsgID) : AText;
}

TV_VardokClass GetVardokClassNameAndImage(qint32 AClassID, QString& AName, qint32& AImageIndex) {
  TV_VardokClass cls = nullptr;
  // The range test precedes the cast, because 65537 would otherwise wrap to id 1 and name a wrong
  // class.
  if (AClassID >= 0 && AClassID <= 0xFFFF) cls = GetVardokClass(static_cast<quint16>(AClassID));
  if (!cls) {
    AName = GetMsgText(2893);
    AImageIndex = -1;
    return nullptr;
  }
  const std::unique_ptr<TV_Vardok> instance = TV_Vardok::CreateRoot(cls);
  AName = instance->GetUserClassName();
  AImageIndex = instance->GetImageIndex();
  return cls;
}

void AddTabListEntry(QStringList& AList, const QString& ACaption, qint32 AImageIndex) {
  // The cast writes an image index of -1 as 65535.
  AList.append(QString::number(static_cast<quint16>(AImageIndex)) + QLatin1Char('\t') + ACaption);
}

void CollectChildrenWithSortID(const TV_Vardok* AVardok, TV_VardokReferenceCollection& ACollection) {
  if (!AVardok) return;
  for (const auto& item : AVardok->Items()) {
    if (!item->IsVardok()) continue;
    auto* child = static_cast<TV_Vardok*>(item.get());
    if (child->SortID != 0) ACollection.Add(child);
  }
}

// Compares instead of subtracting, so SortID values far apart cannot overflow the result.
int TV_VardokSortIDComparer::Compare(const TV_Vardok* Left, const TV_Vardok* Right) {
  if (Left->SortID < Right->SortID) return -1;
  return Left->SortID > Right->SortID ? 1 : 0;
}
