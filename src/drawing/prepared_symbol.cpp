#include "drawing/prepared_symbol.h"

#include <QList>
#include <QPoint>

#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_drawing.h"
#include "drawing/symbol_libraries.h"

namespace {
constexpr qint32 White = 16777215;
constexpr quint8 BrushNone = 0;
constexpr quint8 BrushFull = 1;

// The shapes of a symbol painted with the selected pen and brush, or exported,
// through a fill-and-outline object.
class TSignOutLineShapeSink : public ISymbolShapeSink {
 public:
  TSignOutLineShapeSink(const TVClass_SignOutLine& AOutline, TVDeviceContext* ADC, TV_Vardok* AParent,
                        const TWO_System& AWorld, quint8 ALayer)
      : O(AOutline), Line(*AOutline.GetOutLine()), DC(ADC), Parent(AParent), World(AWorld), Layer(ALayer) {}
  void MakeRectangle(const QPoint& P1, const QPoint& P2, bool ForceFill) override {
    O.MakeRectangle(DC, Parent, World, Layer, P1, P2, ForceFill);
  }
  void MakeEllipse(const QPoint& P1, const QPoint& P2, bool ForceFill) override {
    O.MakeEllipse(DC, Parent, World, Layer, P1, P2, ForceFill);
  }
  void MakeLine(const QPoint& P1, const QPoint& P2) override {
    Line.MakeLine(DC, Parent, World, Layer, P1, P2);
  }
  void MakePoly(const QList<QPoint>& Points, bool ForceFill) override {
    auto poly = TVClass_PolyPoints::CreateRoot();
    for (const QPoint& p : Points) poly->AddPoint(p.x(), p.y(), p.x(), p.y());
    O.MakePoly(DC, Parent, World, Layer, *poly, ForceFill);
  }
  void MakeArcChordPie(TSymDrawType AType, const QPoint& P1, const QPoint& P2, const QPoint& P3,
                       const QPoint& P4) override {
    Line.MakeArcChordPie(DC, Parent, World, Layer, AType, P1, P2, P3, P4);
  }
  void MakeCircle(const QPoint& Centre, qint32 R, bool ForceFill) override {
    // What the outline's circle draws: its line's circle.
    Line.MakeCircle(DC, Parent, World, Layer, Centre.x(), Centre.y(), R, ForceFill);
  }

 private:
  const TVClass_SignOutLine& O;
  // The outline's line, looked up once.
  const TVClass_Line& Line;
  TVDeviceContext* DC;
  TV_Vardok* Parent;
  const TWO_System& World;
  quint8 Layer;
};
}  // namespace

const TVClass_BasicSymbol* FindReferencedSymbol(const TVClass_SingleSymbol& ADefs) {
  const TVClass_SymbolLib* lib = SymbolRegistry ? SymbolRegistry->FindSymbolLib(ADefs.SymbTab()) : nullptr;
  if (!lib || lib->SymbolCount() == 0) return nullptr;
  const TVClass_BasicSymbol* symbol = lib->GetSymbolByNumber(ADefs.Index());
  return symbol ? symbol : lib->Symbol(0);
}

TPreparedSymbol::TPreparedSymbol(TSGN_SgnReg& ARegistry, TVClass_GraphicSymbol& AGraphicSymbol)
    : FRegistry(ARegistry), FGraphicSymbol(AGraphicSymbol) {
  try {
    const TVClass_SingleSymbol* defs = AGraphicSymbol.GetSymbolDefs();
    TVClass_SignOutLine* outline = AGraphicSymbol.GetSignOutLine();
    const TVClass_BasicSymbol* symbol = FindReferencedSymbol(*defs);
    if (!symbol) return;
    if (defs->IsConsistencySymbol() || defs->IsSampleTypesSymbol() || defs->IsGroundwaterSymbol()) {
      FKind = TKind::Special;
      return;
    }
    FSymbol = symbol;
    FAngle = defs->SymbolAngle();
    FScaleRotated = defs->ScaleRotatedSymbol();
    const bool opaque = !outline->GetSign()->GetColors()->Transparent();
    const bool filled = symbol->FillDrawCommands()->Count() > 0;
    // Each object is in the state one fill-and-outline object passes through while a
    // single symbol is drawn: the box, then the filled shapes, then the empty ones.
    auto stage = [&](qint32 AStage) {
      auto o = TVClass_SignOutLine::CreateRoot();
      if (opaque) {
        // An opaque symbol clears its box first (white stays white: the service never
        // turns white fills hollow).
        o->GetOutLine()->SetStyle(0);
        o->SetBrushSign(BrushFull, White);
      }
      if (AStage == 0) return o;
      o->GetOutLine()->AssignClass(outline->GetOutLine());
      if (filled) {
        o->GetSign()->AssignClass(outline->GetSign());
        o->GetSign()->GetColors()->SetTransparent(false);
      }
      if (AStage == 2) o->SetBrushSign(BrushNone, White);
      return o;
    };
    if (opaque) FBox = stage(0);
    if (filled) FFill = stage(1);
    if (symbol->EmptyDrawCommands()->Count() > 0) FEmpty = stage(2);
    if (FFill) FFillCommands = ReadSymbolCommands(*symbol->FillDrawCommands());
    if (FEmpty) FEmptyCommands = ReadSymbolCommands(*symbol->EmptyDrawCommands());
    FKind = TKind::Library;
  } catch (...) {
    // A symbol that cannot be made ready draws nothing, as it could not be drawn.
    FKind = TKind::None;
  }
}

TPreparedSymbol::~TPreparedSymbol() = default;

void TPreparedSymbol::Draw(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                           qint32 X, qint32 Y, qint32 XWide, qint32 YWide) const {
  if (FKind == TKind::Special) {
    FRegistry.DrawSymbolToWorld(DC, ParentClass, FGraphicSymbol, World, Layer, X, Y, XWide, YWide);
    return;
  }
  if (FKind != TKind::Library) return;
  try {
    const TSymbolPlacement placement(X, Y, XWide, YWide, FAngle, FScaleRotated);
    if (FBox) FBox->DrawRectangle(DC, ParentClass, World, Layer, X, Y, X + XWide, Y + YWide, true);
    if (FFill) {
      TSignOutLineShapeSink sink(*FFill, DC, ParentClass, World, Layer);
      const TSignOutLinePenAndBrush scope(*FFill, DC, ParentClass, World);
      MakeSymbolCommands(FFillCommands, placement, true, sink);
    }
    if (FEmpty) {
      TSignOutLineShapeSink sink(*FEmpty, DC, ParentClass, World, Layer);
      const TSignOutLinePenAndBrush scope(*FEmpty, DC, ParentClass, World);
      MakeSymbolCommands(FEmptyCommands, placement, false, sink);
    }
  } catch (...) {
    // A symbol that cannot be drawn leaves a gap, not a broken page.
  }
}

void TPreparedSymbol::DrawEach(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                               const std::vector<QPoint>& ACorners, qint32 XWide, qint32 YWide) const {
  TVClass_SignOutLine* only = FBox ? nullptr : FFill && !FEmpty ? FFill.get() : FEmpty && !FFill ? FEmpty.get() : nullptr;
  if (FKind != TKind::Library || ParentClass || !DC || !only) {
    for (const QPoint& p : ACorners) Draw(DC, ParentClass, World, Layer, p.x(), p.y(), XWide, YWide);
    return;
  }
  // Nothing else paints between the boxes, so the pen and brush selected for one stay
  // right for the next; each box's shapes are those Draw makes.
  const TSymbolCommands& commands = only == FFill.get() ? FFillCommands : FEmptyCommands;
  try {
    TSignOutLineShapeSink sink(*only, DC, nullptr, World, Layer);
    const TSignOutLinePenAndBrush scope(*only, DC, nullptr, World);
    for (const QPoint& p : ACorners) {
      try {
        MakeSymbolCommands(commands, TSymbolPlacement(p.x(), p.y(), XWide, YWide, FAngle, FScaleRotated),
                           only == FFill.get(), sink);
      } catch (...) {
        // A box that cannot be drawn leaves a gap, not a broken page.
      }
    }
  } catch (...) {
    // Pen and brush that cannot be selected: no box could be drawn.
  }
}
