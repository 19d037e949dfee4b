/*
 * Defines the persistent tree of grain-size settings: sieve sets, hydrometers, flocculants, soil
 * classification rules, curve areas and default metering times. The item classes declare their
 * properties in InitProperties, and the list classes name their item type there; several inner
 * lists add a first item when they come up empty. The ClassIsValid methods check the entries and
 * report through GrainCheckFailed. One global configuration holds the settings for the program:
 * CreateVardokGrainConfiguration has to run before LoadConfigFile, which fills that object from
 * the configured file. A separate default tree can be built and written to a file that does not
 * exist yet.
 */
#include "graphics/timelines/grainsize/grain_configuration.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "drawing/poly_points.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/formula_tree.h"
#include "model/database/table_interfaces.h"

// The property numbers in these tables are the indices that InitProperties passes on in the same
// class, so both places have to change together. Entry 0 names the item class of a list, which
// LoadClassCollection receives.
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfFilter, TV_Vardok, 694,
                       {1, "FilterNumber", "TV_PropertyByte"},
                       {2, "FilterDiameter", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfFilters, TV_Vardok, 692,
                       {0, "GrainConfFilter", "TVClass_GrainConfFilter"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfFilterSet, TV_Vardok, 696,
                       {1, "FilterSetName", "TV_PropertyString"},
                       {2, "Filters", "TVClass_GrainConfFilters"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfFilterSets, TV_Vardok, 697,
                       {0, "GrainConfFilterSet", "TVClass_GrainConfFilterSet"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometer, TV_Vardok, 693,
                       {1, "HeightScale", "TV_PropertyReal"},
                       {2, "Volume", "TV_PropertyReal"},
                       {3, "CrossSectionSurface", "TV_PropertyReal"},
                       {4, "HeightBody", "TV_PropertyReal"},
                       {5, "MenKorr", "TV_PropertyReal"},
                       {6, "AreoKorr", "TV_PropertyReal"},
                       {7, "FullKorr", "TV_PropertyReal"},
                       {8, "Name", "TV_PropertyString"},
                       {9, "Scale", "TV_PropertyReal"},
                       {10, "Height1", "TV_PropertyReal"},
                       {11, "Height2", "TV_PropertyReal"},
                       {12, "Height3", "TV_PropertyReal"},
                       {13, "Height4", "TV_PropertyReal"},
                       {14, "Height5", "TV_PropertyReal"},
                       {15, "Height6", "TV_PropertyReal"},
                       {16, "Height7", "TV_PropertyReal"},
                       {17, "Height8", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometers, TV_Vardok, 695,
                       {0, "GrainConfAreometer", "TVClass_GrainConfAreometer"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfDispersion, TV_Vardok, 708,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Toughness", "TV_PropertyString"},
                       {3, "Density", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfDispersions, TV_Vardok, 709,
                       {0, "GrainConfDispersion", "TVClass_GrainConfDispersion"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfIdentRange, TV_Vardok, 712,
                       {1, "FromV", "TV_PropertyReal"},
                       {2, "ToV", "TV_PropertyReal"},
                       {3, "Name", "TV_PropertyString"},
                       {4, "NameShort", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfIdentRanges, TV_Vardok, 713,
                       {0, "GrainConfIdentRange", "TVClass_GrainConfIdentRange"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfIdent, TV_Vardok, 714,
                       {1, "Name", "TV_PropertyString"},
                       {2, "GrainConfIdentRanges", "TVClass_GrainConfIdentRanges"},
                       {3, "UpperValue", "TV_PropertyInt32"},
                       {4, "UpperSign", "TV_PropertyString"},
                       {5, "LowerValue", "TV_PropertyInt32"},
                       {6, "LowerSign", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfIdents, TV_Vardok, 715,
                       {0, "GrainConfIdent", "TVClass_GrainConfIdent"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfArea, TV_Vardok, 717,
                       {1, "Diameter", "TV_PropertyReal"},
                       {2, "FromA", "TV_PropertyReal"},
                       {3, "ToA", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreas, TV_Vardok, 718,
                       {0, "GrainConfArea", "TVClass_GrainConfArea"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfCurveAreas, TV_Vardok, 719,
                       {1, "Name", "TV_PropertyString"},
                       {2, "GrainConfAreas", "TVClass_GrainConfAreas"},
                       {3, "PolyCurve", "TVClass_PolyCurve"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfCurvesAreas, TV_Vardok, 720,
                       {0, "GrainConfCurveAreas", "TVClass_GrainConfCurveAreas"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometerDefaultTime, TV_Vardok, 872,
                       {1, "Days", "TV_PropertyInt32"},
                       {2, "Hours", "TV_PropertyInt32"},
                       {3, "Minutes", "TV_PropertyInt32"},
                       {4, "Seconds", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometerDefaultTimes, TV_Vardok, 873,
                       {0, "GrainConfAreometerDefaultTime", "TVClass_GrainConfAreometerDefaultTime"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometerDefaultTimesSet, TV_Vardok, 874,
                       {1, "Name", "TV_PropertyString"},
                       {2, "IsDefault", "TV_PropertyByte"},
                       {3, "GrainConfAreometerDefaultTimes", "TVClass_GrainConfAreometerDefaultTimes"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfAreometerDefaultTimesSets, TV_Vardok, 875,
                       {0, "GrainConfAreometerDefaultTimesSet", "TVClass_GrainConfAreometerDefaultTimesSet"})
// Property 6 has a name of its own: under the name of property 1 the class JSON form, which
// keys children by name, would read the sieve sets into the Köhn sets.
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfiguration, TV_Vardok, 691,
                       {1, "FilterSets", "TVClass_GrainConfFilterSets"},
                       {2, "Areometers", "TVClass_GrainConfAreometers"},
                       {3, "Dispersions", "TVClass_GrainConfDispersions"},
                       {4, "Idents", "TVClass_GrainConfIdents"},
                       {5, "CurvesAreas", "TVClass_GrainConfCurvesAreas"},
                       {6, "KoehnSets", "TVClass_GrainConfFilterSets"},
                       {7, "AreometerDefaultTimesSets", "TVClass_GrainConfAreometerDefaultTimesSets"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainCalculation, TV_Vardok, 711,
                       {1, "Code", "TV_PropertyInt32"},
                       {2, "U", "TV_PropertyReal"})

namespace {

// Has to equal the number under which TVClass_GrainConfiguration is registered above, since
// TVClass_GrainConfIdent looks for its parent by this number.
constexpr qint32 kGrainConfigurationClassID = 691;

// Sole owner of the program-wide configuration. It is null before CreateVardokGrainConfiguration
// and after FreeVardokGrainConfiguration.
std::unique_ptr<TVClass_GrainConfiguration> gGrainConfiguration;

// The editor's collection settings: the top-level lists are edited by double-click, the
// inner lists keep at least one item.
void CollectionInfo(TCollectionOptions& O, TV_VardokClass AItemClass, TCollectionFrameOption AFrame, quint16 AHint,
                    quint16 AMinimum) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {AFrame};
  O.HintRes = AHint;
  O.MinItemCount = AMinimum;
}

// Tries a temperature formula by putting 20 in place of each $T$; the value itself is dropped and
// only success counts. For example 1-0.0000068*($T$-4)*($T$-4) is evaluated as
// 1-0.0000068*(20-4)*(20-4).
bool FormulaEvaluates(const QString& AFormula) {
  double v = 0;
  return CalcFormulaValue(StrReplaceAllText(AFormula, QStringLiteral("$T$"), QStringLiteral("20")), v);
}

}  // namespace

// ---- Sieves --------------------------------------------------------------------------------

void TVClass_GrainConfFilter::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyReal>(2);
}

void TVClass_GrainConfFilters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfFilter::StaticClass());
}

// An empty list gets one blank sieve, matching the minimum of one item in the collection settings
// below. Code that fills a new list from scratch therefore calls FreeAll first, as
// MakeDefaultGrainConfiguration does, or the blank sieve would stay in front. The base class runs
// first so that Count sees what it has set up.
void TVClass_GrainConfFilters::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) AddClassToCollection<TVClass_GrainConfFilter>();
}

void TVClass_GrainConfFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfFilter::StaticClass(), tcfb_onlymovedeletebuttons, 3256, 1);
}

// Sets only the diameter. The sieve number is left to the caller, who can set it through the
// returned pointer; the item itself belongs to the list.
TVClass_GrainConfFilter* TVClass_GrainConfFilters::AddFilter(double ADiameter) {
  auto* f = AddClassToCollection<TVClass_GrainConfFilter>();
  f->SetFilterDiameter(ADiameter);
  return f;
}

// Compares each sieve with the last one kept, so only equal neighbours are found and the list has
// to be ordered by diameter beforehand. In 2, 2, 1 the second 2 is freed; in 2, 1, 2 nothing is.
void TVClass_GrainConfFilters::RemoveDuplicates() {
  // Starts at -1, a diameter no sieve has, so that a leading pan with diameter 0 is not taken for
  // a duplicate.
  double last = -1;
  for (qint32 i = 0; i < Count();) {
    TVClass_GrainConfFilter* f = Filter(i);
    if (!f) {
      ++i;
      continue;
    }
    const double d = f->FilterDiameter();
    // The tolerance grows with the smaller of the two diameters but never drops below 1e-12: at 63
    // it is 6.3e-11, at 0.063 it is 1e-12. The lower bound keeps two pans at diameter 0
    // comparable.
    const double tolerance = std::max(1e-12 * std::min(std::fabs(d), std::fabs(last)), 1e-12);
    if (std::fabs(d - last) <= tolerance) {
      // Freeing the item moves the next one to the same index, so i stays where it is; advancing
      // it would skip a sieve.
      FreeI(f);
      continue;
    }
    last = d;
    ++i;
  }
}

void TVClass_GrainConfFilterSet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_GrainConfFilters>(2, 1);
}

// A set needs a name, and the sieves in it are not looked at here. Message 1643 is the one the
// other classes also use for an empty name.
bool TVClass_GrainConfFilterSet::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  return FilterSetName().isEmpty() ? GrainCheckFailed(ValidInfo, 1643) : true;
}

void TVClass_GrainConfFilterSets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfFilterSet::StaticClass());
}

// The configuration holds two lists of this class, as properties 1 and 6, so the displayed name
// depends on where the list hangs. With a parent and Ident 1 it is text 5776, in other cases text
// 5374.
QString TVClass_GrainConfFilterSets::GetUserClassName() const {
  return GetMsgText(ParentVardok && Ident() == 1 ? 5776 : 5374);
}

void TVClass_GrainConfFilterSets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfFilterSet::StaticClass(), tcfb_AddNewClassesUserDialog, 3256, 0);
}

// Returns the new set so that the caller can go on to its sieves. Those are reached through
// GetFilters and may already hold the blank first sieve.
TVClass_GrainConfFilterSet* TVClass_GrainConfFilterSets::AddFilterSet(const QString& AName) {
  auto* s = AddClassToCollection<TVClass_GrainConfFilterSet>();
  s->SetFilterSetName(AName);
  return s;
}

// ---- Hydrometers and flocculants -----------------------------------------------------------

void TVClass_GrainConfAreometer::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3, 4, 5, 6, 7}) InitProperty<TV_PropertyReal>(i);
  InitProperty<TV_PropertyString>(8);
  InitProperty<TV_PropertyReal>(9);
  // The default is written only when InitProperty returns true. Together with the 1.03 for Height8
  // it leaves a distance of 0.035, so the height check in ClassIsValid accepts these two defaults.
  if (InitProperty<TV_PropertyReal>(10)) SetHeight1(0.995);
  for (qint32 i = 11; i <= 16; ++i) InitProperty<TV_PropertyReal>(i);
  if (InitProperty<TV_PropertyReal>(17)) SetHeight8(1.03);
}

// The checks apply only to a hydrometer inside the configuration; one that hangs elsewhere is
// accepted as it is. They run in a fixed order, and the first failure decides the message the user
// sees.
bool TVClass_GrainConfAreometer::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!GetParentClass(TVClass_GrainConfiguration::StaticClass())) return true;
  if (HeightScale() == 0 || Volume() == 0 || CrossSectionSurface() == 0 || HeightBody() == 0)
    return GrainCheckFailed(ValidInfo, 5791);
  if (Name().isEmpty()) return GrainCheckFailed(ValidInfo, 1643);
  // The last height has to lie above the first. The six heights between them are not compared with
  // each other or with the ends.
  if (Height8() - Height1() <= 0) return GrainCheckFailed(ValidInfo, 5692);
  return true;
}

void TVClass_GrainConfAreometers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfAreometer::StaticClass());
}

void TVClass_GrainConfAreometers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfAreometer::StaticClass(), tcfb_AddNewClassesUserDialog, 3256, 0);
}

TVClass_GrainConfAreometer* TVClass_GrainConfAreometers::AddAreometer(const QString& AName) {
  auto* a = AddClassToCollection<TVClass_GrainConfAreometer>();
  a->SetName(AName);
  return a;
}

void TVClass_GrainConfDispersion::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3}) InitProperty<TV_PropertyString>(i);
}

// Checked only inside the configuration, like the hydrometer. Besides a name, both formulas have
// to evaluate at the test temperature, and each has its own message so that the user knows which
// one to correct.
bool TVClass_GrainConfDispersion::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!GetParentClass(TVClass_GrainConfiguration::StaticClass())) return true;
  if (Name().isEmpty()) return GrainCheckFailed(ValidInfo, 1643);
  // Toughness holds the formula for the viscosity over the temperature, as the default entry for
  // water shows. It is stored as text and may contain $T$.
  if (!FormulaEvaluates(Toughness())) return GrainCheckFailed(ValidInfo, 5466);
  if (!FormulaEvaluates(Density())) return GrainCheckFailed(ValidInfo, 5467);
  return true;
}

void TVClass_GrainConfDispersions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfDispersion::StaticClass());
}

void TVClass_GrainConfDispersions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfDispersion::StaticClass(), tcfb_AddNewClassesUserDialog, 3256, 0);
}

// Sets only the name. Both formulas have to be filled in by the caller before ClassIsValid can
// accept the entry inside the configuration.
TVClass_GrainConfDispersion* TVClass_GrainConfDispersions::AddDispersion(const QString& AName) {
  auto* d = AddClassToCollection<TVClass_GrainConfDispersion>();
  d->SetName(AName);
  return d;
}

// ---- Soil classification rules -------------------------------------------------------------

void TVClass_GrainConfIdentRange::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_GrainConfIdentRanges::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfIdentRange::StaticClass());
}

// The first range begins at 0 and carries a short name, so a rule with nothing else in its list
// already meets the range checks of TVClass_GrainConfIdent. Code that adds its own ranges from 0
// has to empty the list first.
void TVClass_GrainConfIdentRanges::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) AddRange(0, 0.002, QStringLiteral("T"));
}

void TVClass_GrainConfIdentRanges::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfIdentRange::StaticClass(), tcfb_onlymovedeletebuttons, 3256, 1);
}

// Appends at the end without sorting. As the validity check wants each range to start where the
// one before it stopped, ranges have to be added from fine to coarse. The short name comes before
// the long one in the parameters.
TVClass_GrainConfIdentRange* TVClass_GrainConfIdentRanges::AddRange(double AFrom, double ATo, const QString& AShort,
                                                                     const QString& AName) {
  auto* r = AddClassToCollection<TVClass_GrainConfIdentRange>();
  r->SetFromV(AFrom);
  r->SetToV(ATo);
  r->SetNameShort(AShort);
  r->SetName(AName);
  return r;
}

void TVClass_GrainConfIdent::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_GrainConfIdentRanges>(2, 1);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyInt32>(5);
  InitProperty<TV_PropertyString>(6);
}

// Walks through all ranges and keeps one message, so a later faulty range replaces the message of
// an earlier one and also that of a missing name. Within one range the tests run in order: bounds,
// then the join to the previous range, then the short name.
bool TVClass_GrainConfIdent::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!HasAsParent(kGrainConfigurationClassID)) return true;
  quint16 msg = Name().isEmpty() ? 1643 : 0;
  const TVClass_GrainConfIdentRanges* ranges = GetGrainConfIdentRanges();
  // Starting at 0 forces the first range to begin at diameter 0.
  double previousTo = 0;
  for (qint32 i = 0; ranges && i < ranges->Count(); ++i) {
    const TVClass_GrainConfIdentRange* r = ranges->Range(i);
    if (!r) continue;
    if (r->FromV() < 0 || r->FromV() > 2147483647.0 || r->FromV() > r->ToV())
      msg = 5339;
    else if (CompareReals(r->FromV(), previousTo) != 0)
      msg = 5341;
    else if (r->NameShort().isEmpty())
      msg = 5340;
    // Taken over even after a fault, so the next range is measured against its direct neighbour.
    // With 0 to 0.002 followed by 0.01 to 0.063 the second range fails with 5341, because 0.01 is
    // not 0.002; a third range from 0.063 would join correctly again.
    previousTo = r->ToV();
  }
  return msg ? GrainCheckFailed(ValidInfo, msg) : true;
}

void TVClass_GrainConfIdents::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfIdent::StaticClass());
}

void TVClass_GrainConfIdents::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfIdent::StaticClass(), tcfb_AddNewClassesUserDialog, 3256, 0);
}

TVClass_GrainConfIdent* TVClass_GrainConfIdents::AddIdent(const QString& AName) {
  auto* r = AddClassToCollection<TVClass_GrainConfIdent>();
  r->SetName(AName);
  return r;
}

// ---- Curve areas ---------------------------------------------------------------------------

void TVClass_GrainConfArea::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3}) InitProperty<TV_PropertyReal>(i);
}

void TVClass_GrainConfAreas::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfArea::StaticClass());
}

// The first area covers the full span of 0 to 100 at diameter 63. This single entry is also what
// TVClass_GrainConfCurveAreas accepts without a name.
void TVClass_GrainConfAreas::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) AddArea(63, 0, 100);
}

void TVClass_GrainConfAreas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfArea::StaticClass(), tcfb_onlymovedeletebuttons, 3256, 1);
}

// Takes the diameter first, then the lower and upper bound at it. Areas are appended in call
// order; the order by size is made later, in the validity check of the owning class.
TVClass_GrainConfArea* TVClass_GrainConfAreas::AddArea(double ADiameter, double AFrom, double ATo) {
  auto* a = AddClassToCollection<TVClass_GrainConfArea>();
  a->SetDiameter(ADiameter);
  a->SetFromA(AFrom);
  a->SetToA(ATo);
  return a;
}

void TVClass_GrainConfCurveAreas::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_GrainConfAreas>(2, 1);
  InitVardokClass<TVClass_PolyCurve>(3, 2);
}

TVClass_PolyCurve* TVClass_GrainConfCurveAreas::GetPolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(3); }

// Has a side effect: with any number of areas other than one, the list is sorted before the name
// is checked. A single area is accepted at once, even if the name is empty, so a name becomes
// necessary from the second area on.
bool TVClass_GrainConfCurveAreas::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  TVClass_GrainConfAreas* areas = GetGrainConfAreas();
  if (areas && areas->Count() == 1) return true;
  if (areas) areas->SortUp(false);
  return Name().isEmpty() ? GrainCheckFailed(ValidInfo, 1643) : true;
}

void TVClass_GrainConfCurvesAreas::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfCurveAreas::StaticClass());
}

void TVClass_GrainConfCurvesAreas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfCurveAreas::StaticClass(), tcfb_AddNewClassesUserDialog, 3256, 0);
}

TVClass_GrainConfCurveAreas* TVClass_GrainConfCurvesAreas::AddCurveAreas(const QString& AName) {
  auto* c = AddClassToCollection<TVClass_GrainConfCurveAreas>();
  c->SetName(AName);
  return c;
}

// ---- Default metering times ----------------------------------------------------------------

void TVClass_GrainConfAreometerDefaultTime::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3, 4}) InitProperty<TV_PropertyInt32>(i);
}

// DateTimeValue is derived from the four parts and not a registered property, so it is computed
// again once they are available. Code that changes a part later has to renew it too, as
// UpdateFromRecord and AddTime do.
void TVClass_GrainConfAreometerDefaultTime::AfterInitProperties() {
  inherited::AfterInitProperties();
  DateTimeValue = ToDateTime();
}

// One day, 2 hours, 3 minutes and 4 seconds give 86400 + 7200 + 180 + 4 = 93784. The sum is
// unsigned with 32 bits, which holds about 49710 days; the parts must not be negative, since the
// casts would turn them into huge values.
quint32 TVClass_GrainConfAreometerDefaultTime::MakeSeconds() const {
  return quint32(Seconds()) + 60u * quint32(Minutes()) + 3600u * quint32(Hours()) + 86400u * quint32(Days());
}

// Writes only the combined time, into field 4. It is computed afresh from the parts instead of
// being taken from DateTimeValue.
void TVClass_GrainConfAreometerDefaultTime::CollectionItemToRecord(IVardokRecord* ARecord) {
  if (ARecord) ARecord->SetValueReal(4, ToDateTime(), 10);
}

// Takes an edited table row over into the item. Record fields 0 to 3 hold the parts that are
// properties 1 to 4 here, so the two numberings differ by one.
void TVClass_GrainConfAreometerDefaultTime::UpdateFromRecord(IVardokRecord* ARecord) {
  if (!ARecord) return;
  const auto limited = [&](qint32 AField, qint32 AMax) {
    qint32 v = ARecord->GetValueInt(AField);
    // Values above the limit are cut, not carried over: 75 minutes become 59, not 1 hour and 15
    // minutes. The cut value goes back into the record so that the row and the item agree. A limit
    // of 0 means none, which is used for the days.
    if (AMax > 0 && v > AMax) {
      v = AMax;
      ARecord->SetValueInt(AField, v);
    }
    return v;
  };
  SetDays(limited(0, 0));
  SetHours(limited(1, 23));
  SetMinutes(limited(2, 59));
  SetSeconds(limited(3, 59));
  // Has to follow the four setters, otherwise the combined time would still describe the old
  // parts. Field 4 is then written from the same value.
  DateTimeValue = ToDateTime();
  ARecord->SetValueReal(4, DateTimeValue, 10);
}

void TVClass_GrainConfAreometerDefaultTimes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfAreometerDefaultTime::StaticClass());
}

// An empty list receives one time here, although the collection settings below allow the user to
// go down to no items.
void TVClass_GrainConfAreometerDefaultTimes::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) AddClassToCollection<TVClass_GrainConfAreometerDefaultTime>();
}

void TVClass_GrainConfAreometerDefaultTimes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfAreometerDefaultTime::StaticClass(), tcfb_onlymovedeletebuttons,
                 0, 0);
}

TVClass_GrainConfAreometerDefaultTime* TVClass_GrainConfAreometerDefaultTimes::AddTime(qint32 ADays, qint32 AHours,
                                                                                       qint32 AMinutes,
                                                                                       qint32 ASeconds) {
  auto* t = AddClassToCollection<TVClass_GrainConfAreometerDefaultTime>();
  t->SetDays(ADays);
  t->SetHours(AHours);
  t->SetMinutes(AMinutes);
  t->SetSeconds(ASeconds);
  // The item was created before its parts were known, so the combined time has to be renewed after
  // the last setter.
  t->DateTimeValue = t->ToDateTime();
  return t;
}

void TVClass_GrainConfAreometerDefaultTimesSet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_GrainConfAreometerDefaultTimes>(3, 1);
}

// The times have to be in ascending order, counted in whole seconds. Equal neighbours pass, since
// only a smaller value fails: 60, 60, 120 is accepted, 60, 30 is refused with 5446. The name of
// the set is not checked.
bool TVClass_GrainConfAreometerDefaultTimesSet::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  const TVClass_GrainConfAreometerDefaultTimes* times = GetGrainConfAreometerDefaultTimes();
  quint32 previous = 0;
  for (qint32 i = 0; times && i < times->Count(); ++i) {
    const TVClass_GrainConfAreometerDefaultTime* t = times->Time(i);
    if (!t) continue;
    if (t->MakeSeconds() < previous) return GrainCheckFailed(ValidInfo, 5446);
    previous = t->MakeSeconds();
  }
  return true;
}

void TVClass_GrainConfAreometerDefaultTimesSets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainConfAreometerDefaultTimesSet::StaticClass());
}

void TVClass_GrainConfAreometerDefaultTimesSets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionInfo(CollectionOptions, TVClass_GrainConfAreometerDefaultTimesSet::StaticClass(),
                 tcfb_onlymovedeletebuttons, 0, 0);
}

// Repairs instead of refusing: if sets exist but none is marked as default, the first one is
// marked, and the result is true in either case. An empty list stays without a default, so
// GetDefaultSet can still return null.
bool TVClass_GrainConfAreometerDefaultTimesSets::ClassIsValid(TV_Vardok*, TTV_ValidInfo*) {
  if (Count() > 0 && !GetDefaultSet()) SetDefaultSet(0);
  return true;
}

TVClass_GrainConfAreometerDefaultTimesSet* TVClass_GrainConfAreometerDefaultTimesSets::AddSet(const QString& AName) {
  auto* s = AddClassToCollection<TVClass_GrainConfAreometerDefaultTimesSet>();
  s->SetName(AName);
  return s;
}

// If several sets carry the mark, the first one in list order wins. Callers have to be ready for
// null, which comes back when no set is marked.
TVClass_GrainConfAreometerDefaultTimesSet* TVClass_GrainConfAreometerDefaultTimesSets::GetDefaultSet() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GrainConfAreometerDefaultTimesSet* s = Set(i); s && s->IsDefault()) return s;
  return nullptr;
}

// Writes the mark on each set, so choosing one clears the others and at most one default remains.
// An index outside the list clears all marks.
void TVClass_GrainConfAreometerDefaultTimesSets::SetDefaultSet(qint32 AIndex) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_GrainConfAreometerDefaultTimesSet* s = Set(i)) s->SetIsDefault(i == AIndex);
}

// ---- The configuration ---------------------------------------------------------------------

void TVClass_GrainConfiguration::InitProperties() {
  inherited::InitProperties();
  // The first argument is the property number from the registration table. The second arguments
  // cover 1 to 7 once each in a different order, so the two must not be mixed up when a property
  // is added. Properties 1 and 6 share one class and differ only by these numbers.
  InitVardokClass<TVClass_GrainConfFilterSets>(1, 4);
  InitVardokClass<TVClass_GrainConfAreometers>(2, 1);
  InitVardokClass<TVClass_GrainConfDispersions>(3, 3);
  InitVardokClass<TVClass_GrainConfIdents>(4, 6);
  InitVardokClass<TVClass_GrainConfCurvesAreas>(5, 7);
  InitVardokClass<TVClass_GrainConfFilterSets>(6, 5);
  InitVardokClass<TVClass_GrainConfAreometerDefaultTimesSets>(7, 2);
}

void TVClass_GrainConfiguration::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  LoadedFromFile = false;
  WithOutStreamVersion = false;
}

// The mark for the headerless form works once: the first call after such a file was read returns
// STMIdf_None and clears it, and later calls return the grain configuration header. An extra call
// before writing would therefore change the form that is written.
TSTMIdf TVClass_GrainConfiguration::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  if (WithOutStreamVersion) {
    WithOutStreamVersion = false;
    return STMIdf_None;
  }
  return STMIdf_GRAINCONFIG;
}

// Accepts two forms of the file, with and without a header. The start position is kept because
// testing for the header reads from the stream; both branches go back to it before they read the
// content.
void TVClass_GrainConfiguration::LoadVardokClassFromStream(TVardokStream& S) {
  const qint64 start = S.Position();
  if (S.HasCorrectHeader(STMIdf_GRAINCONFIG)) {
    WithOutStreamVersion = false;
    S.CheckStream(STMIdf_GRAINCONFIG);  // refuses a newer version
    // The inherited load wants to see the header itself, so the stream is set back to the start
    // after the version check.
    S.SetPosition(start);
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  S.SetPosition(start);
  // Remembers the older form so that GetStmIdf can answer the next request without a header.
  WithOutStreamVersion = true;
  // The root node is read directly: the header skip would ask GetStmIdf and so forget
  // the older form before the first write.
  TStreamStringFormatScope olderTexts(0);
  // The scope object above stays alive until the end of the function, so the older text format
  // covers the whole read of the node.
  TSReader R(S);
  ReadRootNode(R);
}

// Works on the global configuration, not on the object it is called for. Nothing happens if that
// configuration or VardokConfig does not exist yet, or if the file was read before. When the file
// is missing LoadedFromFile stays false, so a later call tries again.
void TVClass_GrainConfiguration::LoadConfigFile() {
  TVClass_GrainConfiguration* conf = VardokGrainConfiguration();
  if (!conf || conf->LoadedFromFile || !VardokConfig) return;
  const QString file = FindFileIgnoreCase(VardokConfig->ConfigSystem()->VardokGrainConfFile());
  if (!QFileInfo(file).isFile()) return;
  // The header is checked by the stream read, which also takes the headerless form.
  conf->LoadVardokClassFromFile(file, false);
  // Set only after the read; from then on further calls leave the settings in memory untouched,
  // including changes made since.
  conf->LoadedFromFile = true;
}

void TVClass_GrainCalculation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyReal>(2);
}

// Returns false in every case, so a check can store the message and end in a single return
// statement. AValidInfo may be null when the caller only wants the result.
bool GrainCheckFailed(TTV_ValidInfo* AValidInfo, quint16 AMsg) {
  if (AValidInfo) {
    AValidInfo->ErrorNumber = AMsg;
    AValidInfo->ErrorMessage = GetMsgText(AMsg);
  }
  return false;
}

// Hands out a plain pointer without ownership. It is null until the configuration is created and
// becomes invalid once that is freed or created again.
TVClass_GrainConfiguration* VardokGrainConfiguration() { return gGrainConfiguration.get(); }

// A second call replaces the existing object and destroys it together with its settings. The new
// one counts as not loaded, so LoadConfigFile has to run again.
void CreateVardokGrainConfiguration() { gGrainConfiguration = TVClass_GrainConfiguration::CreateRoot(); }

void FreeVardokGrainConfiguration() { gGrainConfiguration.reset(); }

// ---- Default content -----------------------------------------------------------------------

std::unique_ptr<TVClass_GrainConfiguration> MakeDefaultGrainConfiguration() {
  auto conf = TVClass_GrainConfiguration::CreateRoot();
  TVClass_GrainConfFilters* sieves = conf->GetFilterSets()->AddFilterSet(QStringLiteral("DIN"))->GetFilters();
  // Removes the blank sieve a new list may start with; it would otherwise stand before the 63 mm
  // sieve without a number.
  sieves->FreeAll();
  // Counts on through the loop below, so the 63 mm sieve gets number 1 and the pan gets 12.
  quint8 number = 1;
  // From the coarsest sieve to the finest; the pan last, at diameter 0.
  for (double d : {63.0, 31.5, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 0.063, 0.0})
    sieves->AddFilter(d)->SetFilterNumber(number++);
  TVClass_GrainConfIdentRanges* ranges = conf->GetIdents()->AddIdent(QStringLiteral("DIN 4022"))->GetGrainConfIdentRanges();
  // The list may already hold a range from 0 to 0.002. If it stayed, the first range added here
  // would start at 0 where 0.002 is expected, and the validity check would refuse the rule.
  ranges->FreeAll();
  // The four ranges join without gaps, each starting at the upper bound of the one before, as
  // TVClass_GrainConfIdent demands. Their short names are the letters CalcKeyName builds the soil
  // name from.
  ranges->AddRange(0, 0.002, QStringLiteral("T"), QStringLiteral("Clay"));
  ranges->AddRange(0.002, 0.063, QStringLiteral("U"), QStringLiteral("Silt"));
  ranges->AddRange(0.063, 2, QStringLiteral("S"), QStringLiteral("Sand"));
  ranges->AddRange(2, 63, QStringLiteral("G"), QStringLiteral("Gravel"));
  // Water: dynamic viscosity in g/(cm s) and density in g/cm3 over the temperature in °C.
  TVClass_GrainConfDispersion* water = conf->GetDispersions()->AddDispersion(QStringLiteral("Water"));
  // At 20 °C the divisor is 1 + 0.674 + 0.0884 = 1.7624, which gives a viscosity of about 0.0101.
  // $T$ has to be spelled exactly like this, since FormulaEvaluates replaces that text.
  water->SetToughness(QStringLiteral("0.0178/(1+0.0337*$T$+0.000221*$T$*$T$)"));
  // The density is 1 at 4 °C and falls off on both sides; at 20 °C it is 1 - 0.0000068 * 256,
  // about 0.9983.
  water->SetDensity(QStringLiteral("1-0.0000068*($T$-4)*($T$-4)"));
  return conf;
}

// An existing file is left alone and the result is false. The search ignores upper and lower case,
// so a file whose name differs only in case also counts as existing. The global configuration is
// not involved: the defaults live in a temporary object that is gone after the save.
bool WriteDefaultGrainConfiguration(const QString& AFileName) {
  if (QFileInfo(FindFileIgnoreCase(AFileName)).exists()) return false;
  MakeDefaultGrainConfiguration()->SaveVardokClassToFile(AFileName);
  return true;
}
