#pragma once
// The settings of a log that shows documents (core photographs, borehole images)
// instead of layers, and the image work of such a picture log: which columns of a
// picture are used, where a picture lands on a page image, cutting the part of a
// picture that falls on a page into the page image, and the header band cut from
// the first picture. TADCSortedPictureLog is the depth-ordered list of the pictures
// of one build; it refers to document items that their document list owns.
//
// Pictures whose depth range is empty or reversed are never found by the searches
// and never drawn: their pixels-per-depth ratio has no meaning.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "core/collections.h"
#include "drawing/world_system.h"  // FitType
#include "framework/persistent/tv_vardok.h"

class TADCPictureLogPages;
class TSJPGImage;
class TVClass_DocumentItem;
class TVClass_SignOutLine;

// The most pixels a page image of a picture log may have: the built-in cap, or the
// lower one the host configures (the service sets its own; 0 puts the cap back).
inline constexpr qint64 kPictureLogMaxPixels = 150000000;
qint64 PictureLogMaxPixels();
void SetPictureLogMaxPixels(qint64 APixels);

class TVClass_LogBoreholeDocumentsHeader : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogBoreholeDocumentsHeader, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override { Pixel = 0; }
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(6826); }
  QString GetUserClassName() const override { return GetMsgText(5355); }
  qint32 GetImageIndex() const override { return 188; }

  bool DrawHeader() const { return GetPVBoolean(1); }
  void SetDrawHeader(bool V) { SetPVBoolean(1, V); }
  bool RepeatHeader() const { return GetPVBoolean(2); }
  void SetRepeatHeader(bool V) { SetPVBoolean(2, V); }
  bool UserSelection() const { return GetPVBoolean(3); }
  void SetUserSelection(bool V) { SetPVBoolean(3, V); }
  qint32 PosTop() const { return GetPVInt32(4); }
  void SetPosTop(qint32 V) { SetPVInt32(4, V); }
  qint32 PosBottom() const { return GetPVInt32(5); }
  void SetPosBottom(qint32 V) { SetPVInt32(5, V); }

  // Pixel rows of the header band in the source picture, set by AddHeader.
  qint32 Pixel = 0;
};

class TVClass_LogBoreholeDocuments : public TV_Vardok {
  VARDOK_CLASS(TVClass_LogBoreholeDocuments, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override { MaxCutLeft = 0; }
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  QString GetUserClassName() const override { return GetMsgText(5309); }
  qint32 GetImageIndex() const override { return 47; }
  void TreeViewUI_CreateChildNodes() override;

  bool MaxWidthScale() const { return GetPVBoolean(1); }
  void SetMaxWidthScale(bool V) { SetPVBoolean(1, V); }
  bool DisplayStatic() const { return GetPVBoolean(2); }
  void SetDisplayStatic(bool V) { SetPVBoolean(2, V); }
  qint32 PosLeft() const { return GetPVInt32(3); }
  void SetPosLeft(qint32 V) { SetPVInt32(3, V); }
  qint32 PosRight() const { return GetPVInt32(4); }
  void SetPosRight(qint32 V) { SetPVInt32(4, V); }
  TVClass_LogBoreholeDocumentsHeader* LogBoreholeDocumentsHeader() const;
  qint32 CutLeft() const { return GetPVInt32(6); }
  void SetCutLeft(qint32 V) { SetPVInt32(6, V); }
  FitType Align() const { return static_cast<FitType>(GetPVByte(7)); }
  void SetAlign(FitType V) { SetPVByte(7, V); }
  TVClass_SignOutLine* SignOutLine() const;
  bool AlignFull() const { return GetPVBoolean(9); }
  void SetAlignFull(bool V) { SetPVBoolean(9, V); }

  // The columns of the picture to use: its stored columns when they make sense, else
  // the whole width; with DisplayStatic PosLeft and PosRight are cut off when room is
  // left. A stored right column of 0 becomes the image width.
  void GetLeftRight(TVClass_DocumentItem* AItem, qint32& Left, qint32& Right, qint32 ImageWidth) const;
  // Rectangles of these operations hold plain edges: right() and bottom() are the
  // first column and row outside, as the drawing takes them.
  // Left and right of a picture of height-to-width ratio Ratio on a page image
  // MainWidth wide; top and bottom stay.
  void FitHorizontal(QRect& ARect, qint32 MainWidth, qint32 TempWidth, double Ratio) const;
  // Top and bottom of the picture's overlap with the page on a page image MainHeight high.
  void FitVertical(QRect& ARect, const TVClass_DocumentItem* AItem, qint32 MainHeight, double BegPage,
                   double EndPage) const;
  // Stretches the part of the picture that overlaps the page into the page image.
  void FillImage(TVClass_DocumentItem* AItem, QImage& MainImage, double BegPage, double EndPage) const;
  // The header band of the first picture, scaled as that picture is on the first
  // page, becomes the header image of the page list (made when it has none).
  void AddHeader(TVClass_DocumentItem* FirstADC, TADCPictureLogPages& PictureLogPages, qint32 MainImageWidth,
                 qint32 MainImageHeight, double BegPage, double EndPage);

  // Run-time members of the log element.
  QRect PageRect;
  QRect FrameRect;
  qint32 DisplayWidth = 0;
  qint32 NewLeft = 0;
  qint32 MaxCutLeft = 0;
};

// The order of the picture list: top depths, then bottom depths, by CompareReals.
struct TDocumentItemComparer {
  static int Compare(const TVClass_DocumentItem* Left, const TVClass_DocumentItem* Right);
};

// The pictures of one picture-log build ordered by top, then bottom depth; equal
// pictures keep their insertion order. The items stay owned by their document list.
class TADCSortedPictureLog : public TVardokObjectSortedCollection<TVClass_DocumentItem, TVardokOwnership::References> {
 public:
  TADCSortedPictureLog();

  // The first picture overlapping BegPage..EndPage, with the overlap stored in it;
  // BegPage moves to the end of the overlap, so repeated calls walk down the page.
  TVClass_DocumentItem* FindPicture(double& BegPage, double EndPage) const;
  // The same without moving BegPage.
  TVClass_DocumentItem* GetFirstPicture(double BegPage, double EndPage) const;
  // The picture with the most columns to use (the first of equals).
  TVClass_DocumentItem* GetMaxWidthImage(const TVClass_LogBoreholeDocuments& PicConf) const;
  // The page image's size for the page range from the widest picture, reduced to
  // about PictureLogMaxPixels pixels when larger; empty without pictures.
  QSize GetPageImageSize(const TVClass_LogBoreholeDocuments& APicConf, double ABegPage, double AEndPage) const;
  // A new white page image of that size in the widest picture's pixel form; nothing
  // without pictures. An image that cannot be made raises 2816.
  void PreparePageImage(QImage& APageImage, const TVClass_LogBoreholeDocuments& APicConf, double ABegPage,
                        double AEndPage) const;
};

