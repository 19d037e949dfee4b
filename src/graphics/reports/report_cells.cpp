/*
 * Gives calculated report cells their look and their link, and declares the stored classes this
 * needs. TVClass_ReportCol walks its column's designs in collection order, and the first design
 * that applies is copied into the cell's own TVClass_GraphicCellDesign, so the cell does not refer
 * back to the column's design. Cells create their design and link parameters on demand through the
 * Needed methods. CalculateCellDesignAndURL reads the cell's text, so the text must be set before
 * it runs.
 */
#include "graphics/reports/report_cells.h"

#include <QDebug>

#include "core/messages.h"
#include "core/sql_values.h"
#include "core/text_macros.h"
#include "drawing/graphic_interfaces.h"
#include "model/links/portal_links.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/report.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table_structure.h"

// The numbers are the idents by which InitProperties and the getters address a property. An ident
// changed here has to change there as well, with the same property type.
VARDOK_IMPLEMENT_CLASS(TVClass_VReportCellDesign, TV_Vardok, 371,
                       {1, "CellDesignName", "TV_PropertyString"},
                       {2, "CellConditionType", "TV_PropertyByte"},
                       {3, "Condition", "TV_PropertyString"},
                       {4, "CellTextFormat", "TV_PropertyByte"},
                       {5, "Font", "TVClass_Font"},
                       {6, "BackGround", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportCellDesigns, TV_Vardok, 396,
                       {0, "VReportCellDesign", "TVClass_VReportCellDesign"})
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicCellDesign, TV_Vardok, 402,
                       {1, "CellWide", "TV_PropertyWord16"},
                       {2, "Font", "TVClass_Font"},
                       {3, "BackGround", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportCell, TV_Vardok, 352,
                       {1, "CellType", "TV_PropertyByte"},
                       {2, "CellText", "TV_PropertyString"},
                       {3, "CellDesign", "TVClass_GraphicCellDesign"},
                       {4, "VLLinkParams", "TVClass_VLLinkParams"},
                       {5, "CellDocumentName", "TV_PropertyString"})

namespace {

// A new background draws no outline.
void DeclareBackground(TV_Vardok& AOwner, quint8 AIdent, qint32 ASortID) {
  // The outline byte is written only when InitVardokClass returns true; on false, an outline
  // setting already present is left as it is.
  if (AOwner.InitVardokClass<TVClass_SignOutLine>(AIdent, ASortID))
    if (auto* background = AOwner.GetObjectAs<TVClass_SignOutLine>(AIdent))
      if (TVClass_Line* outline = background->GetOutLine()) outline->SetPVByte(1, 0);
}

}  // namespace

void TVClass_VReportCellDesign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  // Format 2 is the one CellFieldType maps to vardft_Double, so a new design compares cell texts
  // as numbers until another format is set.
  if (InitProperty<TV_PropertyByte>(4)) SetCellTextFormat(2);
  InitVardokClass<TVClass_Font>(5, 1);
  DeclareBackground(*this, 6, 2);
}

// The label falls back to the condition when the design has no name. With SortID 3 and an unnamed
// design whose condition has 20 characters, it reads "3.) ", the first 15 characters and "..."; a
// condition of exactly 15 characters is shown uncut.
QString TVClass_VReportCellDesign::GetUserClassName() const {
  QString name = CellDesignName();
  if (name.isEmpty()) {
    name = Condition();
    if (name.size() > 15) name = name.left(15) + QStringLiteral("...");
  }
  return QString::number(SortID) + QStringLiteral(".) ") + name;
}

TVClass_Font* TVClass_VReportCellDesign::Font() const { return GetObjectAs<TVClass_Font>(5); }
TVClass_SignOutLine* TVClass_VReportCellDesign::BackGround() const { return GetObjectAs<TVClass_SignOutLine>(6); }

void TVClass_VReportCellDesign::BuildCellTextParameters(TVClass_VardokTree* Tree) const {
  if (!Tree) return;
  TVClass_VardokTreeNode* group = Tree->AddNameDescriptorNode(nullptr, 3308, QStringLiteral("CALCPARS"), 46, nullptr);
  Tree->AddNameDescriptorNode(group, 3439, QStringLiteral("%CELLTEXT"), 110, nullptr);
}

// Formats other than 2, 4 and 8, including 0, compare as text. Result conditions use this kind
// twice, to normalise the cell text and to evaluate it, so both steps agree.
TVardokFieldType TVClass_VReportCellDesign::CellFieldType() const {
  switch (CellTextFormat()) {
    case 2:
      return vardft_Double;
    case 4:
      return vardft_Date;
    case 8:
      return vardft_TimeStamp;
    default:
      return vardft_Text;
  }
}

void TVClass_VReportCellDesigns::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VReportCellDesign::StaticClass());
}

QString TVClass_VReportCellDesigns::GetUserClassName() const { return GetMsgText(3442); }

void TVClass_VReportCellDesigns::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VReportCellDesign::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

// Gives null when the item is not a TVClass_VReportCellDesign, which is why the loops over the
// designs test the result before using it.
TVClass_VReportCellDesign* TVClass_VReportCellDesigns::Design(qint32 AIndex) const {
  return dynamic_cast<TVClass_VReportCellDesign*>(CollectionItemClass(AIndex));
}

TVClass_VReportCellDesign* TVClass_VReportCellDesigns::AddDesign() {
  return AddClassToCollection<TVClass_VReportCellDesign>();
}

// Only record conditions are searched, because the other kinds are not evaluated against a record:
// result conditions see just the cell text, and confidence designs are applied without evaluating
// any condition.
void TVClass_VReportCellDesigns::AddQueryFieldNames(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_VReportCellDesign* design = Design(i); design && design->CellConditionType() == tcd_recordcondition)
      StrCollectDollarNames(design->Condition(), AList);
}

// A non-empty ASignTableName replaces the library name in each design that has a background sign
// with definitions; an empty one keeps the design's own name. The name is written into the
// design's sign itself, not into a copy.
void TVClass_VReportCellDesigns::LoadSgnSymTabs(const QString& ASignTableName) {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_VReportCellDesign* design = Design(i);
    TVClass_GraphicSign* sign = design && design->BackGround() ? design->BackGround()->GetSign() : nullptr;
    TVClass_MergedSign* defs = sign ? sign->GetSignDefs() : nullptr;
    if (!defs) continue;
    if (!ASignTableName.isEmpty()) defs->SetSignTab(ASignTableName);
    // Runs after the name is set, so the replacing library is the one loaded. Without a
    // SignRegistry the names are still changed but nothing is loaded.
    if (SignRegistry && !defs->SignTab().isEmpty()) SignRegistry->LoadSignLib(defs->SignTab(), true);
  }
}

void TVClass_GraphicCellDesign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitVardokClass<TVClass_Font>(2);
  DeclareBackground(*this, 3, -1);
}

TVClass_Font* TVClass_GraphicCellDesign::Font() const { return GetObjectAs<TVClass_Font>(2); }
TVClass_SignOutLine* TVClass_GraphicCellDesign::BackGround() const { return GetObjectAs<TVClass_SignOutLine>(3); }

// Each part is copied only when both sides have it; otherwise the cell keeps the font or
// background it had.
void TVClass_GraphicCellDesign::AssignFromConditionCellDesign(const TVClass_VReportCellDesign& ADesign) {
  if (Font() && ADesign.Font()) Font()->AssignClass(ADesign.Font());
  if (BackGround() && ADesign.BackGround()) BackGround()->AssignClass(ADesign.BackGround());
}

// Idents 3 and 4 are left out on purpose of this list: the Needed methods create them, so
// CellDesign and VLLinkParams return null for a plain cell and callers have to expect that.
void TVClass_VReportCell::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(5);
}

void TVClass_VReportCell::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  HasTrueLink = false;
  TrueLinkColor = 0;
  LaborCellFlag = vrcf_ReportLaborParameterLine;
  RepeatDynCaption = false;
}

// The runtime members are plain fields without an ident, so they are copied by hand. A new one
// needs a line here and a start value in CreateRuntimeData. From a source of another class only
// the inherited part is taken over.
void TVClass_VReportCell::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_VReportCell*>(Source)) {
    HasTrueLink = s->HasTrueLink;
    TrueLinkColor = s->TrueLinkColor;
    LaborCellFlag = s->LaborCellFlag;
    RepeatDynCaption = s->RepeatDynCaption;
  }
}

TVClass_GraphicCellDesign* TVClass_VReportCell::CellDesign() const { return GetObjectAs<TVClass_GraphicCellDesign>(3); }
TVClass_VLLinkParams* TVClass_VReportCell::VLLinkParams() const { return GetObjectAs<TVClass_VLLinkParams>(4); }

// An existing design is reused, so its CellWide survives when a new font and background are
// assigned.
TVClass_GraphicCellDesign* TVClass_VReportCell::CellDesignNeeded() {
  if (!CellDesign()) InitVardokClass<TVClass_GraphicCellDesign>(3);
  return CellDesign();
}

TVClass_VLLinkParams* TVClass_VReportCell::VLLinkParamsNeeded() {
  if (!VLLinkParams()) InitVardokClass<TVClass_VLLinkParams>(4);
  return VLLinkParams();
}

// Pointers obtained earlier from VLLinkParams or VLLinkParamsNeeded must not be used after this.
void TVClass_VReportCell::RemoveVLLinkParams() { FreeObject(4); }

bool TVClass_VReportCell::IsDynCaption() const {
  return LaborCellFlag == vrcf_ReportLaborDynCaptionFixed || LaborCellFlag == vrcf_ReportLaborDynCaptionRemove;
}

// The project is the first six characters of the text: "ABC123XYZ" gives "ABC123", and a shorter
// text is taken whole. The comparison ignores case, so "database" gives "DBDEF" while ADocument
// keeps the text as written.
void TVClass_VReportCell::GetDocumentLink(QString& AProjectID, QString& ADocument) const {
  ADocument = CellText();
  AProjectID = ADocument.compare(u"DATABASE", Qt::CaseInsensitive) == 0 ? QStringLiteral("DBDEF") : ADocument.left(6);
}

// ---- Choosing a cell's design and link ---------------------------------------------------

bool TVClass_ReportCol::PortalEnabled() const {
  // Stays null unless a parent offers the interface; the result is then false, and the order of
  // the two tests keeps the null pointer from being used.
  IVardokGraphic* graphic = nullptr;
  return ParentSupports(graphic) && graphic->PortalEnabled();
}

// Design and link are settled independently: a cell can get either, both or neither. The order of
// the designs is their priority; if the first fails and the second holds, the third is not
// examined. The cell's design is created only after a condition has held.
void TVClass_ReportCol::CalculateCellDesignAndURL(TVClass_VReportCell* ACell, const TVClass_VardokObject* AVardokObject,
                                                  const TVClass_Record* ARecord,
                                                  const TVClass_TableStructure* ATableStructure,
                                                  bool AKeepNumericNULL) const {
  const TVClass_VReportCellDesigns* designs = CellDesigns();
  for (qint32 i = 0; designs && i < designs->Count(); ++i) {
    const TVClass_VReportCellDesign* design = designs->Design(i);
    if (!design || design->Condition().isEmpty()) continue;
    try {
      // Stays false for confidence designs, even those with a condition text;
      // CalculateCellConfidence applies them.
      bool holds = false;
      if (design->CellConditionType() == tcd_recordcondition) {
        bool unknownOrEmpty = false;
        holds = EvaluateRecordConditionExt(design->Condition(), ARecord,
                                           ATableStructure ? ATableStructure->FieldDefs() : nullptr, AKeepNumericNULL,
                                           unknownOrEmpty, u'%', u'_');
      } else if (design->CellConditionType() == tcd_resultcondition) {
        // Normalised anew for each design, since one may compare the same text as a number and the
        // next as a date.
        const QString text = StrNormalizeValueText(ACell->CellText(), design->CellFieldType());
        holds = EvaluateValueCondition(text, design->Condition(), design->CellFieldType(), AKeepNumericNULL, u'%', u'_');
      }
      if (!holds) continue;
      ACell->CellDesignNeeded()->AssignFromConditionCellDesign(*design);
      break;
    } catch (const std::exception& e) {
      // A design that cannot be examined does not apply; the next one is tried.
      qWarning().noquote() << QStringLiteral("Cell design %1 not applied: %2").arg(i + 1).arg(QString::fromUtf8(e.what()));
    }
  }
  // Reset ahead of the early returns below, so a cell calculated again does not keep the flag and
  // colour of a former link.
  ACell->HasTrueLink = false;
  ACell->TrueLinkColor = 0;
  // The links are looked at first: the document setting is found through the parents.
  if (!ConditionLinks() || ConditionLinks()->Count() == 0 || !PortalEnabled()) return;
  const TVClass_VLConditionLink* link = ConditionLinks()->FindTrueCondition(ACell->CellText(), ARecord, ATableStructure, 0);
  if (!link || !link->GetVLLink()) return;
  // GetLinkParams needs an object to fill, so the parameters are created before it is known
  // whether the link can be built. On failure they are removed again, and flag and colour keep
  // their reset values.
  if (link->GetVLLink()->GetLinkParams(ACell->VLLinkParamsNeeded(), QString(), AVardokObject, ARecord, ATableStructure)) {
    ACell->HasTrueLink = true;
    ACell->TrueLinkColor = quint32(link->FontColor());
  } else {
    ACell->RemoveVLLinkParams();
  }
}

// No condition is evaluated: the caller decides that the cell qualifies, and the first confidence
// design is applied even if its condition is empty. It overwrites a font and background given by
// an earlier design. Without such a design the cell stays unchanged.
void TVClass_ReportCol::CalculateCellConfidence(TVClass_VReportCell* ACell) const {
  const TVClass_VReportCellDesigns* designs = CellDesigns();
  for (qint32 i = 0; designs && i < designs->Count(); ++i) {
    const TVClass_VReportCellDesign* design = designs->Design(i);
    if (design && design->CellConditionType() == tcd_ConfidenceCondition) {
      ACell->CellDesignNeeded()->AssignFromConditionCellDesign(*design);
      return;
    }
  }
}
