#include "exchange/settings/mes_edit_options.h"

#include <QDate>
#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/user_registry.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ListCompareOptions, TV_Vardok, 842,
                       {1, "DatTyp", "TV_PropertyString"},
                       {2, "GroupName", "TV_PropertyString"},
                       {3, "ListName", "TV_PropertyString"},
                       {4, "Sensib", "TV_PropertyWord16"},
                       {5, "CalcAll", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesEdit_DatTypOptions, TV_Vardok, 848,
                       {1, "MesProgram", "TV_PropertyString"},
                       {2, "ParameterGroup", "TV_PropertyString"},
                       {3, "ShowParameterGroups", "TV_PropertyByte"},
                       {5, "ShowGraphics", "TV_PropertyByte"},
                       {6, "GraphicsPage", "TV_PropertyString"},
                       {7, "ShowExtMesValues", "TV_PropertyByte"},
                       {8, "BelowLimitColor", "TV_PropertyByte"},
                       {9, "CompListName", "TV_PropertyString"},
                       {10, "FastInput", "TV_PropertyByte"},
                       {11, "RecordDefault", "TV_PropertyInt16"},
                       {12, "ColorList", "TVClass_StringList"},
                       {13, "CurrentUserUseRuler", "TV_PropertyByte"},
                       {14, "SaveRulerRangeBetweenMesPoints", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesEdit_Options, TV_Vardok, 1334,
                       {1, "LastDataType", "TV_PropertyString"},
                       {2, "LastInvType", "TV_PropertyString"},
                       {3, "LastSampleType", "TV_PropertyInt16"},
                       {4, "GraphicHeight", "TV_PropertyInt16"},
                       {5, "RulerRangeEditType", "TV_PropertyByte"},
                       {6, "SaveRulerRangeBetweenDataType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesTransformation, TV_Vardok, 320,
                       {1, "MesUnit", "TV_PropertyString"},
                       {2, "Factor", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesTransformations, TV_Vardok, 319,
                       {0, "MesTransformation", "TVClass_MesTransformation"})

namespace {

const QString kMesEditSection = QStringLiteral("ChildWindows\\MesEdit");

const char* const kGraphicPages[] = {"ColumnChart", "RowChart",    "Plausibilities",
                                     "Formulas",    "ListCompare", "IonBalance"};

// Colour values with red in the low byte.
quint32 ColorOfWord(const QString& AWord) {
  static const struct {
    const char* word;
    quint32 color;
  } kColors[] = {{"RED", 0x0000FF}, {"GREEN", 0x008000}, {"BLUE", 0xFF0000}, {"YELLOW", 0x00FFFF}};
  for (const auto& c : kColors)
    if (AWord.compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0) return c.color;
  return 0;
}

quint8 StyleOfLetters(const QString& ALetters) {
  quint8 style = 0;
  if (ALetters.contains(QLatin1Char('B'))) style |= mefs_Bold;
  if (ALetters.contains(QLatin1Char('I'))) style |= mefs_Italic;
  if (ALetters.contains(QLatin1Char('U'))) style |= mefs_Underline;
  if (ALetters.contains(QLatin1Char('S'))) style |= mefs_StrikeOut;
  return style;
}

}  // namespace

// ---- List comparison options ----------------------------------------------------------------

void TVClass_ListCompareOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyWord16>(4);
  if (InitProperty<TV_PropertyWord32>(5)) SetCalcAll(0);
}

// ---- Options per data type ------------------------------------------------------------------

void TVClass_MesEdit_DatTypOptions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetMesProgram(QStringLiteral("NULL"));
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyString>(9);
  InitProperty<TV_PropertyByte>(10);
  if (InitProperty<TV_PropertyInt16>(11)) SetPVInt16(11, 1);
  InitVardokClass<TVClass_StringList>(12);
  if (InitProperty<TV_PropertyByte>(13)) SetPVBoolean(13, true);
  InitProperty<TV_PropertyByte>(14);
}

void TVClass_MesEdit_DatTypOptions::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDataDefaults = TV_Vardok::CreateRuntime(TVClass_Record::StaticClass());
}

void TVClass_MesEdit_DatTypOptions::FreeRuntimeData() {
  FDataDefaults.reset();
  inherited::FreeRuntimeData();
}

void TVClass_MesEdit_DatTypOptions::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* source = dynamic_cast<const TVClass_MesEdit_DatTypOptions*>(Source);
  if (!source) return;
  TimeSpanYear = source->TimeSpanYear;
  TimeSpanMonth = source->TimeSpanMonth;
  TimeSpanDay = source->TimeSpanDay;
  TimeSpanHour = source->TimeSpanHour;
  TimeSpanMinute = source->TimeSpanMinute;
  if (source->FDataDefaults && FDataDefaults) FDataDefaults->AssignClass(source->FDataDefaults.get());
}

TVClass_Record* TVClass_MesEdit_DatTypOptions::DataDefaults() const {
  return static_cast<TVClass_Record*>(FDataDefaults.get());
}

TVClass_StringList* TVClass_MesEdit_DatTypOptions::GetColorList() const {
  return GetObjectAs<TVClass_StringList>(12);
}

qint32 TVClass_MesEdit_DatTypOptions::GetGraphicPageIndex() const {
  const QString page = GraphicsPage();
  for (qint32 i = 0; i < static_cast<qint32>(std::size(kGraphicPages)); ++i)
    if (page.compare(QLatin1String(kGraphicPages[i]), Qt::CaseInsensitive) == 0) return i;
  return 0;
}

void TVClass_MesEdit_DatTypOptions::SetGraphicPageIndex(qint32 AIndex) {
  const bool known = AIndex >= 0 && AIndex < static_cast<qint32>(std::size(kGraphicPages));
  SetGraphicsPage(QLatin1String(kGraphicPages[known ? AIndex : 0]));
}

void TVClass_MesEdit_DatTypOptions::ReadFromRegistry(const TVClass_MeasurementDataType* ADataType) {
  if (MesProgram() == QLatin1String("ad hoc")) return;
  const QString section =
      kMesEditSection + QLatin1Char('\\') + (ADataType ? ADataType->Descriptor() : QString());
  const auto readString = [&](const char* AKey, const QString& ADefault) {
    return RegReadString(QString(), section, QLatin1String(AKey), ADefault);
  };
  const auto readBool = [&](const char* AKey, bool ADefault) {
    return RegReadBool(QString(), section, QLatin1String(AKey), ADefault);
  };
  const auto readInt = [&](const char* AKey, qint32 ADefault) {
    return RegReadInteger(QString(), section, QLatin1String(AKey), ADefault);
  };
  const QString program = readString("MesProg", QStringLiteral("NULL"));
  SetMesProgram(program == GetMsgText(6568) ? QStringLiteral("NULL") : program);
  SetPVString(2, readString("ParameterGroup", QString()));
  SetPVBoolean(3, readBool("ShowStfGrp", true));
  SetPVBoolean(5, readBool("ShowGraphics", false));
  SetGraphicsPage(readString("GraphicPage", QStringLiteral("ColumnChart")));
  SetPVBoolean(7, readBool("ShowExtMesValues", false));
  SetPVBoolean(8, readBool("BelowLimitColor", false));
  SetPVString(9, readString("CompareList", QString()));
  SetPVBoolean(10, readBool("FastInput", false));
  TimeSpanYear = readInt("FastInput_Year", 0);
  TimeSpanMonth = readInt("FastInput_Month", 0);
  TimeSpanDay = readInt("FastInput_Day", 0);
  TimeSpanHour = readInt("FastInput_Hour", 0);
  TimeSpanMinute = readInt("FastInput_Minute", 0);
  qint32 recordDefault = readInt("Defaults", 0);
  if (recordDefault < 0 || recordDefault > 3) recordDefault = 0;
  SetPVInt16(11, static_cast<qint16>(recordDefault));
  if (recordDefault == 1 && ADataType && FDataDefaults) {
    QStringList lines = readString("DefaultValues", QString()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    if (!lines.isEmpty()) ADataType->EDIT_SetDefaultRecordText(FDataDefaults.get(), lines);
  }
  if (TVClass_StringList* colors = GetColorList()) {
    colors->Clear();
    for (const char* key : {"Color0", "Color1", "Color2"}) colors->AddString(readString(key, QString()));
  }
  SetPVBoolean(13, readBool("UseTimeRangeController", true));
  SetPVBoolean(14, readBool("SaveControllerRange", false));
}

bool TVClass_MesEdit_DatTypOptions::GetColorByExpr(const QString& AFieldName, double AValue,
                                                   quint32& AFontColor, quint8& AFontStyle) const {
  AFontStyle &= static_cast<quint8>(~(mefs_Bold | mefs_Italic | mefs_Underline | mefs_StrikeOut));
  const TVClass_StringList* colors = GetColorList();
  if (!colors) return false;
  bool result = false;
  for (const QString& entry : colors->Strings()) {
    QStringList parts;
    for (const QString& part : entry.split(QLatin1Char(';'))) {
      const QString trimmed = part.trimmed();
      if (!trimmed.isEmpty()) parts.append(trimmed);
    }
    // An entry without a condition ends the rules.
    if (parts.size() < 2) break;
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const qsizetype at = parts[i].indexOf(QLatin1Char('@'));
      const QString condition = at < 0 ? parts[i] : parts[i].left(at);
      const QString styles = at < 0 ? QString() : parts[i].mid(at + 1);
      if (!StrEvalNumericCondition(condition, AFieldName, AValue)) continue;
      result = true;
      AFontColor = ColorOfWord(parts[0]);
      AFontStyle = static_cast<quint8>(
          (AFontStyle & ~(mefs_Bold | mefs_Italic | mefs_Underline | mefs_StrikeOut)) |
          StyleOfLetters(styles));
    }
  }
  return result;
}

double TVClass_MesEdit_DatTypOptions::AddTimeSpan(double ADateTime) const {
  // Calendar months with the day clipped to the month's end.
  const double days = std::trunc(ADateTime);
  const double time = ADateTime - days;
  const QDate base = QDate(1899, 12, 30);
  const QDate date = base.addDays(static_cast<qint64>(days))
                         .addMonths(TimeSpanYear * 12)
                         .addMonths(TimeSpanMonth);
  double result = static_cast<double>(base.daysTo(date)) + time;
  result += TimeSpanDay;
  result += TimeSpanHour / 24.0;
  result += TimeSpanMinute / 1440.0;
  return result;
}

// ---- General editor options -----------------------------------------------------------------

void TVClass_MesEdit_Options::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyInt16>(3);
  InitProperty<TV_PropertyInt16>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetRulerRangeEditType(tlre_buttoncalendar);
  InitProperty<TV_PropertyByte>(6);
}

TMesEditRulerRangeEditType TVClass_MesEdit_Options::GetRulerRangeEditType() const {
  switch (GetPVByte(5)) {
    case tlre_buttonedit: return tlre_buttonedit;
    case tlre_edit: return tlre_edit;
    default: return tlre_buttoncalendar;
  }
}

void TVClass_MesEdit_Options::ReadFromRegistry() {
  const QString& section = kMesEditSection;
  SetLastDataType(RegReadString(QString(), section, QStringLiteral("LastDataType"), QString()));
  SetLastInvType(RegReadString(QString(), section, QStringLiteral("LastInvType"), QString()));
  SetLastSampleType(static_cast<qint16>(
      RegReadInteger(QString(), section, QStringLiteral("LastSampleType"), 0)));
  SetGraphicHeight(static_cast<qint16>(
      RegReadInteger(QString(), section, QStringLiteral("GraphicHeight"), 120)));
  switch (RegReadInteger(QString(), section, QStringLiteral("ControllerEditType"), 0)) {
    case 1: SetRulerRangeEditType(tlre_buttonedit); break;
    case 2: SetRulerRangeEditType(tlre_edit); break;
    default: SetRulerRangeEditType(tlre_buttoncalendar); break;
  }
  SetSaveRulerRangeBetweenDataType(
      RegReadBool(QString(), section, QStringLiteral("SaveControllerRange"), false));
}

void TVClass_MesEdit_Options::WriteToRegistry() const {
  const QString& section = kMesEditSection;
  RegWriteString(QString(), section, QStringLiteral("LastDataType"), LastDataType());
  RegWriteString(QString(), section, QStringLiteral("LastInvType"), LastInvType());
  RegWriteInteger(QString(), section, QStringLiteral("LastSampleType"), LastSampleType());
  RegWriteInteger(QString(), section, QStringLiteral("GraphicHeight"), GraphicHeight());
  RegWriteInteger(QString(), section, QStringLiteral("ControllerEditType"), GetRulerRangeEditType());
  RegWriteBool(QString(), section, QStringLiteral("SaveControllerRange"),
               SaveRulerRangeBetweenDataType());
}

// ---- Unit factors ---------------------------------------------------------------------------

void TVClass_MesTransformation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyReal>(2);
}

void TVClass_MesTransformations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MesTransformation::StaticClass());
}

void TVClass_MesTransformations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_MesTransformation::StaticClass();
}
