#pragma once
// Names of the depth-bound elements of logs and wells: the element's own name,
// else the name of its kind; a master element says so after it.

#include <QString>
#include <QtGlobal>

class TVClass_GraphicElementar;

QString MasterMarked(const QString& AName, bool AIsMaster);
// The element name of the position record, or the text of AKindMsg when it is
// empty.
QString ElementOrKindName(const TVClass_GraphicElementar& AElement, quint16 AKindMsg);
