#pragma once
// TVClass_DrawText: the drawn text of a page: a text with its font, parameters and
// frame, placed by the element's position record and drawn on a device context, into
// export elements or, for portal pages, as an HTML block. It is also the text tool of
// the other elements: they place strings through a temporary text element with the
// direct-output operations (at a point, aligned at a point, inside a rectangle) and
// measure strings with its measuring operations. Texts are laid out at the fixed
// 96 dpi of the primitives; rich text goes through the core's RTF holder.
//
// The data-bound text of the graphic document derives from it and replaces the output
// text and the condition font colour.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>

#include "graphics/elements/graphic_elementar.h"

class TVClass_TextOut;
class TVClass_TextParams;
class TVClass_QVC_ElementReferences;

// How a text shows on portal pages: drawn into the page image, or as an HTML block.
enum TTextRenderType : quint8 { ptro_image = 0, ptro_html = 1 };

class TVClass_VLTextRenderOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLTextRenderOptions, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VLTextRenderOptions)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 190; }
  quint16 GetClassChangeMsg() const override { return 293; }

  TTextRenderType GetTextRenderType() const { return TTextRenderType(GetPVByte(1)); }
  void SetTextRenderType(TTextRenderType V) { SetPVByte(1, V); }
};

// A switchable font of chart labels: the axis labels (child 1) and the parameter
// labels of chart templates.
class TVClass_TextDrawOption : public TV_Vardok {
  VARDOK_CLASS(TVClass_TextDrawOption, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 26; }
  quint16 GetClassChangeMsg() const override { return 202; }

  bool DoDraw() const { return GetPVBoolean(1); }
  void SetDoDraw(bool V) { SetPVBoolean(1, V); }
  TVClass_Font* GetFont() const;
  // Whether the chart settings editor offers the vertical alignment (axis-type charts) or
  // the horizontal alignment with an opaque background (circle charts) for this font:
  // only the axis labels of a chart's template, never without a chart.
  bool ShowVertAlignFrame() const;
  bool ShowHorAlignOpaqueFrame() const;

 private:
  // The chart type of the chart settings above the option when it is their first font;
  // -1 otherwise.
  qint32 FirstFontChartType() const;
};

// Unit-level drawing settings of texts; nothing changes them.
// A background is painted as a rectangle or polygon of its own, the font selected
// transparent.
inline constexpr bool DrawTextBackgroundRects = true;
// A white background is painted too.
inline constexpr bool SkipWhiteTextBackground = false;

class TVClass_DrawText : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawText, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // The element name, else the output text on one line, cut to 30 characters and "...".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 21; }
  // No clipboard operation is offered.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // A pasted text element gives its text output and portal options.
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;
  // The portal options join the tree when the graphic has portal functions.
  void TreeViewUI_CreateChildNodes() override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  TVClass_Font* Font() const override;
  // The extent grown by the frame margins.
  QRect CalculateScreenRefreshRectangle() const override { return GetTextFrameRectangle(); }
  // Nothing for a portal page that carries the text as HTML; otherwise IntDrawToDevice.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // Measures the text on a page-sized system (at 96 dpi without a context).
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  bool KeepInSectionBreakOff() const override { return CalcOK; }
  // Point 1 of the page's position record becomes the text's writing point.
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;
  // Style 8 (scale horizontally) for a word-wrapped text at angle 0; never 16.
  void CheckStyle() override;
  QString GetObjName() const override;
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  // A reference for a quick-view text setting, when the kind is among AElementTypes and
  // the element is on a visible layer and handles AConfig.
  void QView_AddElementReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                  TVClass_QVC_ElementReferences* AReferences) override;
  using TVClass_GraphicElementar::QView_AddElementReferences;
  // The HTML block of a text shown as HTML on a portal page; empty otherwise.
  QString PORTAL_RenderDiv(const TWO_System& World) override;
  QString PORTAL_RenderText() override;

  // The text as drawn: computed unless drawing reuses the last calculation's text.
  virtual void GetOutPutText(bool ForDrawToDevice);
  // The colour the text is drawn in.
  virtual qint32 GetConditionFontColor();

  TVClass_TextOut* GetTextO() const;
  TVClass_VLTextRenderOptions* GetTextRenderOptions() const;
  TVClass_TextParams* TextParams() const;
  QRect GetTextFrameRectangle() const;
  // No word break and no line break in the output text.
  bool IstEinzeilig() const;
  // The background and extent are the text's rectangle, not its turned polygon.
  bool UseRectangleExtension() const;

  // Measures the output text (the font selected by the caller for plain texts) and sets
  // the size: RTextXWide x RTextYWide unturned, MLineTextXWide the widest line.
  void CalcExtention(TVDeviceContext& CalcDC, const TWO_System& World, qint32& RTextXWide, qint32& RTextYWide,
                     qint32& MLineTextXWide);
  // After a size change the edge or centre the alignment names stays in place.
  void KorrAlign(qint32 OldXWide, qint32 OldYWide);
  // The inverse of SetPosPoint's move of point 1.
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;

  // ---- Direct output ------------------------------------------------------------------------------
  void PrepareSimpleText(TV_Vardok* AParentVardok, quint8 Layer, const TVClass_Font* Schriftart);
  void CalcTextExtentionNoWordBreak(TVDeviceContext& CalcDC, const TWO_System& World, const QString& AText,
                                    qint32& AXWide, qint32& AYWide);
  void CalcTextExtentionWordBreak(TVDeviceContext& CalcDC, const TWO_System& World, const QString& AText,
                                  qint32 GivenXWide, qint32& AXWide, qint32& AYWide);
  // The height of one line of "WgÄ".
  qint32 CalcTextHeight(TVDeviceContext& CalcDC, const TWO_System& World);
  QRect CalcTextExtentionAligned(TVDeviceContext& DC, const TWO_System& World, quint16 Align, bool WordBreak,
                                 qint32 AlignedX, qint32 AlignedY, const QString& TheText);
  // On ADrawDC, else on the element's render context (at 96 dpi without one).
  QRect AlignedTextOut(TVDeviceContext* ADrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       const TVL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak, qint32 AlignedX,
                       qint32 AlignedY, const QString& TheText, bool CalcExtentionOnly);
  QRect AlignedTextOutFontAlign(TVDeviceContext* ADrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                const TVL_DrawOptions& DrawOpt, bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                const QString& TheText, bool CalcExtentionOnly);
  // DestRect is left, top, right, bottom.
  void RectangleTextOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                        const TVL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak, const QRect& DestRect,
                        const QString& TheText);
  void RectangleTextOutFontAlign(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                 const TVL_DrawOptions& DrawOpt, bool WordBreak, const QRect& DestRect,
                                 const QString& TheText);
  void PointTextOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    const TVL_DrawOptions& DrawOpt, qint32 X, qint32 Y, const QString& TheText);
  // Position, layer, fixed style, text and a copy of AFont aligned by AAlign; measured.
  void SetProperties(qint32 XPos, qint32 YPos, qint32 Layer, const QString& AText, quint16 AAlign,
                     const TVClass_Font* AFont, TVDeviceContext* CalcDC);

  // ---- Run-time state (never stored) ----------------------------------------------------------
  QString OutPutText;
  bool OutScreenOnly = false;
  // Top-left, top-right, bottom-right, bottom-left of the unturned text box.
  std::array<QPoint, 4> AnglePoly{};
  qint32 AlignX = 0, AlignY = 0;
  bool BuildExpGroup = true;
  // Kept for site-plan scenes.
  qint32 SitePlanSceneOffsetX = 0, SitePlanSceneOffsetY = 0;

 private:
  void CalcAnglePosition(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY, QRect& NewExtR);
  bool NeedsBackground() const;
  void DrawBackground(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World);
  void DrawBorder(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World, const TVL_DrawOptions& DrawOpt);
  void PlainDraw(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World, const TVL_DrawOptions& DrawOpt,
                 const QString& S);
  void RTFDraw(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World, const TVL_DrawOptions& DrawOpt);
  // Whether the element is handed the quick-view text setting that refers to it.
  bool QView_IsOwnTextConfig(TV_Vardok* AConfig) const;
};
