#pragma once
// TVClass_Graphic: the graphic document, one page layout ("VLO") or graphic
// ("VGF", cross sections too). What exists so far: its numbered settings, the
// stored form with its two identifiers, the session number, the document links of
// its children, and drawing stretched into a rectangle for a document preview.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "graphics/elements/graphic_interfaces.h"
#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class TVClass_GraphicLayers;
class TVClass_GraphicObjects;
class TVClass_GraphicPage;
class TVClass_GraphicUnitSystems;
class TVClass_GraphicExtConfig;

class TVClass_Graphic : public TV_Vardok, public IVardokStream, public IVardokGraphic {
  VARDOK_CLASS(TVClass_Graphic, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  // Without options: the first calculation of the document's elements.
  void PrepareDrawVardokClass(void* ExtendedPrepareOptions) override;
  // Options of another kind than TVL_ExtendedDrawOptions draw nothing (false).
  bool DrawVardokClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                       const QRect& ClipRectangle, void* ExtendedDrawOptions) override;
  // Hands the change information to every child object.
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  quint16 LListID() const { return GetPVWord16(1); }
  void SetLListID(quint16 V) { SetPVWord16(1, V); }
  quint32 GraphicOptions() const { return GetPVWord32(2); }
  QString Description() const { return GetPVString(3); }
  void SetDescription(const QString& V) { SetPVString(3, V); }
  quint32 ReferenzGraphicOptions() const { return GetPVWord32(7); }
  // Sets or clears one bit of the options, in both copies.
  void SetGraphicOption(qint32 ABit, bool AValue);
  bool IsLayout() const;
  void SetIsLayout(bool V) { SetGraphicOption(0, V); }
  bool IsQuickLayout() const { return (GraphicOptions() >> 2) & 1; }
  void SetIsQuickLayout(bool V) { SetGraphicOption(2, V); }
  // "VLO" for a layout, "VGF" otherwise.
  QString GetDocumentType() const;
  void CreateSessionID();

  // ---- Portal requests (portal.cpp)
  // Loads the layout named by "LAYOUT" when asked, then takes the request's service,
  // page, resolution and temporary image file and hands the portal data to the frames.
  void PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest);
  // True when a multi-object frame received objects.
  bool PORTAL_DataToLayout(class TVO_PortalData& APortalData);
  QString PORTAL_GetPortalPage(bool AStaticPages);
  QByteArray PORTAL_ProduceData(const QString& ARequestParams, bool ASaveAsFile);
  // The page image, or the page count as text for "RESULTTYPE"=PageCount.
  QByteArray PORTAL_ProduceImage(const QString& ARequestParams);
  // The layout's portal settings (the web configuration's holder); nil when it has none.
  TV_Vardok* PORTAL_PortalConfig() const;

  qint32 PortalPageNumber = 1;
  qint32 PortalResolution = 0;
  QString PortalService;
  QString PortalServiceQuery;
  QString PortalImageURL;
  QString PortalTmpImageFileName;

  // ---- Layers, page and elements
  TVClass_GraphicLayers* GetGraphicLayers() const;
  TVClass_GraphicPage* GetGraphicPageClass() const;
  TVClass_GraphicObjects* GetGraphicObjects() const;
  // The object-type binding of lines and polylines (a TVClass_GraphicAttributes); nil
  // in a program without that class.
  TV_Vardok* GetGraphicAttributes() const override;
  TVClass_GraphicUnitSystems* GetGraphicUnitSystems() const;
  // Child 11: portal functions, extra parameters, layout overview, embedded layouts.
  TVClass_GraphicExtConfig* GetGraphicExtConfig() const;
  quint8 ActLayer() const;
  // The file the graphic was loaded from or is stored as; embedded layouts resolve against it.
  QString GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const QString& V) override { FClassFileName = V; }

  // ---- What the elements ask (IVardokGraphic)
  bool IsInLayout() const override { return IsLayout(); }
  // The portal settings come with the graphic's extension settings.
  bool PortalEnabled() const override { return false; }
  bool InPrimaryCalc() const override { return false; }
  bool InBackStepStore() const override { return false; }
  void SetGraphBad() override { IsBadGraph = true; }
  QString LAYER_GetName(qint32 ALayer) const override;
  qint32 LAYER_GetNumber(const QString& AName) const override;
  qint32 LAYER_ActLayer() const override { return ActLayer(); }
  bool LAYER_AllEnabled() const override;
  bool LAYER_IsVisible(qint32 ALayer) const override;
  bool LAYER_IsSectionObjectLayer(qint32 ALayer) const override;
  bool LAYER_IsSitePlanLayer(qint32 ALayer) const override;
  bool LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) const override;
  bool LAYER_IsOrdinary(qint32 ALayer) const override;
  bool LAYER_IsWorkLayer(qint32 ALayer) const override;
  // Visible, shown on the destination (screen or printed), and on the current page.
  bool LAYER_IsOutput(qint32 ALayer, TVL_DestType ADest) const override;
  IVardokGraphicPage* GetGraphicPage() override;
  void ClearRectUpdNew() override { V4_UpdRectNew = QRect(); }
  void AddRectToUpdNew(const QRect& ARect) override { V4_UpdRectNew = V4_UpdRectNew.united(ARect); }
  void AddRectToUpdOld(const QRect& ARect) override { V4_UpdRectOld = V4_UpdRectOld.united(ARect); }
  void AddExceptionLines(const QStringList& ALines) override { ExceptionStack += ALines; }
  QString GetDefaultUnitSystem() const override;
  // Looked up beside the graphic's own file; a name holding a folder part finds nothing.
  QList<QStringList> PORTAL_GetLayoutListReportNames(const QString& ALayoutListName) const override;
  // The enclosing layout list; the quick-view layout list joins with the quick views.
  TV_Vardok* GetPictureLayoutList() const override;
  // A rectangle (line) of fixed style appended to the list, with a copy of the sign
  // outline (line) when one is given.
  TVClass_DrawRectangle* OBJECTS_AddRectangle(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                              qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                              const TVClass_SignOutLine* ASignOutLine) override;
  TVClass_DrawLine* OBJECTS_AddLine(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                    qint32 AYWide, quint8 ALayer, const TVClass_Line* ALine) override;
  // Made on first use, when the program holds the document classes; the sets are
  // run-time data, never stored.
  TV_Vardok* GetADCObjectsCache() const override;

  // The regions to repaint, in world units.
  QRect V4_UpdRectNew;
  QRect V4_UpdRectOld;

  quint16 SessionID = 0;
  qint64 TheSize = 0;
  bool IsNewGraph = true;
  bool IsBadGraph = false;
  QStringList ExceptionStack;

 private:
  QString FClassFileName;
  mutable std::unique_ptr<TV_Vardok> FADCObjectsCache;
};
