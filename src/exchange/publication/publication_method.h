#pragma once
// Publication methods: one export or publication action offered on an object-manager
// node. TVClass_PublicationMethod is the base every method kind derives from;
// TVClass_PublicationMethods lists, for one node, the methods that apply to it.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_DBData_Object;

class TVClass_PublicationMethod : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationMethod, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_PublicationMethod)
 public:
  using TProgressEvent = std::function<void(qint32 APosition, qint32 AMaximum, const QString& AText)>;
  using TProgressBeginEvent = std::function<void(qint32 AMaximum)>;
  using TNotifyEvent = std::function<void(TVClass_PublicationMethod* Sender)>;
  using TBeforeExecuteEvent = std::function<void(TVClass_PublicationMethod* Sender, bool& AExecute)>;

  void InitProperties() override;
  QString GetUserClassName() const override { return VOMName(); }

  QString VOMName() const { return GetPVString(1); }
  void SetVOMName(const QString& V) { SetPVString(1, V); }
  QString MethodHint() const { return GetPVString(2); }
  void SetMethodHint(const QString& V) { SetPVString(2, V); }

  virtual void InitMethod() {}
  // The method's work. The base does nothing.
  virtual void Execute() {}
  virtual void BeforeCreateUserUI() {}
  virtual void AfterDestroyUserUI() {}
  virtual QString GetExecuteCaption() const;
  virtual bool GetExecuteEnabled() const { return true; }
  virtual bool CloseMethodAfterExecute() const { return false; }
  virtual qint32 MethodVUID() const { return -1; }

  // Asks OnBeforeExecute, then runs Execute and OnAfterExecute. Cancel starts cleared.
  void Run();
  // The automation text of the owning registry; empty without one.
  QString AutomationParams() const;
  bool InAutomationMode() const { return !AutomationParams().isEmpty(); }

  // Run-time: set by the registry; they must outlive it.
  TVClass_Database* Database = nullptr;
  TV_Vardok* VOMClass = nullptr;
  TProgressEvent OnExportProgress;
  TProgressBeginEvent OnExportProgressBegin;
  TNotifyEvent OnExportProgressEnd;
  TBeforeExecuteEvent OnBeforeExecute;
  TNotifyEvent OnAfterExecute;
  bool Cancel = false;
};

// The class ids of the built-in methods, in the order they are offered (a node is
// offered those whose class this program holds).
QList<qint32> PublicationBuiltInMethodClassIDs();

class TVClass_PublicationMethods : public TV_Vardok {
  VARDOK_CLASS(TVClass_PublicationMethods, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_PublicationMethod* Method(qint32 Index) const;
  // Fills the (empty) registry for one node: the built-in methods whose capability the
  // node answers with true, then one user-configured method per job offered there,
  // sorted by name without regard to case.
  void SetupMethods(TVClass_Database* Database, TV_Vardok* VOMClass);

  // Lines "name=value" that method kinds read in automation mode (run-time).
  QString FAutomationParams;
  // One icon per method, in the registry's order (run-time).
  QList<QImage> MethodImageList;
};
