#pragma once
// A range legend: value ranges, each with the fill sign that values inside it get.
// Geothermic operations of layer queries colour their layers by it; the item's sort
// id is its code when a legend is turned into a dictionary.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicSign;

// How a bound of a range applies: not at all, strictly (> or <), inclusively (>= or <=).
enum TRangeLegendItemComp : quint8 { trltc_no, trltc_notEqual, trltc_Equal };

class TVClass_RangeLegendItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_RangeLegendItem, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6717); }
  // ">= 1  And  < 2"; only the bounds in use.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 86; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TRangeLegendItemComp MinState() const { return static_cast<TRangeLegendItemComp>(GetPVByte(1)); }
  void SetMinState(TRangeLegendItemComp V) { SetPVByte(1, V); }
  double MinValue() const { return GetPVReal(2); }
  void SetMinValue(double V) { SetPVReal(2, V); }
  TRangeLegendItemComp MaxState() const { return static_cast<TRangeLegendItemComp>(GetPVByte(3)); }
  void SetMaxState(TRangeLegendItemComp V) { SetPVByte(3, V); }
  double MaxValue() const { return GetPVReal(4); }
  void SetMaxValue(double V) { SetPVReal(4, V); }
  TVClass_GraphicSign* Sign() const;

  // The value lies inside the range (bounds compared by CompareReals).
  bool Admits(double Value) const;
};

class TVClass_RangeLegendItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_RangeLegendItems, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1335); }
  qint32 GetImageIndex() const override { return 186; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_RangeLegendItem* Item(qint32 Index) const {
    return dynamic_cast<TVClass_RangeLegendItem*>(CollectionItemClass(Index));
  }
  // The first item, in order, that admits the value; overlapping ranges are allowed.
  TVClass_RangeLegendItem* FindLegendItem(double Value) const;
  TVClass_GraphicSign* FindLegendSign(double Value) const;
};
