/*
 * Finds, prepares and draws the picture of one page element. CalcDraw and DrawToDevice both run
 * PreparePictureElement first, which picks the document belonging to the current page or, without
 * documents, the source's own picture. Failures on the way are kept as a number and a text by
 * SetProblem; DrawToDevice consults the text before drawing and GetProblemInfo passes it on.
 * Picture files are looked up only in the document's own folder and in a process-wide folder list
 * guarded by a mutex.
 */
#include "graphics/document/draw_picture.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <mutex>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/picture.h"
#include "graphics/elements/element_data.h"
#include "model/links/portal_links.h"
#include "drawing/bar_code_options.h"
#include "drawing/bar_codes.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

// ---- Picture files --------------------------------------------------------------------------------

namespace {
// A function-local static is created on first use, so the lock and the list are ready even when
// called during static initialisation.
std::mutex& FoldersMutex() {
  static std::mutex m;
  return m;
}
QStringList& Folders() {
  static QStringList folders;
  return folders;
}

// Whether the existing file lies inside the folder once links are followed, so that
// neither ".." nor a link leads out of it.
bool FileIsInside(const QString& AFile, const QString& AFolder) {
  const QString file = QFileInfo(AFile).canonicalFilePath();
  const QString folder = QFileInfo(AFolder).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so a missing file or folder counts
  // as not inside. The folder itself does not count either.
  return !file.isEmpty() && !folder.isEmpty() && PathIsUnder(file, folder) && file != folder;
}
}  // namespace

void SetPictureSearchFolders(const QStringList& AFolders) {
  const std::lock_guard<std::mutex> lock(FoldersMutex());
  Folders() = AFolders;
}

// Returns a copy made under the lock, so the caller can walk the list while another thread
// replaces it.
QStringList PictureSearchFolders() {
  const std::lock_guard<std::mutex> lock(FoldersMutex());
  return Folders();
}

// Returns the first existing file that matches the name, or an empty string. The name as given
// comes first, then its stem with .EMF, .VGF and the image formats from gifmt_jpeg to gifmt_tif.
QString ResolvePictureFileName(const QString& AName, const QStringList& AFolders) {
  if (AName.trimmed().isEmpty()) return QString();
  const QString name = CleanPath(AName);
  const QString ext = ExtractFileExt(name);
  const QString stem = name.left(name.size() - ext.size());
  QStringList candidates{name, stem + QStringLiteral(".EMF"), stem + QStringLiteral(".VGF")};
  for (qint32 f = gifmt_jpeg; f <= gifmt_tif; ++f)
    candidates << stem + QLatin1Char('.') + ImageFormatName(TVardokImageFormat(f));
  const bool absolute = QDir::isAbsolutePath(name);
  // Candidates are the outer loop, so the exact name in a later folder wins over another extension
  // in an earlier one: for "plan.bmp" in folders A and B, B/plan.bmp is tried before A/plan.EMF.
  for (const QString& candidate : candidates) {
    for (const QString& folder : AFolders) {
      if (folder.isEmpty()) continue;
      // An absolute name is not joined to the folder but must still lie inside one of them, so
      // with an empty folder list nothing is found.
      const QString path = FindFileIgnoreCase(absolute ? candidate : QDir(folder).filePath(candidate));
      if (QFileInfo(path).isFile() && FileIsInside(path, folder)) return path;
    }
  }
  return QString();
}

// ---- Element ------------------------------------------------------------------------------------

VARDOK_IMPLEMENT_CLASS(TVClass_DrawPicture, TVClass_GraphicElementar, 148,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "Picture", "TVClass_Picture"})

void TVClass_DrawPicture::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  // Picture() fetches this object by the number 2, so the two must stay in step.
  InitVardokClass<TVClass_Picture>(2, 2);
}

void TVClass_DrawPicture::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  GraphicADCs = TADCGraphicADCs();
  ActProblemMsgID = 0;
  LastLoadedFile.clear();
  LastDrawOK = false;
  VLLinkParams = nullptr;
  FOVLManager = nullptr;
}

// VLLinkParams belongs to this element and is deleted here, while FOVLManager is only let go. Own
// data is released before the inherited part.
void TVClass_DrawPicture::FreeRuntimeData() {
  delete VLLinkParams;
  VLLinkParams = nullptr;
  GraphicADCs = TADCGraphicADCs();
  FOVLManager = nullptr;
  inherited::FreeRuntimeData();
}

void TVClass_DrawPicture::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawPicture);
}

void TVClass_DrawPicture::InitHelp() { inherited::InitHelp(); }

QString TVClass_DrawPicture::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(1200) : name;
}

QString TVClass_DrawPicture::GetObjName() const { return GetMsgText(1200); }

void TVClass_DrawPicture::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_DrawPicture::TreeViewUI_DefaultClass() { return DataSource(); }

TVClass_Picture* TVClass_DrawPicture::Picture() const { return GetObjectAs<TVClass_Picture>(2); }

TVClass_PictureDataSource* TVClass_DrawPicture::DataSource() const {
  const TVClass_Picture* p = Picture();
  return p ? p->PictureDataSource() : nullptr;
}

// The text decides whether there is a problem; the number only goes with it. SetProblem(0,
// QString()) therefore clears the state.
void TVClass_DrawPicture::SetProblem(qint32 AMsgID, const QString& AText) {
  ActProblemMsgID = AMsgID;
  GraphicADCs.ActProblem = AText;
}

// The folder of the document's own file is searched before the shared ones. A document without a
// file name contributes no folder.
QStringList TVClass_DrawPicture::SearchFolders() const {
  QStringList folders;
  IVardokGraphic* g = Graphic();
  if (const auto* graphic = dynamic_cast<const TV_Vardok*>(g)) {
    const QString file = graphic->ClassFileName();
    if (!file.isEmpty()) folders << QFileInfo(file).absolutePath();
  }
  folders << PictureSearchFolders();
  return folders;
}

// Loads the named file into the data source. A name that cannot be resolved gives problem 2951 and
// a file that fails to load 2816; the text then keeps DrawToDevice from drawing what the source
// holds. An empty name changes nothing.
void TVClass_DrawPicture::CheckLoadGraphDisplayFile(const QString& APictureName) {
  if (APictureName.isEmpty()) return;
  TVClass_PictureDataSource* source = DataSource();
  if (!source) return;
  const QString resolved = ResolvePictureFileName(APictureName, SearchFolders());
  if (resolved.isEmpty()) {
    SetProblem(2951, GetMsgTextFmt(2951, {APictureName}));
    return;
  }
  try {
    source->NewPictureFromFile(resolved);
    Picture()->PreparePicture();
  } catch (const std::exception&) {
    SetProblem(2816, GetMsgTextFmt(2816, {resolved}));
  }
}

// Prepares the picture of that name from the layout list, not the element's own one. Success
// clears an earlier problem, an unknown name sets 2953.
void TVClass_DrawPicture::PrepareLayoutListPicture(const QString& AName) {
  auto* listed = dynamic_cast<TVClass_Picture*>(GetLayoutListPictureByName(AName));
  if (!listed) {
    SetProblem(2953, GetMsgTextFmt(2953, {AName}));
    return;
  }
  SetProblem(0, QString());
  listed->PreparePicture();
}

// Runs before both calculating and drawing, so it has to bear repeated calls. Exceptions do not
// leave it; they become the element's problem text.
void TVClass_DrawPicture::PreparePictureElement() {
  TVClass_Picture* picture = Picture();
  TVClass_PictureDataSource* source = DataSource();
  if (!picture || !source) return;
  try {
    const TV_Vardok* documents = GraphicADCs.ADCList.get();
    const TGraphPictureType type = source->PictureType();
    if (documents && documents->Count() > 0) {
      // Pages count from 1 and documents from 0, so page 2 shows document 1. With three documents,
      // page 4 gives index 3, which is out of range and reports 1029.
      qint32 index = GetGraphActPage() - 1;
      if (documents->Count() == 1 && source->ShowSingleDocOnEveryPage()) index = 0;
      if (index < 0 || index >= documents->Count()) {
        source->ClearADCObject();
        SetProblem(1029, GetMsgText(1029));
        // Forgetting the name makes the file load again when a page with a document is shown next.
        LastLoadedFile.clear();
        return;
      }
      TV_Vardok* document = documents->CollectionItemClass(index);
      const QString name = document ? document->GetUserClassName() : QString();
      switch (type) {
        case gpt_Layoutlist:
          SetProblem(0, QString());
          source->SetDataSourceName(name);
          PrepareLayoutListPicture(name);
          break;
        case gpt_adc:
          source->CurrentADCObject = document;
          // The cache lookup is an optional service and has to come before CheckADCPrepare, which
          // prepares the document and then caches it.
          if (const auto findCached = ElementDataServices().DocumentsFindCachedData; findCached && document)
            if (const TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache()) findCached(cache, *document);
          CheckADCPrepare();
          break;
        case gpt_BarCode:
          SetProblem(0, QString());
          source->SetDataSourceName(name);
          break;
        default:
          // Loads only when the name changes, since this runs for each calculation and each
          // drawing. The name is noted before loading, so a file that failed is not tried again
          // and its problem text stays.
          if (name != LastLoadedFile) {
            SetProblem(0, QString());
            LastLoadedFile = name;
            CheckLoadGraphDisplayFile(name);
          }
          break;
      }
      return;
    }
    switch (type) {
      case gpt_Layoutlist:
        PrepareLayoutListPicture(source->DataSourceName());
        break;
      case gpt_adc:
      // Class data and bar codes need no preparation, as DrawToDevice draws them straight from the
      // data source.
      case gpt_classdata:
      case gpt_BarCode:
        break;
      default:
        picture->PreparePicture();
        break;
    }
  } catch (const std::exception& e) {
    // Keeps the number already set and replaces the text; an EVardokError then supplies its own
    // message instead of what().
    SetProblem(ActProblemMsgID, QString::fromUtf8(e.what()));
    if (const auto* v = dynamic_cast<const EVardokError*>(&e)) GraphicADCs.ActProblem = v->Message();
  }
}

// Prepares the source's current document through the registered service and does nothing if either
// is absent. The old problem is cleared before the service runs, so that only its new result
// remains, and the data is cached afterwards, even when a problem was reported.
void TVClass_DrawPicture::CheckADCPrepare() {
  TVClass_PictureDataSource* source = DataSource();
  TV_Vardok* document = source ? source->CurrentADCObject : nullptr;
  TVClass_Database* database = GetDATA_Database();
  const TElementDataServices& services = ElementDataServices();
  if (!document || !services.DocumentsPrepare) return;
  if (database) {
    SetProblem(0, QString());
    BeforeADCPrepare();
  }
  // Without a database only the print-icon flag is taken over.
  QString problem;
  qint32 problemID = 0;
  services.DocumentsPrepare(database, *document, source->PrintIcon(), problem, problemID);
  if (!database) return;
  if (!problem.isEmpty()) SetProblem(problemID, problem);
  DOCUMENTS_CacheADCDATA(*document);
}

// The inherited calculation comes last, when the picture and its effects are ready.
void TVClass_DrawPicture::CalcDraw(TVDeviceContext* CalcDC) {
  ActProblemMsgID = 0;
  PreparePictureElement();
  if (TVClass_Picture* p = Picture()) p->PrepareEffects();
  inherited::CalcDraw(CalcDC);
}

void TVClass_DrawPicture::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                       TVL_DrawOptions& DrawOpt) {
  // Vector exports take no pictures.
  if (ParentClass || !DrawDC) return;
  LastDrawOK = false;
  PreparePictureElement();
  TVClass_Picture* picture = Picture();
  TVClass_PictureDataSource* source = DataSource();
  if (!picture || !source) return;
  const TGraphPictureType type = source->PictureType();
  // These three types are drawn even while a problem is noted; for the others a problem text
  // suppresses the drawing.
  const bool drawnByElement = type == gpt_adc || type == gpt_classdata || type == gpt_BarCode;
  if (GraphicADCs.ActProblem.isEmpty() || drawnByElement) {
    switch (type) {
      case gpt_classdata:
        if (const TVClass_LoadedVardokObject* object = DATA_GetObject(); object && ElementDataServices().DrawObjectClassData) {
          const TVClass_Line* style = picture->PictureDrawOptions()->VardokObjectLineStyle();
          TDCKeep keep(*DrawDC);
          if (style) DrawDC->SelectPen(style->CreatePen(World));
          LastDrawOK = ElementDataServices().DrawObjectClassData(object, source->MacroDataSource(), DrawDC->Painter(),
                                                                 World.ConWRect(ExtR));
        }
        break;
      case gpt_BarCode:
        if (!source->DataSourceName().isEmpty()) {
          const TVClass_PictureBarCodeOptions* o = picture->PictureBarCodeOptions();
          // Without options the code is drawn as EAN-13 with its text, unrotated and in colour 0.
          DrawBarCodeToDC(*DrawDC, World.ConWRect(ExtR), source->DataSourceName(),
                          o ? o->BarCodeSymbology() : CodeEAN13, o ? o->ShowText() : true,
                          o ? o->RendererRotation() : 0, o ? o->Color() : 0);
          LastDrawOK = true;
        }
        break;
      default:
        LastDrawOK = picture->WorldDrawDC(World, DrawDC, DrawOpt, ExtR);
        break;
    }
  }
  // Nothing drawn leaves LastDrawOK false, for example a bar code with an empty name. The error
  // mark appears only if the draw options ask for missing data to be shown.
  if (LastDrawOK || !DrawOptionsShowNoData(DrawOpt)) return;
  quint32 colour = 0x000000FF;
  // An element with no picture type and no problem is merely empty and gets its own colour, as do
  // class data and bar codes; the rest keep the default.
  if (type == gpt_empty && GraphicADCs.ActProblem.isEmpty()) colour = 0x00FF0000;
  else if (type == gpt_classdata || type == gpt_BarCode) colour = 0x00FF00FF;
  DrawErrorFaks(DrawDC, World, colour);
}

void TVClass_DrawPicture::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  inherited::GetProblemInfo(ProblemInfo);
  if (GraphicADCs.ActProblem.isEmpty()) return;
  // With number 0 the inherited number stays and only the text is replaced.
  if (ActProblemMsgID != 0) ProblemInfo.TheProblem = ActProblemMsgID;
  ProblemInfo.TheProblemStr = GraphicADCs.ActProblem;
  ProblemInfo.TheLoesung = 3164;
  ProblemInfo.TheLoesungStr = GetMsgText(3164);
}

// Works out the portal link and keeps the result in VLLinkParams, which PORTAL_GetLinkMap hands
// on, so this has to run first. The colour is required by the call but not used.
void TVClass_DrawPicture::CreateElementPictures() {
  const TVClass_Picture* picture = Picture();
  const TVClass_PictureDataSource* source = DataSource();
  const TVClass_VLPortalLink* link = picture ? picture->VLPortalLink() : nullptr;
  if (!source || !link) return;
  qint32 colour = 0;
  PORTAL_CalculateLink(source->MacroDataSource(), link->MFrameObjIndex(), link->VLConditionLinks(), QString(),
                       VLLinkParams, colour);
}

void TVClass_DrawPicture::PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) {
  const TVClass_Picture* picture = Picture();
  const TVClass_VLPortalLink* link = picture ? picture->VLPortalLink() : nullptr;
  if (!link) return;
  qint32 colour = 0;
  PORTAL_BasicLinkMap(link->VLConditionLinks(), QString(), World, LinkMapItems, VLLinkParams, colour);
}

// Only sources of the form "-> name" refer to a frame query. Renaming A to B turns "-> A" into "->
// B"; the whole name must match, so "-> A1" stays. The list receives the value after renaming, and
// an empty old name just collects.
void TVClass_DrawPicture::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                     QStringList* AList) {
  TVClass_PictureDataSource* source = DataSource();
  if (!source) return;
  static const QString prefix = QStringLiteral("-> ");
  const QString value = source->MacroDataSource();
  if (!value.startsWith(prefix)) return;
  if (!AOldName.isEmpty() && value == prefix + AOldName) source->SetMacroDataSource(prefix + ANewName);
  if (AList) AList->append(source->MacroDataSource());
}

// Fills the whole page from its origin. The extent and world coordinates are derived from the
// basic values and must be recalculated after changing them.
void TVClass_DrawPicture::ScaleToPage() {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  b->SetXPos(0);
  b->SetYPos(0);
  b->SetXWide(GetGraphPageFX());
  b->SetYWide(GetGraphPageFY());
  SetExtention();
  CalcWorldCoord();
}

// Sizes the element so that the image takes the same share of the page as its pixels take of the
// portal area: at page width 2100 and portal width 1050, an image 300 wide becomes 600. Width and
// height scale separately and the position stays. A zero portal size, which would divide by zero,
// or an unknown image size leaves everything unchanged.
void TVClass_DrawPicture::ScaleToPortalResolution(qint32 APortalWidth, qint32 APortalHeight) {
  TVClass_GraphicBasic* b = Basic();
  const TVClass_PictureDataSource* source = DataSource();
  qint32 width = 0, height = 0;
  if (!b || !source || APortalWidth == 0 || APortalHeight == 0 || !source->GetImageSize(width, height)) return;
  b->SetXWide(RoundToInt32(std::nearbyint(double(GetGraphPageFX()) / APortalWidth * width)));
  b->SetYWide(RoundToInt32(std::nearbyint(double(GetGraphPageFY()) / APortalHeight * height)));
  SetExtention();
  CalcWorldCoord();
}
