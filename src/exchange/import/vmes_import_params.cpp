// An import job given as ini text: TVClass_VMesImport::InitializeFromParams.

#include <QFile>

#include "core/date_text.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/comparison_lists.h"
#include "objectmanager/method_lists.h"

namespace {

// Wraps the parsed ini text so that a missing key and a present one stay distinguishable: defaults
// apply only to keys that FindValue does not find.
class TParamsText {
 public:
  explicit TParamsText(const QString& AText) { FIni.SetText(AText); }

  QString Value(const char* ASection, const char* AKey, const QString& ADefault = QString()) const {
    // A key that is found with nothing after the "=" returns that empty text, not ADefault.
    QString value;
    return FIni.FindValue(QLatin1String(ASection), QLatin1String(AKey), value) ? value : ADefault;
  }
  bool Flag(const char* ASection, const char* AKey, bool ADefault) const {
    QString value;
    if (!FIni.FindValue(QLatin1String(ASection), QLatin1String(AKey), value)) return ADefault;
    // A key that is present never falls back to ADefault. "TRUE" and "1" give true; other text,
    // such as "yes", gives false even where the default is true.
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
  }
  // The section's entries as link lines "key=value" (a line without "=" as it stands).
  QStringList Lines(const char* ASection) const {
    QStringList lines;
    // HasEquals keeps "Name=" and "Name" apart: the first becomes the line "Name=", the second
    // stays "Name".
    for (const TIniText::TEntry& e : FIni.SectionEntries(QLatin1String(ASection)))
      lines << (e.HasEquals ? e.Name + QLatin1Char('=') + e.Value : e.Name);
    return lines;
  }

 private:
  TIniText FIni;
};

// The error's detail lines, newest first, with the password of the login masked: an
// error of the database driver may repeat what it was given.
QStringList OpenErrorLines(const std::exception& AError, const QString& APassword) {
  QStringList lines;
  GetErrorLinesReversed(AError, lines);
  // The check is needed because replacing an empty string would put "***" between all characters
  // of the message.
  if (!APassword.isEmpty())
    for (QString& line : lines) line.replace(APassword, QStringLiteral("***"));
  return lines;
}

// The first line of a delimited text decides its delimiter.
QString CSVDelimiter(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral(",");
  // One semicolon in the first line outweighs any number of commas, so "a,b;c" gives ";". A line
  // with neither, like a file that cannot be opened, gives ",".
  return file.readLine().contains(';') ? QStringLiteral(";") : QStringLiteral(",");
}

}  // namespace

// Runs as a chain of checks, then applies the settings. A failed check appends to ErrorMessages
// and returns at once, leaving what was set before it in place, including a database already
// opened into the caller's pointer. Only a failed open also sets MethodCallErrorCode, so callers
// have to look at ErrorMessages for the other cases.
void TVClass_VMesImport::InitializeFromParams(TVClass_Database*& Database, const QString& Params,
                                              QStringList& ErrorMessages) {
  const TParamsText text(Params);
  FParamsImpRepFile = text.Value("Params", "ImpRepFile");

  // A database handed in is used as it is, and the login keys are then not read.
  if (!Database) {
    // The password only opens the database: it is neither kept nor written anywhere.
    const QString password = text.Value("Params", "Password");
    try {
      // If this throws, the assignment does not happen and Database stays null for the caller.
      Database = VardokDatabases()->WebServiceDataBaseNeeded(text.Value("Params", "Database"),
                                                             text.Value("Params", "Username"), password, false);
    } catch (const std::exception& e) {
      ErrorMessages << OpenErrorLines(e, password);
      MethodCallErrorCode = 6;
      return;
    }
  }

  const QString dataTypeDesc = text.Value("Params", "DatType");
  ParameterLink()->SetDataObjectTypeDesc(dataTypeDesc);
  // A database without a measurement description is reported like an unknown data type, as both
  // leave dataType null.
  const TVClass_MeasurementDescription* description = Database->MeasurementDescription();
  const TVClass_MeasurementDataType* dataType =
      description ? description->DATATYPE_ROOT_FindDataType(dataTypeDesc) : nullptr;
  if (!dataType) {
    ErrorMessages << GetMsgTextFmt(6852, {dataTypeDesc});
    return;
  }
  if (dataType->Option_ReadOnly() || dataType->Option_Hidden()) {
    ErrorMessages << GetMsgText(6197);
    return;
  }
  try {
    // Reports by exception, which is turned into message lines here so that the caller sees it
    // like the other failed checks.
    Database->MEASUREMENTS_CheckDataTypeStructures(*dataType);
  } catch (const std::exception& e) {
    QStringList lines;
    GetErrorLinesReversed(e, lines);
    ErrorMessages << lines;
    return;
  }

  const QString importType = text.Value("Params", "ImpType");
  const QString importFile = text.Value("Params", "ImpDatFile");
  // The type is matched by case-sensitive substrings, the first hit winning, so one text can carry
  // two marks: "CSV COL" selects the CSV branch here and the inline definitions further down.
  if (importType.contains(QLatin1String("ACC"))) {
    // The file and the table share one value, split at the first bar: "data.mdb|Samples" gives the
    // file "data.mdb" and the table "Samples". Without a bar the file name stays empty, which the
    // existence check below rejects.
    FParamsImportFile = importFile.contains(u'|') ? importFile.section(u'|', 0, 0) : QString();
    FParamsImportTable = importFile.contains(u'|') ? importFile.section(u'|', 1) : QString();
    FParamsFirstLineHeader = false;
  } else if (importType.contains(QLatin1String("DBF"))) {
    FParamsImportFile = importFile;
    FParamsImportTable = ExtractFileName(importFile);
    FParamsFirstLineHeader = false;
  } else if (importType.contains(QLatin1String("CSV"))) {
    FParamsImportFile = importFile;
    FParamsFirstLineHeader = true;
  } else {
    ErrorMessages << GetMsgTextFmt(7882, {importType});
    return;
  }
  if (FParamsImportFile.isEmpty() || !QFile::exists(FParamsImportFile)) {
    ErrorMessages << GetMsgTextFmt(3692, {FParamsImportFile});
    return;
  }
  // For delimited text the table member carries the delimiter instead of a table name. It is read
  // only after the existence check, since a missing file would quietly yield the default comma.
  if (importType.contains(QLatin1String("CSV"))) FParamsImportTable = CSVDelimiter(FParamsImportFile);

  const QString commandFile = text.Value("Params", "ImpCmdFile");
  // The definitions come from one of two places: the sections of this text, or a command file.
  // "COL" in the type forces the sections even when a command file is named.
  if (importType.contains(QLatin1String("COL")) || commandFile.isEmpty()) {
    TVClass_VMesImportDataSourceLDM* ldm = DataSource()->OptionsLDM();
    if (text.Value("DataSource", "ImportFormat").compare(QLatin1String("Col"), Qt::CaseInsensitive) == 0)
      SetImportFormat(gmipfo_ldm);
    // Reads GroupField0 to GroupField9 in digit order. Gaps are allowed: with only GroupField1 and
    // GroupField4 set, two fields are added, in that order.
    for (char digit = '0'; digit <= '9'; ++digit) {
      const QByteArray key = QByteArray("GroupField") + digit;
      const QString field = text.Value("DataSource", key.constData());
      if (!field.isEmpty()) ldm->GroupFields()->AddString(field);
    }
    ldm->SetParameterField(text.Value("DataSource", "ParameterField"));
    ldm->SetValueField(text.Value("DataSource", "ValueField"));
    MesPointLink()->ImportLinks(text.Lines("MesPointLink"), true);
    MesPointLink()->PrepareAddedLinks(text.Value("DataSource", "MesPointLink"));
    ParameterLink()->ImportLinks(text.Lines("ParameterLink"));
  } else {
    // A temporary root that lives only for this block; the file is loaded into it and its
    // definitions are then taken over into this import.
    auto older = TVClass_MesImport::CreateRoot();
    older->LoadFromClassXMLFile(commandFile);
    AssignDefinitions(*older);
  }
  // Stands after both branches because either one may have brought the links, and the destination
  // fields come from the data type checked above.
  ParameterLink()->SetupDataTypeFields(dataType, false);

  TVClass_VMesImportOptionsRecords* records = Options()->Records();
  // The flags are written even when their key is missing, so after a command file was loaded the
  // defaults given here still replace its values.
  records->SetAddRecords(text.Flag("ImportOptions", "AddRecords", true));
  records->SetUpdateRecords(text.Flag("ImportOptions", "UpdateRecords", false));
  // Only SMPNAME and SMPID call the setter. The default SMPDATE, like unknown text, leaves the
  // search setting as it already is; UpdateType below treats "Replace" the same way.
  const QString search = text.Value("ImportOptions", "SearchRecords", QStringLiteral("SMPDATE"));
  if (search.compare(QLatin1String("SMPNAME"), Qt::CaseInsensitive) == 0)
    records->SetSearchBy(gmirsb_SmpName);
  else if (search.compare(QLatin1String("SMPID"), Qt::CaseInsensitive) == 0)
    records->SetSearchBy(gmirsb_SmpID);
  const QString update = text.Value("ImportOptions", "UpdateType", QStringLiteral("Replace"));
  if (update.compare(QLatin1String("Extend"), Qt::CaseInsensitive) == 0)
    records->SetUpdateType(gmirup_Extend);
  else if (update.compare(QLatin1String("Ignore"), Qt::CaseInsensitive) == 0)
    records->SetUpdateType(gmirup_Ignore);

  TVClass_VMesImportOptionsValidation* validation = Options()->Validation();
  validation->SetCutText(text.Flag("ImportOptions", "CutText", false));
  validation->SetIgnorePlausibilityErrors(text.Flag("ImportOptions", "IgnorePlausibilityErrors", false));
  validation->SetCalcRecordChanges(text.Flag("ImportOptions", "CalcRecordChanges", false));
  validation->SetDetailProtocol(text.Flag("ImportOptions", "DetailProtocol", true));
  validation->SetUseAutoDate(text.Flag("ImportOptions", "AddMissingSmpDate", false));
  // Text that is no valid date, or that parses to zero, leaves the date setting untouched, whereas
  // an empty value resets it.
  const QString autoDate = text.Value("ImportOptions", "MissingSmpDate");
  // An empty date is the zero date, with which no sample date is filled in.
  if (autoDate.isEmpty())
    validation->SetAutoDate(0.0);
  else if (StrIsDateDMY(autoDate) && StrParseDateDMY(autoDate) != 0.0)
    validation->SetAutoDate(StrParseDateDMY(autoDate));
  validation->SetUseAutoName(text.Flag("ImportOptions", "AddMissingSmpName", false));
  validation->SetAutoName(text.Value("ImportOptions", "MissingSmpName"));
}
