#pragma once
// The vector-export tree. Every drawing operation that takes an export parent appends
// neutral vector elements (outlines, hatches, texts, nested blocks) to it instead of
// painting; a writer for a vector format walks the tree. Coordinates are integer world
// units stored as flat lists x1, y1, x2, y2, ... (a circle: centre and radius).

#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Line;
class TVClass_Font;
class TVClass_GraphicSign;
class TVClass_PolyPoints;

class TVClass_GrfExpPoint : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpPoint, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrfExpPoint)

 public:
  void InitProperties() override;
  qint32 Value() const { return GetPVInt32(1); }
  void SetValue(qint32 V) { SetPVInt32(1, V); }
};

class TVClass_GrfExpPoints : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpPoints, TV_Vardok)

 public:
  void InitProperties() override;
  void AddPoint(qint32 Value);
  // 0 outside the list.
  qint32 GetPointValue(qint32 Idx) const;
  QList<qint32> Values() const;
  // (X1, Y1), (X2, Y1), (X2, Y2), (X1, Y2).
  void AddRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  // Apex (X1, Y1), half base X2, height Y2; Orient 1 up, 3 down, 2 left, else right.
  void AddDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient);
  // (X1, Y1), (X1 + X2, Y1 - Y2), (X1, Y1 - Y2).
  void AddHalfDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
};

class TVClass_GrfExpBaseInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpBaseInfo, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_GrfExpPoints* Points() const { return GetObjectAs<TVClass_GrfExpPoints>(1); }
  quint8 Layer() const { return GetPVByte(2); }
  void SetLayer(quint8 V) { SetPVByte(2, V); }
  QString Name() const { return GetPVString(3); }
  void SetName(const QString& V) { SetPVString(3, V); }
  qint32 XYPointsCount() const { return Points()->Count() / 2; }
};

// The drawable export elements: child 1 is their base information.
class TVClass_GrfExpElement : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpElement, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrfExpElement)

 public:
  void InitProperties() override;
  virtual TVClass_GrfExpBaseInfo* GrfExpBaseInfo() const { return GetObjectAs<TVClass_GrfExpBaseInfo>(1); }
  qint32 PointValue(qint32 Idx) const { return GrfExpBaseInfo()->Points()->GetPointValue(Idx); }
  // Value Idx1 plus half the way to value Idx2, halves to the even neighbour.
  qint32 MiddlePointValue(qint32 Idx1, qint32 Idx2) const;
};

enum TGrfExpOutLineType : quint8 { exolt_linepoly = 0, exolt_ellipse = 1, exolt_circle = 2, exolt_arc = 3 };

class TVClass_GrfExpOutLine : public TVClass_GrfExpElement {
  VARDOK_CLASS(TVClass_GrfExpOutLine, TVClass_GrfExpElement)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  TGrfExpOutLineType OutLineType() const { return TGrfExpOutLineType(GetPVByte(2)); }
  void SetOutLineType(TGrfExpOutLineType V) { SetPVByte(2, V); }
  TVClass_Line* Line() const;
  bool Closed = false;
};

class TVClass_GrfExpHatch : public TVClass_GrfExpElement {
  VARDOK_CLASS(TVClass_GrfExpHatch, TVClass_GrfExpElement)

 public:
  void InitProperties() override;
  TVClass_GraphicSign* GraphicSign() const;
};

class TVClass_GrfExpText : public TVClass_GrfExpElement {
  VARDOK_CLASS(TVClass_GrfExpText, TVClass_GrfExpElement)

 public:
  void InitProperties() override;
  TVClass_Font* Font() const;
  QString Text() const { return GetPVString(3); }
  void SetText(const QString& V) { SetPVString(3, V); }
};

class TVClass_GrfExpElements : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpElements, TV_Vardok)

 public:
  void InitProperties() override;
};

class TVClass_GrfExpGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrfExpGroup, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_GrfExpBaseInfo* GrfExpBaseInfo() const { return GetObjectAs<TVClass_GrfExpBaseInfo>(1); }
  TVClass_GrfExpElements* Elements() const { return GetObjectAs<TVClass_GrfExpElements>(2); }
  // Appends the two corners and sets layer and block name.
  void SetBaseInfo(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, quint8 Layer, const QString& Name);
  // The group as a block reference at (0, 0, 0): one item a line, CR LF ended; Handle
  // is written in upper-case hex and counted on. A write that fails raises an
  // input/output error at that line.
  void DXF_Write(const QString& LayerName, QIODevice& DXFFile, qint32& Handle) const;
  // Set by the writer of the block definitions before the reference is written.
  QString DXFBlockName;
};

// The element collection of an export parent, nil when it has none; the adders use
// it and do nothing without it.
TVClass_GrfExpElements* GrfExpElementsOf(TV_Vardok* AGRFIOClass);
// A new element of the class appended to the parent's elements with its layer; nil
// when the parent has no element collection.
template <class T>
T* GrfExpAddElement(TV_Vardok* AGRFIOClass, quint8 ALayer) {
  TVClass_GrfExpElements* elements = GrfExpElementsOf(AGRFIOClass);
  if (!elements) return nullptr;
  T* e = elements->AddClassToCollection<T>();
  e->GrfExpBaseInfo()->SetLayer(ALayer);
  return e;
}
