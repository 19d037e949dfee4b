#pragma once
// Depth-interval pictures of data-sequence values: what a series gathered from an
// object for one page range, read by the drawing. A picture list stays sorted by
// its top depth and remembers the values just before and after the range, so that
// curves can be drawn across page breaks.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class TSVO_DataSeqPic {
 public:
  // A picture with no secondary value, not calculated, white.
  TSVO_DataSeqPic(double AHG, double ALG, double AWert, bool AWertOK, const QString& AText, double AAngle)
      : HG(AHG), LG(ALG), Wert(AWert), WertOK(AWertOK), TheText(AText), Angle(AAngle) {}
  // The value when valid, else 0.
  double GetCalulationValue(bool& WertWasOK) const {
    WertWasOK = WertOK;
    return WertOK ? Wert : 0;
  }
  void SetNewValue(double V) {
    Wert = V;
    WertOK = true;
  }

  double HG;
  double LG;
  double Wert;
  bool WertOK;
  QString TheText;
  double Angle;
  double SecWert = 0;
  bool SecWertOK = false;
  // The top or bottom was cut by the page range.
  bool HGCalculated = false;
  bool LGCalculated = false;
  qint32 PicColor = 0xFFFFFF;
};

struct TSVO_DataSeqRangeInfo {
  bool AutoRange = true;
  double BeforeRangeDepth = 0;
  double BeforeRangeValue = 0;
  bool BeforeRangeFnd = false;
  double BeforeRangeSecValue = 0;
  bool BeforeRangeSecFnd = false;
  qint32 BeforeBegPicture = -1;
  double AfterRangeDepth = 1.7e38;
  double AfterRangeValue = 0;
  bool AfterRangeFnd = false;
  double AfterRangeSecValue = 0;
  bool AfterRangeSecFnd = false;
};

class TSVO_DataSeqPics {
 public:
  // Sorted by HG; a picture goes behind those of an equal top.
  TSVO_DataSeqPic* Insert(std::unique_ptr<TSVO_DataSeqPic> APic);
  qint32 Count() const { return qint32(FItems.size()); }
  TSVO_DataSeqPic* Item(qint32 AIndex) const { return FItems.at(size_t(AIndex)).get(); }
  TSVO_DataSeqPic* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  qint32 IndexOf(const TSVO_DataSeqPic* APic) const;
  // Removes without freeing: the caller holds the picture.
  std::unique_ptr<TSVO_DataSeqPic> AtDelete(qint32 AIndex);
  void FreeAll() { FItems.clear(); }
  // Sorts again by HG, keeping the order of equal tops.
  void Sort();
  // The first picture whose LG is exactly ALG; nil when none.
  TSVO_DataSeqPic* GetByLG(double ALG) const;
  // Every depth times AFactor.
  void RecalcBoreholeAngle(double AFactor);
  // Every picture moved by AOffset; nothing for an offset of 0.
  void RecalcElevation(double AOffset);
  void ResetRange() { RangeInfo = TSVO_DataSeqRangeInfo(); }

  TSVO_DataSeqRangeInfo RangeInfo;

 private:
  std::vector<std::unique_ptr<TSVO_DataSeqPic>> FItems;
};
