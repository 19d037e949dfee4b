#include "exchange/publication/publication_save_data_step.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/publication/excel_tables.h"
#include "exchange/publication/publication_method_user_config.h"
#include "model/database/access_driver.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVFrame_PublicationElementSaveData_Options, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElementSaveData, TVClass_PublicationElement, 1442,
                       {6, "ExportFormat", "TV_PropertyByte"},
                       {7, "ExportHeaderType", "TV_PropertyByte"},
                       {8, "ExportFileNameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {9, "ExportFileNameEnhancement", "TV_PropertyByte"},
                       {10, "ExportWorksheetNameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {11, "ExportWorksheetIndex", "TV_PropertyInt32"},
                       {12, "ExcelAppend", "TV_PropertyByte"})

namespace {
double GNowForFileNames = NAN;

double NowForFileNames() {
  return std::isnan(GNowForFileNames) ? DateTimeValueFromQt(QDateTime::currentDateTime()) : GNowForFileNames;
}

QString Formatted(const char* APattern, double AValue) {
  QString text;
  TryFormatDateTimePattern(QString::fromLatin1(APattern), AValue, *DateFormatSettings(), text);
  return text;
}
}  // namespace

void TVClass_PublicationElementSaveData::SetNowForFileNames(double AValue) { GNowForFileNames = AValue; }

void TVClass_PublicationElementSaveData::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyByte>(7);
  InitVardokClass<TVClass_LocalizeStrings>(8);
  InitProperty<TV_PropertyByte>(9);
  InitVardokClass<TVClass_LocalizeStrings>(10);
  InitProperty<TV_PropertyInt32>(11);
  InitProperty<TV_PropertyByte>(12);
  SetExportFormat(meff_UserDefined);
  SetExportHeaderType(meh_UserDefined);
}

void TVClass_PublicationElementSaveData::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  UserFormat = meff_Excel;
  UserHeaderType = meh_LongWithUnit;
  UserFileName.clear();
}

QString TVClass_PublicationElementSaveData::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(2438) : Name();
}

TV_VardokClass TVClass_PublicationElementSaveData::GetExecuteOptionsClass() const {
  return TVFrame_PublicationElementSaveData_Options::StaticClass();
}

TVClass_LocalizeStrings* TVClass_PublicationElementSaveData::ExportFileNameLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(8);
}
QString TVClass_PublicationElementSaveData::ExportFileName() const {
  return ExportFileNameLocalizeStrings()->GetUIString(gstr_automatic);
}
TVClass_LocalizeStrings* TVClass_PublicationElementSaveData::ExportWorksheetNameLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(10);
}
QString TVClass_PublicationElementSaveData::ExportWorksheetName() const {
  return ExportWorksheetNameLocalizeStrings()->GetUIString(gstr_automatic);
}

TVClass_PublicationMethodUserConfig* TVClass_PublicationElementSaveData::Method() const {
  return dynamic_cast<TVClass_PublicationMethodUserConfig*>(
      GetParentClass(TVClass_PublicationMethodUserConfig::StaticClass()));
}

bool TVClass_PublicationElementSaveData::ShowExportFileName() const {
  if (!ExcelAppend() || !ExportFileName().isEmpty()) return true;
  TVClass_PublicationMethodUserConfig* method = Method();
  return !method || method->IsFirstExport(const_cast<TVClass_PublicationElementSaveData*>(this));
}

void TVClass_PublicationElementSaveData::BeforeCreateUserUI() {
  const QString fileName = ExportFileName();
  if (fileName.isEmpty()) {
    UserFileName.clear();
    return;
  }
  QString name = RemoveFileExt(fileName);
  const double now = NowForFileNames();
  if (ExportFileNameEnhancement() == mefne_Date) name += u'_' + Formatted("yyyymmdd", now);
  else if (ExportFileNameEnhancement() == mefne_DateTime) name += u'_' + Formatted("yyyymmddhhnnss", now);
  switch (FinalFormat()) {
    case meff_Excel: name += QStringLiteral(".xlsx"); break;
    case meff_Access: name += QStringLiteral(".mdb"); break;
    case meff_CSV: name += QStringLiteral(".csv"); break;
    case meff_UserDefined: break;
  }
  UserFileName = name;
}

void TVClass_PublicationElementSaveData::AfterDestroyUserUI() {
  if (!ExportFileName().isEmpty()) UserFileName.clear();
}

bool TVClass_PublicationElementSaveData::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!inherited::ClassIsValid(AClass, ValidInfo)) return false;
  QString message;
  if (InExecuteMode()) {
    if (Active() && UserFileName.isEmpty() && !ExcelAppend()) message = GetMsgText(6049);
  } else if (!ExportFileName().isEmpty() && QFileInfo(ExportFileName()).path() == u'.' &&
             !ExportFileName().contains(u'/') && !ExportFileName().contains(u'\\')) {
    message = GetMsgText(10099) + QStringLiteral(": ") + GetMsgText(6114) + u'!';
  }
  if (message.isEmpty()) return true;
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->ErrorMessage = message;
  }
  return false;
}

bool TVClass_PublicationElementSaveData::Execute(TVClass_Database* /*Database*/, TV_Vardok* /*VOMClass*/) {
  TVClass_PublicationMethodUserConfig* method = Method();
  if (!method || !method->SelectedData()) return true;
  TVClass_Table* data = method->SelectedData();
  switch (FinalFormat()) {
    case meff_Excel: {
      TExcelAdapter book;
      QString target = UserFileName;
      if (ExcelAppend()) {
        if (target.isEmpty()) target = method->GetPreviousExportFileName(this);
        book.LoadFromFile(target);
      } else {
        ForceFileDirectory(target);
      }
      book.SetActiveWorksheet(ExportWorksheetIndex());
      book.SetActiveWorkSheetCaption(ExportWorksheetName());
      book.RowIndex = 0;
      ExcelConnectTable(book, data, FinalHeaderType(), QString());
      book.ApplyBestFit();
      book.SaveToFile(target);
      break;
    }
    case meff_Access:
      // The job ends with the error rather than reporting rows as saved.
      VDO_RaiseAccessNotWritable();
    case meff_CSV:
      ForceFileDirectory(UserFileName);
      data->SaveToSimpleCSV(UserFileName, FinalHeaderType(), QString());
      break;
    case meff_UserDefined:
      break;
  }
  method->RemoveSelectData();
  return true;
}
