// Whole-table views of a layer table: the full text (one line per layer and
// component, fields joined by "/"), written back field by field, and the syntax check
// of every coded field, the layer depths and the object type's layer syntax class.

#include <QLocale>
#include <vector>

#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "data/objects/object_query_hooks.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// These two descriptors switch the full text to its special rules: a different last field and no
// SART column on main layers.
bool IsSEP3LayerStructure(const TVClass_TableStructure* AStructure) {
  const QString d = AStructure->StructureDescriptor();
  return StrSameTextAscii(d, QStringLiteral("QVBSCHS3")) || StrSameTextAscii(d, QStringLiteral("S3SCHDAT"));
}

// The last field a full-text line holds.
qint32 LastTextField(const TVClass_TableStructure* AStructure, qint32 AMaxFields) {
  // These tables end just before INTGRUPPE whatever AMaxFields says, so the limit of 6 from the
  // SEP export has no effect on them. If the field is missing, the general rule below applies.
  if (IsSEP3LayerStructure(AStructure)) {
    const qint32 group = AStructure->FindFieldIndex(QStringLiteral("INTGRUPPE"));
    if (group >= 0) return group - 1;
  }
  if (AMaxFields == -1) return AStructure->FieldDefs()->Count() - 1;
  // The limit counts from the depth field: with that at field 2 and a limit of 6, the last field
  // is 7.
  return AStructure->GetDepthToFldNr() + AMaxFields - 1;
}

// The field text as a line shows it: numbers with the field's display decimals and the
// requested decimal separator.
QString FieldText(const TVClass_TableStructure* AStructure, const TVClass_Record* ARecord, qint32 AField,
                  QChar ADecSep) {
  const QString text = ARecord->GetValue(AField);
  const TVClass_FieldDef* f = AStructure->FieldDefs()->FieldDef(AField);
  // Empty values and fields that are not of type "N" go out unchanged, so a comma inside a text is
  // not mistaken for a decimal separator.
  if (text.isEmpty() || !f || f->Field_Type() != QLatin1String("N")) return text;
  QString out = StrFormatNumberDecimals(text, f->GetNumericDisplayDecimals(FieldUnitSystemUnit, QString()));
  // The formatted number carries the locale's decimal point, which is why that character is the
  // one replaced.
  return out.replace(QLocale().decimalPoint(), ADecSep);
}

// "Code" of the dictionary SGZUSA whose default norm text the field text is.
QString RecodeSGZUSA(const QString& AText) {
  // Each missing link, be it registration, dictionary or code, returns the text as it came, so
  // nothing is lost from the line.
  if (!VardokDictionaryRegistration) return AText;
  const TVClass_Dictionary* dict = VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("SGZUSA"));
  if (!dict) return AText;
  const TVClass_DictionaryCode* code = dict->Codes()->SEARCH_SearchCodeByDefaultNormText(AText);
  return code ? code->Code() : AText;
}

}  // namespace

// First fills the two optional structures, then appends one line per main layer, each followed by
// its components. TheText is not cleared. HasComponents is set before the table is looked at, so
// it is valid for an empty table too.
void TVClass_VardokObject::LAYERS_CreateFullText(const QString& TabDesc, QStringList& TheText, qint32 MaxFields,
                                                 bool ForSEPExport, QChar DecSep, bool& HasComponents,
                                                 TVClass_TableStructure* MainTabDef,
                                                 TVClass_TableStructure* SubTabDef) {
  HasComponents = false;
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  if (!s) return;
  HasComponents = s->Description()->LayerHasComponents();
  const qint32 depthTo = s->GetDepthToFldNr();
  const qint32 depthFrom = s->GetDepthFromFldNr();
  const qint32 last = LastTextField(s, MaxFields);
  qint32 skipOnMain = -1;
  // The caller's structures receive copies of the fields shown, so their numbering starts at 0
  // where the source starts at depthTo. Both must be given, or neither is filled.
  if (MainTabDef && SubTabDef) {
    MainTabDef->Description()->AssignClass(s->Description());
    SubTabDef->Description()->AssignClass(s->Description());
    MainTabDef->FieldDefs()->FreeAll();
    for (qint32 f = depthTo; f <= last && f < s->FieldDefs()->Count(); ++f)
      MainTabDef->FieldDefs()->AddClassCopyToCollection(s->FieldDefs()->FieldDef(f));
    // Copied before SART is removed from the main structure, so the component structure keeps that
    // column.
    SubTabDef->FieldDefs()->AssignClass(MainTabDef->FieldDefs());
    if (IsSEP3LayerStructure(s)) {
      skipOnMain = s->FindFieldIndex(QStringLiteral("SART"));
      // Looked up again in the copy, because its field numbers differ from those of the source;
      // skipOnMain stays a source number for the line writer.
      const qint32 inMain = MainTabDef->FindFieldIndex(QStringLiteral("SART"));
      if (inMain >= 0) MainTabDef->FieldDefs()->FreeCollectionItem(MainTabDef->FieldDefs()->FieldDef(inMain));
    }
  }
  const TVClass_Table* table = TABLES_FindTable(TabDesc);
  // Leaves after the structures are filled, so an empty table still gets its column layout.
  if (!table || table->GetRecordCount() == 0) return;

  auto writeLine = [&](const TVClass_Record* r, bool component, qint32 mainPosition) {
    QString line = component ? QStringLiteral("  >") : QString();
    // Holds what was last written for the current field. It tells the extras whether a comma is
    // needed.
    QString lastWritten;
    auto append = [&](const QString& v) {
      line += v;
      lastWritten = v;
    };
    // Adds a further field to the current position. Missing and empty fields leave no trace. The
    // comma appears only after earlier text, so "a", an empty field and "b" give "a,b", and a
    // leading empty value gives no stray comma.
    auto extra = [&](qint32 field, bool quoted) {
      const QString v = field < s->FieldDefs()->Count() ? FieldText(s, r, field, DecSep) : QString();
      if (v.isEmpty()) return;
      // Field 11 is exported as its dictionary code rather than as text.
      const QString text = field == 11 ? RecodeSGZUSA(v) : v;
      if (!lastWritten.isEmpty()) line += u',';
      append(quoted ? u'\'' + text + u'\'' : text);
    };
    const qint32 start = component ? depthFrom : depthTo;
    bool first = true;
    for (qint32 f = start; f <= last && f < s->FieldDefs()->Count(); ++f) {
      // Skipped before the separator is written, so the parts of a main line match the main
      // structure without SART.
      if (!component && f == skipOnMain) continue;
      // A component starts at its upper depth and joins the next field with a dash, as in "
      // >1.2-1.5/". This relies on the lower depth directly following the upper one. Elsewhere the
      // slash is written even for empty fields, so a part's position identifies its field.
      if (!first) line += component && f == start + 1 ? u'-' : u'/';
      first = false;
      lastWritten.clear();
      const QString v = FieldText(s, r, f, DecSep);
      if (!v.isEmpty()) append(v);
      if (!ForSEPExport) continue;
      // In the export, further fields ride along at fixed places: 12 and quoted 8 behind field 4;
      // 9, 10, quoted 13 and recoded 11 behind field 7.
      if (f == 4) {
        extra(12, false);
        extra(8, true);
      } else if (f == 7) {
        extra(9, false);
        extra(10, false);
        extra(13, true);
        extra(11, false);
        // In a table of main layers alone this is the last layer, which is closed with "et" unless
        // field 7 already contains it. The check is case-sensitive.
        if (!component && table->GetRecordCount() == mainPosition + 1 && !r->GetValue(7).contains(QLatin1String("et"))) {
          if (!lastWritten.isEmpty()) line += u',';
          append(QStringLiteral("et"));
        }
      }
    }
    while (line.endsWith(u'/')) line.chop(1);
    // Goes on after the trailing slashes are chopped; written earlier it would hide them from that
    // loop.
    if (ForSEPExport) line += u'$';
    TheText.append(line);
  };

  const qint32 mains = TABLES_GetTypeDependedRecordCount(TabDesc, -1);
  for (qint32 i = 0; i < mains; ++i) {
    const TVClass_Record* r = TABLES_GetRecord(TabDesc, i, -1);
    if (!r) continue;
    writeLine(r, false, i);
    if (!HasComponents) continue;
    std::vector<TVClass_Record*> comps;
    const qint32 idFld = s->GetDepthLayerIDFld();
    // Component lines come directly behind their main layer and are passed its position, not one
    // of their own.
    LAYERS_GetLayerComponents(table, idFld, r->GetValueInt(idFld), s->GetDepthLayerCntFld(), comps);
    for (const TVClass_Record* c : comps) writeLine(c, true, i);
  }
}

void TVClass_VardokObject::LAYERS_CreateFullTextEditor(const QString& TabDesc, QStringList& TheText, QChar DecSep,
                                                       bool& HasComponents, TVClass_TableStructure* MainTabDef,
                                                       TVClass_TableStructure* SubTabDef) {
  // With no limit on fields and the export extras off, the parts carry neither commas for further
  // fields nor an end mark.
  LAYERS_CreateFullText(TabDesc, TheText, -1, false, DecSep, HasComponents, MainTabDef, SubTabDef);
}

void TVClass_VardokObject::LAYERS_CreateFullTextSEPExport(const QString& TabDesc, QStringList& TheText) {
  bool components = false;
  // The export uses a point whatever the locale is, and has no use for the component flag or the
  // structures.
  LAYERS_CreateFullText(TabDesc, TheText, 6, true, u'.', components, nullptr, nullptr);
}

// Line i belongs to record i. Extra lines append records, and records beyond the last line are
// deleted from the end, so an empty text empties the table.
void TVClass_VardokObject::LAYERS_UpdateFullText(const QString& TabDesc, const QStringList& TheText) {
  TVClass_Table* table = TABLES_TableNeeded(TabDesc);
  const TVClass_TableStructure* s = table ? table->GetTableStructure() : nullptr;
  if (!table || !s) return;
  const qint32 depthTo = s->GetDepthToFldNr();
  const QChar localSep = QLocale().decimalPoint().at(0);
  for (qint32 i = 0; i < TheText.size(); ++i) {
    TVClass_Record* r = i < table->GetRecordCount() ? table->GetRecord(i) : table->AppendObjectRecord();
    QStringList parts = TheText[i].split(u'/');
    for (QString& p : parts) p = p.trimmed();
    // Part 0 is the depth field. Parts missing at the end of a line count as empty and clear their
    // fields, which fits the writer's habit of dropping trailing slashes. A structure without a
    // depth field, index -1, changes no field.
    for (qint32 f = depthTo; f >= 0 && f < s->FieldDefs()->Count(); ++f) {
      const qint32 part = f - depthTo;
      QString text = part < parts.size() ? parts[part] : QString();
      const bool numeric = s->FieldDefs()->FieldDef(f)->Field_Type() == QLatin1String("N");
      // Values are stored with a point, so "1,50" typed under a comma locale becomes "1.50" before
      // it is compared and stored.
      if (numeric) text.replace(localSep, u'.');
      const QString old = r->GetValue(f);
      // Numbers are compared by value, so a different notation such as "1.50" for "1.5" does not
      // mark the record as changed.
      const bool changed = numeric ? !StrSameFloat(text, old) : text != old;
      if (!changed) continue;
      r->SetValue(f, text);
      r->SetRecordState(trst_update);
    }
  }
  while (table->GetRecordCount() > TheText.size()) table->DeleteRecord(table->GetRecordCount() - 1);
}

// Returns a record index or -1 if nothing failed. Without a log it stops at the first failure;
// with one it goes on and returns the last. Failures in records 1 and 4 therefore give 1 without a
// log and 4 with it.
qint32 TVClass_VardokObject::LAYERS_CheckSyntax(TVClass_Table* ALayerTable, QStringList* ErrorLog) {
  qint32 result = -1;
  if (!ALayerTable || ALayerTable->GetRecordCount() == 0) return result;
  const TVClass_TableStructure* s = ALayerTable->GetTableStructure();
  if (!s) return result;
  const qint32 depthTo = s->GetDepthToFldNr();
  const TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  // The object type's layer check runs only when both hooks are set and an operation is registered
  // for this object and table.
  const bool syntaxClass = hooks.GetSyntaxOperationID && hooks.CheckLayerSyntax &&
                           hooks.GetSyntaxOperationID(ObjectDescriptor(), s->StructureDescriptor()) != -1;
  TTV_ValidInfo info;
  auto depthFields = TVClass_IDList::CreateRoot();
  depthFields->AddID(depthTo);
  const qint32 last = LastTextField(s, -1);
  const qint32 cntFld = s->GetDepthLayerCntFld();
  for (qint32 i = 0; i < ALayerTable->GetRecordCount(); ++i) {
    TVClass_Record* r = ALayerTable->GetRecord(i);
    for (qint32 f = 2; f <= last && f < s->FieldDefs()->Count(); ++f) {
      const QString text = r->GetValue(f);
      // Empty fields are not errors here; neither check is run on them.
      if (text.isEmpty()) continue;
      // The info object is reused for each field, so an earlier error's position and number must
      // be wiped first.
      info.Clear();
      s->PrepareValidationInfo(f, info);
      bool failed = false;
      if (f == depthTo) {
        Edit_ValidateLayerDepths(s, r, depthFields.get(), info);
        if (!info.IsValid) {
          // Depth errors are reported under number 0, which also keeps them clear of the -1 test
          // that suppresses log lines.
          info.ErrorNumber = 0;
          failed = true;
        }
      } else {
        const TVClass_FieldDef* fd = s->FieldDefs()->FieldDef(f);
        // Fields without a usable dictionary have nothing to be checked against and are passed
        // over.
        if (!fd->IsDicField() || !VardokDictionaryRegistration ||
            !VardokDictionaryRegistration->CanUseDictionary(fd->Field_Dic()))
          continue;
        if (const TVClass_Dictionary* dict = VardokDictionaryRegistration->GetDictionaryByDescriptor(fd->Field_Dic());
            dict && dict->Description()->IsSEP3()) {
          // SEP3 dictionaries are given the layer's depth range and whether it has a layer ID
          // other than -1, as context for validating the code.
          double top = 0, bottom = 0;
          ALayerTable->GetLayerTopBottom(r, top, bottom);
          info.InLayerTop = top;
          info.InLayerBottom = bottom;
          const qint32 idFld = s->GetDepthLayerIDFld();
          info.InLayerSubLayer = idFld >= 0 && r->GetValueInt(idFld) != -1;
        }
        failed = !VardokDictionaryRegistration->ValidateDictionary(TVQC_Multi, text, &info);
      }
      if (!failed) continue;
      // Set before the test for -1, so such a failure counts in the result even though it writes
      // no log line.
      result = i;
      if (!ErrorLog) return result;
      if (info.ErrorNumber == -1) continue;
      const QString part = text.mid(info.ErrorStart, info.ErrorLength);
      // Nine columns joined by tabs: project, object number, table, depth, field name, error
      // number, full text, failing part and message. Numbers are padded to four digits, so object
      // 42 appears as 0042.
      ErrorLog->append(QStringList{ProjectID(), QStringLiteral("%1").arg(ObjectID(), 4, 10, QLatin1Char('0')),
                                   ALayerTable->TableDescriptor(),
                                   QLocale().toString(r->GetValueReal(depthTo), 'f', 2),
                                   s->FieldDefs()->FieldDef(f)->Field_Long(),
                                   QStringLiteral("%1").arg(info.ErrorNumber, 4, 10, QLatin1Char('0')), text, part,
                                   info.ValidMessageByErrorNumber()}
                           .join(u'\t'));
    }
    // Components have a count other than 0 and are left out; a table without the count field has
    // main layers only.
    const bool mainLayer = cntFld < 0 || r->GetValueInt(cntFld) == 0;
    if (syntaxClass && mainLayer) {
      const QString message = hooks.CheckLayerSyntax(this, ALayerTable, r);
      if (!message.isEmpty()) {
        result = i;
        if (!ErrorLog) return result;
        // The hook's message is logged as it comes, without the nine columns used above.
        ErrorLog->append(message);
      }
    }
  }
  return result;
}
