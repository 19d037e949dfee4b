#pragma once
// TVClass_DrawPicture: the element that shows one picture on a layout page: a stored
// raster image, metafile or graphic document, a picture of the layout list, a document
// of the database, class data of the bound object or a bar code. It picks the document
// or file of the current page, loads named picture files once per change of name,
// keeps the problem of a picture that cannot be drawn and marks such a picture with a
// coloured error box on outputs that show missing data.
//
// Picture files named by data (the documents of a data-bound picture) are found only
// inside the folders of PictureSearchFolders and the layout's own folder.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "graphics/elements/graphic_elementar.h"

class TVClass_Picture;
class TVClass_PictureDataSource;
class TVClass_LinkMapItems;

// The folders picture files may come from besides the layout's own (the pool root and
// the document folders); the host that reads the configuration sets them.
void SetPictureSearchFolders(const QStringList& AFolders);
QStringList PictureSearchFolders();

// The existing file a picture name stands for, looked up without regard to case: the name
// itself, else with ".EMF", ".VGF" and each image extension in turn. A relative name is
// looked up in each folder in order; a name that resolves outside every folder counts as
// missing. Empty when nothing matches.
QString ResolvePictureFileName(const QString& AName, const QStringList& AFolders);

class TVClass_DrawPicture : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawPicture, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 47; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  QRect CalculateScreenRefreshRectangle() const override { return ExtR; }
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  QString GetObjName() const override;
  void CreateElementPictures() override;
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override;
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList) override;
  // Called just before a document is prepared; nothing here.
  virtual void BeforeADCPrepare() {}

  TVClass_Picture* Picture() const;
  TVClass_PictureDataSource* DataSource() const;

  // Chooses and prepares the picture of the current page; failures become the problem.
  void PreparePictureElement();
  // The current document prepared by the element's database and kept in the documents
  // cache; what it shows in place of a document that cannot be drawn becomes the problem.
  void CheckADCPrepare();
  // Resolves and loads a picture file; nothing for an empty name.
  void CheckLoadGraphDisplayFile(const QString& APictureName);
  // The element fills the page.
  void ScaleToPage();
  // One image pixel becomes one pixel of a portal image of that size.
  void ScaleToPortalResolution(qint32 APortalWidth, qint32 APortalHeight);

  // The documents of the pages, the problem and the last loaded file name.
  TADCGraphicADCs GraphicADCs;
  qint32 ActProblemMsgID = 0;
  QString LastLoadedFile;
  bool LastDrawOK = false;
  TVClass_VLLinkParams* VLLinkParams = nullptr;
  TV_Vardok* FOVLManager = nullptr;

 private:
  void SetProblem(qint32 AMsgID, const QString& AText);
  void PrepareLayoutListPicture(const QString& AName);
  QStringList SearchFolders() const;
};
