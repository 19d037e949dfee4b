#pragma once
// Small operations on the self-description of model classes: a text with a
// message fallback, the name and image of a class known only by its id, the lines
// of tab lists, and the order of an object's children in a tree view.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/collections.h"
#include "framework/persistent/vardok_class_info.h"

class TV_Vardok;

// A list of model objects that lives elsewhere (a collector: it frees nothing).
using TV_VardokReferenceCollection =
    TVardokObjectCollectionBase<TV_Vardok, TVardokOwnership::References>;

// The text, or the text of the message when the text is empty.
QString TextOrMessage(const QString& AText, quint16 AMsgID);
// For a class id with a built class: the user class name and the class image index
// of a temporary root instance, and the class. Otherwise the name "unknown"
// (message 2893), the image -1 and nil.
TV_VardokClass GetVardokClassNameAndImage(qint32 AClassID, QString& AName, qint32& AImageIndex);
// Appends the tab-list line: the image index as unsigned 16-bit decimal, a tab, the caption.
void AddTabListEntry(QStringList& AList, const QString& ACaption, qint32 AImageIndex);
// Appends, in item order, every child object of AVardok whose SortID is not 0.
void CollectChildrenWithSortID(const TV_Vardok* AVardok, TV_VardokReferenceCollection& ACollection);

// Orders objects by SortID, ascending.
class TV_VardokSortIDComparer {
 public:
  static int Compare(const TV_Vardok* Left, const TV_Vardok* Right);
};
