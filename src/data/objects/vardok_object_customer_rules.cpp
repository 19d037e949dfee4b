// GENDATA_ and RUNTIME_ rules of particular customer installations: site-plan
// symbols of general-data codes, unique archive numbers, the warnings after an edit,
// and which object-edit procedure applies.

#include <cmath>

#include "core/number_text.h"
#include "core/shell_dialogs.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/vardok_object.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"

// Looks up site-plan symbols for general-data codes and applies rules that depend on the object
// type and on settings of the parent database. The check after saving combines the type with such
// a setting, runs the project and archive-number checks, and shows at most one warning. The two
// PELKA tests follow the same pattern of setting plus object type. Without a parent database the
// rules do not apply, and the archive-number check passes.
qint32 TVClass_VardokObject::GENDATA_GetSitePlanSymbol(const QString& FieldName, QString& SymbolDescription,
                                                       qint32& SymbolOrder) {
  SymbolDescription.clear();
  SymbolOrder = 0;
  const TVClass_FieldDef* field = GENDATA_FindField(FieldName);
  if (!field) return 0;
  const QString content = GENDATA_GetFieldContent(FieldName);
  if (content.isEmpty()) return 0;
  const QString dictionaryName = field->Field_Dic();
  // A field without a dictionary holds the symbol number itself, so description and order stay
  // empty and 0.
  if (dictionaryName.isEmpty()) return StrParseInt(content);
  TVClass_Dictionary* dictionary = nullptr;
  if (VardokDictionaryRegistration) {
    dictionary = VardokDictionaryRegistration->GetDictionaryByDescriptor(dictionaryName);
    if (!dictionary) dictionary = VardokDictionaryRegistration->LoadStreamDictionary(dictionaryName);
  }
  const TVClass_DictionaryCode* code = dictionary ? dictionary->Codes()->SEARCH_SearchCode(content, false) : nullptr;
  if (!code) return 0;
  SymbolDescription = code->DefaultLong();
  const TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
  // The description is already set here: a known code without a graphic returns 0 but still
  // delivers its long text.
  if (!def || !def->Graphic()) return 0;
  SymbolOrder = def->Graphic()->GetPVByte(4);  // the graphic's draw order
  return def->Graphic()->SymbolNumber();
}

// True means that no conflicting row was counted: same project, same archive number. An empty
// archive number or a missing gateway also gives true.
bool TVClass_VardokObject::GENDATA_CHECK_WUMPARNUM(const QString& STMTabName, bool ExcludeLOCID) {
  TVClass_Database* db = GetParentDatabase();
  TVDOBASDatabase* gateway = db ? db->VDODatabase() : nullptr;
  const QString archive = GENDATA_GetFieldContent(QStringLiteral("ARNUM"));
  if (!gateway || archive.isEmpty()) return true;
  // The archive number goes in as a literal quoted for the product.
  const TVDO_ProviderType provider = gateway->ProviderType();
  QStringList conditions = {QStringLiteral("(ARNUM IS NOT NULL)"),
                            u'(' + QStringLiteral("PRJ_ID=") + VDO_QuoteSQLText(ProjectID(), provider) + u')',
                            u'(' + QStringLiteral("ARNUM=") + VDO_QuoteSQLText(archive, provider) + u')'};
  // After a save the object's own row is in the table. Without this condition it would be counted
  // and the number would look taken by the object itself.
  if (ExcludeLOCID) conditions.append(QStringLiteral("(LOCID<>") + QString::number(ObjectID()) + u')');
  const QString sql = gateway->VDO_CreateSimpleSelect(gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_") + STMTabName),
                                                      false, QStringLiteral("COUNT(*)"),
                                                      conditions.join(QStringLiteral(" AND ")), QString());
  return gateway->VDO_FDC_ExecuteScalar(sql).toLongLong() == 0;
}

// Returns true when a warning was shown. The first rule that fails ends the check, so a failing
// project ID hides a duplicate archive number.
bool TVClass_VardokObject::RUNTIME_SpecialWarningAfterEditAfterSave() {
  TVClass_Database* db = GetParentDatabase();
  if (!db) return false;
  auto warn = [](quint16 AText, bool AWithHeading) {
    // Message 5950 is put in front as a heading on request; the constant true lets callers return
    // the call directly.
    const QString text = AWithHeading ? GetMsgText(5950) + u' ' + GetMsgText(AText) : GetMsgText(AText);
    ShowMessageBox(text, GetMsgText(1635), mtWarning);
    return true;
  };
  const QString type = ObjectDescriptor();
  const bool wump = StrSameTextAscii(type, QStringLiteral("ABDBWUMP")) && db->INFO_LocEditWUMP();
  const bool qarn = StrSameTextAscii(type, QStringLiteral("AKRONTS")) && db->INFO_LocEditQARN();
  if (wump || qarn) {
    if (!GENDATA_CHECK_TK25PRJID(ProjectID())) return warn(9117, true);
    if (!GENDATA_CHECK_WUMPARNUM(wump ? QStringLiteral("WUMPSTM") : QStringLiteral("QARNSTM"), true))
      return warn(9118, true);
  }
  if (StrSameTextAscii(type, QStringLiteral("QVBNXT"))) {
    // The deeper of the two tables is the limit. With 12.5 and 10 an end depth of 13 warns, while
    // 12.5 does not; a limit of 0 means there is nothing to compare.
    const double depth = std::max(TABLES_GetMaxTableDepth(QStringLiteral("QVBSCHGE")),
                                  TABLES_GetMaxTableDepth(QStringLiteral("QVBSCHS3")));
    const double endDepth = GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDE"));
    if (depth > 0 && CompareReals(endDepth, depth) > 0) return warn(1846, false);
  }
  return false;
}

bool TVClass_VardokObject::RUNTIME_LocEditPELKA_SEP3() const {
  const TVClass_Database* db = GetParentDatabase();
  return db && db->INFO_LocEditPELKA() && StrSameTextAscii(ObjectDescriptor(), QStringLiteral("ABDBSEP3"));
}

// Wider than RUNTIME_LocEditPELKA_SEP3: it accepts ABDBSEP3 as well as QVBNXT, so whenever the
// narrower test is true, this one is too.
bool TVClass_VardokObject::RUNTIME_LocEditPELKA() const {
  const TVClass_Database* db = GetParentDatabase();
  return db && db->INFO_LocEditPELKA() &&
         (StrSameTextAscii(ObjectDescriptor(), QStringLiteral("QVBNXT")) ||
          StrSameTextAscii(ObjectDescriptor(), QStringLiteral("ABDBSEP3")));
}
