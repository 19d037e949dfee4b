/*
 * Holds the picture elements of a borehole log (groundwater marks, layers, components, texts, well
 * parts) in owning lists and fits their depths to the drawing. HG is the top and LG the bottom of
 * an element, with depth growing downwards. The Insert methods keep their lists in order, while
 * layers and layer texts are sorted by SortUp. RecalcBoreholeAngle scales depths, and
 * RecalcElevation shifts them; layers and well parts are then cut off at zero.
 */
#include "model/tables/log_pictures.h"

#include <algorithm>
#include <stdexcept>

#include "core/real_numbers.h"
#include "model/tables/record.h"

// Keeps the marks ordered by depth, with equal depths in order of insertion. FindSecondGW relies
// on this when it takes the neighbour in the list as the next level above or below.
void TSVO_GWaterPics::Insert(std::unique_ptr<TSVO_GWaterPic> APic) {
  const double depth = APic->LG;
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), depth,
                                   [](double d, const std::unique_ptr<TSVO_GWaterPic>& p) { return d < p->LG; });
  FItems.insert(at, std::move(APic));
}

// Searches the marks with the same SNumb first. Types 2, 11 and 12 look for a smaller depth and
// type 3 for a greater one; types 7, 13 and 14 take the first other mark. For type 3 at 4.0 with
// marks at 2.0 and 5.5, the one at 5.5 is found.
TSVO_GWaterPic* TSVO_GWaterPics::FindSecondGW(const TSVO_GWaterPic* ForGW) const {
  if (!ForGW) return nullptr;
  for (const auto& p : FItems) {
    if (p.get() == ForGW || p->SNumb != ForGW->SNumb) continue;
    bool found = false;
    switch (ForGW->GWType) {
      case 2:
      case 11:
      case 12: found = p->LG < ForGW->LG; break;
      case 3: found = p->LG > ForGW->LG; break;
      case 7:
      case 13:
      case 14: return p.get();
      default: break;
    }
    // The first mark on the right side decides. If it is not of type 1 or 4, the search ends with
    // nullptr and does not go on to the neighbours below.
    if (found) return p->GWType == 1 || p->GWType == 4 ? p.get() : nullptr;
  }
  // No partner of the record: the plain level just above (fallen) or below (risen).
  const auto at = std::find_if(FItems.begin(), FItems.end(),
                               [&](const std::unique_ptr<TSVO_GWaterPic>& p) { return p->LG == ForGW->LG; });
  if (at == FItems.end()) return nullptr;
  const size_t i = size_t(at - FItems.begin());
  if (ForGW->GWType == 2 && i > 0 && FItems[i - 1]->GWType == 1) return FItems[i - 1].get();
  if (ForGW->GWType == 3 && i + 1 < FItems.size() && FItems[i + 1]->GWType == 1) return FItems[i + 1].get();
  return nullptr;
}

TSVO_LayerPic::TSVO_LayerPic(double AHG, double ALG, const TLayerSign& AFillSign,
                             const TConsistencyRefs& AConsistencyRefs)
    : HG(AHG), LG(ALG), FillSign(AFillSign), ConsistencyRefs(AConsistencyRefs) {}

TSVO_LayerPic::~TSVO_LayerPic() = default;

// A bare depth range that is not drawn; RecalcElevation of the layer list uses it for the gap
// above the first layer.
TSVO_LayerPic::TSVO_LayerPic(double AHG, double ALG) : HG(AHG), LG(ALG), DrawType(svoldt_nodraw) {}

void TSVO_LayerPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  if (SubPics) SubPics->RecalcBoreholeAngle(AngleFactor);
}

// Shifts without cutting off, so HG and LG may be negative afterwards; the layer list corrects
// that for its own entries.
void TSVO_LayerPic::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  if (SubPics) SubPics->RecalcElevation(Offset);
}

void TSVO_ComponentPic::BuildLegendTextFromFillSign() {
  // Only the first main sign gives the text. Without one, LegendText keeps its value.
  if (FillSign.MainLegendSignsC > 0) LegendText = FillSign.MainLegendSigns[0].LegendText;
}

void TSVO_ComponentPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  // The middle has to be scaled with top and bottom, or it would no longer lie between them at the
  // same place.
  Mitte *= AngleFactor;
}

void TSVO_ComponentPic::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  Mitte += Offset;
}

void TSVO_ComponentPics::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& p : FItems) p->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_ComponentPics::RecalcElevation(double Offset) {
  for (auto& p : FItems) p->RecalcElevation(Offset);
}

// Largest share first, equal shares in order of insertion: 40 goes between 60 and 30. A share of
// -1, meaning unknown, ends up behind all known ones.
TSVO_ComponentPic* TSVO_ComponentPicsWeight::Insert(std::unique_ptr<TSVO_ComponentPic> APic) {
  const double share = APic->Anteil;
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), share,
                                   [](double s, const std::unique_ptr<TSVO_ComponentPic>& p) {
                                     return CompareReals(s, double(p->Anteil)) > 0;
                                   });
  return FItems.insert(at, std::move(APic))->get();
}

// Cuts off the end of the list, where Insert puts the smallest shares. A negative count or one
// beyond the size changes nothing; 0 empties the list.
void TSVO_ComponentPicsWeight::Truncate(qint32 ACount) {
  if (ACount >= 0 && size_t(ACount) < FItems.size()) FItems.resize(size_t(ACount));
}

// With a minimum of 5, a share of 3 goes, while 5 and an unknown share (-1) stay. NormiereZu100
// replaces -1 by a number, so after it formerly unknown shares can be removed too.
qint32 TSVO_ComponentPicsWeight::EntferneAnteile(quint8 MinProzent) {
  std::erase_if(FItems, [MinProzent](const std::unique_ptr<TSVO_ComponentPic>& p) {
    return p->Anteil != -1 && p->Anteil < qint32(MinProzent);
  });
  return Count();
}

void TSVO_ComponentPicsWeight::NormiereZu100() {
  if (FItems.empty()) return;
  // An unknown share counts as an equal part of 100. For 60 and -1 that is 50, the sum is 110, and
  // the results are 55 and 45.
  const double unknown = 100.0 / double(FItems.size());
  double sum = 0;
  for (const auto& p : FItems) sum += p->Anteil == -1 ? unknown : double(p->Anteil);
  // If all shares are 0 they stay so; the division below would have a zero divisor.
  if (CompareReals(sum, 0) == 0) return;
  for (auto& p : FItems) {
    const double share = p->Anteil == -1 ? unknown * 100.0 : double(p->Anteil * 100);
    p->Anteil = qint32(Round(share / sum));
  }
}

void TSVO_ComponentPicsWeight::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& p : FItems) p->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_ComponentPicsWeight::RecalcElevation(double Offset) {
  for (auto& p : FItems) p->RecalcElevation(Offset);
}

TSVO_LayerPic* TSVO_LayerPics::InsertAt(qint32 AIndex, std::unique_ptr<TSVO_LayerPic> APic) {
  // An index equal to Count() appends. With any other index outside the list the call throws, and
  // the picture passed in is destroyed.
  if (AIndex < 0 || AIndex > Count()) throw std::out_of_range("layer picture index out of range");
  return FItems.insert(FItems.begin() + AIndex, std::move(APic))->get();
}

// Copies the settings of the list only; the layer pictures of both lists stay where they are.
void TSVO_LayerPics::AssignProperties(const TSVO_LayerPics& Source) {
  ATRCDrv = Source.ATRCDrv;
  TextTrc = Source.TextTrc;
  MergeLevel = Source.MergeLevel;
  BackColorLevel = Source.BackColorLevel;
  SignLevel = Source.SignLevel;
  BSDrawTrc = Source.BSDrawTrc;
  DoMerge = Source.DoMerge;
  Von = Source.Von;
  Bis = Source.Bis;
  AutoRange = Source.AutoRange;
  BreakProz = Source.BreakProz;
  MaxInterCount = Source.MaxInterCount;
  MinInterPercent = Source.MinInterPercent;
}

namespace {
// Bottom depth first, then the position before sorting, so that equal depths keep
// their order; the list's own sort is not stable.
template <class Item>
void SortByBottom(std::vector<std::unique_ptr<Item>>& AItems) {
  std::vector<std::pair<qint32, std::unique_ptr<Item>>> keyed;
  keyed.reserve(AItems.size());
  // The pointers are moved out, so the slots of AItems are empty until the last loop fills them
  // again.
  for (size_t i = 0; i < AItems.size(); ++i) keyed.emplace_back(qint32(i), std::move(AItems[i]));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const qint8 c = CompareReals(a.second->LG, b.second->LG);
    return c != 0 ? c < 0 : a.first < b.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) AItems[i] = std::move(keyed[i].second);
}
}  // namespace

void TSVO_LayerPics::SortUp() {
  // FSortID keeps the position before the sort, so an entry can still be traced to its old place.
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->FSortID = qint32(i);
  SortByBottom(FItems);
}

// Closes gaps and overlaps by starting each layer at the bottom of the one before: bottoms 2 and 5
// give the ranges 0 to 2 and 2 to 5. The layers have to be sorted by bottom first.
void TSVO_LayerPics::AdjustHG() {
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->HG = i == 0 ? 0 : FItems[i - 1]->LG;
}

void TSVO_LayerPics::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& p : FItems) p->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_LayerPics::RecalcElevation(double Offset) {
  if (CompareReals(Offset, 0) == 0) return;
  size_t first = 0;
  // A shift downwards leaves a space at the top, which an undrawn layer from 0 to Offset fills. It
  // already has its final depths, so the loop starts behind it; the other layers move up one
  // index.
  if (Offset > 0) {
    FItems.insert(FItems.begin(), std::make_unique<TSVO_LayerPic>(0.0, Offset));
    first = 1;
  }
  for (size_t i = first; i < FItems.size(); ++i) {
    TSVO_LayerPic& p = *FItems[i];
    p.RecalcElevation(Offset);
    // With an offset of -3, a layer from 2 to 5 becomes 0 to 2. One from 0 to 2 lies wholly above
    // zero; it is set to 0 and not drawn, but stays in the list so that the indexes hold.
    if (CompareReals(p.HG, 0) < 0) {
      if (CompareReals(p.LG, 0) > 0) {
        p.HG = 0;
      } else {
        p.DrawType = svoldt_nodraw;
        p.HG = 0;
        p.LG = 0;
      }
    }
  }
}

void TSVO_LayerTexts::SortUp() {
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->FSortID = qint32(i);
  SortByBottom(FItems);
}

// Also true for a list without entries.
bool TSVO_LayerTexts::IsEmptyText() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& t) { return t->TheText.isEmpty(); });
}

void TSVO_SubLayerText::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  BeiTiefe *= AngleFactor;
}

void TSVO_SubLayerText::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  BeiTiefe += Offset;
}

// Ordered by SortTiefe, not by HG or BeiTiefe; texts of equal depth keep the order in which they
// were inserted.
TSVO_SubLayerText* TSVO_SubLayerTexts::Insert(std::unique_ptr<TSVO_SubLayerText> AText) {
  const double depth = AText->SortTiefe;
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), depth,
                                   [](double d, const std::unique_ptr<TSVO_SubLayerText>& t) {
                                     return CompareReals(d, t->SortTiefe) < 0;
                                   });
  return FItems.insert(at, std::move(AText))->get();
}

void TSVO_SubLayerTexts::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& t : FItems) t->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_SubLayerTexts::RecalcElevation(double Offset) {
  for (auto& t : FItems) t->RecalcElevation(Offset);
}

TSVO_WellPic* TSVO_WellPics::Insert(std::unique_ptr<TSVO_WellPic> APic) {
  // Order: by Folge, then by top, then the larger Dum first. With the same Folge and top, a part
  // with Dum 0.3 comes before one with 0.2.
  const auto before = [](const TSVO_WellPic& a, const TSVO_WellPic& b) {
    if (a.Folge != b.Folge) return a.Folge < b.Folge;
    if (const qint32 c = CompareReals(a.HG, b.HG); c != 0) return c < 0;
    return CompareReals(a.Dum, b.Dum) > 0;
  };
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), APic,
                                   [&](const std::unique_ptr<TSVO_WellPic>& n, const std::unique_ptr<TSVO_WellPic>& p) {
                                     return before(*n, *p);
                                   });
  return FItems.insert(at, std::move(APic))->get();
}

void TSVO_WellPics::RecalcBoreholeAngle(double AngleFactor) {
  for (auto& p : FItems) {
    p->HG *= AngleFactor;
    p->LG *= AngleFactor;
  }
}

// A range from -1 to 2 becomes 0 to 2; one from -3 to -1 becomes 0 to 0 and is not drawn. A top at
// or below ground zero depth leaves all three values untouched.
void WELL_ClipAtZero(double& ATop, double& ABottom, TSVO_WellPicDrawType& ADrawElType) {
  if (CompareReals(ATop, 0) >= 0) return;
  if (CompareReals(ABottom, 0) > 0) {
    ATop = 0;
  } else {
    ADrawElType = svowpdt_nodraw;
    ATop = ABottom = 0;
  }
}

// Unlike the layer list, this adds no gap element for a positive offset.
void TSVO_WellPics::RecalcElevation(double Offset) {
  for (auto& p : FItems) {
    p->HG += Offset;
    p->LG += Offset;
    WELL_ClipAtZero(p->HG, p->LG, p->DrawElType);
  }
}

// Measures from the highest top to the lowest bottom of the sequence, spaces between parts
// included: 0 to 10 and 12 to 20 give 20.
double TSVO_WellPics::GetRohrFolgenLen(qint32 FolgeNr) const {
  double top = 1.7e38, bottom = -1.7e38;
  for (const auto& p : FItems) {
    if (p->Folge != FolgeNr) continue;
    top = std::min(top, p->HG);
    bottom = std::max(bottom, p->LG);
  }
  // The start values are still there if no part has this number; the length is then 0, as it is
  // for a span too large to be real.
  if (top == 1.7e38 || bottom == -1.7e38 || bottom - top > 1.7e37) return 0;
  return bottom - top;
}

TSVO_LayerText* TSVO_LayerTexts::InsertGap() {
  auto text = std::make_unique<TSVO_LayerText>(0, nullptr);
  // Marks the entry as having no position before sorting. SortUp numbers all entries anew, so the
  // gap has to be inserted after it.
  text->FSortID = -1;
  return FItems.insert(FItems.begin(), std::move(text))->get();
}
