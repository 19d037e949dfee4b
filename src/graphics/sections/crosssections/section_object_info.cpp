/*
 * Registers the stored classes behind a ruler band and turns their values into rectangle, text and
 * line elements. The settings form a tree: TVClass_SectionObjectInfo holds texts, options, font
 * and frame style as children 1 to 4, and the drawing class holds its extent and that info as
 * children 1 and 2. DRAW_GetElementList reads the whole tree in one call. It also depends on two
 * runtime fields: FLastTextHeight, which it updates itself, and FRoomAbove, which has to be set
 * beforehand or texts too wide for their cells are left out.
 */
#include "graphics/sections/crosssections/section_object_info.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

#include "drawing/world_system.h"

#include "core/messages.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The entry numbers are the same ones that InitProperties and the accessors in the header use, so
// a property that gets a new number has to change in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectText, TV_Vardok, 891,
                       {1, "ObjectPosition", "TV_PropertyInt32"},
                       {2, "ObjectText", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectTexts, TV_Vardok, 892,
                       {0, "SectionObjectText", "TVClass_SectionObjectText"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectInfoOptions, TV_Vardok, 893,
                       {1, "TextCaption", "TV_PropertyString"},
                       {2, "TextLineStartOffsetX", "TV_PropertyInt16"},
                       {3, "TextLineEndOffsetX", "TV_PropertyInt16"},
                       {4, "TextMacro", "TV_PropertyString"},
                       {5, "TranslateTRC", "TV_PropertyByte"},
                       {6, "TextPositionType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectInfo, TV_Vardok, 1100,
                       {1, "SectionObjectTexts", "TVClass_SectionObjectTexts"},
                       {2, "SectionObjectInfoOptions", "TVClass_SectionObjectInfoOptions"},
                       {3, "ObjectsFont", "TVClass_Font"},
                       {4, "FrameStyle", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_DrawSectionObjectInfo, TVClass_GraphicElementar, 850,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SectionObjectInfo", "TVClass_SectionObjectInfo"})

void TVClass_SectionObjectText::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_SectionObjectTexts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionObjectText::StaticClass());
}

void TVClass_SectionObjectTexts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionObjectText::StaticClass();
}

// Gives null for an item of another class, which is why the drawing loop tests the result before
// using it.
TVClass_SectionObjectText* TVClass_SectionObjectTexts::Text(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionObjectText*>(CollectionItemClass(AIndex));
}

// Drawing pairs a text with the one at the next index to find its cell, so texts have to be added
// in the order their objects stand along the band.
TVClass_SectionObjectText* TVClass_SectionObjectTexts::AddText(qint32 APosition, const QString& AText) {
  auto* text = AddClassToCollection<TVClass_SectionObjectText>();
  text->SetObjectPosition(APosition);
  text->SetObjectText(AText);
  return text;
}

void TVClass_SectionObjectInfoOptions::InitProperties() {
  inherited::InitProperties();
  // The default goes in only when InitProperty returns true. The colon is added only if the
  // message lacks one, so a translation that already ends in a colon does not get two.
  if (InitProperty<TV_PropertyString>(1)) {
    QString caption = GetMsgText(8838);
    if (!caption.endsWith(u':')) caption += u':';
    SetTextCaption(caption);
  }
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, -200);
  if (InitProperty<TV_PropertyInt16>(3)) SetPVInt16(3, 200);
  if (InitProperty<TV_PropertyString>(4)) SetPVString(4, QStringLiteral("$%Distance@.2$"));
  InitProperty<TV_PropertyByte>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetTextPositionType(spoitp_BetweenObjects);
}

QString TVClass_SectionObjectInfoOptions::GetUserClassName() const { return GetMsgText(3463); }

// The cast decides which base address goes into the untyped pointer; a reader has to cast back to
// TV_Vardok* first and not straight to the derived class.
void* TVClass_SectionObjectInfoOptions::GetFrameInfoHandler() {
  return static_cast<TV_Vardok*>(GetParentGraphicElementar());
}

void TVClass_SectionObjectInfo::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SectionObjectTexts>(1, 1);
  InitVardokClass<TVClass_SectionObjectInfoOptions>(2, 2);
  InitVardokClass<TVClass_Font>(3, 3);
  InitVardokClass<TVClass_SignOutLine>(4, 4);
}

QString TVClass_SectionObjectInfo::GetUserClassName() const { return GetMsgText(8837); }
TVClass_SectionObjectTexts* TVClass_SectionObjectInfo::SectionObjectTexts() const {
  return GetObjectAs<TVClass_SectionObjectTexts>(1);
}
TVClass_SectionObjectInfoOptions* TVClass_SectionObjectInfo::SectionObjectInfoOptions() const {
  return GetObjectAs<TVClass_SectionObjectInfoOptions>(2);
}
TVClass_Font* TVClass_SectionObjectInfo::ObjectsFont() const { return GetObjectAs<TVClass_Font>(3); }
TVClass_SignOutLine* TVClass_SectionObjectInfo::FrameStyle() const { return GetObjectAs<TVClass_SignOutLine>(4); }

void TVClass_DrawSectionObjectInfo::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_SectionObjectInfo>(2, 2);
}

// With a height of 0 the texts start at half the band's height, until a drawing with a measuring
// world has filled the field in.
void TVClass_DrawSectionObjectInfo::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLastTextHeight = 0;
}

void TVClass_DrawSectionObjectInfo::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawSectionObjectInfo);
}

QString TVClass_DrawSectionObjectInfo::GetObjName() const { return GetMsgText(8837); }

void TVClass_DrawSectionObjectInfo::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// The width asked for is ignored: the answer is 20 and an empty vertical range.
bool TVClass_DrawSectionObjectInfo::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  ObjXWide = 20;
  ObjYBeg = ObjYEnd = 0;
  return true;
}

// The flag is set after the inherited call so that it replaces whatever result that call left.
void TVClass_DrawSectionObjectInfo::CalcDraw(TVDeviceContext* CalcDC) {
  inherited::CalcDraw(CalcDC);
  CalcOK = true;
}

TVClass_SectionObjectInfo* TVClass_DrawSectionObjectInfo::SectionObjectInfo() const {
  return GetObjectAs<TVClass_SectionObjectInfo>(2);
}

namespace {
// Room kept between a distance text and its cell's borders (0.5 mm), and the length of the
// leader of a text written above the band.
constexpr qint32 kCellMargin = 5, kLeaderLength = 20;
}  // namespace

// Works in two passes. The first draws the band, the caption, the separators and the texts that
// fit, and collects the others in raised; the second lays those out above the band, which needs
// the widths of the whole group.
void TVClass_DrawSectionObjectInfo::DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World,
                                                        quint8 Layer) {
  IVardokGraphic* g = nullptr;
  auto* list = dynamic_cast<TVClass_GraphicObjects*>(ElementList);
  TVClass_SectionObjectInfo* info = SectionObjectInfo();
  const TVClass_GraphicBasic* b = Basic();
  if (!GetGraphicInterface(g) || !list || !info || !b) return;
  const qint32 x = b->XPos(), y = b->YPos(), w = b->XWide(), h = b->YWide();
  g->OBJECTS_AddRectangle(list, x, y, w, h, Layer, info->FrameStyle());
  TVClass_Font* font = info->ObjectsFont();
  const qint32 measured = font ? font->GetLineHighWorld(World) : 0;
  // A world that measures nothing (breaking the section up) keeps the last height.
  if (measured > 0) FLastTextHeight = measured;
  // Centres the line in the band: a height of 50 and a text height of 30 give y + 10. A text
  // taller than the band gets a negative share and starts above y.
  const qint32 textY = y + (h - FLastTextHeight) / 2;
  const TVClass_SectionObjectInfoOptions* options = info->SectionObjectInfoOptions();
  g->OBJECTS_AddText(list, x + 10, textY, Layer, options->TextCaption(), 0, font);
  const bool between = options->TextPositionType() == spoitp_BetweenObjects;
  const TVClass_SectionObjectTexts* texts = info->SectionObjectTexts();
  const TVClass_Line* separator = info->FrameStyle() ? info->FrameStyle()->GetOutLine() : nullptr;
  // Widths are measured in a page system and not in World, so whether a text fits does not depend
  // on a world that measures nothing.
  const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  // Texts too wide for their cells, whose borders would run through their digits: (the
  // cell's middle, the text's width, the text).
  std::vector<std::tuple<qint32, qint32, QString>> raised;
  // Grows to the tallest raised text, so that the raised texts share one top and their leaders
  // start at one height.
  qint32 line = FLastTextHeight;
  const qint32 n = texts->Count();
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_SectionObjectText* text = texts->Text(i);
    if (!text) continue;
    if (!text->ObjectText().isEmpty()) {
      qint32 tx = text->ObjectPosition();
      // Null for the last text and when texts stand at their objects. Such a text has no cell, so
      // it is written at its own position without a width check.
      const TVClass_SectionObjectText* next = between && i < n - 1 ? texts->Text(i + 1) : nullptr;
      // Half the signed distance leads to the middle in either direction: 100 and 300 give 200,
      // and so do 300 and 100.
      if (next) tx += (next->ObjectPosition() - text->ObjectPosition()) / 2;
      qint32 tw = 0, th = 0;
      if (font && next) font->GetTextExtend(page, text->ObjectText(), tw, th);
      const qint32 cell = next ? std::abs(next->ObjectPosition() - text->ObjectPosition()) : 0;
      // The margin counts on both sides. In a cell from 100 to 160 a text 50 wide still fits, as
      // 50 + 10 = 60, while one 51 wide is raised. Without a font the width stays 0.
      if (!next || tw + 2 * kCellMargin <= cell) {
        g->OBJECTS_AddText(list, tx, textY, Layer, text->ObjectText(), 6, font);
      } else {
        raised.emplace_back(tx, tw, text->ObjectText());
        line = std::max(line, th);
      }
    }
    // Stands outside the test for an empty text, so an object without a text still gets its
    // separator.
    if (between) g->OBJECTS_AddLine(list, text->ObjectPosition(), y, 0, h, Layer, separator);
  }
  // They are written side by side in a line above the band, each as near above its cell as
  // the others let it, with a leader down to its cell; left out where there is no room
  // above the band.
  if (raised.empty() || line + kLeaderLength > FRoomAbove) return;
  std::vector<qint32> lefts;
  // The lowest possible value lets the first text keep its centred place.
  qint32 edge = std::numeric_limits<qint32>::min();
  // Going right, a text stays centred over its cell unless the one before needs the room. Two
  // texts 80 wide over 100 and 150 get the left edges 60 and 160, since 60 + 80 + 20 is more than
  // 110.
  for (const auto& [tx, tw, text] : raised) {
    lefts.push_back(std::max(tx - tw / 2, edge));
    edge = lefts.back() + tw + 4 * kCellMargin;
  }
  // Pushed back left where the line runs past the band's end.
  edge = x + w;
  // Going back, a text moves left only as far as its right neighbour or the band's end demands.
  // With the end at 220 the edges 60 and 160 become 40 and 140. The decrement inside the condition
  // lets the unsigned index stop after 0.
  for (size_t k = raised.size(); k-- > 0;) {
    lefts[k] = std::min(lefts[k], edge - std::get<1>(raised[k]));
    edge = lefts[k] - 4 * kCellMargin;
  }
  const qint32 top = y - kLeaderLength - line;
  for (size_t k = 0; k < raised.size(); ++k) {
    const auto& [tx, tw, text] = raised[k];
    const qint32 middle = lefts[k] + tw / 2;
    g->OBJECTS_AddText(list, middle, top, Layer, text, 6, font);
    // The last two lengths are offsets from the start, not an end point. A text moved to the
    // middle 80 for a cell around 100 gets a leader slanting 20 to the right.
    g->OBJECTS_AddLine(list, middle, top + line, tx - middle, y - top - line, Layer, separator);
  }
}
