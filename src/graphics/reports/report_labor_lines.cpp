/*
 * Builds the stored tree of a laboratory report's lines: a collection of lines, each with its
 * child objects, and the dynamic captions, which reuse the text class. The InitProperties methods
 * of the single objects create numbered slots, and the accessors read them back by the same
 * numbers. LineType decides which child gives an unnamed line its title and appears below it in
 * the tree; the other children stay in place with their data. Both collections load their items
 * through LoadClassCollection and give the editors the same options.
 */
#include "graphics/reports/report_labor_lines.h"

#include "core/messages.h"
#include "core/text_primitives.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/text_params.h"
#include "graphics/elements/text_params_cyrillic.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/report.h"
#include "framework/persistent/tv_property.h"

// An entry numbered 0 names the item class of a collection; the other numbers are the slots that
// InitProperties creates and the accessors read. Renumbering a slot therefore means changing the
// registration, InitProperties and the accessor together.
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborLineParam, TV_Vardok, 505, {1, "ParameterName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborLineText, TV_Vardok, 506, {1, "TextParams", "TVClass_TextParams"},
                       {2, "Font", "TVClass_Font"}, {3, "BackGround", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborLineMesProg, TV_Vardok, 730, {1, "DatType", "TV_PropertyString"},
                       {2, "MesProgName", "TV_PropertyString"}, {3, "UseSignifikant", "TV_PropertyBoolean"},
                       {4, "SignifikantAnzahl", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborDynamicCaptions, TV_Vardok, 735,
                       {0, "ReportLaborLineText", "TVClass_ReportLaborLineText"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborLine, TV_Vardok, 502, {1, "LineName", "TV_PropertyString"},
                       {2, "LineType", "TV_PropertyByte"}, {3, "LineParam", "TVClass_ReportLaborLineParam"},
                       {4, "LineText", "TVClass_ReportLaborLineText"},
                       {5, "LineMesProg", "TVClass_ReportLaborLineMesProg"},
                       {6, "RemoveHeaders", "TV_PropertyBoolean"},
                       {7, "DynamicCaptions", "TVClass_ReportLaborDynamicCaptions"},
                       {8, "RepeatDynamicCaptions", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLaborLines, TV_Vardok, 503, {0, "ReportLaborLine", "TVClass_ReportLaborLine"})

namespace {

// Both line collections describe themselves alike to the editors.
void LaborCollectionInfo(TCollectionOptions& CollectionOptions, TV_VardokClass AItemClass) {
  // Both callers run the inherited method first, so these values replace whatever it put into the
  // same fields.
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

}  // namespace

// ---- Parameter ------------------------------------------------------------------------------

void TVClass_ReportLaborLineParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_ReportLaborLineParam::GetUserClassName() const { return GetMsgText(6157); }

QString TVClass_ReportLaborLineParam::GetDatType() const {
  // Only the first colon counts: "AB:C:D" gives "AB", and a name that starts with a colon gives an
  // empty type, just as a name without one does.
  const QString name = ParameterName();
  const qsizetype colon = name.indexOf(u':');
  return colon < 0 ? QString() : name.left(colon);
}

QString TVClass_ReportLaborLineParam::GetUIMesParamName() const {
  const IVardokGraphicElementar* element = nullptr;
  // The element pointer is used only when ParentSupports reports success; otherwise the parameter
  // shows its stored name.
  return ParentSupports(element) ? element->INFO_GetGraphicParamName(ParameterName()) : ParameterName();
}

// ---- Text -----------------------------------------------------------------------------------

void TVClass_ReportLaborLineText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TextParams>(1, 1);
  InitVardokClass<TVClass_Font>(2, 2);
  // A new text line has no outline around its background.
  if (InitVardokClass<TVClass_SignOutLine>(3, 3))
    if (TVClass_Line* outline = BackGround()->GetOutLine()) outline->SetStyle(0);
}

void TVClass_ReportLaborLineText::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Works on the text and the font together, so it has to wait until InitProperties has created
  // both slots.
  CheckTextParamsCyrillic(TextParams(), Font());
}

void TVClass_ReportLaborLineText::InitHelp() {
  inherited::InitHelp();
  // The text line and its text parameters share one help page, while font, sign, sign definitions,
  // colours and outline have their own.
  SetHelpClassID(5334);
  if (TVClass_TextParams* params = TextParams()) params->SetHelpClassID(5334);
  if (TVClass_Font* font = Font()) font->SetHelpClassID(5336);
  TVClass_SignOutLine* background = BackGround();
  // Sign and outline are both reached through the background, so without it nothing is left to
  // set.
  if (!background) return;
  if (TVClass_GraphicSign* sign = background->GetSign()) {
    sign->SetHelpClassID(5338);
    if (TV_Vardok* defs = sign->GetSignDefs()) defs->SetHelpClassID(5340);
    if (TV_Vardok* colours = sign->GetColors()) colours->SetHelpClassID(5342);
  }
  if (TVClass_Line* outline = background->GetOutLine()) outline->SetHelpClassID(5344);
}

QString TVClass_ReportLaborLineText::GetUserClassName() const {
  const TVClass_TextParams* params = TextParams();
  const QString text = params ? params->Text() : QString();
  // Characters are replaced before the cut, so the limit of 30 applies to the text as it is
  // displayed. A line without a name of its own uses this result in its title.
  return StrTruncateEllipsis(StrReplaceChars(text, u"\\\r\t", 2, u' '), 30);
}

void TVClass_ReportLaborLineText::TreeViewUI_CreateChildNodes() {
  // The sign and the outline hang directly below the text node, without a level for the background
  // that owns them. The text parameters get no node of their own here.
  TreeViewUI_AddChildClass(Font());
  if (TVClass_SignOutLine* background = BackGround()) {
    TreeViewUI_AddChildClass(background->GetSign());
    TreeViewUI_AddChildClass(background->GetOutLine());
  }
}

TVClass_TextParams* TVClass_ReportLaborLineText::TextParams() const { return GetObjectAs<TVClass_TextParams>(1); }
TVClass_Font* TVClass_ReportLaborLineText::Font() const { return GetObjectAs<TVClass_Font>(2); }
TVClass_SignOutLine* TVClass_ReportLaborLineText::BackGround() const { return GetObjectAs<TVClass_SignOutLine>(3); }

// ---- Programme ------------------------------------------------------------------------------

void TVClass_ReportLaborLineMesProg::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  // The default of 2 is set only when InitProperty reports true for the slot; otherwise the value
  // already there is kept.
  if (InitProperty<TV_PropertyByte>(4)) SetSignifikantAnzahl(2);
}

QString TVClass_ReportLaborLineMesProg::GetUserClassName() const {
  // Without a data type the programme name is not shown, even if one is stored. Type "AB" with
  // programme "P1" gives "AB:P1"; without a programme a message text takes the place after the
  // colon.
  if (DatType().isEmpty()) return GetMsgText(3331);
  const QString programme = MesProgName();
  return DatType() + u':' + (programme.isEmpty() ? GetMsgText(6367) : programme);
}

// ---- Dynamic captions -----------------------------------------------------------------------

void TVClass_ReportLaborDynamicCaptions::InitProperties() {
  inherited::InitProperties();
  // The items are text lines of the same class as LineText, so a caption has its own text, font
  // and background.
  LoadClassCollection(TVClass_ReportLaborLineText::StaticClass());
}

QString TVClass_ReportLaborDynamicCaptions::GetUserClassName() const { return GetMsgText(4067); }

void TVClass_ReportLaborDynamicCaptions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  LaborCollectionInfo(CollectionOptions, TVClass_ReportLaborLineText::StaticClass());
}

TVClass_ReportLaborLineText* TVClass_ReportLaborDynamicCaptions::Caption(qint32 AIndex) const {
  // An item of another class gives null; the index is passed on as it is.
  return dynamic_cast<TVClass_ReportLaborLineText*>(CollectionItemClass(AIndex));
}

TVClass_ReportLaborLineText* TVClass_ReportLaborDynamicCaptions::AddCaption(const QString& AText) {
  auto* caption = AddClassToCollection<TVClass_ReportLaborLineText>();
  // Relies on the text parameters that InitProperties creates in slot 1. A caption's position ties
  // it to a report column, so captions have to be added in column order.
  caption->TextParams()->SetText(AText);
  return caption;
}

// ---- Line -----------------------------------------------------------------------------------

void TVClass_ReportLaborLine::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  // Only the child of the line's kind is shown, so none of them is listed by default.
  InitVardokClass<TVClass_ReportLaborLineParam>(3, 0);
  // The children exist whatever the line's type is; GetUserClassName relies on this when it reads
  // the child of the current kind.
  InitVardokClass<TVClass_ReportLaborLineText>(4, 0);
  InitVardokClass<TVClass_ReportLaborLineMesProg>(5, 0);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_ReportLaborDynamicCaptions>(7, 0);
  InitProperty<TV_PropertyByte>(8);
}

void TVClass_ReportLaborLine::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(5328);
  // LineText is left out because it assigns its help pages in its own InitHelp.
  if (TV_Vardok* param = LineParam()) param->SetHelpClassID(5332);
  if (TV_Vardok* programme = LineMesProg()) programme->SetHelpClassID(7085);
  if (TV_Vardok* captions = DynamicCaptions()) captions->SetHelpClassID(7111);
}

QString TVClass_ReportLaborLine::GetUserClassName() const {
  QString name = LineName();
  // A name given by the user wins over the content. With SortID 3, no name and the parameter
  // "AB:C", the title is "3: AB:C"; a type outside the cases leaves only "3: ".
  if (name.isEmpty()) {
    switch (LineType()) {
      case rplb_MesParam:
        name = LineParam()->ParameterName();
        break;
      case rplb_Text:
        name = LineText()->GetUserClassName();
        break;
      case rplb_NewPage:
        name = GetMsgText(3685);
        break;
      case rplb_MesProg:
        name = LineMesProg()->GetUserClassName();
        break;
      case rplb_DynamicCaptions:
        name = GetMsgText(4067);
        break;
    }
  }
  return QString::number(SortID) + QStringLiteral(": ") + name;
}

void TVClass_ReportLaborLine::TreeViewUI_CreateChildNodes() {
  // A page break has nothing to edit below it, so it adds no node; neither does a type value
  // outside the enumeration.
  switch (LineType()) {
    case rplb_MesParam:
      TreeViewUI_AddChildClass(LineParam());
      break;
    case rplb_Text:
      TreeViewUI_AddChildClass(LineText());
      break;
    case rplb_NewPage:
      break;
    case rplb_MesProg:
      TreeViewUI_AddChildClass(LineMesProg());
      break;
    case rplb_DynamicCaptions:
      TreeViewUI_AddChildClass(DynamicCaptions());
      break;
  }
}

// ---- Lines ----------------------------------------------------------------------------------

void TVClass_ReportLaborLines::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ReportLaborLine::StaticClass());
}

QString TVClass_ReportLaborLines::GetUserClassName() const { return GetMsgText(3684); }

void TVClass_ReportLaborLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  LaborCollectionInfo(CollectionOptions, TVClass_ReportLaborLine::StaticClass());
}

TVClass_ReportLaborLine* TVClass_ReportLaborLines::Line(qint32 AIndex) const {
  return dynamic_cast<TVClass_ReportLaborLine*>(CollectionItemClass(AIndex));
}

TVClass_ReportLaborLine* TVClass_ReportLaborLines::AddLine(TVReportLaborLine ALineType) {
  auto* line = AddClassToCollection<TVClass_ReportLaborLine>();
  // The type only selects among children that belong to the line anyway, so it can be set after
  // creation and changed later without rebuilding the line.
  line->SetLineType(ALineType);
  return line;
}

void TVClass_ReportLaborLines::LoadSgnSymTabs(const QString& ASignTableName) {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_ReportLaborLine* line = Line(i);
    // LineType is not asked: lines of other kinds carry a LineText too, so their backgrounds are
    // also covered. A line without text or background is passed over.
    const TVClass_SignOutLine* background = line && line->LineText() ? line->LineText()->BackGround() : nullptr;
    if (background) LoadSignTable(background->GetSign(), ASignTableName);
  }
}
