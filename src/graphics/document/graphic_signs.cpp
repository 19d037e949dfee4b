// A document as the drawing board of a fill sign: a rectangle on the cell layer,
// lines and symbols on the drawing layer, elements on the preview layer filled with
// the sign being made. The preview library of a document lives in the global sign
// registry under the document's session name and is unloaded with the document.

#include "core/ui_graphic_notify.h"
#include "core/user_registry.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/picture.h"
#include "graphics/elements/graphic_layers.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "core/real_numbers.h"

using namespace graphic_walk;

namespace {
// Turns the lines and symbols drawn on a sign document into a fill sign with its text form and
// shows that sign on the preview elements. SIG_Change replaces the session's preview library, lets
// CreateSignFromGraphic walk the drawing layer, and hands a fill that names the new library to
// AssignGraphicSignToObjects. Page coordinates become sign units by taking off the cell origin and
// dividing by 10. FSignPreviewLoaded remembers that a library has to be unloaded, and
// FreeRuntimeData reads it when the document goes.
const QString kCellLayer = QStringLiteral("fill pattern rectangle");
const QString kDrawingLayer = QStringLiteral("fill pattern symbols");
const QString kPreviewLayer = QStringLiteral("fill pattern preview");

bool FillableKind(const TVClass_GraphicElementar* E) {
  const quint8 k = E->Basic() ? E->Basic()->Ident() : 0;
  return k == VLOT_DrawRectangle || k == VLOT_DrawEllipse || k == VLOT_DrawCircle || k == VLOT_DrawPolyLine ||
         k == VLOT_DrawSymbol;
}

// The keyword of a command in the sign's text form.
QString Keyword(TSymDrawType AType, bool AFill) {
  // Line and Arc have no filled keyword, so AFill makes no difference for them.
  switch (AType) {
    case SymEllipse: return AFill ? QStringLiteral("FullEllipse") : QStringLiteral("Ellipse");
    case SymRectangle: return AFill ? QStringLiteral("FullRectangle") : QStringLiteral("Rectangle");
    case SymLine: return QStringLiteral("Line");
    case SymPoly: return AFill ? QStringLiteral("FullPolyLine") : QStringLiteral("PolyLine");
    case SymArc: return QStringLiteral("Arc");
    case SymChord: return AFill ? QStringLiteral("FullChord") : QStringLiteral("Chord");
    case SymPie: return AFill ? QStringLiteral("FullPie") : QStringLiteral("Pie");
    case SymCircle: return AFill ? QStringLiteral("FullCircle") : QStringLiteral("Circle");
    default: return QString();
  }
}

// The cell: origin, sign width and height (1 mm units) and the test of a page point.
struct TSignCell {
  // X, Y, XWide and YWide stay in page units; W and H are the size in sign units, a tenth of that.
  qint32 X = 0, Y = 0, W = 0, H = 0, XWide = 0, YWide = 0;
  bool Holds(qint64 AX, qint64 AY) const {
    // The added 1 makes the far edge belong to the cell: X = 100 with XWide = 200 takes 100 to
    // 300. The sums run in 64 bits so that large positions cannot overflow.
    return AX >= X && AY >= Y && AX < qint64(X) + XWide + 1 && AY < qint64(Y) + YWide + 1;
  }
};

// The first command list of the outline or the fill set.
TVClass_BasicDrawCommands* Commands(TVClass_BasicSign& ASign, bool AFill) { return ASign.GetCommands(0, AFill); }

// Adds the command and its text line together, so that the sign and ALines keep describing the
// same drawing; without a command list neither is written. Points and numbers come separately
// because a circle stores its radius as a point (r, r) but lists it once.
void AddCommand(TVClass_BasicSign& ASign, TSymDrawType AType, bool AFill, const QList<QPoint>& APoints,
                QStringList& ALines, const QList<qint32>& ANumbers) {
  TVClass_BasicDrawCommands* list = Commands(ASign, AFill);
  if (!list) return;
  TVClass_BasicDrawCommand* c = list->AddCommand(AType);
  for (const QPoint& p : APoints) c->Points()->AddPoint(p.x(), p.y());
  QStringList numbers;
  for (qint32 n : ANumbers) numbers << QString::number(n);
  ALines << Keyword(AType, AFill) + u'=' + numbers.join(AType == SymPoly ? QStringLiteral(", ") : QStringLiteral(","));
}

// Uses the element's position as one end and position plus extent as the other. With the cell at X
// = 100, a line from 150 to 250 runs from 5 to 15 in the sign.
void ConvertLine(const TVClass_GraphicElementar& E, const TSignCell& ACell, TVClass_BasicSign& ASign,
                 QStringList& ALines) {
  const TVClass_GraphicBasic* b = E.Basic();
  const qint64 x1 = b->XPos(), y1 = b->YPos(), x2 = x1 + b->XWide(), y2 = y1 + b->YWide();
  // Tested in page units, before the division: an end 5 units left of the cell would otherwise be
  // cut to 0 and pass as lying on the edge.
  if (!ACell.Holds(x1, y1) || !ACell.Holds(x2, y2)) return;
  const QPoint p1(qint32((x1 - ACell.X) / 10), qint32((y1 - ACell.Y) / 10));
  const QPoint p2(qint32((x2 - ACell.X) / 10), qint32((y2 - ACell.Y) / 10));
  TVClass_BasicDrawCommands* list = Commands(ASign, false);
  if (!list) return;
  TVClass_BasicDrawCommand* c = list->AddCommand(SymLine);
  c->Points()->AddPoint(p1.x(), p1.y());
  c->Points()->AddPoint(p2.x(), p2.y());
  c->RotateLine();
  // The numbers are read back from the command after RotateLine, so that the text gives the ends
  // as the sign holds them.
  ALines << QStringLiteral("Line=%1,%2,%3,%4").arg(c->X1()).arg(c->Y1()).arg(c->X2()).arg(c->Y2());
}

// Symbol coordinates are percentages of the symbol's size; OX and OY are its corner relative to
// the cell, in page units. With OX = 50 and XWide = 200, the coordinate 25 becomes (50 + 50) / 10
// = 10.
void ConvertSymbolCommands(const TVClass_BasicDrawCommands* ACommands, bool AFill, qint32 OX, qint32 OY, qint32 XWide,
                           qint32 YWide, const TSignCell& ACell, TVClass_BasicSign& ASign, QStringList& ALines) {
  if (!ACommands) return;
  const auto px = [&](qint32 X) { return qint32((qint64(OX) + Round(XWide / 100.0 * X)) / 10); };
  const auto py = [&](qint32 Y) { return qint32((qint64(OY) + Round(YWide / 100.0 * Y)) / 10); };
  const auto inside = [&](const QPoint& P) { return P.x() >= 0 && P.x() <= ACell.W && P.y() >= 0 && P.y() <= ACell.H; };
  for (qint32 i = 0; i < ACommands->Count(); ++i) {
    const TVClass_BasicDrawCommand* c = ACommands->Command(i);
    if (!c || !c->Points()) continue;
    const TSymDrawType type = c->CommandType();
    const qint32 count = c->Points()->Count();
    if (type == SymCircle) {
      if (count < 2) continue;
      const QPoint centre(px(c->X1()), py(c->Y1()));
      // The second point of a circle carries radii, not a position, so the offset is left out. The
      // smaller one wins to keep it a circle in a stretched symbol: 200 by 100 with radii 50 and
      // 50 gives min(100, 50) / 10 = 5.
      const qint32 r = qint32(qMin(Round(XWide / 100.0 * c->X2()), Round(YWide / 100.0 * c->Y2())) / 10);
      // The whole circle has to fit, not just its centre.
      if (centre.x() - r < 0 || centre.x() + r > ACell.W || centre.y() - r < 0 || centre.y() + r > ACell.H) continue;
      AddCommand(ASign, type, AFill, {centre, QPoint(r, r)}, ALines, {centre.x(), centre.y(), r});
      continue;
    }
    // Types outside the two lists, such as polygons, use all their points. Surplus points of the
    // others are ignored, and a command with too few points or none is skipped.
    qint32 needed = count;
    if (type == SymEllipse || type == SymRectangle || type == SymLine) needed = 2;
    if (type == SymArc || type == SymChord || type == SymPie) needed = 4;
    if (needed > count || needed == 0) continue;
    QList<QPoint> points;
    QList<qint32> numbers;
    bool ok = true;
    for (qint32 j = 0; j < needed && ok; ++j) {
      const QPoint p(px(c->Points()->GetX(j)), py(c->Points()->GetY(j)));
      ok = inside(p);
      points << p;
      numbers << p.x() << p.y();
    }
    // A command that leaves the cell is dropped whole.
    if (ok) AddCommand(ASign, type, AFill, points, ALines, numbers);
  }
}

// The element's position is the symbol's centre, so half the size is taken off to reach the
// corner: XPos 500, XWide 200 and a cell at 100 give ox = 300. Outline commands come before fill
// commands in the text. A symbol that cannot be found in the registry adds nothing.
void ConvertSymbol(const TVClass_GraphicElementar& E, const TSignCell& ACell, TVClass_BasicSign& ASign,
                   QStringList& ALines) {
  const TVClass_GraphicSymbol* gs = E.Symbol();
  const TVClass_SingleSymbol* defs = gs ? gs->GetSymbolDefs() : nullptr;
  if (!defs || !SymbolRegistry) return;
  const TVClass_SymbolLib* lib = SymbolRegistry->FindSymbolLib(defs->SymbTab());
  const TVClass_BasicSymbol* symbol = lib ? lib->GetSymbolByNumber(defs->Index()) : nullptr;
  if (!symbol) return;
  const TVClass_GraphicBasic* b = E.Basic();
  const qint32 ox = b->XPos() - b->XWide() / 2 - ACell.X, oy = b->YPos() - b->YWide() / 2 - ACell.Y;
  ConvertSymbolCommands(symbol->EmptyDrawCommands(), false, ox, oy, b->XWide(), b->YWide(), ACell, ASign, ALines);
  ConvertSymbolCommands(symbol->FillDrawCommands(), true, ox, oy, b->XWide(), b->YWide(), ACell, ASign, ALines);
}
}  // namespace

// The preview layer is not asked for here, so a document without one can still be turned into a
// sign.
bool TVClass_Graphic::IsSignGraphic() const {
  return LAYER_GetNumber(kCellLayer) >= 0 && LAYER_GetNumber(kDrawingLayer) >= 0;
}

// Returns null and leaves ALines untouched when a layer or the cell rectangle is missing;
// otherwise the text is appended to what ALines already holds, and the caller owns the sign.
std::unique_ptr<TVClass_BasicSign> TVClass_Graphic::CreateSignFromGraphic(QStringList& ALines) const {
  const qint32 cellLayer = LAYER_GetNumber(kCellLayer), drawingLayer = LAYER_GetNumber(kDrawingLayer);
  if (cellLayer < 0 || drawingLayer < 0) return nullptr;
  const TVClass_GraphicElementar* cellElement = nullptr;
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    const TVClass_GraphicBasic* b = e->Basic();
    // The first rectangle found on the cell layer sets the cell; further ones are ignored.
    if (!cellElement && b && b->Ident() == VLOT_DrawRectangle && b->Layer() == cellLayer) cellElement = e;
  });
  if (!cellElement) return nullptr;
  const TVClass_GraphicBasic* cb = cellElement->Basic();
  // Whole-number division drops the rest: a rectangle 205 page units wide gives a sign width of
  // 20.
  TSignCell cell{cb->XPos(), cb->YPos(), cb->XWide() / 10, cb->YWide() / 10, cb->XWide(), cb->YWide()};
  auto sign = TVClass_BasicSign::CreateRoot();
  sign->SetSignNumber(1);
  sign->SetSignName(QStringLiteral("Signatur"));
  sign->SetSignType(SgnWA);
  sign->SetSignHWide(quint16(cell.W));
  sign->SetSignVWide(quint16(cell.H));
  // Has to come before the conversion, which draws into command list 0 and silently drops its
  // output when there is none.
  sign->PrepareCommandSets();
  QStringList lines;
  // A cell of 200 by 100 page units puts "[20,10]" behind the description.
  lines << Description() + QStringLiteral("[%1,%2]").arg(cell.W).arg(cell.H) << QStringLiteral("Symbol1:");
  // Elements that are neither lines nor symbols leave no trace in the sign.
  const auto convert = [&](const TVClass_GraphicElementar* e) {
    const quint8 kind = e->Basic() ? e->Basic()->Ident() : 0;
    if (kind == VLOT_DrawLine) ConvertLine(*e, cell, *sign, lines);
    if (kind == VLOT_DrawSymbol) ConvertSymbol(*e, cell, *sign, lines);
  };
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    const TVClass_GraphicBasic* b = e->Basic();
    // For a group, the group's own layer decides; the layers of its members are not checked.
    // Groups inside a group are passed over, since convert does not open them.
    if (!b || b->Layer() != drawingLayer) return;
    if (b->Ident() == VLOT_GraphicGroup)
      ForList(MembersOf(e), convert);
    else
      convert(e);
  });
  ALines << lines;
  return sign;
}

// Session 42 gives "$MS00042". SIG_Change and FreeRuntimeData both build the name anew, so the
// session number must stay the same between them, or the library would not be found for unloading.
QString TVClass_Graphic::SIG_PreviewLibraryName() const {
  return QStringLiteral("$MS") + QStringLiteral("%1").arg(SessionID, 5, 10, QLatin1Char('0'));
}

// Runs at the start of StoreToBackStream, so the preview follows each stored change. It does
// nothing unless the preview, cell and drawing layers and the sign registry exist.
void TVClass_Graphic::SIG_Change() {
  if (LAYER_GetNumber(kPreviewLayer) < 0 || !IsSignGraphic() || !SignRegistry) return;
  const QString name = SIG_PreviewLibraryName();
  // The old library goes first, so that a new one can take the same name and no earlier state of
  // the sign stays in it.
  SignRegistry->UnLoadSignLib(name);
  auto* lib = dynamic_cast<TVClass_SignLib*>(SignRegistry->LoadedSignLibs()->AddClassToCollection(
      TVClass_SignLib::StaticClass()));
  if (!lib) return;
  lib->SetDescriptor(name);
  lib->SetDisplayName(name);
  // Set before the sign is built: if that fails, the empty library is still registered and has to
  // be unloaded later.
  FSignPreviewLoaded = true;
  QStringList lines;
  std::unique_ptr<TVClass_BasicSign> sign = CreateSignFromGraphic(lines);
  if (!sign) return;
  lib->Signs()->AddClassCopyToCollection(sign.get());
  lib->CreateColorTab();
  lib->CreateNumberIdxTab(false);
  auto fill = TVClass_GraphicSign::CreateRoot();
  TVClass_MergedSign* defs = fill->GetSignDefs();
  defs->SetSignTab(name);
  defs->SetSignType(FTVL_Vector);
  if (TVClass_SingleSign* main = defs->MainSign(1)) {
    // Matches the sign number 1 that CreateSignFromGraphic gives its sign; change both together.
    main->SetIndex(1);
    main->SetIntensity(1);
  }
  const qint32 previewLayer = LAYER_GetNumber(kPreviewLayer);
  QList<TVClass_GraphicElementar*> targets;
  const auto collect = [&](TVClass_GraphicElementar* e) {
    if (FillableKind(e)) targets << e;
  };
  // Gathers the targets from three places: elements on the preview layer, members of groups there,
  // and the elements of a document shown by a picture there. For the last two the layer of the
  // group or picture counts, not their own.
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (!e->Basic() || e->Basic()->Layer() != previewLayer) return;
    collect(e);
    if (e->Basic()->Ident() == VLOT_GraphicGroup) ForList(MembersOf(e), collect);
    if (auto* picture = dynamic_cast<TVClass_DrawPicture*>(e)) {
      const TVClass_Picture* p = picture->Picture();
      const TVClass_PictureDataSource* source = p ? p->PictureDataSource() : nullptr;
      if (auto* shown = source ? dynamic_cast<TVClass_Graphic*>(source->PreparedGraphic.get()) : nullptr)
        ForAll(shown->GetGraphicObjects(), collect);
    }
  });
  // The window hears of it only if at least one element took the sign.
  if (!targets.isEmpty() && AssignGraphicSignToObjects(targets, *fill)) GraphicNotify(MsgWinHandle, 16, 1, false);
}

// Starts V4_UpdRectNew afresh, even for an empty list, and adds the extent of each element that
// takes the sign, so that the rectangle covers just those. Null entries and elements without an
// outline or sign are skipped. Returns whether anything was assigned.
bool TVClass_Graphic::AssignGraphicSignToObjects(const QList<TVClass_GraphicElementar*>& AElements,
                                                 const TVClass_GraphicSign& ASign) {
  V4_UpdRectNew = QRect();
  bool changed = false;
  for (TVClass_GraphicElementar* e : AElements) {
    TVClass_SignOutLine* outline = e ? e->SignOutLine() : nullptr;
    if (!outline || !outline->GetSign()) continue;
    AddRectToUpdNew(e->ExtR);
    outline->GetSign()->AssignClass(&ASign);
    changed = true;
  }
  return changed;
}

void TVClass_Graphic::LoadUsedSgnTabs(const QString& AReplacementTable) {
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->LoadSgnSymTabs(AReplacementTable); });
}

// Without a table in the user's settings the document stays as it is. The library is loaded before
// the elements are given its name, and the undo step is stored last so that it holds the result.
void TVClass_Graphic::ChangeVARDDEFSign() {
  const QString table =
      RegReadString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"), QStringLiteral("ChangeVARDDEF"),
                    QString());
  if (table.isEmpty()) return;
  if (SignRegistry) SignRegistry->LoadSignLib(table, true);
  LoadUsedSgnTabs(table);
  IsBadGraph = true;
  StoreToBackStream(4594);
}

void TVClass_Graphic::FreeRuntimeData() {
  // The preview library belongs to this document's session: it goes with the document.
  if (FSignPreviewLoaded && SignRegistry) SignRegistry->UnLoadSignLib(SIG_PreviewLibraryName());
  // Cleared so that a second call does not unload again.
  FSignPreviewLoaded = false;
  BackSteps.reset();
  SectionTool.reset();
  // This pointer leads into the template document, so it is cleared before that document is
  // released.
  FLayerPreviewTemplateLog = nullptr;
  FLayerPreviewTemplate.reset();
  inherited::FreeRuntimeData();
}
