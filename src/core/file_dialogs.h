#pragma once
// Open, save and folder dialogs that remember the last folder of each purpose in
// the user registry and insist on the extension of the chosen file type.
//
// The platform dialog is whatever the host installs as the file-dialog presenter.
// The service has no desktop: while NoUserInterface is set, or without a presenter,
// a dialog is logged and answers Cancel, and nothing is remembered.
//
// Everything here belongs to the main thread.

#include <QString>
#include <QStringList>
#include <functional>

// What the platform dialog is asked to show and, after OK, what the user chose.
enum class TFileDialogKind { Save, Open, Folder };

struct TFileDialogRequest {
  TFileDialogKind Kind = TFileDialogKind::Save;
  QString Caption;          // folder dialogs only
  QString Filter;           // the filter lines joined by "|"
  qint32 FilterIndex = 1;   // 1-based; the dialog hands back the type the user chose
  QString DefaultExt;       // without the dot
  QString FileName;         // in: the proposed name or folder; out: the chosen one
  QString InitialFolder;    // empty: the platform's choice
  bool AllowNewFolder = false;
};

// Shows the dialog modally; true on OK with Request.FileName (and FilterIndex) set.
using TFileDialogPresenter = std::function<bool(TFileDialogRequest& ARequest)>;
// Installs the presenter (empty: none).
void SetFileDialogPresenter(TFileDialogPresenter APresenter);

class TEIO_SaveName {
 public:
  QStringList Filters;
  qint32 FilterIndex = 1;
  QString FileName;
  QString VardokRegKey;
  bool ExtensionDifferent = false;

  // The extension of the selected filter line: the up to 6 characters after "|*.".
  QString DefaultExt() const;
  bool Execute();
};

class TEIO_OpenName {
 public:
  QStringList Filters;
  QString FileName;
  QString VardokRegKey;

  bool Execute();
};

bool ExecuteSaveFileDialog(const QString& AFilter, QString& AFileName, const QString& ARegKey,
                           bool AAllowOtherExtension);
bool ExecuteSaveDialog(const QStringList& AFilters, QString& AFileName, const QString& ARegKey,
                       bool AAllowOtherExtension);
bool ExecuteOpenFileDialog(const QString& AFilters, QString& AFileName, const QString& ARegKey);
bool ExecuteFolderDialog(const QString& ACaption, QString& AFolder, const QString& ARegKey,
                         bool AAllowNewFolder);

// The remembered folder of a dialog purpose (empty for none) and remembering one.
QString RememberedDialogFolder(const QString& ARegKey);
void RememberDialogFolder(const QString& ARegKey, const QString& AFolder);
