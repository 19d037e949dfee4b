#pragma once
// TVClass_Graphic: the graphic document, one page layout ("VLO") or graphic
// ("VGF", cross sections too). What exists so far: its numbered settings, the
// stored form with its two identifiers, the session number, the document links of
// its children, and drawing stretched into a rectangle for a document preview.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class TVClass_Graphic : public TV_Vardok, public IVardokStream {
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

  quint16 SessionID = 0;
  qint64 TheSize = 0;
  bool IsNewGraph = true;
  bool IsBadGraph = false;
  QStringList ExceptionStack;
};
