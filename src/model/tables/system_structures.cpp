#include "model/tables/system_structures.h"

#include <QStringList>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

extern const char* const SystemCatalogueText;

VARDOK_IMPLEMENT_CLASS(TVClass_SystemStructures, TV_Vardok, 953,
                       {1, "TableStructures", "TVClass_TableStructures"})

namespace {

std::unique_ptr<TVClass_SystemStructures>& GlobalSystemStructures() {
  static std::unique_ptr<TVClass_SystemStructures> global;
  return global;
}

}  // namespace

void TVClass_SystemStructures::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TableStructures>(1);
}

void TVClass_SystemStructures::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_TableStructures* list = TableStructures();
  list->FreeAll();
  const QStringList lines = QString::fromUtf8(SystemCatalogueText).split(u'\n');
  QList<QStringList> columns;
  for (const QString& line : lines) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList parts = line.split(u'\t');
    if (parts.first() == u"T" && parts.size() >= 4) {
      TVClass_TableStructure* s = list->AddStructure(parts[1]);
      TVClass_LocalizeStrings* names = s->Description()->DisplayName_LocalizeStrings();
      const qint32 resid = parts[3].toInt();
      if (resid != 0) names->SetupFromResource(resid);
      else names->SetupNew(parts[2]);
    } else if (parts.first() == u"F" && parts.size() >= 14) {
      columns.append(parts);
    }
  }
  // Each structure takes its columns in array order, whatever their position numbers.
  for (qint32 i = 0; i < list->Count(); ++i) {
    TVClass_TableStructure* s = list->Structure(i);
    for (const QStringList& c : std::as_const(columns)) {
      if (c[1].compare(s->StructureDescriptor(), Qt::CaseInsensitive) != 0) continue;
      TVClass_FieldDef* def = s->FieldDefs()->AddField(
          c[2], c[3], static_cast<quint8>(c[4].toUInt()), static_cast<quint8>(c[5].toUInt()),
          static_cast<quint16>(c[6].toUInt()), static_cast<quint32>(c[7].toLongLong()), QString(), c[9], c[10],
          c[11], c[12], c[13], ftUnknown);
      def->Field_LongLocalizeStrings()->SetupFromResource(c[8].toInt());
    }
  }
}

TVClass_TableStructures* TVClass_SystemStructures::TableStructures() const {
  return GetObjectAs<TVClass_TableStructures>(1);
}

TVClass_TableStructure* TVClass_SystemStructures::GetSystemStructure(const QString& TAB_DESC) const {
  return TableStructures()->TableStructureByDescriptor(TAB_DESC);
}

void TVClass_SystemStructures::GetSystemStructureWithExt(const QString& TAB_DESC,
                                                         TVClass_TableStructure* AStructure) const {
  if (const TVClass_TableStructure* s = GetSystemStructure(TAB_DESC)) AStructure->AssignClass(s);
  if (const TVClass_TableStructure* ext = GetSystemStructure(TAB_DESC + QStringLiteral("SYSEXTSTR")))
    AStructure->FieldDefs()->AppendFields(ext->FieldDefs(), TAppendFieldsOptions());
}

TVClass_SystemStructures* SystemStructures() {
  auto& global = GlobalSystemStructures();
  if (!global) global = TVClass_SystemStructures::CreateGlobal();
  return global.get();
}

void FreeSystemStructures() { GlobalSystemStructures().reset(); }
