#pragma once
// The vocabulary sign and symbol libraries are made of: integer points and point
// lists, drawing commands in a small integer coordinate system, lists and sets of
// commands, integer rectangles, and the basic sign (one entry of a sign library).
// They hold data only; the library readers fill them and the fill and symbol
// drawers paint them.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include "framework/persistent/legacy/legacy_symbols.h"  // TSymDrawType, TSgnDrawType
#include "framework/persistent/tv_vardok.h"

class TVClass_IntPoint2D : public TV_Vardok {
  VARDOK_CLASS(TVClass_IntPoint2D, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_IntPoint2D)

 public:
  void InitProperties() override;
  qint32 X() const { return GetPVInt32(1); }
  void SetX(qint32 V) { SetPVInt32(1, V); }
  qint32 Y() const { return GetPVInt32(2); }
  void SetY(qint32 V) { SetPVInt32(2, V); }
};

class TVClass_IntPoints2D : public TV_Vardok {
  VARDOK_CLASS(TVClass_IntPoints2D, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_IntPoint2D* AddPoint(qint32 X, qint32 Y);
  TVClass_IntPoint2D* Point(qint32 Index) const { return dynamic_cast<TVClass_IntPoint2D*>(CollectionItemClass(Index)); }
  // 0 when there is no point Index.
  qint32 GetX(qint32 Index) const;
  qint32 GetY(qint32 Index) const;
  // Nothing when there is no point Index.
  void SetX(qint32 Index, qint32 Value);
  void SetY(qint32 Index, qint32 Value);
};

class TVClass_BasicDrawCommand : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicDrawCommand, TV_Vardok)

 public:
  void InitProperties() override;

  TSymDrawType CommandType() const { return static_cast<TSymDrawType>(GetPVByte(1)); }
  void SetCommandType(TSymDrawType V) { SetPVByte(1, V); }
  TVClass_IntPoints2D* Points() const { return GetObjectAs<TVClass_IntPoints2D>(2); }
  // Coordinates of points 1 to 4; 0 when the point does not exist.
  qint32 X1() const { return Points()->GetX(0); }
  qint32 Y1() const { return Points()->GetY(0); }
  qint32 X2() const { return Points()->GetX(1); }
  qint32 Y2() const { return Points()->GetY(1); }
  qint32 X3() const { return Points()->GetX(2); }
  qint32 Y3() const { return Points()->GetY(2); }
  qint32 X4() const { return Points()->GetX(3); }
  qint32 Y4() const { return Points()->GetY(3); }
  // Orders a two-point command: horizontal lines run left to right, vertical ones top
  // to bottom, any other line starts at its upper point.
  void RotateLine();
};

class TVClass_BasicDrawCommands : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicDrawCommands, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_BasicDrawCommand* Command(qint32 Index) const {
    return dynamic_cast<TVClass_BasicDrawCommand*>(CollectionItemClass(Index));
  }
  TVClass_BasicDrawCommand* AddCommand(TSymDrawType AType);
};

class TVClass_BasicDrawCommandsSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicDrawCommandsSet, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_BasicDrawCommands* List(qint32 Index) const {
    return dynamic_cast<TVClass_BasicDrawCommands*>(CollectionItemClass(Index));
  }
};

class TVClass_IntRectangle : public TV_Vardok {
  VARDOK_CLASS(TVClass_IntRectangle, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 Left() const { return GetPVInt32(1); }
  qint32 Top() const { return GetPVInt32(2); }
  qint32 Right() const { return GetPVInt32(3); }
  qint32 Bottom() const { return GetPVInt32(4); }
  // From and to a rectangle given as left, top, right, bottom (QRect's right and
  // bottom are taken as the edges themselves).
  void SetRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom);
  void Rect(qint32& ALeft, qint32& ATop, qint32& ARight, qint32& ABottom) const;
};

class TVClass_BasicSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicSign, TV_Vardok)

 public:
  void InitProperties() override;
  // Both command sets hold their three lists after creation and after loading.
  void AfterInitProperties() override;

  quint16 SignNumber() const { return GetPVWord16(1); }
  void SetSignNumber(quint16 V) { SetPVWord16(1, V); }
  QString SignName() const { return GetPVString(2); }
  void SetSignName(const QString& V) { SetPVString(2, V); }
  TSgnDrawType SignType() const { return static_cast<TSgnDrawType>(GetPVByte(3)); }
  void SetSignType(TSgnDrawType V) { SetPVByte(3, V); }
  quint16 SignHWide() const { return GetPVWord16(4); }
  void SetSignHWide(quint16 V) { SetPVWord16(4, V); }
  quint16 SignVWide() const { return GetPVWord16(5); }
  void SetSignVWide(quint16 V) { SetPVWord16(5, V); }
  qint32 BKColor() const { return GetPVInt32(6); }
  void SetBKColor(qint32 V) { SetPVInt32(6, V); }
  qint32 SYColor() const { return GetPVInt32(7); }
  void SetSYColor(qint32 V) { SetPVInt32(7, V); }
  TVClass_IntRectangle* DrawExt() const { return GetObjectAs<TVClass_IntRectangle>(8); }
  TVClass_BasicDrawCommandsSet* FillDrawCommandsSet() const { return GetObjectAs<TVClass_BasicDrawCommandsSet>(9); }
  TVClass_BasicDrawCommandsSet* EmptyDrawCommandsSet() const { return GetObjectAs<TVClass_BasicDrawCommandsSet>(10); }

  void PrepareCommandSets();
  // List Index (0..2) of the fill or the empty set; nil when it does not exist.
  TVClass_BasicDrawCommands* GetCommands(qint32 Index, bool Fill) const;
  bool HasCommands() const;
};

class TVClass_BasicSigns : public TV_Vardok {
  VARDOK_CLASS(TVClass_BasicSigns, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_BasicSign* Sign(qint32 Index) const { return dynamic_cast<TVClass_BasicSign*>(CollectionItemClass(Index)); }
};

// ---- Command lines of the library text tables -------------------------------------------
// "Name=v1,v2,...": the command names both tables share, with how many values each
// needs and how many of them are range-checked (-1: all).
struct TTableCommand {
  const char* Name;
  qint32 Needed;
  qint32 Checked;
  TSymDrawType Type;
  bool Fill;
};
// By name without regard to case; nil for an unknown name.
const TTableCommand* FindTableCommand(const QString& AName);
// The values after "=", split at "," and trimmed, each a decimal integer (0 when not one).
QList<qint32> TableCommandValues(const QString& AText);
// Appends the command with its points: two corners, a line (ordered by RotateLine),
// one point per complete value pair, four arc points, or centre and radius.
TVClass_BasicDrawCommand* AppendTableCommand(TVClass_BasicDrawCommands* AList, const TTableCommand& ARow,
                                             const QList<qint32>& AValues);
