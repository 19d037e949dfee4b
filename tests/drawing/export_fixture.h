#pragma once
// The elements an export root took, one text each: "O x1,y1,..." for an open outline,
// "C x1,y1,..." for a closed one, "E ..." an ellipse, "R x,y,r" a circle, "A ..." an
// arc, "H ..." a hatch and "T text@x,y" a text.

#include <QString>
#include <QStringList>

#include "drawing/grf_export.h"

inline QString ExportedPoints(const TVClass_GrfExpElement& AElement) {
  QStringList v;
  for (qint32 x : AElement.GrfExpBaseInfo()->Points()->Values()) v << QString::number(x);
  return v.join(u',');
}

inline QStringList ExportedElements(const TVClass_GrfExpGroup& ARoot) {
  QStringList out;
  for (qint32 i = 0; i < ARoot.Elements()->Count(); ++i) {
    const TV_Vardok* item = ARoot.Elements()->CollectionItemClass(i);
    if (const auto* o = dynamic_cast<const TVClass_GrfExpOutLine*>(item)) {
      const char* kind = o->OutLineType() == exolt_circle    ? "R"
                         : o->OutLineType() == exolt_arc     ? "A"
                         : o->OutLineType() == exolt_ellipse ? "E"
                         : o->Closed                          ? "C"
                                                              : "O";
      out << QString::fromLatin1(kind) + u' ' + ExportedPoints(*o);
    } else if (const auto* h = dynamic_cast<const TVClass_GrfExpHatch*>(item)) {
      out << QStringLiteral("H ") + ExportedPoints(*h);
    } else if (const auto* t = dynamic_cast<const TVClass_GrfExpText*>(item)) {
      out << QStringLiteral("T ") + t->Text() + u'@' + ExportedPoints(*t);
    } else {
      out << QStringLiteral("?");
    }
  }
  return out;
}
