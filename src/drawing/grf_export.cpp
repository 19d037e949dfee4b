/*
 * Builds the tree of vector elements that drawing code fills instead of painting, and writes a
 * group's block reference as DXF text. An adder looks up the element collection of its parent,
 * appends an element and puts coordinates into the points of its base information. Points are
 * single integers in one flat list, so the order of AddPoint calls alone decides which value is an
 * x and which a y. Groups carry their own element collection, which lets blocks nest.
 */
#include "drawing/grf_export.h"

#include <cmath>

#include "core/vardok_error.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"

// The entry numbers are the child indices used by InitProperties and the accessors. The base
// information has to stay number 1 in each drawable element, because TVClass_GrfExpElement reads
// it there for all of them.
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpPoint, TV_Vardok, 149, {1, "Value", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpPoints, TV_Vardok, 150, {0, "GrfExpPoint", "TVClass_GrfExpPoint"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpBaseInfo, TV_Vardok, 151,
                       {1, "Points", "TVClass_GrfExpPoints"},
                       {2, "Layer", "TV_PropertyByte"},
                       {3, "Name", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpElement, TV_Vardok, 155)
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpOutLine, TVClass_GrfExpElement, 152,
                       {1, "GrfExpBaseInfo", "TVClass_GrfExpBaseInfo"},
                       {2, "OutLineType", "TV_PropertyByte"},
                       {3, "Line", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpHatch, TVClass_GrfExpElement, 160,
                       {1, "GrfExpBaseInfo", "TVClass_GrfExpBaseInfo"},
                       {2, "GraphicSign", "TVClass_GraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpText, TVClass_GrfExpElement, 167,
                       {1, "GrfExpBaseInfo", "TVClass_GrfExpBaseInfo"},
                       {2, "Font", "TVClass_Font"},
                       {3, "Text", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpElements, TV_Vardok, 153)
VARDOK_IMPLEMENT_CLASS(TVClass_GrfExpGroup, TV_Vardok, 154,
                       {1, "GrfExpBaseInfo", "TVClass_GrfExpBaseInfo"},
                       {2, "Elements", "TVClass_GrfExpElements"})

void TVClass_GrfExpPoint::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
}

void TVClass_GrfExpPoints::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrfExpPoint::StaticClass());
}

// Adds one number, not a coordinate pair; a point in the plane takes two calls, x first.
void TVClass_GrfExpPoints::AddPoint(qint32 Value) { AddClassToCollection<TVClass_GrfExpPoint>()->SetValue(Value); }

// A failed cast also covers an item that is not there, so the result 0 may be a stored zero or a
// missing value; check Count() where the difference matters.
qint32 TVClass_GrfExpPoints::GetPointValue(qint32 Idx) const {
  const auto* p = dynamic_cast<const TVClass_GrfExpPoint*>(CollectionItemClass(Idx));
  return p ? p->Value() : 0;
}

QList<qint32> TVClass_GrfExpPoints::Values() const {
  QList<qint32> v;
  for (qint32 i = 0; i < Count(); ++i) v << GetPointValue(i);
  return v;
}

// Goes round the edge and does not repeat the first corner: (0, 0, 10, 5) gives 0, 0, 10, 0, 10,
// 5, 0, 5. Swapping the last two corners would make the outline cross itself.
void TVClass_GrfExpPoints::AddRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  for (qint32 v : {X1, Y1, X2, Y1, X2, Y2, X1, Y2}) AddPoint(v);
}

// The apex goes in first, then the two ends of the base. With apex (100, 50), half base 5 and
// height 20, Orient 1 gives the base (105, 30), (95, 30).
void TVClass_GrfExpPoints::AddDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient) {
  AddPoint(X1);
  AddPoint(Y1);
  switch (Orient) {
    case 1:
      for (qint32 v : {X1 + X2, Y1 - Y2, X1 - X2, Y1 - Y2}) AddPoint(v);
      break;
    case 3:
      for (qint32 v : {X1 + X2, Y1 + Y2, X1 - X2, Y1 + Y2}) AddPoint(v);
      break;
    case 2:
      // For the sideways triangles half base and height change axes: the same numbers give the
      // base (80, 45), (80, 55).
      for (qint32 v : {X1 - Y2, Y1 - X2, X1 - Y2, Y1 + X2}) AddPoint(v);
      break;
    // Any value other than 1, 2 or 3 lands here, 0 included, and puts the base at the larger x.
    default:
      for (qint32 v : {X1 + Y2, Y1 - X2, X1 + Y2, Y1 + X2}) AddPoint(v);
      break;
  }
}

// A right-angled triangle with its right angle at the third point: (100, 50, 5, 20) gives (100,
// 50), (105, 30), (100, 30). A negative X2 mirrors it to the other side.
void TVClass_GrfExpPoints::AddHalfDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  for (qint32 v : {X1, Y1, X1 + X2, Y1 - Y2, X1, Y1 - Y2}) AddPoint(v);
}

void TVClass_GrfExpBaseInfo::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrfExpPoints>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
}

// Creates no base information itself. A derived element must create child 1 in its own
// InitProperties, since PointValue goes through it without a null test.
void TVClass_GrfExpElement::InitProperties() { inherited::InitProperties(); }

// The difference is taken in 64 bits because two distant qint32 values can differ by more than
// qint32 holds. Half the difference is rounded, not the sum: with the default rounding mode, 0 and
// 5 give 2, 0 and 7 give 4, and 1 and 6 give 1 + 2 = 3.
qint32 TVClass_GrfExpElement::MiddlePointValue(qint32 Idx1, qint32 Idx2) const {
  const qint64 a = PointValue(Idx1), b = PointValue(Idx2);
  return qint32(a + qint64(std::nearbyint(double(b - a) / 2)));
}

void TVClass_GrfExpOutLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrfExpBaseInfo>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_Line>(3);
}

void TVClass_GrfExpOutLine::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Closed is a plain member and not one of the registered properties, so it gets its start value
  // here.
  Closed = false;
}

TVClass_Line* TVClass_GrfExpOutLine::Line() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_GrfExpHatch::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrfExpBaseInfo>(1);
  InitVardokClass<TVClass_GraphicSign>(2);
}

TVClass_GraphicSign* TVClass_GrfExpHatch::GraphicSign() const { return GetObjectAs<TVClass_GraphicSign>(2); }

void TVClass_GrfExpText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrfExpBaseInfo>(1);
  InitVardokClass<TVClass_Font>(2);
  InitProperty<TV_PropertyString>(3);
}

TVClass_Font* TVClass_GrfExpText::Font() const { return GetObjectAs<TVClass_Font>(2); }

void TVClass_GrfExpElements::InitProperties() {
  inherited::InitProperties();
  // Outlines, hatches, texts and nested groups keep their classes.
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_GrfExpGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrfExpBaseInfo>(1);
  InitVardokClass<TVClass_GrfExpElements>(2);
}

// Meant for a group whose point list is still empty: the corners are appended, so a second call
// would leave eight values with the old corners in front.
void TVClass_GrfExpGroup::SetBaseInfo(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, quint8 Layer, const QString& Name) {
  TVClass_GrfExpBaseInfo* info = GrfExpBaseInfo();
  for (qint32 v : {X1, Y1, X2, Y2}) info->Points()->AddPoint(v);
  info->SetLayer(Layer);
  info->SetName(Name);
}

void TVClass_GrfExpGroup::DXF_Write(const QString& LayerName, QIODevice& DXFFile, qint32& Handle) const {
  // Each call writes one line. The count returned by write is compared with the encoded byte
  // length, so a short write raises the error as well as an outright failure.
  const auto line = [&](const QString& AText) {
    const QByteArray bytes = AText.toUtf8() + "\r\n";
    if (DXFFile.write(bytes) != bytes.size())
      throw EVardokError::CreateStr(QStringLiteral("I/O error: ") + DXFFile.errorString(), EC_IOError);
  };
  line(QStringLiteral("0"));
  line(QStringLiteral("INSERT"));
  line(QStringLiteral("5"));
  // The cast to unsigned keeps a minus sign out of the hex text. A Handle of 26 is written as 1A
  // and leaves 27 for the next entity.
  line(QString::number(quint32(Handle), 16).toUpper());
  // Counted on before the remaining lines, so the caller's number has already moved if one of them
  // fails.
  ++Handle;
  // DXF alternates group codes and values, so these strings must stay in pairs; dropping one would
  // make the reader take values for codes. DXFBlockName has to be set by now, as it is written
  // unchecked.
  for (const QString& s : {QStringLiteral("100"), QStringLiteral("AcDbEntity"), QStringLiteral("8"), LayerName,
                           QStringLiteral("100"), QStringLiteral("AcDbBlockReference"), QStringLiteral("2"), DXFBlockName,
                           QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("0"),
                           QStringLiteral("30"), QStringLiteral("0")})
    line(s);
}

TVClass_GrfExpElements* GrfExpElementsOf(TV_Vardok* AGRFIOClass) {
  if (!AGRFIOClass) return nullptr;
  return static_cast<TVClass_GrfExpElements*>(AGRFIOClass->FindChildClass(TVClass_GrfExpElements::StaticClass()));
}
