/*
 * Gives typed access to a tree of settings nodes whose values and children live in the numbered
 * properties of TV_Vardok. Getters and setters are thin wrappers over one ident each; setters
 * neither check ranges nor inform other nodes. InitProperties builds a node's part of the tree,
 * and AfterInitProperties, where a class overrides it, adjusts what was built. Links between
 * branches run through the root: TVClass_DataSeq passes the value axis's scale to the series, and
 * TVClass_ValueAxisText looks up the root to combine series options with the scale setting.
 */
#pragma once
// The settings tree of a data-sequence graphic: the series with their options, the
// parameter (value) axis, the depth axis, the axis appearance and the layout with
// grid, back fill and heading. After creation and loading the label alignments are
// fixed and a master scale reaches every series.

#include <QList>
#include <QString>
#include <QStringList>

#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/tick_line.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/tv_vardok.h"

// One side of an axis: a line with main and help ticks. The same class is used for both sides of
// the value axis and the depth axis, so it has to find its role from its parents and its ident
// when it builds its name.
class TVClass_Axis : public TV_Vardok {
  VARDOK_CLASS(TVClass_Axis, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_Line* AxisLine() const { return GetObjectAs<TVClass_Line>(1); }
  TVClass_TickLine* MainTick() const { return GetObjectAs<TVClass_TickLine>(2); }
  // Help ticks start with length 0 on both sides; main ticks start with length 0 only on the
  // BottomRight side.
  TVClass_TickLine* HelpTick() const { return GetObjectAs<TVClass_TickLine>(3); }
};

// Holds the two sides of one axis. Their idents carry meaning beyond storage:
// TVClass_Axis::GetUserClassName treats ident 1 as the first side and any other ident as the
// second.
class TVClass_AxisGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_AxisGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_Axis* TopLeft() const { return GetObjectAs<TVClass_Axis>(1); }
  TVClass_Axis* BottomRight() const { return GetObjectAs<TVClass_Axis>(2); }
  // The default tick lengths: 10 for the main ticks of the first axis, 0 else.
  void SetDefaultTickLengths();
};

// Label settings of the value axis. The text alignment of its font is not a free setting, as the
// root sets it again in its AfterInitProperties.
class TVClass_ValueAxisText : public TV_Vardok {
  VARDOK_CLASS(TVClass_ValueAxisText, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 202; }

  bool DrawText() const { return GetPVBoolean(1); }
  void SetDrawText(bool V) { SetPVBoolean(1, V); }
  // Stored as a byte, so only 0 to 255 can be held; a new object starts with 1.
  quint8 AnzKomma() const { return GetPVByte(2); }
  void SetAnzKomma(quint8 V) { SetPVByte(2, V); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(3); }
  bool CutDec() const { return GetPVBoolean(4); }
  void SetCutDec(bool V) { SetPVBoolean(4, V); }
  bool UseExponent() const { return GetPVBoolean(5); }
  void SetUseExponent(bool V) { SetPVBoolean(5, V); }

  // Every series shows its own parameter-axis labels.
  bool SeparateAxisOnSeries() const;
};

// The parameter (value) axis of a data-sequence graphic.
class TVClass_ValueAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_ValueAxis, TV_Vardok)

 public:
  void InitProperties() override;
  // Sets the default tick lengths, which are not written by InitProperties.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3063); }
  qint32 GetImageIndex() const override { return 6; }
  // Differs from the other classes here that override this method: they return 201, 202 or 203.
  quint16 GetClassChangeMsg() const override { return 213; }

  // All series share the scale of this axis.
  bool UseMasterSkala() const { return GetPVBoolean(1); }
  // Only stores the flag. Passing the scale to the series is the work of
  // TVClass_DataSeq::ParamAxisChange, which reads this flag first.
  void SetUseMasterSkala(bool V) { SetPVBoolean(1, V); }
  // The scale that TVClass_DataSeq::ParamAxisChange passes on when UseMasterSkala is set.
  TVClass_ValueAxisParams* Skala() const { return GetObjectAs<TVClass_ValueAxisParams>(2); }
  TVClass_ValueAxisText* Beschriftung() const { return GetObjectAs<TVClass_ValueAxisText>(3); }
  TVClass_AxisGraphic* Darstellung() const { return GetObjectAs<TVClass_AxisGraphic>(4); }
  // The axis may be changed by a quick view.
  bool AllowQuickConfig() const { return GetPVBoolean(5); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(5, V); }
};

// Division of the depth axis. Step and AnzahlHaupt are both stored at all times, with
// UseAnzahlHaupt as a separate flag, so setting one leaves the other unchanged.
class TVClass_DepthAxisParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthAxisParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1281); }
  qint32 GetImageIndex() const override { return 52; }
  quint16 GetClassChangeMsg() const override { return 202; }

  double Step() const { return GetPVReal(1); }
  void SetStep(double V) { SetPVReal(1, V); }
  // This count and AnzahlHaupt are bytes: a larger argument is reduced modulo 256 when it is
  // converted, so 257 would arrive as 1.
  quint8 AnzahlTeil() const { return GetPVByte(2); }
  void SetAnzahlTeil(quint8 V) { SetPVByte(2, V); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(3); }
  void SetUseAnzahlHaupt(bool V) { SetPVBoolean(3, V); }
  quint8 AnzahlHaupt() const { return GetPVByte(4); }
  void SetAnzahlHaupt(quint8 V) { SetPVByte(4, V); }
};

// Label settings of the depth axis. The idents differ from those of TVClass_ValueAxisText:
// AnzKomma is 3 here and 2 there, and the font is 4 here and 3 there, so code that goes by ident
// cannot be shared between the two.
class TVClass_DepthAxisText : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthAxisText, TV_Vardok)

 public:
  void InitProperties() override;
  // Uses the same message as TVClass_ValueAxisText, so a change to message 1118 renames both label
  // objects.
  QString GetUserClassName() const override { return GetMsgText(1118); }
  qint32 GetImageIndex() const override { return 21; }
  quint16 GetClassChangeMsg() const override { return 202; }
  // Offers and accepts fonts together with ExecutePasteFromClipboard; both go through helpers
  // shared with TVClass_DataSeqCaption, so change the pair together.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  bool DrawText() const { return GetPVBoolean(1); }
  void SetDrawText(bool V) { SetPVBoolean(1, V); }
  bool AbsTiefe() const { return GetPVBoolean(2); }
  void SetAbsTiefe(bool V) { SetPVBoolean(2, V); }
  quint8 AnzKomma() const { return GetPVByte(3); }
  void SetAnzKomma(quint8 V) { SetPVByte(3, V); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(4); }
  bool UseObjectAngle() const { return GetPVBoolean(5); }
  void SetUseObjectAngle(bool V) { SetPVBoolean(5, V); }
};

// Built like TVClass_ValueAxis from scale, labels and appearance, but with no flags of its own, so
// its three children take idents 1 to 3 instead of 2 to 4.
class TVClass_DepthAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_DepthAxis, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3043); }
  qint32 GetImageIndex() const override { return 7; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_DepthAxisParams* Skala() const { return GetObjectAs<TVClass_DepthAxisParams>(1); }
  TVClass_DepthAxisText* Beschriftung() const { return GetObjectAs<TVClass_DepthAxisText>(2); }
  TVClass_AxisGraphic* Darstellung() const { return GetObjectAs<TVClass_AxisGraphic>(3); }
};

// Arrangement of the series. Unlike TVClass_DataSeqSeriesExtOptions, this class overrides neither
// the name, the image index nor the change message, so it takes those from TV_Vardok.
class TVClass_DataSeqSeriesOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSeriesOptions, TV_Vardok)

 public:
  void InitProperties() override;

  // Also changes how TVClass_ValueAxisText::SeparateAxisOnSeries decides: when true, the master
  // scale setting counts; when false, ParameterAxisEachSerie does.
  bool ArangeHorizontal() const { return GetPVBoolean(1); }
  void SetArangeHorizontal(bool V) { SetPVBoolean(1, V); }
  bool DrawEmptySeries() const { return GetPVBoolean(2); }
  void SetDrawEmptySeries(bool V) { SetPVBoolean(2, V); }
  bool DrawStapel() const { return GetPVBoolean(3); }
  void SetDrawStapel(bool V) { SetPVBoolean(3, V); }
  bool Stapel100() const { return GetPVBoolean(4); }
  void SetStapel100(bool V) { SetPVBoolean(4, V); }
  bool AutoHorizontalWide() const { return GetPVBoolean(5); }
  void SetAutoHorizontalWide(bool V) { SetPVBoolean(5, V); }
  // A signed 16-bit value, so at most 32767. It is kept apart from AutoHorizontalWide: setting the
  // width does not clear the flag.
  qint16 UserHorizontalWide() const { return GetPVInt16(6); }
  void SetUserHorizontalWide(qint16 V) { SetPVInt16(6, V); }
  bool AutoHorizontalDistance() const { return GetPVBoolean(7); }
  void SetAutoHorizontalDistance(bool V) { SetPVBoolean(7, V); }
  qint16 UserHorizontalDistance() const { return GetPVInt16(8); }
  void SetUserHorizontalDistance(qint16 V) { SetPVInt16(8, V); }
  // Read by SeparateAxisOnSeries only when ArangeHorizontal is false.
  bool ParameterAxisEachSerie() const { return GetPVBoolean(9); }
  void SetParameterAxisEachSerie(bool V) { SetPVBoolean(9, V); }
};

// Further drawing options. CutCurve and CutCurveDistance are independent properties, so switching
// the cut off keeps the distance for later.
class TVClass_DataSeqSeriesExtOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqSeriesExtOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1607); }
  QString GetUserClassName() const override { return GetMsgText(3167); }
  qint32 GetImageIndex() const override { return 27; }
  quint16 GetClassChangeMsg() const override { return 203; }

  bool CutCurve() const { return GetPVBoolean(1); }
  void SetCutCurve(bool V) { SetPVBoolean(1, V); }
  double CutCurveDistance() const { return GetPVReal(2); }
  void SetCutCurveDistance(double V) { SetPVReal(2, V); }
  bool OriginalDrawOrder() const { return GetPVBoolean(3); }
  void SetOriginalDrawOrder(bool V) { SetPVBoolean(3, V); }
};

// Groups the series list with its two option objects. TVClass_DataSeq::Serien is the shortcut past
// this level and copes with its absence.
class TVClass_DataSeqDrawSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqDrawSeries, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(1654); }
  QString GetUserClassName() const override { return GetMsgText(3051); }
  qint32 GetImageIndex() const override { return 8; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_DataSeqSeries* Series() const { return GetObjectAs<TVClass_DataSeqSeries>(1); }
  TVClass_DataSeqSeriesOptions* SeriesOptions() const { return GetObjectAs<TVClass_DataSeqSeriesOptions>(2); }
  TVClass_DataSeqSeriesExtOptions* SeriesExtOptions() const { return GetObjectAs<TVClass_DataSeqSeriesExtOptions>(3); }
};

// A main and a help line for one direction. The object does not store its direction: that follows
// from its ident in the grid, so renumbering the grid's children would also change the displayed
// names.
class TVClass_DataSeqGridLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqGridLines, TV_Vardok)

 public:
  void InitProperties() override;
  // Horizontal grid lines as the grid's child 3, else vertical.
  QString GetUserClassName() const override { return GetMsgText(Ident() == 3 ? 3097 : 3098); }
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_Line* MainLine() const { return GetObjectAs<TVClass_Line>(1); }
  TVClass_Line* HelpLine() const { return GetObjectAs<TVClass_Line>(2); }
};

// Grid settings. The three flags BisEndtiefe, Vordergrund and DrawWithOutData start as false.
class TVClass_DataSeqGrid : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqGrid, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(1274); }
  qint32 GetImageIndex() const override { return 10; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool BisEndtiefe() const { return GetPVBoolean(1); }
  void SetBisEndtiefe(bool V) { SetPVBoolean(1, V); }
  bool Vordergrund() const { return GetPVBoolean(2); }
  void SetVordergrund(bool V) { SetPVBoolean(2, V); }
  // Must stay at ident 3, because TVClass_DataSeqGridLines recognises the horizontal lines by that
  // number.
  TVClass_DataSeqGridLines* GridHor() const { return GetObjectAs<TVClass_DataSeqGridLines>(3); }
  TVClass_DataSeqGridLines* GridVer() const { return GetObjectAs<TVClass_DataSeqGridLines>(4); }
  TVClass_Line* Begrenzungslinie() const { return GetObjectAs<TVClass_Line>(5); }
  bool DrawWithOutData() const { return GetPVBoolean(6); }
  void SetDrawWithOutData(bool V) { SetPVBoolean(6, V); }
};

// Settings of the heading. Its font alignment starts at 6 and, unlike the axis labels, is not
// reset by the root.
class TVClass_DataSeqCaption : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqCaption, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3171); }
  qint32 GetImageIndex() const override { return 26; }
  quint16 GetClassChangeMsg() const override { return 202; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  bool DrawCaption() const { return GetPVBoolean(1); }
  void SetDrawCaption(bool V) { SetPVBoolean(1, V); }
  TVClass_Font* Schriftart() const { return GetObjectAs<TVClass_Font>(2); }
  // Both offsets are signed, so a shift can go in either direction, within -32768 to 32767.
  qint16 XOffset() const { return GetPVInt16(3); }
  void SetXOffset(qint16 V) { SetPVInt16(3, V); }
  qint16 YOffset() const { return GetPVInt16(4); }
  void SetYOffset(qint16 V) { SetPVInt16(4, V); }
};

// Collects the grid, the back fill and the heading. The back fill is the one part whose sign
// library TVClass_DataSeq::LoadSgnSymTabs may rename.
class TVClass_DataSeqLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqLayout, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(3167); }
  qint32 GetImageIndex() const override { return 54; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_DataSeqGrid* Gitter() const { return GetObjectAs<TVClass_DataSeqGrid>(1); }
  TVClass_SignOutLine* BackFill() const { return GetObjectAs<TVClass_SignOutLine>(2); }
  TVClass_DataSeqCaption* SeqCaption() const { return GetObjectAs<TVClass_DataSeqCaption>(3); }
};

// The root of the settings of a data-sequence element.
class TVClass_DataSeq : public TV_Vardok {
  // Serves as the anchor for lookups from below: TVClass_ValueAxisText searches its parents for
  // this class, and without it as an ancestor always reports shared labels.
  VARDOK_CLASS(TVClass_DataSeq, TV_Vardok)

 public:
  void InitProperties() override;
  // The label alignments are fixed and a master scale reaches every series, after
  // creation and loading.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // Idents run from 2 to 5 and must match the class table and InitProperties.
  TVClass_DataSeqDrawSeries* DrawSeries() const { return GetObjectAs<TVClass_DataSeqDrawSeries>(2); }
  TVClass_ValueAxis* ParameterAchse() const { return GetObjectAs<TVClass_ValueAxis>(3); }
  TVClass_DepthAxis* TiefenAchse() const { return GetObjectAs<TVClass_DepthAxis>(4); }
  TVClass_DataSeqLayout* Layout() const { return GetObjectAs<TVClass_DataSeqLayout>(5); }
  // The series list inside DrawSeries, or null if that level is missing.
  TVClass_DataSeqSeries* Serien() const;
  // With a master scale every series takes a copy of it.
  void ParamAxisChange();
  // A non-empty Value becomes the sign library of every series' curve fill and of
  // the back fill; the libraries named there and by the series' symbols are loaded.
  void LoadSgnSymTabs(const QString& Value);
};
