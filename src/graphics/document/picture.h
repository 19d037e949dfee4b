#pragma once
// TVClass_Picture: the settings tree of a picture on a layout page. Its data source
// holds the picture's bytes and kind (a stored metafile, raster image or graphic
// document, a picture of the layout list, a document, class data or a bar code) and
// prepares a drawable object from them once; the picture draws that object into a
// rectangle of a page. Effect settings are stored and edited only: pictures are drawn
// without effects.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/codes.h"
#include "graphics/elements/graphic_elementar.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Line;
class TVClass_PictureBarCodeOptions;
class TVDeviceContext;
class TVardokStream;

enum TGraphPictureType : quint8 {
  gpt_empty,
  gpt_bmp,
  gpt_metafile,
  gpt_vardok,
  gpt_mcm,
  gpt_Layoutlist,
  gpt_adc,
  gpt_classdata,
  gpt_BarCode
};
enum TGraphVarPictureSource : quint8 { gvps_file, gvps_layoutlist, gvps_adc, gvps_classdata, gvps_BarCode };

class TVClass_PictureCreateFromURL : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureCreateFromURL, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PictureCreateFromURL)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3167); }
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 202; }
};

class TVClass_PictureDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 202; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TGraphPictureType PictureType() const { return TGraphPictureType(GetPVByte(1)); }
  void SetPictureType(TGraphPictureType V) { SetPVByte(1, V); }
  TVardokImageFormat PictureSubType() const { return TVardokImageFormat(GetPVByte(2)); }
  void SetPictureSubType(TVardokImageFormat V) { SetPVByte(2, V); }
  QString DataSourceName() const { return GetPVString(3); }
  void SetDataSourceName(const QString& V) { SetPVString(3, V); }
  // The picture's bytes; nil until PictureDataNeeded.
  TVardokStream* PictureData() const { return GetStreamProperty(4); }
  TGraphVarPictureSource VarPictureSource() const { return TGraphVarPictureSource(GetPVByte(5)); }
  void SetVarPictureSource(TGraphVarPictureSource V) { SetPVByte(5, V); }
  TGraphPictureADCLink PictureADCLink() const { return TGraphPictureADCLink(GetPVByte(6)); }
  void SetPictureADCLink(TGraphPictureADCLink V) { SetPVByte(6, V); }
  QString PictureSourceMacro() const { return GetPVString(7); }
  void SetPictureSourceMacro(const QString& V) { SetPVString(7, V); }
  quint8 MacroTRC() const { return GetPVByte(8); }
  void SetMacroTRC(quint8 V) { SetPVByte(8, V); }
  bool PrintIcon() const { return GetPVBoolean(9); }
  void SetPrintIcon(bool V) { SetPVBoolean(9, V); }
  QString MacroDataSource() const { return GetPVString(10); }
  void SetMacroDataSource(const QString& V) { SetPVString(10, V); }
  bool ShowSingleDocOnEveryPage() const { return GetPVBoolean(11); }
  void SetShowSingleDocOnEveryPage(bool V) { SetPVBoolean(11, V); }

  void PictureDataNeeded();
  void ClearADCObject() { CurrentADCObject = nullptr; }
  void ClearPRDATA();
  void ClearPicture();
  // Builds the drawable object of the held bytes, or keeps the one built before. A
  // failure empties the picture (gpt_empty, nothing prepared) and raises again.
  void PreparePictureClass();
  // ".EMF" files become metafiles, ".VGF" files graphic documents, anything else a
  // raster image of the format its content shows. A file that does not load raises and
  // leaves the picture as it was.
  void NewPictureFromFile(const QString& AFileName);
  // A bitmap made at run time: the stream's bytes as a BMP raster picture.
  void PictureFromStream(TVardokStream& AStream);
  QString GetSaveFileFilter() const;
  QString GetSaveFileExtention() const;
  bool GetImageSize(qint32& AWidth, qint32& AHeight) const;
  bool IsVardokGraphic() const;
  // The raster image to draw; nil when the picture holds none.
  TSJPGImage* GetMCMImage() const;
  TVardokStream* GetMCMPictureData() const;

  // The current document (borrowed from the element's document list, never freed here).
  TV_Vardok* CurrentADCObject = nullptr;
  // The prepared object, at most one of them: a metafile, a graphic document or a raster image.
  std::unique_ptr<TVardokMetafile> PreparedMetafile;
  std::unique_ptr<TV_Vardok> PreparedGraphic;
  std::unique_ptr<TSJPGImage> PreparedImage;
  bool HasPreparedObject() const { return PreparedMetafile || PreparedGraphic || PreparedImage; }
};

class TVClass_PictureDrawOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureDrawOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3167); }
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 201; }

  bool Transparent() const { return GetPVBoolean(1); }
  void SetTransparent(bool V) { SetPVBoolean(1, V); }
  quint32 MonochromeColor() const { return quint32(GetPVInt32(2)); }
  void SetMonochromeColor(quint32 V) { SetPVInt32(2, qint32(V)); }
  bool KeepAspect() const { return GetPVBoolean(3); }
  void SetKeepAspect(bool V) { SetPVBoolean(3, V); }
  bool TransparentByColor() const { return GetPVBoolean(4); }
  void SetTransparentByColor(bool V) { SetPVBoolean(4, V); }
  quint32 TransparentColor() const { return quint32(GetPVInt32(5)); }
  void SetTransparentColor(quint32 V) { SetPVInt32(5, qint32(V)); }
  TVClass_Line* VardokObjectLineStyle() const;
};

class TVClass_VLPortalLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VLPortalLink, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5820); }
  qint32 GetImageIndex() const override { return 253; }
  quint16 GetClassChangeMsg() const override { return 203; }

  quint16 MFrameObjIndex() const { return GetPVWord16(1); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(1, V); }
  TVClass_VLConditionLinks* VLConditionLinks() const;
};

class TVClass_PictureEffectShadow : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureEffectShadow, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(8851); }
  qint32 GetImageIndex() const override { return 4; }
  quint16 GetClassChangeMsg() const override { return 217; }

  bool DrawShadow() const { return GetPVBoolean(1); }
  void SetDrawShadow(bool V) { SetPVBoolean(1, V); }
  qint16 XOffset() const { return GetPVInt16(2); }
  void SetXOffset(qint16 V) { SetPVInt16(2, V); }
  qint16 YOffset() const { return GetPVInt16(3); }
  void SetYOffset(qint16 V) { SetPVInt16(3, V); }
  quint8 Alpha() const { return GetPVByte(4); }
  void SetAlpha(quint8 V) { SetPVByte(4, V); }
  quint32 Color() const { return quint32(GetPVInt32(5)); }
  void SetColor(quint32 V) { SetPVInt32(5, qint32(V)); }
  // The editor shows the opacity the other way round.
  quint8 GUIAlpha() const { return quint8(~Alpha()); }
  void SetGUIAlpha(quint8 V) { SetAlpha(quint8(~V)); }
};

class TVClass_PictureEffectColoring : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureEffectColoring, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PictureEffectColoring)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(8863); }
  qint32 GetImageIndex() const override { return 68; }
  quint16 GetClassChangeMsg() const override { return 218; }

  bool Coloring() const { return GetPVBoolean(1); }
  quint8 Hue() const { return GetPVByte(2); }
  quint8 Saturation() const { return GetPVByte(3); }
  qint16 Brightness() const { return GetPVInt16(4); }
};

class TVClass_PictureEffectVignette : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureEffectVignette, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PictureEffectVignette)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(8872); }
  qint32 GetImageIndex() const override { return 69; }
  quint16 GetClassChangeMsg() const override { return 219; }

  bool DrawVignette() const { return GetPVBoolean(1); }
  qint16 Dimension() const { return GetPVInt16(2); }
};

class TVClass_PictureEffectTransparency : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureEffectTransparency, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4916); }
  qint32 GetImageIndex() const override { return 450; }
  quint16 GetClassChangeMsg() const override { return 220; }

  bool UseTransparency() const { return GetPVBoolean(1); }
  quint8 Transparency() const { return GetPVByte(2); }
  void SetTransparency(quint8 V) { SetPVByte(2, V); }
  quint8 GUITransparency() const { return quint8(~Transparency()); }
  void SetGUITransparency(quint8 V) { SetTransparency(quint8(~V)); }
};

class TVClass_PictureEffects : public TV_Vardok {
  VARDOK_CLASS(TVClass_PictureEffects, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(8849); }
  qint32 GetImageIndex() const override { return 85; }
  quint16 GetClassChangeMsg() const override { return 216; }

  bool UseEffects() const { return GetPVBoolean(1); }
  TVClass_PictureEffectShadow* EffectShadow() const { return GetObjectAs<TVClass_PictureEffectShadow>(2); }
  TVClass_PictureEffectColoring* EffectColoring() const { return GetObjectAs<TVClass_PictureEffectColoring>(3); }
  TVClass_PictureEffectVignette* EffectVignette() const { return GetObjectAs<TVClass_PictureEffectVignette>(4); }
  TVClass_PictureEffectTransparency* EffectTransparency() const {
    return GetObjectAs<TVClass_PictureEffectTransparency>(5);
  }
};

class TVClass_Picture : public TV_Vardok {
  VARDOK_CLASS(TVClass_Picture, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_PictureDataSource* PictureDataSource() const { return GetObjectAs<TVClass_PictureDataSource>(1); }
  TVClass_PictureDrawOptions* PictureDrawOptions() const { return GetObjectAs<TVClass_PictureDrawOptions>(2); }
  TVClass_VLPortalLink* VLPortalLink() const { return GetObjectAs<TVClass_VLPortalLink>(3); }
  // Never made: pictures are drawn without effects.
  TVClass_PictureEffects* PictureEffects() const { return GetObjectAs<TVClass_PictureEffects>(4); }
  TVClass_PictureBarCodeOptions* PictureBarCodeOptions() const;

  void PreparePicture();
  // Draws the prepared picture into OutRect (page units) on DrawDC; whether anything was
  // drawn. LastDrawRectangle afterwards holds the rectangle drawn into, in page units.
  bool WorldDrawDC(const TWO_System& World, TVDeviceContext* DrawDC, const TVL_DrawOptions& DrawOpt,
                   const QRect& OutRect);
  // The current document drawn by its item, or its icon box when it holds nothing to draw.
  bool DrawDocument(const TWO_System& World, TVDeviceContext* DrawDC, const TVL_DrawOptions& DrawOpt,
                    const QRect& OutRect, QRect& ADevice);
  // Effects are not drawn: these keep the hooks of the editor and do nothing.
  void PrepareEffects() {}
  void PictureEffectsChanged() {}

  QRect LastDrawRectangle;
};
