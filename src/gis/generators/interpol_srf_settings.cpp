/*
 * Holds the settings for interpolated contour maps as a tree of persistent objects and turns parts
 * of them into text. A monitoring owns processes; a process owns data sources, output themes and
 * difference sub-processes, which have themes of their own. Kriging, variogram and label settings
 * form separate collections that are searched by name. A data source also travels through a text
 * file: seven header lines, then one line per measuring point. The option methods write
 * Name:=value items for an argument list. Children are fetched by ident and may be null, so the
 * code tests them before use.
 */
#include "gis/generators/interpol_srf_settings.h"

#include "core/collections.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"

// The number in a row is the ident that InitProperties and the GetObjectAs calls use; ident 0
// names the item class of a collection. A row that is renumbered or changes its type must be
// changed in those places too, including the loops that run over a range of idents.
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfMespoint, TV_Vardok, 1491,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Description", "TV_PropertyString"},
                       {3, "Invid", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfMespointList, TV_Vardok, 1492,
                       {0, "Mespoint", "TVClass_InterpolSrfMespoint"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfDatasource, TV_Vardok, 1493,
                       {1, "Name", "TV_PropertyString"},
                       {2, "ObjectType", "TV_PropertyString"},
                       {3, "MespointTab", "TV_PropertyString"},
                       {4, "MespointIdentField", "TV_PropertyString"},
                       {5, "MespointTyp", "TV_PropertyString"},
                       {6, "DataType", "TV_PropertyString"},
                       {7, "DataParameter", "TV_PropertyString"},
                       {8, "InterpolSrfMespointList", "TVClass_InterpolSrfMespointList"},
                       {9, "FileName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfDatasourceList, TV_Vardok, 1494,
                       {0, "Datasource", "TVClass_InterpolSrfDatasource"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfTheme, TV_Vardok, 1481,
                       {1, "Visible", "TV_PropertyByte"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "Level", "TV_PropertyReal"},
                       {4, "Typ", "TV_PropertyString"},
                       {5, "LVL", "TV_PropertyString"},
                       {6, "GTL", "TV_PropertyString"},
                       {7, "GTL2", "TV_PropertyString"},
                       {8, "DatName", "TV_PropertyString"},
                       {9, "LabelTyp", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfThemes, TV_Vardok, 1482,
                       {0, "Theme", "TVClass_InterpolSrfTheme"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfSubProcDifference, TV_Vardok, 1496,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Active", "TV_PropertyByte"},
                       {3, "Typ", "TV_PropertyString"},
                       {4, "Section", "TV_PropertyString"},
                       {5, "DatPraefix", "TV_PropertyString"},
                       {6, "ControlGrid", "TV_PropertyString"},
                       {7, "SubtractGrid", "TV_PropertyString"},
                       {8, "BlankFile", "TV_PropertyString"},
                       {9, "TimeStampFile", "TV_PropertyString"},
                       {10, "TimeStampName", "TV_PropertyString"},
                       {11, "Themes", "TVClass_InterpolSrfThemes"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfSubProcDifferences, TV_Vardok, 1497,
                       {0, "SubProcDifference", "TVClass_InterpolSrfSubProcDifference"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfProcess, TV_Vardok, 1489,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Active", "TV_PropertyByte"},
                       {3, "Typ", "TV_PropertyString"},
                       {4, "Section", "TV_PropertyString"},
                       {5, "DatPraefix", "TV_PropertyString"},
                       {6, "Datasources", "TVClass_InterpolSrfDatasourceList"},
                       {7, "XMin", "TV_PropertyReal"},
                       {8, "XMax", "TV_PropertyReal"},
                       {9, "YMin", "TV_PropertyReal"},
                       {10, "YMax", "TV_PropertyReal"},
                       {11, "Rows", "TV_PropertyInt32"},
                       {12, "Cols", "TV_PropertyInt32"},
                       {13, "AdditionalData", "TV_PropertyString"},
                       {14, "BlankFile", "TV_PropertyString"},
                       {15, "Interpolation", "TV_PropertyString"},
                       {16, "SmoothContours", "TV_PropertyInt32"},
                       {17, "Themes", "TVClass_InterpolSrfThemes"},
                       {18, "TimeStampFile", "TV_PropertyString"},
                       {19, "TimeStampName", "TV_PropertyString"},
                       {20, "SubProcDifferences", "TVClass_InterpolSrfSubProcDifferences"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfProcesses, TV_Vardok, 1490,
                       {0, "Process", "TVClass_InterpolSrfProcess"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfMonitoring, TV_Vardok, 1495,
                       {1, "Database", "TV_PropertyString"},
                       {2, "MonitoringPath", "TV_PropertyString"},
                       {3, "DataPath", "TV_PropertyString"},
                       {4, "DatPraefix", "TV_PropertyString"},
                       {5, "Processes", "TVClass_InterpolSrfProcesses"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfKriging, TV_Vardok, 1483,
                       {1, "Typ", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "SearchDataPerSect", "TV_PropertyInt32"},
                       {4, "SearchMinData", "TV_PropertyInt32"},
                       {5, "SearchMaxEmpty", "TV_PropertyInt32"},
                       {6, "SearchRad1", "TV_PropertyInt32"},
                       {7, "SearchRad2", "TV_PropertyInt32"},
                       {8, "SearchAngle", "TV_PropertyReal"},
                       {9, "AnisotropyRatio", "TV_PropertyReal"},
                       {10, "AnisotropyAngle", "TV_PropertyReal"},
                       {11, "VariogramNames", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfInterpolations, TV_Vardok, 1484,
                       {0, "Interpolation", "TVClass_InterpolSrfKriging"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfVariogram, TV_Vardok, 1485,
                       {1, "VarioType", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "Param1", "TV_PropertyReal"},
                       {4, "Param2", "TV_PropertyReal"},
                       {5, "Power", "TV_PropertyReal"},
                       {6, "AnisotropyRatio", "TV_PropertyReal"},
                       {7, "AnisotropyAngle", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfVariograms, TV_Vardok, 1486,
                       {0, "Variogram", "TVClass_InterpolSrfVariogram"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfLabel, TV_Vardok, 1487,
                       {1, "Name", "TV_PropertyString"},
                       {2, "CurveTolerance", "TV_PropertyInt32"},
                       {3, "LabelLabelDist", "TV_PropertyInt32"},
                       {4, "LabelEdgeDist", "TV_PropertyInt32"},
                       {5, "OrientLabelsUphill", "TV_PropertyByte"},
                       {6, "LabelFontFace", "TV_PropertyString"},
                       {7, "LabelFontSize", "TV_PropertyInt32"},
                       {8, "LabelFreqFirst", "TV_PropertyInt32"},
                       {9, "LabelFreqSet", "TV_PropertyInt32"},
                       {10, "LabelFreqSkip", "TV_PropertyInt32"},
                       {11, "InterpolSrfVariogram", "TVClass_InterpolSrfVariogram"})
VARDOK_IMPLEMENT_CLASS(TVClass_InterpolSrfLabels, TV_Vardok, 1488,
                       {0, "Label", "TVClass_InterpolSrfLabel"})

namespace {

// Every collection here holds one item class, moves and deletes only, without hint or minimum.
void SetItemCollectionInfo(TCollectionOptions& O, TV_VardokClass AItemClass) {
  // Callers run the inherited method first, so these values replace what it put there. AItemClass
  // has to be the class that the same collection hands to LoadClassCollection, because the typed
  // accessors cast the items to it.
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.CollectionClass = AItemClass;
  O.HintRes = 0;
  O.MinItemCount = 0;
}

// Gives data sources, themes, differences and processes a caption when they have no name. Only a
// truly empty name is replaced; one made of blanks is shown as it is.
QString NameOrUntitled(const QString& AName) { return AName.isEmpty() ? GetMsgText(1042) : AName; }

// Gives the item as the wanted class, or null when the cast fails. That is why the loops over the
// collections test each item before they use it.
template <class T>
T* ItemAt(const TV_Vardok& AList, qint32 Index) {
  return dynamic_cast<T*>(AList.CollectionItemClass(Index));
}

// The first item whose Name equals AName ignoring case.
template <class T>
T* FindByName(const TV_Vardok& AList, const QString& AName) {
  // Names are not trimmed: "Base" finds "BASE" but not "Base ". When two items differ only in
  // case, the one with the lower index wins and the other cannot be reached by name.
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (T* item = ItemAt<T>(AList, i); item && item->Name().compare(AName, Qt::CaseInsensitive) == 0)
      return item;
  return nullptr;
}

// Gives a reference into ALines, so the list must outlive the result. An index outside the list
// raises instead of reading as an empty text: index 6 needs at least seven lines.
// RaiseListIndexError must not return, because the access after it is unguarded.
const QString& LineAt(const QStringList& ALines, qint32 Index) {
  if (Index < 0 || Index >= ALines.size()) RaiseListIndexError(Index, static_cast<qint32>(ALines.size()));
  return ALines[Index];
}

// Blanks around the number are accepted, so " 12 " gives 12. An empty text, "12.5" or a number
// beyond 32 bits raises, and the message quotes the text as it came in, blanks included.
qint32 ParseIntStrict(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(AText));
  return v;
}

// One option item: "," Name ":=" value.
QString Item(const char* AName, const QString& AValue) {
  // The comma comes first so that items can be chained or appended to an argument that is already
  // there: "xMin" and "10" give ",xMin:=10". The value goes in as it is, without quotes or
  // escaping.
  return QLatin1Char(',') + QLatin1String(AName) + QStringLiteral(":=") + AValue;
}
// The argument type picks the overload: an integer is written in plain decimal digits, while a
// double takes the next overload and its StrFormatFloatDot.
QString Item(const char* AName, qint32 AValue) { return Item(AName, QString::number(AValue)); }
QString Item(const char* AName, double AValue) { return Item(AName, StrFormatFloatDot(AValue)); }

// Shared by processes and difference sub-processes. Without a theme list the result is null and
// the properties are not looked at, so even a list that is too short raises nothing in that case.
TVClass_InterpolSrfTheme* AddThemeTo(TVClass_InterpolSrfThemes* AThemes, const QStringList& AProps) {
  if (!AThemes) return nullptr;
  return AThemes->AddTheme(AProps);
}

}  // namespace

// ---- Measuring points -----------------------------------------------------------------------

void TVClass_InterpolSrfMespoint::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_InterpolSrfMespointList::InitProperties() {
  inherited::InitProperties();
  // The item class given here has to agree with the one in GetCollectionClassInfo below; the other
  // collections in this file follow the same pair of steps.
  LoadClassCollection(TVClass_InterpolSrfMespoint::StaticClass());
}

void TVClass_InterpolSrfMespointList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfMespoint::StaticClass());
}

TVClass_InterpolSrfMespoint* TVClass_InterpolSrfMespointList::Mespoint(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfMespoint>(*this, Index);
}

// Does not look for an existing point of that name. Adding "P1" twice gives two points, of which
// SetMespointInvid reaches only the first.
TVClass_InterpolSrfMespoint* TVClass_InterpolSrfMespointList::AddMespoint(const QString& AName,
                                                                          const QString& AInvid) {
  auto* point = AddClassToCollection<TVClass_InterpolSrfMespoint>();
  point->SetName(AName);
  point->SetInvid(AInvid);
  return point;
}

// Sets the Invid of the first point with this name and stops. The comparison is exact, unlike the
// searches for variograms and labels, so "p1" does not find "P1". An unknown name is passed over
// without an error.
void TVClass_InterpolSrfMespointList::SetMespointInvid(const QString& AName, const QString& AInvid) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_InterpolSrfMespoint* point = Mespoint(i); point && point->Name() == AName) {
      point->SetInvid(AInvid);
      return;
    }
}

// Fills the list with the distinct first six characters of the Invids, in the order in which they
// first appear. "ABCDEF01", "ABCDEF02" and "XYZ" give "ABCDEF" and "XYZ": an Invid shorter than
// six characters counts as a whole. Points without an Invid add nothing.
void TVClass_InterpolSrfMespointList::GetPrjidList(QStringList& AListe) const {
  AListe.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_InterpolSrfMespoint* point = Mespoint(i);
    if (!point || point->Invid().isEmpty()) continue;
    // GetInvidListForPrjid cuts at the same length; if the two lengths differed, a prefix listed
    // here would find no points there.
    const QString prjid = point->Invid().left(6);
    if (!AListe.contains(prjid)) AListe.append(prjid);
  }
}

// Lists the points whose Invid starts with the given prefix, as "Invid;Name", the reverse of the
// order in the text file. The first six characters are compared as a whole, so a longer APrjid
// matches nothing, and neither does an empty one, since points without an Invid are left out.
void TVClass_InterpolSrfMespointList::GetInvidListForPrjid(const QString& APrjid, QStringList& AListe) const {
  AListe.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_InterpolSrfMespoint* point = Mespoint(i);
    if (point && !point->Invid().isEmpty() && point->Invid().left(6) == APrjid)
      AListe.append(point->Invid() + QLatin1Char(';') + point->Name());
  }
}

// Appends without clearing, unlike the two list methods above, because GetTextFileLines passes a
// list that already holds the header. A point without an Invid becomes "P1;", which
// ReadDatasourceLines reads back as the name "P1" with an empty Invid.
void TVClass_InterpolSrfMespointList::GetListForTextFile(QStringList& AListe) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_InterpolSrfMespoint* point = Mespoint(i))
      AListe.append(point->Name() + QLatin1Char(';') + point->Invid());
}

// ---- Data sources ---------------------------------------------------------------------------

void TVClass_InterpolSrfDatasource::InitProperties() {
  inherited::InitProperties();
  // These seven texts are the header of the text file, in ident order. FileName has ident 9 and
  // stays out of the header, so reading a file does not change the path it was read from.
  for (qint32 ident = 1; ident <= 7; ++ident) InitProperty<TV_PropertyString>(ident);
  InitVardokClass<TVClass_InterpolSrfMespointList>(8);
  InitProperty<TV_PropertyString>(9);
}

QString TVClass_InterpolSrfDatasource::GetUserClassName() const { return NameOrUntitled(Name()); }

TVClass_InterpolSrfMespointList* TVClass_InterpolSrfDatasource::MespointList() const {
  return GetObjectAs<TVClass_InterpolSrfMespointList>(8);
}

// The path comes from the FileName property, which must be set before the call. All checks of the
// content are left to ReadDatasourceLines, so a file with fewer than seven lines raises there.
void TVClass_InterpolSrfDatasource::ReadDatasource() {
  QStringList lines;
  StrListLoadFromFileDetect(FileName(), lines);
  ReadDatasourceLines(lines);
}

void TVClass_InterpolSrfDatasource::ReadDatasourceLines(const QStringList& ALines) {
  // The seven header lines are checked before anything changes.
  LineAt(ALines, 6);
  // Ident n takes the line with index n - 1: the first line becomes Name and the seventh
  // DataParameter.
  for (qint32 ident = 1; ident <= 7; ++ident) SetPVString(ident, ALines[ident - 1]);
  TVClass_InterpolSrfMespointList* list = MespointList();
  // Without a point list the header values have been stored all the same, and only the point lines
  // are dropped.
  if (!list) return;
  for (qsizetype i = 7; i < ALines.size(); ++i) {
    const QString& line = ALines[i];
    // Only the first semicolon separates: "P1;A;B" gives the name "P1" and the Invid "A;B". A line
    // without a semicolon is a name with an empty Invid, the state that NeedReadInvid looks for.
    const qsizetype sep = line.indexOf(QLatin1Char(';'));
    if (sep < 0)
      list->AddMespoint(line, QString());
    else
      list->AddMespoint(line.left(sep), line.mid(sep + 1));
  }
}

// The counterpart of ReadDatasourceLines, which relies on this order. An empty property still
// takes up a line, so the points start at index 7 whatever the header holds.
QStringList TVClass_InterpolSrfDatasource::GetTextFileLines() const {
  QStringList lines;
  for (qint32 ident = 1; ident <= 7; ++ident) lines.append(GetPVString(ident));
  if (const TVClass_InterpolSrfMespointList* list = MespointList()) list->GetListForTextFile(lines);
  return lines;
}

void TVClass_InterpolSrfDatasource::WriteTextFile() const {
  // The line break stands only between lines; none follows the last one.
  StrSaveToFile(FileName(), GetTextFileLines().join(QStringLiteral("\r\n")));
}

void TVClass_InterpolSrfDatasource::SetMespointInvid(const QString& AName, const QString& AInvid) {
  if (TVClass_InterpolSrfMespointList* list = MespointList()) list->SetMespointInvid(AName, AInvid);
}

// Judges by the first point alone. If "P1" has no Invid and "P2" has one, the answer is true; in
// the reverse order it is false. A missing or empty point list needs no reading.
bool TVClass_InterpolSrfDatasource::NeedReadInvid() const {
  const TVClass_InterpolSrfMespointList* list = MespointList();
  if (!list || list->Count() == 0) return false;
  const TVClass_InterpolSrfMespoint* first = list->Mespoint(0);
  return first && first->Invid().isEmpty();
}

// The list is cleared in both branches, so entries of the caller from an earlier call do not
// survive when there is no point list.
void TVClass_InterpolSrfDatasource::GetPrjidList(QStringList& AListe) const {
  if (const TVClass_InterpolSrfMespointList* list = MespointList())
    list->GetPrjidList(AListe);
  else
    AListe.clear();
}

void TVClass_InterpolSrfDatasource::GetInvidListForPrjid(const QString& APrjid, QStringList& AListe) const {
  if (const TVClass_InterpolSrfMespointList* list = MespointList())
    list->GetInvidListForPrjid(APrjid, AListe);
  else
    AListe.clear();
}

void TVClass_InterpolSrfDatasourceList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfDatasource::StaticClass());
}

void TVClass_InterpolSrfDatasourceList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfDatasource::StaticClass());
}

// This caption and those of the other collections here are fixed German texts, whereas the
// fallback for an unnamed item comes from the message table.
QString TVClass_InterpolSrfDatasourceList::GetUserClassName() const { return QStringLiteral("Datenquellen"); }

TVClass_InterpolSrfDatasource* TVClass_InterpolSrfDatasourceList::Datasource(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfDatasource>(*this, Index);
}

TVClass_InterpolSrfDatasource* TVClass_InterpolSrfDatasourceList::AddDatasource() {
  return AddClassToCollection<TVClass_InterpolSrfDatasource>();
}

// ---- Themes ---------------------------------------------------------------------------------

void TVClass_InterpolSrfTheme::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyReal>(3);
  // Idents 4 to 9 are texts throughout. AddTheme does not fill them in this order, because the
  // positions in its list differ from the idents.
  for (qint32 ident = 4; ident <= 9; ++ident) InitProperty<TV_PropertyString>(ident);
}

QString TVClass_InterpolSrfTheme::GetUserClassName() const { return NameOrUntitled(Name()); }

void TVClass_InterpolSrfThemes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfTheme::StaticClass());
}

void TVClass_InterpolSrfThemes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfTheme::StaticClass());
}

QString TVClass_InterpolSrfThemes::GetUserClassName() const { return QStringLiteral("Ausgabethemen"); }

TVClass_InterpolSrfTheme* TVClass_InterpolSrfThemes::Theme(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfTheme>(*this, Index);
}

// Builds a theme from texts by position: type, level, name, LVL, GTL and the visible flag at 0 to
// 5 are required, while GTL2, DatName and LabelTyp at 6 to 8 may be missing. A list of seven
// therefore sets GTL2 and leaves the last two as created; entries from position 9 on are ignored.
TVClass_InterpolSrfTheme* TVClass_InterpolSrfThemes::AddTheme(const QStringList& AThemeProperties) {
  auto* theme = AddClassToCollection<TVClass_InterpolSrfTheme>();
  theme->SetTyp(LineAt(AThemeProperties, 0));
  // Only a truly empty level is passed over, and the property then stays as created; a text of
  // blanks still goes to the parser.
  if (const QString& level = LineAt(AThemeProperties, 1); !level.isEmpty())
    theme->SetLevel(StrParseFloatStrict(StrUseDotDecimalSeparator(level)));
  theme->SetName(LineAt(AThemeProperties, 2));
  theme->SetLVL(LineAt(AThemeProperties, 3));
  theme->SetGTL(LineAt(AThemeProperties, 4));
  // The stored flag is a byte: the value keeps its low eight bits.
  theme->SetVisible(static_cast<quint8>(ParseIntStrict(LineAt(AThemeProperties, 5))));
  // From here on the size is tested instead of calling LineAt, because a short list must not raise
  // for the optional texts.
  if (AThemeProperties.size() > 6) theme->SetGTL2(AThemeProperties[6]);
  if (AThemeProperties.size() > 7) theme->SetDatName(AThemeProperties[7]);
  if (AThemeProperties.size() > 8) theme->SetLabelTyp(AThemeProperties[8]);
  return theme;
}

// ---- Difference sub-processes ---------------------------------------------------------------

void TVClass_InterpolSrfSubProcDifference::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The flag is set to inactive only when InitProperty answers true; otherwise SetActive is not
  // called and the value stays as it is. Processes treat their flag the same way.
  if (InitProperty<TV_PropertyByte>(2)) SetActive(false);
  for (qint32 ident = 3; ident <= 10; ++ident) InitProperty<TV_PropertyString>(ident);
  InitVardokClass<TVClass_InterpolSrfThemes>(11);
}

QString TVClass_InterpolSrfSubProcDifference::GetUserClassName() const { return NameOrUntitled(Name()); }

// Only the themes get a node below the sub-process; the file names, the grids and the other plain
// properties do not appear in the tree.
void TVClass_InterpolSrfSubProcDifference::TreeViewUI_CreateChildNodes() {
  if (TVClass_InterpolSrfThemes* themes = Themes()) TreeViewUI_AddChildClass(themes);
}

TVClass_InterpolSrfThemes* TVClass_InterpolSrfSubProcDifference::Themes() const {
  return GetObjectAs<TVClass_InterpolSrfThemes>(11);
}

// Null means that there is no theme list. A list of properties that is too short raises instead,
// so the two cases stay distinct for the caller.
TVClass_InterpolSrfTheme* TVClass_InterpolSrfSubProcDifference::AddTheme(const QStringList& AThemeProperties) {
  return AddThemeTo(Themes(), AThemeProperties);
}

void TVClass_InterpolSrfSubProcDifferences::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfSubProcDifference::StaticClass());
}

void TVClass_InterpolSrfSubProcDifferences::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfSubProcDifference::StaticClass());
}

QString TVClass_InterpolSrfSubProcDifferences::GetUserClassName() const {
  return QStringLiteral("weitere Berechnungen");
}

TVClass_InterpolSrfSubProcDifference* TVClass_InterpolSrfSubProcDifferences::Difference(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfSubProcDifference>(*this, Index);
}

TVClass_InterpolSrfSubProcDifference* TVClass_InterpolSrfSubProcDifferences::AddDifference() {
  return AddClassToCollection<TVClass_InterpolSrfSubProcDifference>();
}

// ---- Processes ------------------------------------------------------------------------------

void TVClass_InterpolSrfProcess::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetActive(false);
  for (qint32 ident = 3; ident <= 5; ++ident) InitProperty<TV_PropertyString>(ident);
  InitVardokClass<TVClass_InterpolSrfDatasourceList>(6);
  // A loop may cover only idents to which the class table gives this type. The four reals 7 to 10
  // are the area limits in the order XMin, XMax, YMin, YMax, which is not the order that
  // CornersAsString writes.
  for (qint32 ident = 7; ident <= 10; ++ident) InitProperty<TV_PropertyReal>(ident);
  InitProperty<TV_PropertyInt32>(11);
  InitProperty<TV_PropertyInt32>(12);
  for (qint32 ident = 13; ident <= 15; ++ident) InitProperty<TV_PropertyString>(ident);
  InitProperty<TV_PropertyInt32>(16);
  InitVardokClass<TVClass_InterpolSrfThemes>(17);
  InitProperty<TV_PropertyString>(18);
  InitProperty<TV_PropertyString>(19);
  InitVardokClass<TVClass_InterpolSrfSubProcDifferences>(20);
}

QString TVClass_InterpolSrfProcess::GetUserClassName() const { return NameOrUntitled(Name()); }

// Adds the nodes in the order data sources, themes, differences. A missing child is skipped and
// does not keep the others out of the tree.
void TVClass_InterpolSrfProcess::TreeViewUI_CreateChildNodes() {
  if (TVClass_InterpolSrfDatasourceList* sources = Datasources()) TreeViewUI_AddChildClass(sources);
  if (TVClass_InterpolSrfThemes* themes = Themes()) TreeViewUI_AddChildClass(themes);
  if (TVClass_InterpolSrfSubProcDifferences* differences = SubProcDifferences())
    TreeViewUI_AddChildClass(differences);
}

TVClass_InterpolSrfDatasourceList* TVClass_InterpolSrfProcess::Datasources() const {
  return GetObjectAs<TVClass_InterpolSrfDatasourceList>(6);
}

TVClass_InterpolSrfThemes* TVClass_InterpolSrfProcess::Themes() const {
  return GetObjectAs<TVClass_InterpolSrfThemes>(17);
}

TVClass_InterpolSrfSubProcDifferences* TVClass_InterpolSrfProcess::SubProcDifferences() const {
  return GetObjectAs<TVClass_InterpolSrfSubProcDifferences>(20);
}

// The position of a data source decides its role: index 0 supplies this file and index 1 the one
// of OfwFile. Changing the order of the sources therefore swaps the two answers.
QString TVClass_InterpolSrfProcess::MNrFile() const {
  const TVClass_InterpolSrfDatasourceList* sources = Datasources();
  // The count is tested first, so index 0 is not asked of an empty collection.
  const TVClass_InterpolSrfDatasource* first = sources && sources->Count() > 0 ? sources->Datasource(0) : nullptr;
  return first ? first->FileName() : QString();
}

// Needs at least two sources. With a single one, MNrFile gives its file name and this method an
// empty text.
QString TVClass_InterpolSrfProcess::OfwFile() const {
  const TVClass_InterpolSrfDatasourceList* sources = Datasources();
  const TVClass_InterpolSrfDatasource* second = sources && sources->Count() > 1 ? sources->Datasource(1) : nullptr;
  return second ? second->FileName() : QString();
}

// Reads the sources one after another. An error ends the loop: if the second of three files has
// too short a header, the first source is already filled and the third has not been touched.
void TVClass_InterpolSrfProcess::ReadDatasources() {
  TVClass_InterpolSrfDatasourceList* sources = Datasources();
  if (!sources) return;
  for (qint32 i = 0; i < sources->Count(); ++i)
    if (TVClass_InterpolSrfDatasource* source = sources->Datasource(i)) source->ReadDatasource();
}

TVClass_InterpolSrfTheme* TVClass_InterpolSrfProcess::AddTheme(const QStringList& AThemeProperties) {
  return AddThemeTo(Themes(), AThemeProperties);
}

// Writes the lower left corner, then the upper right one. XMin 1, YMin 2, XMax 3 and YMax 4 give
// "1/2/3/4". GetArea picks the parts by position, so a change of order here must be followed
// there.
QString TVClass_InterpolSrfProcess::CornersAsString() const {
  QStringList corners;
  for (const double v : {XMin(), YMin(), XMax(), YMax()})
    corners.append(StrUseDotDecimalSeparator(StrFormatFloatLocale(v)));
  return corners.join(QLatin1Char('/'));
}

// Regroups the corners by axis: "1/2/3/4" becomes ",xMin:=1,xMax:=3,yMin:=2,yMax:=4". The text
// starts with a comma, so it belongs behind another argument.
QString TVClass_InterpolSrfProcess::GetArea() const {
  // The parts are used by fixed index up to 3, and the padding that follows keeps those accesses
  // within the list.
  QStringList items = CornersAsString().split(QLatin1Char('/'));
  while (items.size() < 4) items.append(QString());
  return Item("xMin", items[0]) + Item("xMax", items[2]) + Item("yMin", items[1]) + Item("yMax", items[3]);
}

void TVClass_InterpolSrfProcesses::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfProcess::StaticClass());
}

void TVClass_InterpolSrfProcesses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfProcess::StaticClass());
}

QString TVClass_InterpolSrfProcesses::GetUserClassName() const { return QStringLiteral("Berechnungen"); }

TVClass_InterpolSrfProcess* TVClass_InterpolSrfProcesses::Process(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfProcess>(*this, Index);
}

TVClass_InterpolSrfProcess* TVClass_InterpolSrfProcesses::AddProcess() {
  return AddClassToCollection<TVClass_InterpolSrfProcess>();
}

// ---- Monitorings ----------------------------------------------------------------------------

void TVClass_InterpolSrfMonitoring::InitProperties() {
  inherited::InitProperties();
  for (qint32 ident = 1; ident <= 4; ++ident) InitProperty<TV_PropertyString>(ident);
  InitVardokClass<TVClass_InterpolSrfProcesses>(5);
}

QString TVClass_InterpolSrfMonitoring::GetUserClassName() const { return QStringLiteral("Monitoring"); }

// The processes are the only child node; each process adds its own sources, themes and differences
// below itself.
void TVClass_InterpolSrfMonitoring::TreeViewUI_CreateChildNodes() {
  if (TVClass_InterpolSrfProcesses* processes = Processes()) TreeViewUI_AddChildClass(processes);
}

TVClass_InterpolSrfProcesses* TVClass_InterpolSrfMonitoring::Processes() const {
  return GetObjectAs<TVClass_InterpolSrfProcesses>(5);
}

// Gives the name of the first process of this type; case counts, and the Active flag is not
// consulted. An empty answer can mean that no process has the type or that the one found has no
// name.
QString TVClass_InterpolSrfMonitoring::GetProcessName(const QString& ATyp) const {
  if (const TVClass_InterpolSrfProcesses* processes = Processes())
    for (qint32 i = 0; i < processes->Count(); ++i)
      if (const TVClass_InterpolSrfProcess* process = processes->Process(i); process && process->Typ() == ATyp)
        return process->Name();
  return QString();
}

// ---- Kriging settings -----------------------------------------------------------------------

void TVClass_InterpolSrfKriging::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // Idents 3 to 7 are the whole-number search settings. The search angle, ident 8, is a real and
  // so belongs to the next loop together with the two anisotropy values.
  for (qint32 ident = 3; ident <= 7; ++ident) InitProperty<TV_PropertyInt32>(ident);
  for (qint32 ident = 8; ident <= 10; ++ident) InitProperty<TV_PropertyReal>(ident);
  InitProperty<TV_PropertyString>(11);
}

// Builds the optional arguments of a kriging call, each with a leading comma. With
// SearchDataPerSect -1, ratio 1 and angle 0 the result is empty; with ratio 2 instead, it holds
// the AnisotropyRatio item alone.
QString TVClass_InterpolSrfKriging::GetOptions() const {
  QString options;
  // A negative count switches the whole search group off, while 0 still writes it. The seven items
  // appear together or not at all.
  if (SearchDataPerSect() >= 0)
    options += Item("SearchEnable", QStringLiteral("true")) + Item("SearchDataPerSect", SearchDataPerSect()) +
               Item("SearchMinData", SearchMinData()) + Item("SearchMaxEmpty", SearchMaxEmpty()) +
               Item("SearchRad1", SearchRad1()) + Item("SearchRad2", SearchRad2()) +
               Item("SearchAngle", SearchAngle());
  // The comparison is exact: only a ratio of precisely 1 is left out, and 1.0001 is written. The
  // angle below is treated the same way with 0.
  if (AnisotropyRatio() != 1.0) options += Item("AnisotropyRatio", AnisotropyRatio());
  if (AnisotropyAngle() != 0.0) options += Item("AnisotropyAngle", AnisotropyAngle());
  return options;
}

void TVClass_InterpolSrfInterpolations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfKriging::StaticClass());
}

void TVClass_InterpolSrfInterpolations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfKriging::StaticClass());
}

TVClass_InterpolSrfKriging* TVClass_InterpolSrfInterpolations::Interpolation(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfKriging>(*this, Index);
}

// Sets only the type and the name; the search and anisotropy values stay as created until the
// caller fills them. No check is made for an existing pair of the same type and name.
TVClass_InterpolSrfKriging* TVClass_InterpolSrfInterpolations::AddInterpolation(const QString& ATyp,
                                                                                const QString& AName) {
  auto* item = AddClassToCollection<TVClass_InterpolSrfKriging>();
  item->SetTyp(ATyp);
  item->SetName(AName);
  return item;
}

// Type and name must both match, ignoring case, which is why FindByName is not enough here: two
// entries may share a name as long as their types differ. Of equal pairs the first is found.
TVClass_InterpolSrfKriging* TVClass_InterpolSrfInterpolations::FindInterpolation(const QString& ATyp,
                                                                                 const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_InterpolSrfKriging* item = Interpolation(i);
        item && item->Typ().compare(ATyp, Qt::CaseInsensitive) == 0 &&
        item->Name().compare(AName, Qt::CaseInsensitive) == 0)
      return item;
  return nullptr;
}

// ---- Variograms -----------------------------------------------------------------------------

void TVClass_InterpolSrfVariogram::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  for (qint32 ident = 3; ident <= 7; ++ident) InitProperty<TV_PropertyReal>(ident);
}

// Unlike GetOptions, this text starts without a comma and separates its items by a comma and a
// blank, so it can stand at the head of an argument list. All values are written, even a ratio of
// 1 or an angle of 0.
QString TVClass_InterpolSrfVariogram::GetVariogram() const {
  return QStringLiteral("VarioType:=") + VarioType() + QStringLiteral(", Param1:=") + StrFormatFloatDot(Param1()) +
         QStringLiteral(", AnisotropyRatio:=") + StrFormatFloatDot(AnisotropyRatio()) +
         QStringLiteral(", AnisotropyAngle:=") + StrFormatFloatDot(AnisotropyAngle());
}

void TVClass_InterpolSrfVariograms::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfVariogram::StaticClass());
}

void TVClass_InterpolSrfVariograms::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfVariogram::StaticClass());
}

TVClass_InterpolSrfVariogram* TVClass_InterpolSrfVariograms::Variogram(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfVariogram>(*this, Index);
}

// The name is not checked against the existing variograms; a second one with an equal name stays
// hidden from FindVariogram.
TVClass_InterpolSrfVariogram* TVClass_InterpolSrfVariograms::AddVariogram(const QString& AName) {
  auto* item = AddClassToCollection<TVClass_InterpolSrfVariogram>();
  item->SetName(AName);
  return item;
}

// Null when no name matches, so the result must be tested.
TVClass_InterpolSrfVariogram* TVClass_InterpolSrfVariograms::FindVariogram(const QString& AVariogramName) const {
  return FindByName<TVClass_InterpolSrfVariogram>(*this, AVariogramName);
}

// ---- Labels ---------------------------------------------------------------------------------

void TVClass_InterpolSrfLabel::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  for (qint32 ident = 2; ident <= 4; ++ident) InitProperty<TV_PropertyInt32>(ident);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
  for (qint32 ident = 7; ident <= 10; ++ident) InitProperty<TV_PropertyInt32>(ident);
  // The label owns a variogram object of its own. It is separate from the items of
  // TVClass_InterpolSrfVariograms, so a change to one does not reach the other.
  InitVardokClass<TVClass_InterpolSrfVariogram>(11);
}

TVClass_InterpolSrfVariogram* TVClass_InterpolSrfLabel::InterpolSrfVariogram() const {
  return GetObjectAs<TVClass_InterpolSrfVariogram>(11);
}

// The first item is written by hand because Item would put a comma in front of it. First 1, set 2
// and skip 3 give "FirstIndex:=1,NumberToSet:=2,NumberToSkip:=3".
QString TVClass_InterpolSrfLabel::GetFrequencies() const {
  return QStringLiteral("FirstIndex:=") + QString::number(LabelFreqFirst()) + Item("NumberToSet", LabelFreqSet()) +
         Item("NumberToSkip", LabelFreqSkip());
}

void TVClass_InterpolSrfLabels::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InterpolSrfLabel::StaticClass());
}

void TVClass_InterpolSrfLabels::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  SetItemCollectionInfo(CollectionOptions, TVClass_InterpolSrfLabel::StaticClass());
}

TVClass_InterpolSrfLabel* TVClass_InterpolSrfLabels::Label(qint32 Index) const {
  return ItemAt<TVClass_InterpolSrfLabel>(*this, Index);
}

// Only the name is set here; the font, distance and frequency values stay as created until the
// caller sets them.
TVClass_InterpolSrfLabel* TVClass_InterpolSrfLabels::AddLabel(const QString& AName) {
  auto* item = AddClassToCollection<TVClass_InterpolSrfLabel>();
  item->SetName(AName);
  return item;
}

// Case is ignored, so after adding "Main" and then "MAIN" a search for "main" gives whichever
// stands first in the collection; null when there is none.
TVClass_InterpolSrfLabel* TVClass_InterpolSrfLabels::FindLabel(const QString& AName) const {
  return FindByName<TVClass_InterpolSrfLabel>(*this, AName);
}
