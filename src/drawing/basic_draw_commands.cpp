/*
 * Registers points, drawing commands, rectangles and signs as persistent classes with numbered
 * properties, and turns one line of a library text table into a drawing command. The numbers in
 * the registrations, in InitProperties and in the getters of the header address the same property,
 * so they must change together. A table line passes through FindTableCommand, then
 * TableCommandValues, then AppendTableCommand. The last one indexes the values directly, so the
 * caller has to compare their count with Needed of the found row before calling it.
 */
#include "drawing/basic_draw_commands.h"

#include <utility>

// Entries numbered from 1 are properties of the object itself; an entry numbered 0 names the item
// class of a collection, the same class that LoadClassCollection gets in InitProperties.
VARDOK_IMPLEMENT_CLASS(TVClass_IntPoint2D, TV_Vardok, 784,
                       {1, "X", "TV_PropertyInt32"},
                       {2, "Y", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_IntPoints2D, TV_Vardok, 785, {0, "IntPoint2D", "TVClass_IntPoint2D"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicDrawCommand, TV_Vardok, 947,
                       {1, "CommandType", "TV_PropertyByte"},
                       {2, "IntPoints2D", "TVClass_IntPoints2D"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicDrawCommands, TV_Vardok, 948, {0, "BasicDrawCommand", "TVClass_BasicDrawCommand"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicDrawCommandsSet, TV_Vardok, 972,
                       {0, "BasicDrawCommands", "TVClass_BasicDrawCommands"})
VARDOK_IMPLEMENT_CLASS(TVClass_IntRectangle, TV_Vardok, 974,
                       {1, "Left", "TV_PropertyInt32"},
                       {2, "Top", "TV_PropertyInt32"},
                       {3, "Right", "TV_PropertyInt32"},
                       {4, "Bottom", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicSign, TV_Vardok, 973,
                       {1, "SignNumber", "TV_PropertyWord16"},
                       {2, "SignName", "TV_PropertyString"},
                       {3, "SignType", "TV_PropertyByte"},
                       {4, "SignHWide", "TV_PropertyWord16"},
                       {5, "SignVWide", "TV_PropertyWord16"},
                       {6, "BKColor", "TV_PropertyInt32"},
                       {7, "SYColor", "TV_PropertyInt32"},
                       {8, "DrawExt", "TVClass_IntRectangle"},
                       {9, "FillDrawCommandsSet", "TVClass_BasicDrawCommandsSet"},
                       {10, "EmptyDrawCommandsSet", "TVClass_BasicDrawCommandsSet"})
VARDOK_IMPLEMENT_CLASS(TVClass_BasicSigns, TV_Vardok, 975, {0, "BasicSign", "TVClass_BasicSign"})

void TVClass_IntPoint2D::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyInt32>(2);
}

void TVClass_IntPoints2D::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_IntPoint2D::StaticClass());
}

void TVClass_IntPoints2D::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Must be the class that LoadClassCollection loads and AddPoint creates, since Point casts the
  // items to it.
  CollectionOptions.CollectionClass = TVClass_IntPoint2D::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

TVClass_IntPoint2D* TVClass_IntPoints2D::AddPoint(qint32 X, qint32 Y) {
  auto* p = AddClassToCollection<TVClass_IntPoint2D>();
  p->SetX(X);
  p->SetY(Y);
  return p;
}

qint32 TVClass_IntPoints2D::GetX(qint32 Index) const {
  const TVClass_IntPoint2D* p = Point(Index);
  return p ? p->X() : 0;
}

qint32 TVClass_IntPoints2D::GetY(qint32 Index) const {
  const TVClass_IntPoint2D* p = Point(Index);
  return p ? p->Y() : 0;
}

void TVClass_IntPoints2D::SetX(qint32 Index, qint32 Value) {
  if (TVClass_IntPoint2D* p = Point(Index)) p->SetX(Value);
}

void TVClass_IntPoints2D::SetY(qint32 Index, qint32 Value) {
  if (TVClass_IntPoint2D* p = Point(Index)) p->SetY(Value);
}

void TVClass_BasicDrawCommand::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_IntPoints2D>(2);
}

// Needs both points: a missing one reads as 0 and cannot be written, so the swap could move the
// first point to the origin. For a sloping line both coordinates change places together, which
// keeps the segment the same: (10,5)-(2,1) becomes (2,1)-(10,5). For level and upright lines one
// coordinate is equal at both ends, so swapping the other is enough.
void TVClass_BasicDrawCommand::RotateLine() {
  TVClass_IntPoints2D* p = Points();
  qint32 x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
  if (y1 == y2) {
    if (x1 > x2) std::swap(x1, x2);
  } else if (x1 == x2) {
    if (y1 > y2) std::swap(y1, y2);
  } else if (y1 >= y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  p->SetX(0, x1);
  p->SetY(0, y1);
  p->SetX(1, x2);
  p->SetY(1, y2);
}

void TVClass_BasicDrawCommands::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BasicDrawCommand::StaticClass());
}

TVClass_BasicDrawCommand* TVClass_BasicDrawCommands::AddCommand(TSymDrawType AType) {
  auto* c = AddClassToCollection<TVClass_BasicDrawCommand>();
  c->SetCommandType(AType);
  return c;
}

void TVClass_BasicDrawCommandsSet::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BasicDrawCommands::StaticClass());
}

void TVClass_IntRectangle::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 4; ++i) InitProperty<TV_PropertyInt32>(i);
}

// The edges are stored as given; nothing puts left before right or top before bottom.
void TVClass_IntRectangle::SetRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom) {
  SetPVInt32(1, ALeft);
  SetPVInt32(2, ATop);
  SetPVInt32(3, ARight);
  SetPVInt32(4, ABottom);
}

void TVClass_IntRectangle::Rect(qint32& ALeft, qint32& ATop, qint32& ARight, qint32& ABottom) const {
  ALeft = Left();
  ATop = Top();
  ARight = Right();
  ABottom = Bottom();
}

void TVClass_BasicSign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  // The default is written just when InitProperty returns true; otherwise the property keeps the
  // value it has.
  if (InitProperty<TV_PropertyWord16>(4)) SetSignHWide(100);
  if (InitProperty<TV_PropertyWord16>(5)) SetSignVWide(100);
  if (InitProperty<TV_PropertyInt32>(6)) SetBKColor(0xFFFFFF);
  InitProperty<TV_PropertyInt32>(7);
  InitVardokClass<TVClass_IntRectangle>(8);
  InitVardokClass<TVClass_BasicDrawCommandsSet>(9);
  InitVardokClass<TVClass_BasicDrawCommandsSet>(10);
}

// The command sets are properties 9 and 10, so they can be filled up only after the inherited
// step.
void TVClass_BasicSign::AfterInitProperties() {
  inherited::AfterInitProperties();
  PrepareCommandSets();
}

// Tops both sets up to three lists and leaves existing lists alone, so a repeated call changes
// nothing: a set with one list gets two more, a set with four keeps its four.
void TVClass_BasicSign::PrepareCommandSets() {
  for (TVClass_BasicDrawCommandsSet* set : {FillDrawCommandsSet(), EmptyDrawCommandsSet()})
    while (set && set->Count() < 3) set->AddClassToCollection<TVClass_BasicDrawCommands>();
}

TVClass_BasicDrawCommands* TVClass_BasicSign::GetCommands(qint32 Index, bool Fill) const {
  const TVClass_BasicDrawCommandsSet* set = Fill ? FillDrawCommandsSet() : EmptyDrawCommandsSet();
  return set && Index >= 0 && Index < set->Count() ? set->List(Index) : nullptr;
}

// Looks at lists 0 to 2 of both sets, the three that PrepareCommandSets provides. A list that
// exists but holds no command does not count.
bool TVClass_BasicSign::HasCommands() const {
  for (bool fill : {true, false})
    for (qint32 i = 0; i < 3; ++i)
      if (const TVClass_BasicDrawCommands* c = GetCommands(i, fill); c && c->Count() > 0) return true;
  return false;
}

void TVClass_BasicSigns::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BasicSign::StaticClass());
}

namespace {
// Columns are those of TTableCommand. A circle needs three values (centre x, centre y, radius), of
// which the first two are range-checked; a polyline needs at least two points, all checked. A name
// and its "Full" form share one type and differ in Fill, which AppendTableCommand does not store,
// so the caller has to choose the list by it.
constexpr TTableCommand kTableCommands[] = {
    {"Ellipse", 4, 4, SymEllipse, false},     {"FullEllipse", 4, 4, SymEllipse, true},
    {"Rectangle", 4, 4, SymRectangle, false}, {"FullRectangle", 4, 4, SymRectangle, true},
    {"Line", 4, 4, SymLine, false},           {"PolyLine", 4, -1, SymPoly, false},
    {"FullPolyLine", 4, -1, SymPoly, true},   {"Arc", 8, 8, SymArc, false},
    {"Chord", 8, 8, SymChord, false},         {"FullChord", 8, 8, SymChord, true},
    {"Pie", 8, 8, SymPie, false},             {"FullPie", 8, 8, SymPie, true},
    {"Circle", 3, 2, SymCircle, false},       {"FullCircle", 3, 2, SymCircle, true},
};
}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// deleted.
const TTableCommand* FindTableCommand(const QString& AName) {
  for (const TTableCommand& r : kTableCommands)
    if (AName.compare(QLatin1String(r.Name), Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

// Bad entries keep their place as 0, so later values do not shift: "10,x,30" gives 10, 0, 30. An
// empty text gives one value, 0, and not an empty list.
QList<qint32> TableCommandValues(const QString& AText) {
  QList<qint32> values;
  for (const QString& s : AText.split(u',')) {
    bool ok = false;
    const qint32 v = s.trimmed().toInt(&ok);
    values << (ok ? v : 0);
  }
  return values;
}

TVClass_BasicDrawCommand* AppendTableCommand(TVClass_BasicDrawCommands* AList, const TTableCommand& ARow,
                                             const QList<qint32>& V) {
  TVClass_BasicDrawCommand* c = AList->AddCommand(ARow.Type);
  TVClass_IntPoints2D* p = c->Points();
  switch (ARow.Type) {
    case SymPoly:
      // An odd last value is dropped: five values give two points.
      for (qint32 i = 0; i + 1 < V.size(); i += 2) p->AddPoint(V[i], V[i + 1]);
      break;
    case SymArc:
    case SymChord:
    case SymPie:
      // Reads V[0] to V[7]; the table asks for eight values for these kinds, and further ones are
      // ignored.
      for (qint32 i = 0; i < 8; i += 2) p->AddPoint(V[i], V[i + 1]);
      break;
    case SymCircle:
      p->AddPoint(V[0], V[1]);
      // The radius fills both coordinates of the second point: "10,20,5" gives the points (10,20)
      // and (5,5).
      p->AddPoint(V[2], V[2]);
      break;
    default:
      p->AddPoint(V[0], V[1]);
      p->AddPoint(V[2], V[3]);
      // Only possible now, because RotateLine reads and writes points 0 and 1.
      if (ARow.Type == SymLine) c->RotateLine();
      break;
  }
  return c;
}
