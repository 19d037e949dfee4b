/*
 * Turns the element's macro into the text shown. GetOutPutText finds the bound object, has
 * TranslateForObject expand the macro through ElementDataServices and the frame's query, passes
 * the result to the portal link calculation and then converts line breaks and literal backslashes.
 * OutPutText, OutScreenOnly, VLLinkParams and ConditionFontColor carry the outcome from the
 * calculation to drawing and to the portal link map. The quick-view handlers read and rewrite the
 * page start number inside the macro text and then recalculate. The remaining functions fill the
 * editor's choice lists and its parameter tree.
 */
#include "graphics/document/draw_var_text.h"

#include <QTextCursor>
#include <QTextDocument>

#include "framework/classes/vardok_rtf.h"
#include "core/messages.h"
#include "data/queries/query_result.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_object_link.h"
#include "model/links/portal_links.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/field_defs.h"

// The numbers are property slots: InitProperties creates 3 and 4, and GraphicObjectLink and
// ConditionLinks fetch them by the same numbers, so these places have to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawVarText, TVClass_DrawText, 209,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "TextO", "TVClass_TextOut"},
                       {3, "GraphicObjectLink", "TVClass_GraphicObjectLink"},
                       {4, "ConditionLinks", "TVClass_VLConditionLinks"},
                       {5, "TextRenderOptions", "TVClass_VLTextRenderOptions"})

namespace {
const QString kBlankResult = QStringLiteral("?");
// Both keys are in upper case because they are looked up in an upper-cased copy of the macro; the
// macro itself may use any case.
const QString kPrintSheetKey = QStringLiteral("%PRNBLATT");
const QString kPrintPageKey = QStringLiteral("%PRNPAGE");

// A text that is one dollar reference: exactly two "$", the first and the last character.
bool IsSingleDollarReference(const QString& AText) {
  // "$NAME$" passes; "Plan $NAME$" fails on its first character, and "$A$ $B$" fails because it
  // holds four dollar signs.
  return AText.size() >= 2 && AText.count(u'$') == 2 && AText.startsWith(u'$') && AText.endsWith(u'$');
}
}  // namespace

void TVClass_DrawVarText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicObjectLink>(3);
  InitVardokClass<TVClass_VLConditionLinks>(4);
}

// The pointer is cleared without a delete, so this must not run while link parameters are still
// held; FreeRuntimeData releases them first.
void TVClass_DrawVarText::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  VLLinkParams = nullptr;
  ConditionFontColor = 0;
}

// The element owns VLLinkParams. Setting it to null after the delete makes a second call harmless
// and sends GetConditionFontColor back to the base class.
void TVClass_DrawVarText::FreeRuntimeData() {
  delete VLLinkParams;
  VLLinkParams = nullptr;
  inherited::FreeRuntimeData();
}

void TVClass_DrawVarText::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Set after the base class has run, so that this element's own identifier is the one that
  // remains.
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawVarText);
}

QString TVClass_DrawVarText::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1155) : name;
}

QString TVClass_DrawVarText::GetObjName() const { return GetMsgText(1155); }

TVClass_GraphicObjectLink* TVClass_DrawVarText::GraphicObjectLink() const {
  return GetObjectAs<TVClass_GraphicObjectLink>(3);
}

TVClass_VLConditionLinks* TVClass_DrawVarText::ConditionLinks() const {
  return GetObjectAs<TVClass_VLConditionLinks>(4);
}

void TVClass_DrawVarText::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  inherited::ExecutePasteFromClipboard(ClipClass, InsertOption);
  const auto* clip = dynamic_cast<const TVClass_DrawVarText*>(ClipClass);
  // A clip of another class, or another kind of paste, gets only what the base class did above.
  // The link and the conditions are copied when both elements have them.
  if (InsertOption != tclpo_PasteClass || !clip) return;
  if (TVClass_GraphicObjectLink* l = GraphicObjectLink(); l && clip->GraphicObjectLink())
    l->AssignClass(clip->GraphicObjectLink());
  if (TVClass_VLConditionLinks* c = ConditionLinks(); c && clip->ConditionLinks()) c->AssignClass(clip->ConditionLinks());
}

// Renames and lists the frame query this element is linked to. With "-> Orders" as the link, the
// old name "Orders" and the new name "Bills", the link becomes "-> Bills". The whole name must
// match, so "-> Orders2" stays as it is.
void TVClass_DrawVarText::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                     QStringList* AList) {
  TVClass_GraphicObjectLink* link = GraphicObjectLink();
  if (!link) return;
  static const QString prefix = QStringLiteral("-> ");
  const QString value = link->QueryName();
  // The blank after the arrow belongs to the prefix: the object manager's query "->UTQREP" has
  // none and is therefore neither renamed nor listed.
  if (!value.startsWith(prefix)) return;
  // An empty old name means that nothing is renamed and the call only collects. The list below is
  // filled after the renaming and receives the new name, prefix included.
  if (!AOldName.isEmpty() && value == prefix + AOldName) link->SetQueryName(prefix + ANewName);
  if (AList) AList->append(link->QueryName());
}

bool TVClass_DrawVarText::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  // A width of -1 stands for no width given by the user and yields 300; other values are taken
  // over unchanged.
  ObjXWide = AUserWide == -1 ? 300 : AUserWide;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

void TVClass_DrawVarText::PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) {
  const TVClass_TextParams* p = TextParams();
  // The link map is built from the macro, not from the expanded text, together with the link
  // parameters and colour left by the last calculation.
  PORTAL_BasicLinkMap(ConditionLinks(), p ? p->Text() : QString(), World, LinkMapItems, VLLinkParams,
                      ConditionFontColor);
}

qint32 TVClass_DrawVarText::GetConditionFontColor() {
  // ConditionFontColor counts only while link parameters exist; without them the base class
  // decides the colour.
  if (VLLinkParams) return ConditionFontColor;
  return inherited::GetConditionFontColor();
}

void TVClass_DrawVarText::SetScreenOnlyPlaceholder() {
  OutPutText = kBlankResult;
  OutScreenOnly = true;
}

bool TVClass_DrawVarText::IsBlankResult(const QString& AText) const {
  const TVClass_TextParams* p = TextParams();
  // An RTF text without visible characters still holds control words and would not look empty, so
  // its plain text is tested.
  const QString plain = p && p->AsRTF() ? RTFToPlainText(AText, false) : AText;
  return plain.trimmed().isEmpty();
}

// Expands the text in up to three steps: general data, the first row of the linked query, general
// data again. GetOutPutText calls it only after it has found the text parameters, which are used
// below without a further test. Without the translation service the text comes back unchanged.
QString TVClass_DrawVarText::TranslateForObject(const TVClass_LoadedVardokObject* AObject, const QString& AText,
                                                const QString& AObjectID, bool AIsMesPoint) {
  const TVClass_TextParams* p = TextParams();
  const TElementDataServices& s = ElementDataServices();
  if (!s.TranslateGeneralText) return AText;
  // The passes read the same object: its language and the like are looked up once.
  const std::shared_ptr<void> run = s.BeginObjectTextRun ? s.BeginObjectTextRun(AObject) : nullptr;
  const qint32 language = p->Translation();
  const QString unitSystem = INFO_UnitSystem();
  // The document's and the group's values (pages, dates, scales, version names) are
  // gathered for the first pass whose text can name one: every such reference starts
  // with "%". An RTF text may hide its "%" in a control word, so it always has them.
  TLTO_CalculatedLocTypeVars values;
  // Shared by both general passes, so the values are gathered at most once. A plain text "Plan
  // $A$" gathers nothing in the first pass; if the query row then brings in a "%" reference, they
  // are gathered for the last pass.
  bool gathered = false;
  const auto valuesFor = [&](const QString& APassText) {
    if (!gathered && (p->AsRTF() || APassText.contains(u'%'))) {
      INFO_AppendMacroParameters(&values);
      gathered = true;
    }
    return &values;
  };
  // Calculation is held back here because the text may still hold references that only the query
  // row can fill. to_IgnoreUnknownFields is left out for the same reason: a field unknown to this
  // pass may be a column of the query.
  TSVO_TransOpts options{to_WithOutCalc, to_WithOutOr, to_GKtoSymbol};
  if (p->IgnoreDBBackSlash()) options.Include(to_DBBackSlashTag);
  if (p->ReplaceDBBackSlash()) options.Include(to_DBFieldCharSpace);
  if (p->AsRTF()) options.Include(to_AsRTF);
  QString text = s.TranslateGeneralText(AObject, AText, language, unitSystem, valuesFor(AText), AObjectID, options);
  if (IsBlankResult(text)) return text;

  const TVClass_GraphicObjectLink* link = GraphicObjectLink();
  // Stays null when the measurement service is not installed, and both measurement steps are then
  // skipped.
  TVClass_MesdataInvidList* mesData = s.MeasurementGraphicText ? DATA_GetMesData() : nullptr;
  // Measurement references of the object manager's query name the object's own data.
  if (mesData && link && link->QueryName().compare(QLatin1String("->UTQREP"), Qt::CaseInsensitive) == 0)
    s.MeasurementGraphicText(mesData, AObject, nullptr, GetDATA_DatabaseName(), AObjectID, p->AsRTF(), language, text);
  // The data-source query of the frame object gives its first row.
  if (text.contains(u'$') && GetDATA_Database() && link && s.TranslateResultText) {
    try {
      if (TVClass_VQSingleQuery* query = DATA_GetSourceQuery(link->QueryName()))
        if (const TLoadedSingleQueryResult* result =
                DATA_FrameQueryResultNeeded(query, AIsMesPoint ? 1 : 0, AObjectID, nullptr, false)) {
          // Statistics of the result's columns first, then its first row.
          if (mesData)
            s.MeasurementGraphicText(mesData, AObject, result->ResultTable(), GetDATA_DatabaseName(), AObjectID,
                                     p->AsRTF(), language, text);
          // The row is translated with an option set of its own; the one for the general passes is
          // kept aside and goes on into the last pass.
          TSVO_TransOpts recordOptions{to_UseChar13, to_GKtoSymbol};
          if (p->AsRTF()) recordOptions.Include(to_AsRTF);
          if (p->IgnoreUnknownFields()) recordOptions.Include(to_IgnoreUnknownFields);
          text = s.TranslateResultText(AObject, result, text, language, unitSystem, recordOptions);
        }
    } catch (const std::exception& e) {
      // The text of the first pass stays.
      INFO_AddGraphicException(e);
    }
  }
  if (IsBlankResult(text)) return text;

  // The second pass calculates what the first one left.
  options.Exclude(to_WithOutCalc);
  // Both restrictions of the first pass must be lifted before the last call, or what it left open
  // would stay open. The options for backslashes and RTF remain as they were set.
  options.Exclude(to_WithOutOr);
  options.Include(to_SymboltoGK);
  if (p->IgnoreUnknownFields()) options.Include(to_IgnoreUnknownFields);
  return s.TranslateGeneralText(AObject, text, language, unitSystem, valuesFor(text), AObjectID, options);
}

// Sets OutPutText, OutScreenOnly and the condition colour. The order matters: the text is expanded
// first, a blank one is replaced, the portal link sees the result, and only then are the backslash
// marks converted.
void TVClass_DrawVarText::GetOutPutText(bool ForDrawToDevice) {
  TVClass_TextParams* p = TextParams();
  if (!p) {
    SetScreenOnlyPlaceholder();
    return;
  }
  const TVClass_GraphicObjectLink* link = GraphicObjectLink();
  // The link counts objects from 1 while the DATA functions count from 0. Without a link the first
  // object is meant.
  const qint32 objectIndex = link ? link->MFrameObjIndex() : 1;
  QString objectID;
  const bool isMesPoint = DATA_GetFrameObjectIdent(objectIndex - 1, objectID);
  TVClass_LoadedVardokObject* object = DATA_GetObject(objectIndex - 1);
  // Only the first object may be replaced by the database object of the graphic. An element bound
  // to object 2 stays without an object when the frame has just one.
  if (!object && objectIndex == 1) object = DATA_GetDBVardokObject();
  const QString macro = p->Text();
  // Drawing shows the text of the calculation unless it uses page-dependent object variables.
  if (ForDrawToDevice && !OutPutText.isEmpty()) {
    const auto pageDependent = ElementDataServices().UsesPageDependentVariables;
    // The stored text is kept unless there is an object, the service is installed and it reports
    // page-dependent variables. Only then is the text expanded again for the page being drawn.
    if (!object || !pageDependent || !pageDependent(object, macro)) return;
  }

  OutScreenOnly = false;
  // Starts again from the font's own colour at each calculation, so that a condition colour from
  // an earlier one does not linger.
  if (const TVClass_Font* f = Font()) ConditionFontColor = f->FontColor();
  QString text = QView_ParseQVSelectors(macro, p->AsRTF());
  if (object) {
    OutPutText = TranslateForObject(object, text, objectID, isMesPoint);
  } else if (macro.isEmpty()) {
    SetScreenOnlyPlaceholder();
  } else if (INFO_IsPartOfMFrame() && (DATA_GetObject(0) || DATA_GetDBVardokObject())) {
    // The frame does have an object, only not the one this element is bound to, so the question
    // mark is shown instead of the macro.
    SetScreenOnlyPlaceholder();
  } else {
    OutPutText = macro;
    // With no object at all the macro itself is shown. A lone "$NAME$" is marked as screen-only,
    // while "Plan $NAME$" is not.
    OutScreenOnly = IsSingleDollarReference(macro);
  }
  if (IsBlankResult(OutPutText)) SetScreenOnlyPlaceholder();

  // The link calculation receives the text before the final formatting, with its backslashes and
  // the characters 16 and 17 still in place.
  PORTAL_CalculateLink(link ? link->QueryName() : QString(), objectIndex, ConditionLinks(), OutPutText, VLLinkParams,
                       ConditionFontColor);
  FinalFormatOutPutText();
}

void TVClass_DrawVarText::FinalFormatOutPutText() {
  const TVClass_TextParams* p = TextParams();
  if (p && p->AsRTF()) {
    if (RTFToPlainText(OutPutText, false).isEmpty()) {
      OutPutText = kBlankResult;
      return;
    }
    // The marks are replaced in the text of the document, not in its control words,
    // which would otherwise be torn apart.
    TVardokRTF holder;
    holder.SetRTFString(OutPutText);
    QTextDocument* d = holder.Document();
    // The search goes on from the cursor behind the new block. This loop has to finish before the
    // marks are replaced, since it would otherwise turn the literal backslashes into line breaks
    // as well.
    for (QTextCursor c = d->find(QStringLiteral("\\")); !c.isNull(); c = d->find(QStringLiteral("\\"), c)) {
      c.removeSelectedText();
      c.insertBlock();
    }
    for (const QChar mark : {QChar(16), QChar(17)})
      for (QTextCursor c = d->find(QString(mark)); !c.isNull(); c = d->find(QString(mark), c))
        c.insertText(QStringLiteral("\\"));
    OutPutText = holder.RTFString();
    return;
  }
  // The same order holds for plain text: "A\B", character 16, "C" first becomes two lines, "A" and
  // "B", character 16, "C"; then the mark turns into a backslash and the second line reads "B\C".
  OutPutText.replace(u'\\', u'\r');
  OutPutText.replace(QChar(16), u'\\');
  OutPutText.replace(QChar(17), u'\\');
}

// Finds the reference in an upper-cased copy and reads or changes the macro at the same positions.
// When there is no text, no key or no closing dollar sign, the answer is 1 and nothing is written.
qint32 TVClass_DrawVarText::GetSetPrnActPage(qint32 APageNumber, bool ASet) {
  TVClass_TextParams* p = TextParams();
  if (!p) return 1;
  QString text = p->Text();
  const QString upper = text.toUpper();
  const QString key = upper.contains(kPrintSheetKey) ? kPrintSheetKey
                      : upper.contains(kPrintPageKey) ? kPrintPageKey
                                                      : QString();
  if (key.isEmpty()) return 1;
  const qsizetype start = upper.indexOf(u'$' + key);
  if (start < 0) return 1;
  const qsizetype close = upper.indexOf(u'$', start + 1);
  if (close < 0) return 1;
  // The search runs backwards from the closing dollar sign. In "a@b $%PRNPAGE$" it meets the "@"
  // before the reference, which the comparison with start rejects.
  const qsizetype at = upper.lastIndexOf(u'@', close);
  const bool hasAt = at > start;
  if (!ASet) {
    if (!hasAt) return 1;
    bool ok = false;
    // In "$%PRNPAGE@3$" the "@" is at 9 and the closing dollar sign at 11, so one character is
    // read from position 10, giving 3.
    const qint32 n = text.mid(at + 1, close - at - 1).toInt(&ok);
    return ok ? n : 1;
  }
  const QString number = QString::number(APageNumber);
  // An existing number is replaced; without one, "$%PRNPAGE$" becomes "$%PRNPAGE@5$" for page 5.
  if (hasAt)
    text.replace(at + 1, close - at - 1, number);
  else
    text.insert(close, u'@' + number);
  p->SetText(text);
  return APageNumber;
}

TV_Vardok* TVClass_DrawVarText::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  if (dynamic_cast<TVClass_QVC_PrintPageStartNumber*>(AConfig)) {
    const TVClass_TextParams* p = TextParams();
    const QString upper = p ? p->Text().toUpper() : QString();
    // The start number setting is offered only when the macro names one of the two keys; otherwise
    // there would be nothing to change.
    return upper.contains(kPrintSheetKey) || upper.contains(kPrintPageKey) ? this : nullptr;
  }
  return inherited::QView_IAmQVClassHandler(AConfig);
}

bool TVClass_DrawVarText::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  if (auto* config = dynamic_cast<TVClass_QVC_PrintPageStartNumber*>(AConfig)) {
    // The page argument plays no part in reading, hence the 0.
    config->SetStartNumber(quint16(GetSetPrnActPage(0, false)));
    return true;
  }
  return inherited::QView_PrepareConfigClass(AConfig);
}

void TVClass_DrawVarText::QView_DoPropChange(TV_Vardok* AConfig) {
  if (auto* config = dynamic_cast<TVClass_QVC_PrintPageStartNumber*>(AConfig)) {
    GetSetPrnActPage(config->StartNumber(), true);
    // The macro has changed, so the displayed text has to be calculated anew.
    CalcDrawCanvas();
    return;
  }
  inherited::QView_DoPropChange(AConfig);
}

// ---- Editor lists ------------------------------------------------------------------------------

bool TVClass_DrawVarText::QView_SelectorParamChange(TV_Vardok*) { return HasSelectorContent; }

QString TVClass_DrawVarText::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

void TVClass_DrawVarText::TabList_AddListItems(TV_Vardok* APropVardok, qint32, QStringList& AList) {
  constexpr qint32 kQueryImage = 90;
  if (dynamic_cast<TVClass_GraphicObjectLink*>(APropVardok)) {
    TabList_AddListItem(AList, GetMsgText(5884) + QStringLiteral(" [") + QLatin1String(FrameObjectManagerQueryName) +
                                   QLatin1Char(']'),
                        kQueryImage);
    // The object manager's query comes first in the list, followed by the query sources of the
    // graphic.
    DATA_AddQueryDataSources(AList);
  } else if (const auto* setting = dynamic_cast<TVClass_VLQLSetting*>(APropVardok)) {
    PORTAL_AddLayoutQVCNames(setting, AList);
  }
}

bool TVClass_DrawVarText::BuildParameterTree(TV_Vardok* APropVardok, qint32 APropID, TVClass_VardokTree* ATree,
                                             QString& AInfoHint) {
  AInfoHint = GetMsgText(2715);
  const TVClass_GraphicObjectLink* link = GraphicObjectLink();
  if (!APropVardok || !ATree || !link) return true;
  // The same conversion from the link's count to the zero-based index as in GetOutPutText.
  const TVClass_LoadedVardokObject* object = DATA_NeedObject(qint32(link->MFrameObjIndex()) - 1);
  if (!dynamic_cast<TVClass_TextParams*>(APropVardok)) {
    PORTAL_BuildLinkParameters(object, link->QueryName(), APropVardok, APropID, ATree);
    // Properties other than the text itself get the link's parameters only; the fields and query
    // columns below are for the macro.
    return true;
  }
  const TElementDataServices& s = ElementDataServices();
  if (object && s.ObjectTypeParameters && s.ObjectDefinitions && s.ObjectDescriptor) {
    // The fields of every head table, then the object's run-time variables.
    s.ObjectTypeParameters(s.ObjectDefinitions(object), ATree, s.ObjectDescriptor(object), -1, -1,
                           1u << lbtvo_addallheadtables);
    s.ObjectTypeParameters(s.ObjectDefinitions(object), ATree, s.ObjectDescriptor(object), 3, -1, 1u << lbtvo_locvars);
  }
  // Added even when no object is bound, because the columns come from the linked query.
  AddDataSourceQueryParams(link->QueryName(), ATree);
  return true;
}
