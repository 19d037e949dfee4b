// Services the element kinds and their editors share: the key of the documents an
// element shows, the series-parameter tree and the files of the graphic.

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_search.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/user_palette.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/node_tree.h"

namespace {
// Persistent class ids of the document classes above this library.
constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kLayoutListClassID = 202;
}  // namespace

void TVClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(TGraphPictureADCLink ALinkType, const QString& AINVID,
                                                        const QString& AMesINVID, QString& APRJID,
                                                        QString& ALinkText) {
  APRJID = AINVID.left(6);
  ALinkText.clear();
  switch (ALinkType) {
    case gpadcl_database:
      APRJID = QStringLiteral("DBDEF");
      ALinkText = QStringLiteral("DATABASE");
      break;
    case gpadcl_project:
      ALinkText = QStringLiteral("PROJECT");
      break;
    case gpadcl_location:
      ALinkText = AINVID;
      break;
    case gpadcl_invid:
      ALinkText = AMesINVID.isEmpty() ? AINVID : AMesINVID;
      break;
  }
}

TV_Vardok* TVClass_GraphicElementar::DOCUMENTS_GetADCObjectsCache() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->GetADCObjectsCache() : nullptr;
}

void TVClass_GraphicElementar::DOCUMENTS_ClearDocumentsCache() const {
  if (TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache()) cache->FreeAll();
}

bool TVClass_GraphicElementar::DOCUMENTS_PrepareADCObjects(TGraphPictureADCLink ALinkType,
                                                           TADCGraphicADCs& AGraphicADCs) const {
  TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  if (!cache) return false;
  AGraphicADCs.ActProblem = GetMsgText(2954);
  TVClass_Database* db = GetDATA_Database();
  if (!db) return false;
  AGraphicADCs.ActProblem = GetMsgText(2955);
  const TElementDataServices& s = ElementDataServices();
  if (!s.DocumentsCanUse || !s.DocumentsNeedSet || !s.DocumentsCanUse(db)) return false;
  QString objectID, mesPointID;
  DATA_GetFrameObjectInfo(0, objectID, mesPointID);
  const QString invid = DATA_GetObject(0) ? objectID : GetDATA_ProjectID();
  DOCUMENTS_GetADCLinkInfo(ALinkType, invid, mesPointID, AGraphicADCs.ADCObjectsPRJID, AGraphicADCs.ADCObjectsINVID);
  s.DocumentsNeedSet(cache, db, AGraphicADCs.ADCObjectsPRJID, AGraphicADCs.ADCObjectsINVID);
  return true;
}

void TVClass_GraphicElementar::DOCUMENTS_PrepareADCList(const QString& AADCSourceName,
                                                        TADCGraphicADCs& AGraphicADCs) const {
  const TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  if (const auto fill = ElementDataServices().DocumentsFillList; cache && fill) fill(cache, AADCSourceName, AGraphicADCs);
}

void TVClass_GraphicElementar::DOCUMENTS_CacheADCDATA(const TV_Vardok& AADCObject) const {
  TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  if (const auto store = ElementDataServices().DocumentsCacheData; cache && store) store(cache, AADCObject);
}

void TVClass_GraphicElementar::DOCUMENTS_FindCachedADCDATA(TV_Vardok& AADCObject) const {
  const TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  if (const auto find = ElementDataServices().DocumentsFindCachedData; cache && find) find(cache, AADCObject);
}

void TVClass_GraphicElementar::AddMesParam(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* node = ATree->AddNameDescriptorNode(nullptr, quint16(3598), QStringLiteral("CALCPARS"), 125, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(3712), QStringLiteral("%MESPARAMLONG"), 110, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(3713), QStringLiteral("%MESPARAMSHORT"), 110, nullptr);
  ATree->AddNameDescriptorNode(node, quint16(7090), QStringLiteral("%MESPARAMUNIT"), 110, nullptr);
}

QString TVClass_GraphicElementar::GetGraphFullFileName() const {
  const TV_Vardok* graphic = GetParentClass(kGraphicClassID);
  return graphic ? graphic->ClassFileName() : QString();
}

QString TVClass_GraphicElementar::GetGraphSourceFileName() const {
  const TV_Vardok* list = GetParentClass(kLayoutListClassID);
  return list ? list->ClassFileName() : GetGraphFullFileName();
}

QString TVClass_GraphicElementar::GetGraphSourceFolder() const { return ExtractFilePath(GetGraphSourceFileName()); }

void TVClass_GraphicElementar::AddQueryTemplateStructures(const QString& ASourceName, TVClass_VardokTree* ATree,
                                                          quint32 ATVOptions) const {
  TVClass_Database* db = GetDATA_Database();
  TVClass_VQSingleQuery* query = db ? DATA_GetSourceQuery(ASourceName) : nullptr;
  const auto build = ElementDataServices().BuildQueryTableParameters;
  if (query && ATree && build) build(db, query, ATree, ATVOptions, INFO_UnitSystem());
}

void TVClass_GraphicElementar::AddDataSourceQueryParams(const QString& ADataSourceQueryName,
                                                        TVClass_VardokTree* ATree) const {
  // The table descriptor (bit 11) and the data-type descriptor (bit 14) appended.
  AddQueryTemplateStructures(ADataSourceQueryName, ATree, 0x4800u);
}

QString TVClass_GraphicElementar::GetFinalLogDataSourceDesc(const QString& ADataSourceName) const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const TElementDataServices& s = ElementDataServices();
  if (!o || !s.DataTableFromDisplaySource || !s.AutoLayerTable) return QString();
  if (!ADataSourceName.isEmpty()) return s.DataTableFromDisplaySource(o, ADataSourceName);
  QString result;
  if (INFO_GetLTPDesc() == QStringLiteral("ABDBSEP3")) {
    const QString verst = QStringLiteral("SV_VERST");
    if (const QString d = s.DataTableFromDisplaySource(o, verst); d != verst) result = d;
  }
  return result.isEmpty() ? s.AutoLayerTable(o) : result;
}

QString TVClass_GraphicElementar::GetFinalLogDataTableDesc(const QString& ADataSourceName) const {
  return StrCopyBefore(GetFinalLogDataSourceDesc(ADataSourceName), u':', true);
}

QString TVClass_GraphicElementar::GetSignLevelFieldNames(const QString& ADataSource, qint32 ALevel) const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const auto names = ElementDataServices().SignLevelFieldNames;
  return o && names ? names(o, GetFinalLogDataTableDesc(ADataSource), ALevel) : QString();
}

void TVClass_GraphicElementar::SetLogDataTabName(TComboBoxLines& ACB, const QString& ADataSourceName,
                                                 bool AAddUGLDescriptionTypes, bool AAddGWaterCalculations) const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const TElementDataServices& s = ElementDataServices();
  QStringList names;
  if (o) {
    const bool automaticGroundWater =
        AAddGWaterCalculations && s.AutoGroundWaterCalculation && s.AutoGroundWaterCalculation(o);
    if (!automaticGroundWater && s.LayerTableLines) s.LayerTableLines(o, AAddUGLDescriptionTypes, names);
    if (AAddGWaterCalculations && s.GroundWaterTableLines) s.GroundWaterTableLines(o, names);
    names.sort(Qt::CaseInsensitive);
  }
  ACB.Items = QStringList{GetAutomaticCaption()} + names;
  if (ADataSourceName.isEmpty()) {
    ACB.ItemIndex = 0;
    return;
  }
  ACB.ItemIndex = StrListIndexOfBracketed(ACB.Items, ADataSourceName);
  if (ACB.ItemIndex >= 0) return;
  // A table the object no longer has stays chosen, so saving the editor keeps it.
  ACB.Items.append(u'[' + ADataSourceName + u']');
  ACB.ItemIndex = qint32(ACB.Items.size()) - 1;
}

QString TVClass_GraphicElementar::GetLogDataTabName(const TComboBoxLines& ACB, const QString& ADataSourceName) const {
  if (!DATA_GetObject(0)) return GetMsgText(3142);
  if (!ADataSourceName.isEmpty()) return ACB.Text();
  const QString automatic =
      INFO_GetLTPDesc() == QStringLiteral("ABDBSEP3") ? QStringLiteral("SV_VERST") : GetFinalLogDataSourceDesc(QString());
  const qint32 index = StrListIndexOfBracketed(ACB.Items, automatic);
  return index >= 0 ? ACB.Items.at(index) : QString();
}

void TVClass_GraphicElementar::SetWellDataTabName(TComboBoxLines& ACB, const QString& ADataSourceIntV) const {
  QStringList versions;
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  if (const auto lines = ElementDataServices().WellVersionLines; o && lines) lines(o, versions);
  versions.sort(Qt::CaseInsensitive);
  ACB.Items = QStringList{GetAutomaticCaption()} + versions;
  ACB.ItemIndex = ADataSourceIntV.isEmpty() ? 0 : StrListIndexOfBracketed(ACB.Items, ADataSourceIntV);
}

void TVClass_GraphicElementar::BuildInvTypeParameters(TVClass_VardokTree* ATree, qint32 AActINVType,
                                                      quint32 ABuildOptions) const {
  const TElementDataServices& s = ElementDataServices();
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!ATree || !o || !description || !s.InvTypeParameters || !s.ObjectDefinitions) return;
  const QString invType =
      s.InvTypeParameters(s.ObjectDefinitions(o), ATree, INFO_GetLTPDesc(), AActINVType, ABuildOptions);
  if (invType.isEmpty() || !(ABuildOptions & 0x80u) || !s.ComplexParameters) return;
  s.ComplexParameters(description, ATree, invType, (ABuildOptions & 0x100u) ? 0x4100u : 0x4000u);
}

// ---- The active user palette ---------------------------------------------------------------------

bool TVClass_GraphicElementar::AssignPropsFromPalette() {
  const TVClass_UserPalette* palette = ActiveUserPalette;
  if (!palette) return false;
  bool changed = false;
  switch (GraphicInteractionSettings().SelectedUserPalettePage) {
    case sbsUsrFill:
      if (TVClass_SignOutLine* outline = SignOutLine())
        changed = palette->SelectedGraphicSignToSign(outline->GetSign(), TVL_OType(Basic() ? Basic()->Ident() : 0));
      break;
    case sbsUsrLine:
      if (TVClass_Line* line = OutLine(); line && palette->SelectedLine()) {
        line->AssignClass(palette->SelectedLine());
        changed = true;
      }
      break;
    case sbsUsrFont:
      if (TVClass_Font* font = Font(); font && palette->SelectedFont()) {
        const TVClass_Font& source = *palette->SelectedFont();
        font->SetFontName(source.FontName());
        font->SetFontSize(source.FontSize());
        font->SetFontBold(source.FontBold());
        font->SetFontItalic(source.FontItalic());
        font->SetFontUnderline(source.FontUnderline());
        font->SetFontStrikeOut(source.FontStrikeOut());
        font->SetFontColor(source.FontColor());
        // A new font changes the element's text extents.
        CalcDrawCanvas();
        changed = true;
      }
      break;
    case sbsUsrSymb:
      if (TVClass_GraphicSymbol* symbol = Symbol(); symbol && palette->SelectedSymbol()) {
        const TVClass_GraphicSymbol& source = *palette->SelectedSymbol();
        symbol->GetSymbolDefs()->AssignClass(source.GetSymbolDefs());
        if (palette->AssignSymbolOutLine()) symbol->GetSignOutLine()->AssignClass(source.GetSignOutLine());
        changed = true;
      }
      break;
    case sbsUsrColor: {
      const qint32 color = palette->SelectedColor();
      if (TVClass_SignOutLine* outline = SignOutLine()) {
        TVClass_GraphicSign* sign = outline->GetSign();
        TVClass_SignColors* colors = sign->GetColors();
        // A vector sign is drawn on its background colour, a brush sign in its sign colour.
        if (sign->GetSignDefs()->GetSignType() == FTVL_Vector)
          colors->SetBackColor(color);
        else
          colors->SetSignColor(color);
        colors->SetUserDefined(true);
        changed = true;
      } else if (TVClass_Line* line = OutLine()) {
        line->SetColor(color);
        changed = true;
      } else if (TVClass_Font* font = Font()) {
        font->SetFontColor(color);
        changed = true;
      }
      break;
    }
    default:
      break;
  }
  if (changed) AddRectToUpdNew(ScreenRefreshRectangle);
  return changed;
}
