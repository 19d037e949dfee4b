// Fill and outline output of elements: the kinds supply their contour, the base turns
// the sign outline into device output or export elements.

#include <QImage>

#include "graphics/elements/graphic_elementar.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_fill.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

bool TVClass_GraphicElementar::CanUseAutoScaleSign(TVL_DestType OutDest) {
  // DXF output is excluded even when the setting is on; DrawObjectVectorFillToIO relies on this by
  // passing VLDT_DXF.
  return GraphicInteractionSettings().AutoScaledFillSigns && OutDest != VLDT_DXF;
}

std::optional<QRegion> TVClass_GraphicElementar::GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                                        qint32& ShadeFactor) const {
  // Region and factor belong together: for printer and HTML the region is built with the factor,
  // so a caller has to hand both to FillWithHatch. Other targets get the plain device rectangle
  // with factor 1.
  ShadeFactor = 1;
  if (OutDest == VLDT_Printer || OutDest == VLDT_HTML) {
    CalcRectCoordDivisor(ExtR, ShadeFactor);
    return ShadedWorldRegion(ExtR, ShadeFactor);
  }
  // Mapping to the device can swap the edges of the rectangle, and QRegion makes an empty region
  // from an invalid one, hence normalized().
  return QRegion(World.ConWRect(ExtR).normalized());
}

void TVClass_GraphicElementar::DrawSignOutlineToDevice(TVDeviceContext* DrawDC, const TWO_System& World,
                                                       TVL_DestType OutDest, quint8 Options) {
  const TVClass_SignOutLine* so = SignOutLine();
  // An element without a sign outline has nothing to draw here. After this there are three ways:
  // style brushes, hatching for printer and HTML, and a tiled bitmap for the rest.
  if (!DrawDC || !so) return;
  TVDeviceContext& dc = *DrawDC;
  const TVClass_GraphicSign* sign = so->GetSign();
  const TVClass_SignColors* colors = sign->GetColors();
  const TVClass_MergedSign* defs = sign->GetSignDefs();
  const bool fill = Options & SOO_Fill, outline = Options & SOO_OutLine;
  const bool whiteToHollow = GraphicInteractionSettings().WhiteFillsHollow;
  const TDCPen outlinePen = outline ? so->GetOutLine()->CreatePen(World) : TDCPen::Null();
  // The contour with a pen, a brush and a mix mode; everything comes back afterwards.
  const auto contour = [&](const TDCPen& APen, const TDCBrush& ABrush, qint32 ARop2) {
    // The state is kept per call, so the mix mode and pen of one pass do not leak into the next.
    TDCKeep keep(dc);
    dc.SelectPen(APen);
    dc.SelectBrush(ABrush);
    dc.SetROP2(ARop2);
    DrawObjectContureToDevice(dc, World, Options);
  };

  if (defs->GetSignType() == FTVL_Brush) {
    // The style brush changes the text and background colours: they come back with the state.
    TDCKeep keep(dc);
    dc.SelectPen(outlinePen);
    TDCBrush brush = TDCBrush::Null();
    // Without a fill option or palette the null brush stays, and the contour is drawn with its
    // outline pen alone.
    if (fill && GlobalBrushStylePalette) {
      quint32 oldBKC = 0, oldTextC = 0;
      brush = GlobalBrushStylePalette->CreateStyleBrush(dc, defs->MainSign(1)->Index(), colors->BackColor(),
                                                        colors->SignColor(), oldBKC, oldTextC);
    }
    dc.SelectBrush(brush);
    // In this mode the gaps of a hatch brush are left unpainted, so what lies below the element
    // shows through.
    if (colors->Transparent()) dc.SetBkMode(TRANSPARENT);
    DrawObjectContureToDevice(dc, World, Options);
    return;
  }

  const TDrawSign drawSign = sign->GetDrawSign();
  if (OutDest == VLDT_Printer || OutDest == VLDT_HTML) {
    const TDCBrush background =
        fill ? TVClass_BrushStylePalette::CreateColorBrush(colors->BackColor(), whiteToHollow) : TDCBrush::Null();
    if (colors->Transparent()) {
      // A mix mode applies to pen and brush alike. The transparent background needs the inverting
      // mode and the outline the copying one, so they take two passes; the opaque case below
      // manages with one.
      if (fill) contour(TDCPen::Null(), background, R2_NOTXORPEN);
      if (outline) contour(outlinePen, TDCBrush::Null(), R2_COPYPEN);
    } else {
      contour(outlinePen, background, R2_COPYPEN);
    }
    if (fill && SignRegistry) {
      qint32 shade = 1;
      // The hatch goes over the background already painted. An empty optional means that the kind
      // has no region, and the hatch is then left out.
      if (const std::optional<QRegion> rgn = GetObjectContureRegion(OutDest, World, shade))
        SignRegistry->FillWithHatch(DrawDC, World, *rgn, defs->SignTab(), drawSign, whiteToHollow,
                                    CanUseAutoScaleSign(OutDest), colors->PenWidth(), shade, 100, nullptr);
    }
    return;
  }

  if (fill && SignRegistry) {
    qint32 w = 0, h = 0;
    const QImage pattern = SignRegistry->CreateSignBitmap(DrawDC, World, defs->SignTab(), drawSign, whiteToHollow,
                                                          CanUseAutoScaleSign(OutDest), 100, w, h);
    qint32 shade = 1;
    const std::optional<QRegion> rgn = GetObjectContureRegion(OutDest, World, shade);
    // A vector device has no inversions: it always takes the clip road, so its output
    // stays a clipped drawing.
    const bool clip = rgn && (GraphicInteractionSettings().FillThroughClipRegion || !dc.HasRasterOps());
    // When clipping, the tiles need to cover just the region's bounding box. Otherwise the whole
    // extent is used, and the callback supplies the contour that gives the pattern its shape.
    const QRect box = clip ? rgn->boundingRect() : World.ConWRect(ExtR).normalized();
    TileSignPattern(dc, box, pattern, colors->Transparent(), clip, clip ? &*rgn : nullptr,
                    [&] { DrawObjectContureToDevice(dc, World, Options); });
  }
  // The outline comes after the tiles so that they do not cover it, and with a null brush so that
  // it does not paint over the pattern.
  if (outline) contour(outlinePen, TDCBrush::Null(), R2_COPYPEN);
}

void TVClass_GraphicElementar::DrawSignOutlineToIO(TV_Vardok* ParentClass, const TWO_System& World, quint8 Options) {
  const TVClass_SignOutLine* so = SignOutLine();
  if (!ParentClass || !so) return;
  // An outline of style 0 is not exported and does not count as a part below.
  const bool line = (Options & SOO_OutLine) && so->GetOutLine()->Style() != 0;
  const bool hatch = (Options & SOO_Fill) && so->GetSign()->HasSolidHatch();
  const bool vector = (Options & SOO_Fill) && so->GetSign()->HasVectorSign();
  TV_Vardok* into = ParentClass;
  // Two or more parts are put together in one block: hatch and line make 2 and get one, a line
  // alone goes straight to ParentClass. If no block is supplied, the parts go to ParentClass as
  // well.
  if (int(line) + int(hatch) + int(vector) >= 2)
    if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) into = block;
  // The order sets what lies on top: first the solid hatch, then the vector sign, and the line
  // last.
  if (hatch) DrawObjectHatchToIO(into);
  if (vector) DrawObjectVectorFillToIO(into, World);
  if (line) DrawObjectContureToIO(into, Options);
}

void TVClass_GraphicElementar::DrawObjectVectorFillToIO(TV_Vardok* ParentClass, const TWO_System& World) {
  const TVClass_SignOutLine* so = SignOutLine();
  if (!so) return;
  TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QStringLiteral("VARDOKSIGN"));
  if (!block || !SignRegistry) return;
  qint32 shade = 1;
  // The printer target is named to get the region with its shade factor, although nothing is
  // printed. The fill call below names DXF instead, which switches automatic scaling off.
  const std::optional<QRegion> rgn = GetObjectContureRegion(VLDT_Printer, World, shade);
  if (!rgn) return;
  const TVClass_GraphicSign* sign = so->GetSign();
  // With no device context given, the block passed as the last argument is where the hatch goes;
  // the device path passes nullptr there.
  SignRegistry->FillWithHatch(nullptr, World, *rgn, sign->GetSignDefs()->SignTab(), sign->GetDrawSign(),
                              GraphicInteractionSettings().WhiteFillsHollow, CanUseAutoScaleSign(VLDT_DXF),
                              sign->GetColors()->PenWidth(), shade, 100, block);
}

void TVClass_GraphicElementar::SimpleSignOutLineOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                                    const TWO_System& World, const TVL_DrawOptions& DrawOpt,
                                                    quint8 Options) {
  // The extent has to be current first, because the region and the tiled box are both derived from
  // ExtR. A ParentClass then decides for export, and DrawDC is not used in that case.
  SetExtention();
  if (ParentClass)
    DrawSignOutlineToIO(ParentClass, World, Options);
  else
    DrawSignOutlineToDevice(DrawDC, World, DrawOpt.OutDest, Options);
}
