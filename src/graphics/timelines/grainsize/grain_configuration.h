/*
 * Describes the configuration as a tree of TV_Vardok objects whose values sit in numbered
 * properties; the named getters and setters are thin wrappers over those numbers. List classes
 * return their items by index through a checked cast, and TVClass_GrainConfiguration reaches its
 * seven branches through properties 1 to 7. The process-wide instance is created first, then
 * filled by LoadConfigFile, and freed at the end. MakeDefaultGrainConfiguration instead hands its
 * caller a separate tree, owned through a unique_ptr. ClassIsValid is more than a query in some
 * classes, as it may sort the entries or mark a default.
 */
#pragma once
// The program-wide grain-size configuration: sieve and Köhn sieve sets, hydrometers,
// flocculants, soil classification rules, curve areas (grading envelopes) and sets of
// default metering times. One instance per process, loaded once from "GrainConf.vxc" in
// the configuration folder; analyses copy the entries they use.

#include <QString>
#include <memory>

#include "framework/persistent/class_info.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

// Used here just as the pointer type that GetPolyCurve returns, so a forward declaration is
// enough. Code that dereferences the result has to include the full definition; the same goes for
// IVardokRecord below.
class TVClass_PolyCurve;
class IVardokRecord;

// ---- Sieves --------------------------------------------------------------------------------

class TVClass_GrainConfFilter : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfFilter, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrainConfFilter)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5779); }
  // Sieves are ordered by diameter and not by FilterNumber, so changing a diameter also changes
  // the sort key.
  TVardokVariant GetSortValue() const override { return TVardokVariant(FilterDiameter()); }

  quint8 FilterNumber() const { return GetPVByte(1); }
  // The number is one byte, 0 to 255. A larger integer passed in wraps on conversion: 256 arrives
  // as 0 and 260 as 4.
  void SetFilterNumber(quint8 V) { SetPVByte(1, V); }
  double FilterDiameter() const { return GetPVReal(2); }
  void SetFilterDiameter(double V) { SetPVReal(2, V); }
};

// The sieves of one set. RemoveDuplicates compares a sieve with the last one kept, so equal
// diameters must be neighbours when it runs: 63, 63, 2 becomes 63, 2, while 63, 2, 63 keeps all
// three. Sort by diameter before calling it.
class TVClass_GrainConfFilters : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfFilters, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5778); }
  qint32 GetImageIndex() const override { return 144; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The cast yields null when the item is of another class or when there is no item to cast, so
  // test the result before use. The other indexed getters in this header work the same way.
  TVClass_GrainConfFilter* Filter(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfFilter*>(CollectionItemClass(AIndex));
  }
  TVClass_GrainConfFilter* AddFilter(double ADiameter);
  // Removes every sieve whose diameter equals that of the last sieve kept.
  void RemoveDuplicates();
};

class TVClass_GrainConfFilterSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfFilterSet, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  // The label is built from the stored name together with message 5777, so renaming a set also
  // changes what the user sees for it.
  QString GetUserClassName() const override { return TextOrMessage(FilterSetName(), 5777); }
  qint32 GetImageIndex() const override { return 288; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString FilterSetName() const { return GetPVString(1); }
  void SetFilterSetName(const QString& V) { SetPVString(1, V); }
  // Property 2 holds a whole collection and not a plain value, which is why it has no setter:
  // sieves are added or removed through the returned object.
  TVClass_GrainConfFilters* GetFilters() const { return GetObjectAs<TVClass_GrainConfFilters>(2); }
};

// One class serves two branches of the configuration, property 1 for sieving sets and property 6
// for Köhn sets. A change made here therefore affects both, and the display name depends on where
// the object hangs in the tree, not on a stored value.
class TVClass_GrainConfFilterSets : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfFilterSets, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  // Sieving sets as the configuration's first child, Köhn sieve sets otherwise.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 288; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfFilterSet* FilterSet(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfFilterSet*>(CollectionItemClass(AIndex));
  }
  // Takes the name alone; the sieves follow through GetFilters()->AddFilter on the returned set.
  TVClass_GrainConfFilterSet* AddFilterSet(const QString& AName);
};

// ---- Hydrometers and flocculants -----------------------------------------------------------

class TVClass_GrainConfAreometer : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometer, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return TextOrMessage(Name(), 5780); }
  qint32 GetImageIndex() const override { return 290; }
  // Checked only inside the configuration.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  // The number in each accessor pair selects the stored value, so getter and setter must keep the
  // same number. Giving one of them another number would make it read or overwrite a different
  // quantity of the same type, which the compiler cannot notice.
  double HeightScale() const { return GetPVReal(1); }
  void SetHeightScale(double V) { SetPVReal(1, V); }
  double Volume() const { return GetPVReal(2); }
  void SetVolume(double V) { SetPVReal(2, V); }
  double CrossSectionSurface() const { return GetPVReal(3); }
  void SetCrossSectionSurface(double V) { SetPVReal(3, V); }
  double HeightBody() const { return GetPVReal(4); }
  void SetHeightBody(double V) { SetPVReal(4, V); }
  double MenKorr() const { return GetPVReal(5); }
  void SetMenKorr(double V) { SetPVReal(5, V); }
  double AreoKorr() const { return GetPVReal(6); }
  void SetAreoKorr(double V) { SetPVReal(6, V); }
  double FullKorr() const { return GetPVReal(7); }
  void SetFullKorr(double V) { SetPVReal(7, V); }
  // The name is property 8 here, while several other classes in this header keep theirs in
  // property 1. Code that works with bare property numbers cannot assume one common position for
  // it.
  QString Name() const { return GetPVString(8); }
  void SetName(const QString& V) { SetPVString(8, V); }
  double Scale() const { return GetPVReal(9); }
  void SetScale(double V) { SetPVReal(9, V); }
  // The reading range: Height1 (property 10) to Height8 (property 17).
  double Height1() const { return GetPVReal(10); }
  // The property number is the height's number plus 9: 1 + 9 = 10 and 8 + 9 = 17. The six
  // properties between them, 11 to 16, have no named accessor in this class and are reachable by
  // number.
  void SetHeight1(double V) { SetPVReal(10, V); }
  double Height8() const { return GetPVReal(17); }
  void SetHeight8(double V) { SetPVReal(17, V); }
};

class TVClass_GrainConfAreometers : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometers, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5780); }
  qint32 GetImageIndex() const override { return 290; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfAreometer* Areometer(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfAreometer*>(CollectionItemClass(AIndex));
  }
  // Only the name is passed in, so the caller sets volume, cross section, heights and corrections
  // on the returned object.
  TVClass_GrainConfAreometer* AddAreometer(const QString& AName);
};

class TVClass_GrainConfDispersion : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfDispersion, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return TextOrMessage(Name(), 5797); }
  qint32 GetImageIndex() const override { return 205; }
  // Checked only inside the configuration.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  // Viscosity and density formulas over the temperature "$T$".
  QString Toughness() const { return GetPVString(2); }
  // The formula is kept as text and is not evaluated when it is set, so an unusable one goes
  // unnoticed at this point.
  void SetToughness(const QString& V) { SetPVString(2, V); }
  QString Density() const { return GetPVString(3); }
  void SetDensity(const QString& V) { SetPVString(3, V); }
};

class TVClass_GrainConfDispersions : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfDispersions, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5797); }
  qint32 GetImageIndex() const override { return 205; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfDispersion* Dispersion(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfDispersion*>(CollectionItemClass(AIndex));
  }
  // Takes just the name; the viscosity and density formulas are set afterwards on the returned
  // object.
  TVClass_GrainConfDispersion* AddDispersion(const QString& AName);
};

// ---- Soil classification rules -------------------------------------------------------------

class TVClass_GrainConfIdentRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfIdentRange, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrainConfIdentRange)

 public:
  void InitProperties() override;

  double FromV() const { return GetPVReal(1); }
  // Neither bound is compared with the other when set. Moving a range from 2..63 to 200..630 by
  // setting FromV first leaves it at 200..63 until SetToV follows, so change both before the range
  // is checked or used.
  void SetFromV(double V) { SetPVReal(1, V); }
  double ToV() const { return GetPVReal(2); }
  void SetToV(double V) { SetPVReal(2, V); }
  QString Name() const { return GetPVString(3); }
  void SetName(const QString& V) { SetPVString(3, V); }
  QString NameShort() const { return GetPVString(4); }
  void SetNameShort(const QString& V) { SetPVString(4, V); }
};

class TVClass_GrainConfIdentRanges : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfIdentRanges, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfIdentRange* Range(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfIdentRange*>(CollectionItemClass(AIndex));
  }
  // The short name comes before the long one, although the properties store them the other way
  // round (3 is Name, 4 is NameShort). Both are strings, so swapped arguments still compile. A
  // call such as AddRange(2, 63, "G") passes "G" as the short name and leaves the long name empty.
  TVClass_GrainConfIdentRange* AddRange(double AFrom, double ATo, const QString& AShort, const QString& AName = {});
};

class TVClass_GrainConfIdent : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfIdent, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return TextOrMessage(Name(), 5336); }
  qint32 GetImageIndex() const override { return 293; }
  // Checked only inside the configuration; every range is checked, the last failure counts.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_GrainConfIdentRanges* GetGrainConfIdentRanges() const {
    return GetObjectAs<TVClass_GrainConfIdentRanges>(2);
  }
  qint32 UpperValue() const { return GetPVInt32(3); }
  // Limits are whole numbers, unlike the real-valued bounds of the ranges: a double of 12.7 passed
  // in is cut to 12.
  void SetUpperValue(qint32 V) { SetPVInt32(3, V); }
  QString UpperSign() const { return GetPVString(4); }
  // The sign is stored apart from its value. Changing UpperValue leaves UpperSign as it was, so
  // code that edits the pair has to set both; the lower pair behaves alike.
  void SetUpperSign(const QString& V) { SetPVString(4, V); }
  qint32 LowerValue() const { return GetPVInt32(5); }
  void SetLowerValue(qint32 V) { SetPVInt32(5, V); }
  QString LowerSign() const { return GetPVString(6); }
  void SetLowerSign(const QString& V) { SetPVString(6, V); }
};

class TVClass_GrainConfIdents : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfIdents, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5335); }
  qint32 GetImageIndex() const override { return 292; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfIdent* Ident(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfIdent*>(CollectionItemClass(AIndex));
  }
  // The new rule gets its name here and its ranges through GetGrainConfIdentRanges()->AddRange.
  TVClass_GrainConfIdent* AddIdent(const QString& AName);
};

// ---- Curve areas ---------------------------------------------------------------------------

class TVClass_GrainConfArea : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfArea, TV_Vardok)

 public:
  void InitProperties() override;
  // This key gives the diameter order that the check in TVClass_GrainConfCurveAreas relies on when
  // it sorts its areas.
  TVardokVariant GetSortValue() const override { return TVardokVariant(Diameter()); }

  double Diameter() const { return GetPVReal(1); }
  void SetDiameter(double V) { SetPVReal(1, V); }
  double FromA() const { return GetPVReal(2); }
  void SetFromA(double V) { SetPVReal(2, V); }
  double ToA() const { return GetPVReal(3); }
  void SetToA(double V) { SetPVReal(3, V); }
};

class TVClass_GrainConfAreas : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreas, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfArea* Area(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfArea*>(CollectionItemClass(AIndex));
  }
  // The arguments follow properties 1 to 3. AddArea(2, 30, 60) describes a band from 30 to 60
  // percent at diameter 2. All three are doubles, so a mixed-up order compiles without complaint.
  TVClass_GrainConfArea* AddArea(double ADiameter, double AFrom, double ATo);
};

// The band over the grain-curve chart: at each diameter from FromA to ToA percent passing.
class TVClass_GrainConfCurveAreas : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfCurveAreas, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return TextOrMessage(Name(), 5363); }
  qint32 GetImageIndex() const override { return 300; }
  // Sorts the areas by diameter first (unless there is only one).
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  // Because ClassIsValid may sort this collection, an index taken before a check can refer to
  // another area afterwards. Fetch the area again instead of keeping its index.
  TVClass_GrainConfAreas* GetGrainConfAreas() const { return GetObjectAs<TVClass_GrainConfAreas>(2); }
  TVClass_PolyCurve* GetPolyCurve() const;
};

// The names differ by a few letters but mark four levels: CurvesAreas lists the envelopes,
// CurveAreas is one envelope, Areas lists its diameters, and Area is the band at one diameter.
class TVClass_GrainConfCurvesAreas : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfCurvesAreas, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5363); }
  qint32 GetImageIndex() const override { return 300; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfCurveAreas* CurveAreas(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfCurveAreas*>(CollectionItemClass(AIndex));
  }
  TVClass_GrainConfCurveAreas* AddCurveAreas(const QString& AName);
};

// ---- Default metering times ----------------------------------------------------------------

class TVClass_GrainConfAreometerDefaultTime : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometerDefaultTime, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  // Ordering goes by the total time and not by the separate counts: 0 hours 90 minutes (5400 s)
  // has a larger key than 1 hour (3600 s), and 24 hours has the same key as 1 day.
  TVardokVariant GetSortValue() const override { return TVardokVariant(ToDateTime()); }
  // The editor's grid row: Days, Hours, Minutes, Seconds, then the interval in days.
  using TV_Vardok::CollectionItemToRecord;
  // Declaring this overload would hide the base class functions of the same name; the
  // using-declaration above keeps them callable on this class.
  void CollectionItemToRecord(IVardokRecord* ARecord);
  // Reads the four counts back; hours above 23 and minutes or seconds above 59 are
  // limited, and the limited value is written back into the record.
  void UpdateFromRecord(IVardokRecord* ARecord);

  qint32 Days() const { return GetPVInt32(1); }
  void SetDays(qint32 V) { SetPVInt32(1, V); }
  qint32 Hours() const { return GetPVInt32(2); }
  // Stores the count as given. Limiting happens in UpdateFromRecord, where 25 hours becomes 23 and
  // is not carried over into a day.
  void SetHours(qint32 V) { SetPVInt32(2, V); }
  qint32 Minutes() const { return GetPVInt32(3); }
  void SetMinutes(qint32 V) { SetPVInt32(3, V); }
  qint32 Seconds() const { return GetPVInt32(4); }
  void SetSeconds(qint32 V) { SetPVInt32(4, V); }
  // The four counts as one total: 1 day, 2 hours and 30 minutes give 86400 + 7200 + 1800 = 95400
  // s. ToDateTime divides by 86400.0 and gets about 1.104 days; with an integer divisor the
  // fraction would be lost and the result would be 1. The unsigned 32-bit result has room for
  // about 49710 days and none for negative totals.
  quint32 MakeSeconds() const;
  // The time as a date-time interval in days.
  double ToDateTime() const { return MakeSeconds() / 86400.0; }

  // A plain member outside the numbered properties. The setters above do not update it and
  // ToDateTime does not read it, so it does not follow changes to the counts by itself.
  double DateTimeValue = 0;
};

class TVClass_GrainConfAreometerDefaultTimes : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometerDefaultTimes, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_GrainConfAreometerDefaultTime* Time(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfAreometerDefaultTime*>(CollectionItemClass(AIndex));
  }
  // The arguments run from the largest unit to the smallest: AddTime(0, 2, 30, 0) means 2 hours 30
  // minutes, which is 9000 s or about 0.104 days.
  TVClass_GrainConfAreometerDefaultTime* AddTime(qint32 ADays, qint32 AHours, qint32 AMinutes, qint32 ASeconds);
};

class TVClass_GrainConfAreometerDefaultTimesSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometerDefaultTimesSet, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return TextOrMessage(Name(), 5456); }
  qint32 GetImageIndex() const override { return 139; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  // Exactly 1 counts as default; 0 and any other byte value read as false.
  bool IsDefault() const { return GetPVByte(2) == 1; }
  // Changes this set alone and leaves the flags of its siblings untouched, so two sets can be
  // marked at once. GetDefaultSet then returns the first of them.
  void SetIsDefault(bool V) { SetPVByte(2, V ? 1 : 0); }
  TVClass_GrainConfAreometerDefaultTimes* GetGrainConfAreometerDefaultTimes() const {
    return GetObjectAs<TVClass_GrainConfAreometerDefaultTimes>(3);
  }
};

// Holds the sets and settles which one is the default. With two sets and neither marked,
// GetDefaultSet returns nil; once ClassIsValid has run, the first set is marked and is returned.
// Code that needs a default should therefore run the check first or handle nil.
class TVClass_GrainConfAreometerDefaultTimesSets : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfAreometerDefaultTimesSets, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5456); }
  qint32 GetImageIndex() const override { return 139; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Never fails; makes the first set the default when there are sets and none is.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_GrainConfAreometerDefaultTimesSet* Set(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainConfAreometerDefaultTimesSet*>(CollectionItemClass(AIndex));
  }
  TVClass_GrainConfAreometerDefaultTimesSet* AddSet(const QString& AName);
  // The first set marked default; nil when none is.
  TVClass_GrainConfAreometerDefaultTimesSet* GetDefaultSet() const;
  // Chooses by position, using the same index as Set(), so look the index up again after sets were
  // added, removed or reordered.
  void SetDefaultSet(qint32 AIndex);
};

// ---- The configuration ---------------------------------------------------------------------

class TVClass_GrainConfiguration : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_GrainConfiguration, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(6318); }
  QString GetUserClassName() const override { return GetMsgText(5775); }
  qint32 GetImageIndex() const override { return 323; }
  // The header's identifier; after reading a file without header once the empty one, so the
  // first write keeps the older form.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // A stream without the header is a file of the older form.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_GrainConfFilterSets* GetFilterSets() const { return GetObjectAs<TVClass_GrainConfFilterSets>(1); }
  TVClass_GrainConfAreometers* GetAreometers() const { return GetObjectAs<TVClass_GrainConfAreometers>(2); }
  TVClass_GrainConfDispersions* GetDispersions() const { return GetObjectAs<TVClass_GrainConfDispersions>(3); }
  TVClass_GrainConfIdents* GetIdents() const { return GetObjectAs<TVClass_GrainConfIdents>(4); }
  TVClass_GrainConfCurvesAreas* GetCurvesAreas() const { return GetObjectAs<TVClass_GrainConfCurvesAreas>(5); }
  // Has the same type as GetFilterSets, so the compiler cannot tell the two branches apart; the
  // property number, 6 against 1, is all that separates them.
  TVClass_GrainConfFilterSets* GetKoehnSets() const { return GetObjectAs<TVClass_GrainConfFilterSets>(6); }
  TVClass_GrainConfAreometerDefaultTimesSets* GetAreometerDefaultTimesSets() const {
    return GetObjectAs<TVClass_GrainConfAreometerDefaultTimesSets>(7);
  }

  // Loads the global instance from the configuration folder's "GrainConf.vxc" once; a
  // missing file leaves the configuration as created.
  static void LoadConfigFile();

  // Runtime state and not a stored property; it starts false, so a freshly created configuration
  // does not count as loaded.
  bool LoadedFromFile = false;
  bool ReadWithoutHeader() const { return WithOutStreamVersion; }

 private:
  // Carries the stream form from reading over to writing. After a file without header has been
  // read, GetStmIdf answers once with the empty identifier and with the regular one from then on,
  // so an additional call to it before saving would use up that single answer.
  bool WithOutStreamVersion = false;
};

// A stored pair of values; no behaviour of its own.
class TVClass_GrainCalculation : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainCalculation, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrainCalculation)

 public:
  // This class adds no named accessors, so its two values are reached through the inherited
  // property functions by number.
  void InitProperties() override;
};

// A failed check of a grain-size class: the message number and its text; false.
bool GrainCheckFailed(TTV_ValidInfo* AValidInfo, quint16 AMsg);

// The process's configuration (created at core start, freed at the end); nil outside.
TVClass_GrainConfiguration* VardokGrainConfiguration();
// Has to run before LoadConfigFile, which fills the instance made here and does not return one of
// its own.
void CreateVardokGrainConfiguration();
// Pointers obtained from VardokGrainConfiguration must not be used after this call; code that
// needs an entry for longer keeps its own copy.
void FreeVardokGrainConfiguration();

// The configuration a fresh installation starts with: the standard sieve series from 63 to
// 0.063 mm with its pan, the soil ranges T, U, S and G, and water as flocculant.
std::unique_ptr<TVClass_GrainConfiguration> MakeDefaultGrainConfiguration();
// Writes it to AFileName unless that file exists; true when written.
bool WriteDefaultGrainConfiguration(const QString& AFileName);
