/*
 * Keeps legend entries and column legend texts whose wording is stored twice, as a plain string
 * property and as a list of localized strings. Reads prefer the list once it has an entry, writes
 * go to both, and after the properties are set up a plain text without list entries is carried
 * into the list. Both classes share three helper functions for this and differ in the number of
 * the plain property. The collection also hands out each entry's legend text by index, with entry
 * 0 as the master.
 */
#include "graphics/reports/legend_macros.h"

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "framework/persistent/tv_property.h"

// The property numbers here are the ones used in InitProperties and in the accessors below, so a
// renumbering has to be made in all of these places.
VARDOK_IMPLEMENT_CLASS(TVClass_LegendMacro, TV_Vardok, 487, {1, "Macro", "TV_PropertyString"},
                       {2, "Translation", "TV_PropertyByte"},
                       {3, "Macro_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_LegendMacros, TV_Vardok, 488, {0, "LegendMacro", "TVClass_LegendMacro"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportColLegendText, TV_Vardok, 1263, {1, "ShowAlways", "TV_PropertyBoolean"},
                       {2, "LegendText", "TV_PropertyString"},
                       {3, "LegendText_LocalizeStrings", "TVClass_LocalizeStrings"})

QString ReadLocalizedPair(const TV_Vardok& AOwner, qint32 APlain, const TVClass_LocalizeStrings* AList) {
  // As soon as the list has one entry the plain string is no longer consulted; it serves only
  // while the list is null or empty.
  if (AList && AList->Count() > 0) return AList->GetUIString(gstr_automatic);
  return AOwner.GetPVString(APlain);
}

// The plain string is written even when there is a list, so it holds the text set last through
// here.
void WriteLocalizedPair(TV_Vardok& AOwner, qint32 APlain, TVClass_LocalizeStrings* AList, const QString& AText) {
  AOwner.SetPVString(APlain, AText);
  if (AList) AList->SetUIString(AText);
}

void MigrateLocalizedPair(const TV_Vardok& AOwner, qint32 APlain, TVClass_LocalizeStrings* AList) {
  const QString plain = AOwner.GetPVString(APlain);
  // Only an empty list is filled, so existing translations are not overwritten. An empty plain
  // text adds no entry, which leaves the list empty.
  if (AList && !plain.isEmpty() && AList->Count() == 0) AList->SetUIString(plain);
}

namespace {

// The SortID, the separator and the text, cut to 15 characters.
QString NumberedShortName(qint32 ASortID, const QString& ASeparator, const QString& AText) {
  // The dots come on top of the 15 characters: SortID 3 with "Groundwater level" gives "3:
  // Groundwater lev...".
  const QString text = AText.size() > 15 ? AText.left(15) + QStringLiteral("...") : AText;
  return QString::number(ASortID) + ASeparator + text;
}

}  // namespace

void TVClass_LegendMacro::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3, 1);
}

void TVClass_LegendMacro::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Needs properties 1 and 3 in place, hence here and not in InitProperties.
  MigrateLocalizedPair(*this, 1, Macro_LocalizeStrings());
}

QString TVClass_LegendMacro::GetUserClassName() const { return NumberedShortName(SortID, QStringLiteral(": "), Macro()); }

QString TVClass_LegendMacro::Macro() const { return ReadLocalizedPair(*this, 1, Macro_LocalizeStrings()); }

void TVClass_LegendMacro::SetMacro(const QString& V) { WriteLocalizedPair(*this, 1, Macro_LocalizeStrings(), V); }

TVClass_LocalizeStrings* TVClass_LegendMacro::Macro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}

void TVClass_LegendMacros::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LegendMacro::StaticClass());
}

QString TVClass_LegendMacros::GetUserClassName() const { return GetMsgText(3599); }

void TVClass_LegendMacros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LegendMacro::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

// Does no range check of its own; the callers below compare the index with Count() first. An entry
// of another class gives null.
TVClass_LegendMacro* TVClass_LegendMacros::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_LegendMacro*>(CollectionItemClass(AIndex));
}

TVClass_LegendMacro* TVClass_LegendMacros::AddMacro(const QString& AMacro) {
  TVClass_LegendMacro* m = AddClassToCollection<TVClass_LegendMacro>();
  m->SetMacro(AMacro);
  return m;
}

QString TVClass_LegendMacros::GetMasterLegendText() const { return GetLegendText(0); }

QString TVClass_LegendMacros::GetMasterLegendMacro() const {
  // An empty collection gives an empty macro here, whereas GetMasterLegendText gives "?" for it.
  const TVClass_LegendMacro* m = Count() > 0 ? Item(0) : nullptr;
  return m ? m->Macro() : QString();
}

void TVClass_LegendMacros::ResetLegendTexts() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LegendMacro* m = Item(i)) m->LegendText.clear();
}

QString TVClass_LegendMacros::GetLegendText(qint32 AIndex) const {
  const TVClass_LegendMacro* m = AIndex >= 0 && AIndex < Count() ? Item(AIndex) : nullptr;
  // "?" marks an index without an entry, so it can be told from an entry whose text is still
  // empty.
  return m ? m->LegendText : QStringLiteral("?");
}

void TVClass_ReportColLegendText::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3, 1);
}

void TVClass_ReportColLegendText::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The plain text is property 2 in this class, not 1 as in TVClass_LegendMacro; reading, writing
  // and carrying over must all use the same number.
  MigrateLocalizedPair(*this, 2, LegendText_LocalizeStrings());
}

QString TVClass_ReportColLegendText::GetUserClassName() const { return GetMsgText(3597); }

QString TVClass_ReportColLegendText::LegendText() const {
  return ReadLocalizedPair(*this, 2, LegendText_LocalizeStrings());
}

void TVClass_ReportColLegendText::SetLegendText(const QString& V) {
  WriteLocalizedPair(*this, 2, LegendText_LocalizeStrings(), V);
}

TVClass_LocalizeStrings* TVClass_ReportColLegendText::LegendText_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}
