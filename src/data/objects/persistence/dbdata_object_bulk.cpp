// One load-change-save step over many objects: each object is its own transaction, so
// one failing object neither stops the run nor takes back the changes of the others.

#include <exception>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "data/objects/persistence/dbdata_object.h"

QString TObjectBulkRun::Report() const {
  if (Aborted) return QStringLiteral("aborted");
  return QStringLiteral("%1 of %2 objects succeeded").arg(Succeeded).arg(Total);
}

TObjectBulkRun TVClass_DBData_Object::OBJECT_BulkRun(TVardokObjectDatabase& ADatabase,
                                                     const std::vector<std::pair<QString, qint32>>& AObjects,
                                                     const TObjectStep& AStep) {
  TObjectBulkRun run;
  run.Total = qint32(AObjects.size());
  for (const auto& [project, number] : AObjects) {
    if (GlobalAbortFlag.load()) {
      run.Aborted = true;
      break;
    }
    QString error;
    try {
      AStep(ADatabase, project, number);
    } catch (const EVardokError& e) {
      error = e.Message();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // A step that saw the abort flag may have stopped half-way without raising, so its
    // object is not counted and the run ends as aborted.
    if (GlobalAbortFlag.load() && error.isEmpty()) {
      run.Aborted = true;
      break;
    }
    if (error.isEmpty())
      ++run.Succeeded;
    else
      run.Failures.append(QStringLiteral("%1/%2: %3").arg(project).arg(number).arg(error));
  }
  return run;
}
