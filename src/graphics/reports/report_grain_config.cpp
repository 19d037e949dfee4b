/*
 * Declares the stored settings of the grain-size report layouts and fills in their defaults:
 * fonts, cell widths, header switch, row titles and background. Each class registers its
 * properties under fixed ids, creates them in InitProperties, and reaches its child objects
 * through the same ids. The ids differ between the classes, so a number from one must not be
 * carried over to another. Default titles come from the message texts and are stored as plain
 * strings, so they do not follow a later change of language.
 */
#include "graphics/reports/report_grain_config.h"

#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "core/messages.h"

// The row titles are not numbered in one run: rows 1 to 4 have the ids 4 to 7, while row 5 has id
// 10, behind the sign and the header font.
VARDOK_IMPLEMENT_CLASS(TVClass_ReportGrainConfigF, TV_Vardok, 725,
                       {1, "Font", "TVClass_Font"},
                       {2, "BasicCellWide", "TV_PropertyWord16"},
                       {3, "DrawHeader", "TV_PropertyByte"},
                       {4, "Row1", "TV_PropertyString"},
                       {5, "Row2", "TV_PropertyString"},
                       {6, "Row3", "TV_PropertyString"},
                       {7, "Row4", "TV_PropertyString"},
                       {8, "GraphicSign", "TVClass_GraphicSign"},
                       {9, "FontHeader", "TVClass_Font"},
                       {10, "Row5", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportGrainConfigA, TV_Vardok, 716,
                       {1, "Font", "TVClass_Font"},
                       {2, "Decimals", "TV_PropertyByte"},
                       {3, "BasicCellWide", "TV_PropertyWord16"},
                       {4, "DrawHeader", "TV_PropertyByte"},
                       {5, "Row1", "TV_PropertyString"},
                       {6, "Row2", "TV_PropertyString"},
                       {7, "Row3", "TV_PropertyString"},
                       {8, "Row4", "TV_PropertyString"},
                       {9, "Row5", "TV_PropertyString"},
                       {10, "Row6", "TV_PropertyString"},
                       {11, "Row7", "TV_PropertyString"},
                       {12, "Row8", "TV_PropertyString"},
                       {13, "BackGround", "TVClass_GraphicSign"},
                       {14, "FontHeader", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportGrainConfigMain, TV_Vardok, 726,
                       {1, "Font", "TVClass_Font"},
                       {2, "Params", "TV_PropertyString"},
                       {3, "Wide", "TV_PropertyWord32"})

namespace {

// A message text followed by a blank and the unit's message text.
QString WithUnit(quint16 AMessage, quint16 AUnit) {
  // The leading colons select the global function, which needs no object, unlike a class member of
  // the same name.
  return ::GetMsgText(AMessage) + u' ' + ::GetMsgText(AUnit);
}

}  // namespace

void TVClass_ReportGrainConfigF::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Font>(1, 1);
  // As with the other defaults, set only when InitProperty returns true, so that a width already
  // held survives.
  if (InitProperty<TV_PropertyWord16>(2)) SetBasicCellWide(190);
  if (InitProperty<TV_PropertyByte>(3)) SetDrawHeader(1);
  if (InitProperty<TV_PropertyString>(4)) SetRow1(WithUnit(5433, 5303));
  if (InitProperty<TV_PropertyString>(5)) SetRow2(GetMsgText(4831));
  if (InitProperty<TV_PropertyString>(6)) SetRow3(GetMsgText(5311));
  if (InitProperty<TV_PropertyString>(7)) SetRow4(GetMsgText(5312));
  InitVardokClass<TVClass_GraphicSign>(8, 2);
  InitVardokClass<TVClass_Font>(9, 3);
  if (InitProperty<TV_PropertyString>(10)) SetRow5(GetMsgText(4829));
}

QString TVClass_ReportGrainConfigF::GetUserClassName() const {
  // The title depends on the place below the parent: ident 14 has its own text, any other place
  // the general one. Without a parent the ident is not consulted.
  return GetMsgText(ParentVardok && Ident() == 14 ? 5794 : 5695);
}

TVClass_Font* TVClass_ReportGrainConfigF::Font() const { return GetObjectAs<TVClass_Font>(1); }
TVClass_GraphicSign* TVClass_ReportGrainConfigF::BackGround() const { return GetObjectAs<TVClass_GraphicSign>(8); }
TVClass_Font* TVClass_ReportGrainConfigF::FontHeader() const { return GetObjectAs<TVClass_Font>(9); }

void TVClass_ReportGrainConfigA::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Font>(1, 1);
  if (InitProperty<TV_PropertyByte>(2)) SetDecimals(2);
  if (InitProperty<TV_PropertyWord16>(3)) SetBasicCellWide(193);
  if (InitProperty<TV_PropertyByte>(4)) SetDrawHeader(1);
  // The order is that of the rows, since the loop below picks the title by position.
  const QString titles[8] = {GetMsgText(5475),     WithUnit(5476, 5310), WithUnit(5477, 5310), WithUnit(5433, 5303),
                             GetMsgText(4825),     WithUnit(5478, 5310), WithUnit(5479, 5310), GetMsgText(5312)};
  // Here the rows are numbered in one run, so the id is row + 4: row 1 is property 5 and row 8 is
  // property 12, with titles[0] and titles[7] as defaults. A property inserted between them would
  // break this sum.
  for (qint32 row = 1; row <= 8; ++row)
    if (InitProperty<TV_PropertyString>(row + 4)) SetRow(row, titles[row - 1]);
  InitVardokClass<TVClass_GraphicSign>(13, 2);
  InitVardokClass<TVClass_Font>(14, 3);
}

TVClass_Font* TVClass_ReportGrainConfigA::Font() const { return GetObjectAs<TVClass_Font>(1); }
TVClass_GraphicSign* TVClass_ReportGrainConfigA::BackGround() const { return GetObjectAs<TVClass_GraphicSign>(13); }
TVClass_Font* TVClass_ReportGrainConfigA::FontHeader() const { return GetObjectAs<TVClass_Font>(14); }

void TVClass_ReportGrainConfigMain::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Font>(1, 1);
  // Created without a default, so a new configuration starts with no parameters.
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyWord32>(3)) SetWide(350);
}

TVClass_Font* TVClass_ReportGrainConfigMain::Font() const { return GetObjectAs<TVClass_Font>(1); }
