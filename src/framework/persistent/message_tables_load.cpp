// Loading the compiled-in message tables. Kept apart from the message classes so
// that the generator of those tables can use the classes without the tables.
#include <QFile>
#include <memory>

#include "core/vardok_error.h"
#include "framework/persistent/message_tables.h"

namespace {
std::unique_ptr<TVClass_StringResources> gMessageTable;
}  // namespace

TVClass_StringResources* MessageTable() { return gMessageTable.get(); }

void LoadMessageTableResource(const QString& ResourceName) {
  if (!gMessageTable) gMessageTable = TVClass_StringResources::CreateRoot();
  QFile file(QStringLiteral(":/messages/") + ResourceName);
  if (!file.open(QIODevice::ReadOnly))
    throw EVardokError::CreateStr(QStringLiteral("Resource %1 not found").arg(ResourceName),
                                  EC_IOError);
  TVardokStream stream(file.readAll());
  auto table = TVClass_StringResources::CreateRoot();
  table->LoadVardokClassFromStream(stream);
  gMessageTable->AddCollectionClassItems(table.get());
}

void LoadMessageTables() {
  FreeMessageTables();
  InitMessageTableResources();
  try {
    gMessageTable = TVClass_StringResources::CreateRoot();
    for (const char* name : MessageTableResourceNames)
      LoadMessageTableResource(QString::fromLatin1(name));
    // The appended blocks interleave.
    gMessageTable->SortUp(false);
  } catch (...) {
    gMessageTable.reset();
    throw;
  }
  SetMessageTable(gMessageTable.get());
  TVClass_StringResources::SetUILanguage(UserLocalePrimaryLanguageId());
}

void FreeMessageTables() {
  if (InstalledMessageTable() == gMessageTable.get()) SetMessageTable(nullptr);
  gMessageTable.reset();
}
