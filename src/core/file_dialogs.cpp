/*
 * Fills a dialog request from the caller's filters, name and registry key, hands it to the
 * installed presenter and copies the answer back. The two Execute methods hold the flow for saving
 * and opening; free functions wrap them, while the folder dialog builds its request itself. A
 * cancelled dialog leaves the in-out argument of these free functions as it was. The presenter is
 * unlocked process-wide state, and until one is installed dialogs answer with Cancel.
 */
#include "core/file_dialogs.h"

#include <QLoggingCategory>
#include <utility>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/user_registry.h"

namespace {

Q_LOGGING_CATEGORY(lcFileDialogs, "vardok.dialogs")

TFileDialogPresenter& Presenter() {
  static TFileDialogPresenter presenter;
  return presenter;
}

// Shows the platform dialog; without one the dialog is logged and cancelled.
bool ShowFileDialog(TFileDialogRequest& ARequest) {
  if (NoUserInterface || !Presenter()) {
    qCInfo(lcFileDialogs).noquote() << "File dialog not shown:" << ARequest.Filter
                                    << ARequest.Caption << ARequest.FileName;
    return false;
  }
  return Presenter()(ARequest);
}

// The extension starts three characters after the bar: in "Text|*.txt" the bar is at 4 and mid(7,
// 6) gives "txt". An index outside the list or a line without a bar gives an empty text.
QString DefaultExtOfLine(const QStringList& AFilters, qint32 AIndex) {
  if (AIndex < 1 || AIndex > AFilters.size()) return {};
  const QString& line = AFilters.at(AIndex - 1);
  const qsizetype bar = line.indexOf(QLatin1Char('|'));
  if (bar < 0) return {};
  return line.mid(bar + 3, 6);
}

QString FolderOf(const QString& AFileName) { return ExtractFilePath(AFileName); }

}  // namespace

void SetFileDialogPresenter(TFileDialogPresenter APresenter) { Presenter() = std::move(APresenter); }

QString RememberedDialogFolder(const QString& ARegKey) {
  if (ARegKey.isEmpty()) return {};
  return RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), ARegKey, QString());
}

void RememberDialogFolder(const QString& ARegKey, const QString& AFolder) {
  if (ARegKey.isEmpty()) return;
  RegWriteString(QStringLiteral("Folders"), QStringLiteral("Recent"), ARegKey, AFolder);
}

QString TEIO_SaveName::DefaultExt() const { return DefaultExtOfLine(Filters, FilterIndex); }

bool TEIO_SaveName::Execute() {
  TFileDialogRequest r;
  r.Kind = TFileDialogKind::Save;
  r.Filter = Filters.join(QLatin1Char('|'));
  r.FilterIndex = FilterIndex;
  r.DefaultExt = DefaultExt();
  r.FileName = FileName;
  // FolderOf cuts after the last delimiter, so a remembered folder must be stored with a trailing
  // one: "/a/b" would open "/a/".
  if (FileName.isEmpty()) r.InitialFolder = FolderOf(RememberedDialogFolder(VardokRegKey));
  // Runs until the extension fits or the user cancels. A refused name has already gone into
  // FileName, FilterIndex and the remembered folder, and it is proposed again in the next round.
  for (;;) {
    if (!ShowFileDialog(r)) return false;
    FileName = r.FileName;
    FilterIndex = r.FilterIndex;
    // Asked again after FilterIndex is taken over, because the user may have switched the file
    // type in the dialog.
    const QString ext = DefaultExt();
    RememberDialogFolder(VardokRegKey, FolderOf(FileName));
    const QString dotted = QLatin1Char('.') + ext;
    if (!ExtensionDifferent &&
        ExtractFileExt(FileName).compare(dotted, Qt::CaseInsensitive) != 0) {
      ShowMessageBox(GetMsgTextFmt(2786, {ext}), GetMsgText(2787), mtError);
      r.DefaultExt = ext;
      continue;
    }
    return true;
  }
}

bool TEIO_OpenName::Execute() {
  TFileDialogRequest r;
  r.Kind = TFileDialogKind::Open;
  r.Filter = Filters.join(QLatin1Char('|'));
  r.FileName = FileName;
  r.InitialFolder = !FileName.isEmpty() ? FolderOf(FileName) : FolderOf(RememberedDialogFolder(VardokRegKey));
  if (!ShowFileDialog(r)) return false;
  FileName = r.FileName;
  RememberDialogFolder(VardokRegKey, FolderOf(FileName));
  return true;
}

bool ExecuteSaveDialog(const QStringList& AFilters, QString& AFileName, const QString& ARegKey,
                       bool AAllowOtherExtension) {
  TEIO_SaveName dialog;
  dialog.Filters = AFilters;
  dialog.FileName = AFileName;
  dialog.VardokRegKey = ARegKey;
  // A lone "*.*" line has no bar and so no extension to insist on.
  dialog.ExtensionDifferent =
      AAllowOtherExtension || (AFilters.size() == 1 && AFilters.first() == QLatin1String("*.*"));
  if (!dialog.Execute()) return false;
  AFileName = dialog.FileName;
  return true;
}

bool ExecuteSaveFileDialog(const QString& AFilter, QString& AFileName, const QString& ARegKey,
                           bool AAllowOtherExtension) {
  return ExecuteSaveDialog(QStringList{AFilter}, AFileName, ARegKey, AAllowOtherExtension);
}

bool ExecuteOpenFileDialog(const QString& AFilters, QString& AFileName, const QString& ARegKey) {
  TEIO_OpenName dialog;
  dialog.Filters = QStringList{AFilters};
  dialog.FileName = AFileName;
  dialog.VardokRegKey = ARegKey;
  if (!dialog.Execute()) return false;
  AFileName = dialog.FileName;
  return true;
}

bool ExecuteFolderDialog(const QString& ACaption, QString& AFolder, const QString& ARegKey,
                         bool AAllowNewFolder) {
  TFileDialogRequest r;
  r.Kind = TFileDialogKind::Folder;
  r.Caption = ACaption;
  r.AllowNewFolder = AAllowNewFolder;
  r.FileName = AFolder.isEmpty() ? RememberedDialogFolder(ARegKey) : AFolder;
  r.InitialFolder = r.FileName;
  if (!ShowFileDialog(r)) return false;
  // The delimiter added here is what FolderOf relies on when a file dialog shares this registry
  // key.
  AFolder = IncludeTrailingPathDelimiter(r.FileName);
  RememberDialogFolder(ARegKey, AFolder);
  return true;
}
